// I/O results of the file layer (kit/files/files.h) turned into kit failures
// (kit/error/failure.h): the I/O result is the error code, the text names what
// failed and the file, as in "Error reading database file: " + name.
#ifndef KIT_FILES_IO_FAILURE_H_
#define KIT_FILES_IO_FAILURE_H_

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "kit/error/error_codes.h"
#include "kit/error/failure.h"
#include "kit/files/files.h"

namespace kit {

[[noreturn]] inline void ThrowIoFailure(int ioResult, std::string_view what, std::string_view name,
                                        std::source_location where = std::source_location::current()) {
  ThrowFailure(static_cast<std::uint16_t>(ioResult), std::string(what) + std::string(name), where);
}

// Throws unless ioResult is kIoOk.
inline void CheckIo(int ioResult, std::string_view what, std::string_view name,
                    std::source_location where = std::source_location::current()) {
  if (ioResult != kIoOk) ThrowIoFailure(ioResult, what, name, where);
}

}  // namespace kit

#endif  // KIT_FILES_IO_FAILURE_H_
