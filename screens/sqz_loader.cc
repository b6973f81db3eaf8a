#include "screens/sqz_loader.h"

#include <array>
#include <string>

#include "kit/base/bytes.h"
#include "kit/base/scoped_value.h"
#include "kit/base/settings.h"
#include "kit/base/text.h"
#include "kit/error/error_codes.h"
#include "kit/error/program.h"
#include "kit/error/window_error.h"
#include "kit/files/files.h"
#include "screens/sqz_display.h"
#include "screens/sqz_format.h"

namespace screens {
namespace {

// Read access, deny none: the open mode for DOS 3 and later, which is every
// machine this runs on.
constexpr int kOpenReadDenyNone = 0x40;

std::string OpenFailureText(int code, const std::string& name) {
  switch (code) {
    case kit::kIoPathNotFound: return name + " Path not found.";
    case kit::kIoTooManyFiles: return name + " Too many files open.";
    case kit::kIoAccessDenied: return name + " File access denied.";
    case kit::kIoInvalidDrive: return name + " Invalid drive specified.";
    default: return name + " not found.";
  }
}

std::string ReadErrorText(std::string_view name) {
  return "ERROR reading SQZ file data from " + std::string(name);
}

std::string NoMemoryText(std::string_view name) {
  return "Insufficient Memory  to load SQZ file from " + std::string(name);
}

// The run time's I/O check: an I/O error (not a short read) ends the program
// as a run-time error, where the kit's CheckIo (kit/files/io_failure.h)
// would raise a kit error.
void RunTimeIoCheck(int ioResult, std::string_view what, std::string_view name) {
  if (ioResult != kit::kIoOk) kit::RunTimeError(ioResult, std::string(what) + " " + std::string(name));
}

// LoadSQZ on the open file: memory for the header, the header, the size
// the kind needs, the data, the display; returns early on every failure.
void LoadOpened(kit::RecordFile& file, const std::string& name) {
  if (kit::LargestFreeBlock() < static_cast<std::int64_t>(kSqzHeaderReadBytes)) {
    kit::RaiseWindowError(kit::kNoMemory, NoMemoryText(name));
    return;
  }
  // The header buffer is read for every kind.
  std::array<std::uint8_t, kSqzHeaderReadBytes> header{};
  std::size_t headerBytes = 0;
  RunTimeIoCheck(file.Read(header, headerBytes), "reading", name);
  if (headerBytes < header.size()) {
    kit::RaiseWindowError(kit::kSilentError, ReadErrorText(name));
    return;
  }
  // How much of the file the display needs. Sizes are kept whole
  // rather than cut to 16 bits.
  std::size_t size = 0;
  switch (GetSQZKind(header)) {
    case kSqzKind3: {
      std::int64_t fileBytes = 0;
      RunTimeIoCheck(file.SizeInRecords(fileBytes), "sizing", name);
      size = static_cast<std::size_t>(fileBytes);
      break;
    }
    case kSqzKind4:
      size = std::size_t{kit::GetU16Le(header, kSqz4StreamOffset)} + kit::GetU16Le(header, kSqz4StreamLength);
      break;
    default:
      kit::RaiseWindowError(kit::kSilentError, "Invalid SQZ Format  found in " + name);
      return;
  }
  std::vector<std::uint8_t> image;
  if (!ReadSQZData(file, name, 0, size, image)) return;
  ShowSQZ(image);
}

}  // namespace

std::uint8_t GetSQZKind(std::span<const std::uint8_t> image) {
  if (image.size() < 2 || image[0] != kSqzSignature) return 0;
  return image[1];
}

bool ReadSQZData(kit::RecordFile& file, std::string_view name, std::int64_t position, std::size_t size,
                 std::vector<std::uint8_t>& image) {
  image.clear();
  if (static_cast<std::int64_t>(size) > kit::LargestFreeBlock()) {
    kit::RaiseWindowError(kit::kNoMemory, NoMemoryText(name));
    return false;
  }
  image.resize(size);
  if (const int seekResult = file.Seek(position)) {
    image = {};
    kit::RaiseWindowError(seekResult, ReadErrorText(name));
    return false;
  }
  std::size_t bytesRead = 0;
  RunTimeIoCheck(file.Read(image, bytesRead), "reading", name);
  if (bytesRead < size) {
    image = {};
    kit::RaiseWindowError(kit::kSilentError, ReadErrorText(name));
    return false;
  }
  return true;
}

void LoadSQZ(std::string_view name) {
  const std::string fileName = kit::DefaultExt(name, "SQZ");
  kit::RecordFile file;
  int openResult;
  {
    kit::ScopedValue<int> readOnly(kit::FileOpenMode, kOpenReadDenyNone);
    openResult = file.Open(fileName, 1);
  }
  // A failed open leaves nothing to close.
  if (openResult != kit::kIoOk) {
    kit::RaiseWindowError(openResult, OpenFailureText(openResult, fileName));
    return;
  }
  LoadOpened(file, fileName);
  // (The file closes here; when an error ends the program, it closes as
  // the stack unwinds.)
  RunTimeIoCheck(file.Close(), "closing", fileName);
}

}  // namespace screens
