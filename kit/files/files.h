// The file layer: every open, test, creation and removal of a data, memo,
// index, screen, sort or printer file goes through here.
//
// The system was written for a file system that ignores case: programs ask
// for "ChConfig.dbf" and "chgdmst.DBF", the index engine upper-cases index
// names. Names are therefore resolved without regard to ASCII case, one
// path component at a time: a component that exists as given is used as
// given; otherwise a directory entry that matches it ignoring case is used
// (the first in byte order when several do). A name that does not resolve
// keeps the spelling it was given, so new files are created as named.
//
// I/O results are the run time's numbers, named in kit/error/error_codes.h:
// 0 success, 2 file not found, 3 path not found, 4 too many open files,
// 5 access denied, 100 read error or short read, 101 write error or disk
// full, 103 file not open.
#ifndef KIT_FILES_FILES_H_
#define KIT_FILES_FILES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kit/error/error_codes.h"

namespace kit {

// The name as it exists on disk (see above), or as given when it does not.
std::string ResolveFileName(std::string_view name);

// True when the name resolves to an existing regular file.
bool FileExists(std::string_view name);

// The full path: absolute, "." and ".." folded, existing components in
// their on-disk spelling. Two names of one file give the same full path.
std::string ExpandPath(std::string_view name);

// Which file on disk a name leads to. Two names (hard links, or a symbolic
// link and its target) lead to the same file exactly when their identities
// are equal, whatever their paths say.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file the name resolves to, symbolic links followed;
// nullopt when there is none.
std::optional<FileIdentity> IdentifyFile(std::string_view name);

// Removes the file; the I/O result.
[[nodiscard]] int RemoveFile(std::string_view name);

// Renames the file from (found whatever its case) to to, replacing the
// file that to names (in any case) if there is one; the I/O result.
[[nodiscard]] int RenameFile(std::string_view from, std::string_view to);

// Makes the creation, renaming or removal of the file name durable: the
// directory that holds it is written to disk. The I/O result.
[[nodiscard]] int CommitDirectory(std::string_view name);

// Kit operation: removes the file; on failure the kit error with the I/O
// result as code and "Error erasing " + name as text.
void EraseFile(std::string_view name);

// The access mode of RecordFile::Open, as the run time's FileMode: 0 read
// only, 1 write only, 2 read and write (the default). DOS sharing bits
// (40h "deny none" and the like) are accepted and have no effect.
extern int FileOpenMode;

// A file of fixed-size records, positioned by record number, with the run
// time's I/O results. Move-only; the destructor closes an open file.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file with FileOpenMode, positioned at record 0.
  // Requires: recordSize > 0 and no file open.
  [[nodiscard]] int Open(std::string_view name, std::size_t recordSize);

  // Creates the file for reading and writing; an existing file is emptied.
  [[nodiscard]] int Create(std::string_view name, std::size_t recordSize);

  // Creates the file only when no file of that name (in any case) exists:
  // an existing file gives kIoAccessDenied and is left alone.
  [[nodiscard]] int CreateNew(std::string_view name, std::size_t recordSize);

  [[nodiscard]] int Seek(std::int64_t recordNo);

  // Reads whole records from the position into buffer (its size is a
  // multiple of the record size) and moves on; recordsRead tells how many
  // arrived. Fewer records than asked is no error here.
  [[nodiscard]] int Read(std::span<std::uint8_t> buffer, std::size_t& recordsRead);

  // As Read, but a short read is kIoReadError.
  [[nodiscard]] int ReadExact(std::span<std::uint8_t> buffer);

  // Writes whole records at the position and moves on; a record just past
  // the end extends the file, a write beyond it leaves a gap that a later
  // write fills. A short write is kIoWriteError. Every read block of the
  // file (kit/files/read_block.h) takes the bytes written, as Truncate and
  // Create cut them.
  [[nodiscard]] int Write(std::span<const std::uint8_t> buffer);

  // The file's size in whole records.
  [[nodiscard]] int SizeInRecords(std::int64_t& records);

  // Cuts the file (or extends it with zeros) to records whole records; the
  // position stays where it is.
  [[nodiscard]] int Truncate(std::int64_t records);

  // Makes the operating system write the file's data to disk.
  [[nodiscard]] int Commit();

  [[nodiscard]] int Close();

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  const std::string& Name() const { return name_; }  // the full path it was opened under
  std::size_t RecordSize() const { return recordSize_; }
  // Which file on disk is open (kit/files/read_block.h keeps its blocks by it).
  const FileIdentity& Identity() const { return identity_; }

 private:
  int OpenDescriptor(std::string_view name, std::size_t recordSize, int flags);

  int fd_ = -1;
  std::string name_;
  std::size_t recordSize_ = 0;
  std::int64_t position_ = 0;  // in records
  FileIdentity identity_;
};

}  // namespace kit

#endif  // KIT_FILES_FILES_H_
