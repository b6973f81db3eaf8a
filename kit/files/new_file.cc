/*
 * Creates a file through RecordFile with a record size of 1, so that content of any length is
 * whole records.
 */
#include "kit/files/new_file.h"

#include <string>

#include "kit/error/error_codes.h"
#include "kit/files/files.h"
#include "kit/files/io_failure.h"

namespace kit {

void WriteNewFile(std::string_view name, std::span<const std::uint8_t> bytes, std::string_view kind) {
  const std::string fullName = ExpandPath(name);
  if (FileExists(name)) ThrowIoFailure(kIoAccessDenied, "File already exists: ", fullName);
  RecordFile file;
  CheckIo(file.CreateNew(name, 1), "Unable to create " + std::string(kind) + " file: ", fullName);
  const int written = file.Write(bytes);
  // Close runs even after a failed write, so the removal works on a closed file; the write's
  // result is reported first.
  const int closed = file.Close();
  if (written != kIoOk || closed != kIoOk) {
    (void)RemoveFile(fullName);  // nothing half-written stays behind
    ThrowIoFailure(written != kIoOk ? written : closed, "Error writing " + std::string(kind) + " file: ", fullName);
  }
}

}  // namespace kit
