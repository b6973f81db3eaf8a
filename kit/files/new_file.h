// A new file written whole or not at all: the one way the data-file layer
// creates files (empty data files, empty memo files).
#ifndef KIT_FILES_NEW_FILE_H_
#define KIT_FILES_NEW_FILE_H_

#include <cstdint>
#include <span>
#include <string_view>

namespace kit {

// Creates name holding exactly bytes. An existing file of that name (in any
// case) is refused with kIoAccessDenied and "File already exists: " + its
// full name, and left alone. A failure to create is the I/O result with
// "Unable to create " + kind + " file: " + full name; a failure to write or
// close removes what was created and is the I/O result with "Error writing
// " + kind + " file: " + full name. Failures throw Failure (kit/error/failure.h).
void WriteNewFile(std::string_view name, std::span<const std::uint8_t> bytes, std::string_view kind);

}  // namespace kit

#endif  // KIT_FILES_NEW_FILE_H_
