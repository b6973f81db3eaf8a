#include "kit/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "kit/error/error_codes.h"
#include "kit/error/failure.h"
#include "kit/files/io_faults.h"
#include "kit/files/read_block.h"

namespace kit {

int FileOpenMode = 2;

namespace {

namespace fs = std::filesystem;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

bool Exists(const fs::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of directory that matches component ignoring case, if any.
std::optional<std::string> FindIgnoringCase(const fs::path& directory, const std::string& component) {
  std::error_code ec;
  fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  for (const fs::directory_entry& entry : it) {
    std::string entryName = entry.path().filename().string();
    if (EqualIgnoringCase(entryName, component) && (!best || entryName < *best)) best = std::move(entryName);
  }
  return best;
}

fs::path Resolve(const fs::path& path) {
  fs::path resolved;
  bool lost = false;  // a component did not resolve: the rest stays as given
  for (const fs::path& part : path) {
    const std::string component = part.string();
    if (lost || component == "/" || component == "." || component == ".." || component.empty()) {
      resolved /= part;
      continue;
    }
    fs::path candidate = resolved / part;
    if (!Exists(candidate)) {
      if (const std::optional<std::string> match = FindIgnoringCase(resolved, component)) {
        candidate = resolved / *match;
      } else {
        lost = true;
      }
    }
    resolved = std::move(candidate);
  }
  return resolved;
}

int IoResultFromErrno(int error, int fallback) {
  switch (error) {
    case ENOENT: return kIoFileNotFound;
    case ENOTDIR: return kIoPathNotFound;
    case EMFILE: case ENFILE: return kIoTooManyFiles;
    case EACCES: case EPERM: case EROFS: case EISDIR: case EEXIST: case ETXTBSY:
    case EBADF:  // a write to a file opened for reading only (or the reverse)
      return kIoAccessDenied;
    case ENOSPC: case EFBIG: case EDQUOT: return kIoWriteError;
    default: return fallback;
  }
}

// ENOENT means "path not found" when the directory itself is missing.
int OpenFailure(int error, const std::string& fullName) {
  if (error == ENOENT) {
    const fs::path parent = fs::path(fullName).parent_path();
    if (!parent.empty() && !Exists(parent)) return kIoPathNotFound;
  }
  return IoResultFromErrno(error, kIoAccessDenied);
}

}  // namespace

std::string ResolveFileName(std::string_view name) {
  if (name.empty()) return {};
  return Resolve(fs::path(name)).string();
}

bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  struct stat info;
  return ::stat(ResolveFileName(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ExpandPath(std::string_view name) {
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(name), ec);
  if (ec) absolute = fs::path(name);
  return Resolve(absolute.lexically_normal()).string();
}

std::optional<FileIdentity> IdentifyFile(std::string_view name) {
  struct stat info;
  if (name.empty() || ::stat(ResolveFileName(name).c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

int RemoveFile(std::string_view name) {
  const std::string fullName = ExpandPath(name);
  if (const int fault = TakeIoFault(IoOperation::kRemove, fullName)) return fault;
  if (::unlink(fullName.c_str()) == 0) return kIoOk;
  return OpenFailure(errno, fullName);
}

int RenameFile(std::string_view from, std::string_view to) {
  const std::string fromName = ExpandPath(from);
  const std::string toName = ExpandPath(to);
  if (const int fault = TakeIoFault(IoOperation::kRename, toName)) return fault;
  if (::rename(fromName.c_str(), toName.c_str()) == 0) return kIoOk;
  return OpenFailure(errno, fromName);
}

int CommitDirectory(std::string_view name) {
  const std::string directory = fs::path(ExpandPath(name)).parent_path().string();
  if (const int fault = TakeIoFault(IoOperation::kCommit, directory)) return fault;
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kIoPathNotFound : IoResultFromErrno(errno, kIoAccessDenied);
  const int result = ::fsync(fd) == 0 ? kIoOk : IoResultFromErrno(errno, kIoWriteError);
  ::close(fd);
  return result;
}

void EraseFile(std::string_view name) {
  KitOperation([&] {
    if (const int result = RemoveFile(name)) ThrowFailure(static_cast<std::uint16_t>(result), "Error erasing " + std::string(name));
  });
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      recordSize_(other.recordSize_),
      position_(other.position_),
      identity_(other.identity_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
    recordSize_ = other.recordSize_;
    position_ = other.position_;
    identity_ = other.identity_;
  }
  return *this;
}

int RecordFile::OpenDescriptor(std::string_view name, std::size_t recordSize, int flags) {
  name_ = ExpandPath(name);
  recordSize_ = recordSize;
  position_ = 0;
  identity_ = {};
  const IoOperation operation = (flags & O_CREAT) ? IoOperation::kCreate : IoOperation::kOpen;
  if (const int fault = TakeIoFault(operation, name_)) return fault;
  if ((flags & O_EXCL) && FileExists(name_)) return kIoAccessDenied;
  const int fd = ::open(name_.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return OpenFailure(errno, name_);
  struct stat info;
  const bool known = ::fstat(fd, &info) == 0;
  if (known && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return kIoAccessDenied;
  }
  fd_ = fd;
  if (known) identity_ = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  if (flags & O_TRUNC) ReadBlock::Resized(identity_, 0);
  return kIoOk;
}

int RecordFile::Open(std::string_view name, std::size_t recordSize) {
  int access = O_RDWR;
  switch (FileOpenMode & 0x03) {
    case 0: access = O_RDONLY; break;
    case 1: access = O_WRONLY; break;
    default: access = O_RDWR; break;
  }
  return OpenDescriptor(name, recordSize, access);
}

int RecordFile::Create(std::string_view name, std::size_t recordSize) {
  return OpenDescriptor(name, recordSize, O_RDWR | O_CREAT | O_TRUNC);
}

int RecordFile::CreateNew(std::string_view name, std::size_t recordSize) {
  return OpenDescriptor(name, recordSize, O_RDWR | O_CREAT | O_EXCL);
}

int RecordFile::Seek(std::int64_t recordNo) {
  if (fd_ < 0) return kIoFileNotOpen;
  if (const int fault = TakeIoFault(IoOperation::kSeek, name_)) return fault;
  if (recordNo < 0) return kIoReadError;
  position_ = recordNo;
  return kIoOk;
}

int RecordFile::Read(std::span<std::uint8_t> buffer, std::size_t& recordsRead) {
  recordsRead = 0;
  if (fd_ < 0) return kIoFileNotOpen;
  if (const int fault = TakeIoFault(IoOperation::kRead, name_)) return fault;
  const auto start = static_cast<off_t>(position_ * static_cast<std::int64_t>(recordSize_));
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::pread(fd_, buffer.data() + done, buffer.size() - done, start + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoResultFromErrno(errno, kIoReadError);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  recordsRead = done / recordSize_;
  position_ += static_cast<std::int64_t>(recordsRead);
  return kIoOk;
}

int RecordFile::ReadExact(std::span<std::uint8_t> buffer) {
  std::size_t recordsRead = 0;
  if (const int result = Read(buffer, recordsRead)) return result;
  return recordsRead * recordSize_ == buffer.size() ? kIoOk : kIoReadError;
}

int RecordFile::Write(std::span<const std::uint8_t> buffer) {
  if (fd_ < 0) return kIoFileNotOpen;
  if (const int fault = TakeIoFault(IoOperation::kWrite, name_)) return fault;
  const auto start = static_cast<off_t>(position_ * static_cast<std::int64_t>(recordSize_));
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::pwrite(fd_, buffer.data() + done, buffer.size() - done, start + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int result = n < 0 ? IoResultFromErrno(errno, kIoWriteError) : kIoWriteError;
      ReadBlock::Written(identity_, start, buffer.first(done));
      return result;
    }
    done += static_cast<std::size_t>(n);
  }
  ReadBlock::Written(identity_, start, buffer);
  position_ += static_cast<std::int64_t>(buffer.size() / recordSize_);
  return kIoOk;
}

int RecordFile::SizeInRecords(std::int64_t& records) {
  records = 0;
  if (fd_ < 0) return kIoFileNotOpen;
  if (const int fault = TakeIoFault(IoOperation::kSize, name_)) return fault;
  struct stat info;
  if (::fstat(fd_, &info) != 0) return IoResultFromErrno(errno, kIoReadError);
  records = static_cast<std::int64_t>(info.st_size) / static_cast<std::int64_t>(recordSize_);
  return kIoOk;
}

int RecordFile::Truncate(std::int64_t records) {
  if (fd_ < 0) return kIoFileNotOpen;
  if (records < 0) return kIoWriteError;
  const auto bytes = static_cast<off_t>(records * static_cast<std::int64_t>(recordSize_));
  if (::ftruncate(fd_, bytes) != 0) return IoResultFromErrno(errno, kIoWriteError);
  ReadBlock::Resized(identity_, bytes);
  return kIoOk;
}

int RecordFile::Commit() {
  if (fd_ < 0) return kIoFileNotOpen;
  if (const int fault = TakeIoFault(IoOperation::kCommit, name_)) return fault;
  return ::fdatasync(fd_) == 0 ? kIoOk : IoResultFromErrno(errno, kIoWriteError);
}

int RecordFile::Close() {
  if (fd_ < 0) return kIoFileNotOpen;
  const int fd = std::exchange(fd_, -1);
  const int fault = TakeIoFault(IoOperation::kClose, name_);
  if (::close(fd) != 0 && !fault) return IoResultFromErrno(errno, kIoWriteError);
  return fault;
}

}  // namespace kit
