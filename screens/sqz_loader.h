// The SQZ loader: opens a screen file, checks its signature and kind,
// reads what the display needs into memory and hands it to ShowSQZ
// (screens/sqz_display.h). Format: screens/sqz_format.h.
//
// Failures go through the kit's error state (RaiseWindowError). With
// halting on, a non-zero code ends the program through the kit's error
// window; code 0 is silent: ErrorCode 0, ErrorText holds the text, nothing
// is shown and the caller goes on without the screen. Input/output errors
// of the reads, the size query and the close (as opposed to short reads)
// end the program as run-time errors.
#ifndef SCREENS_SQZ_LOADER_H_
#define SCREENS_SQZ_LOADER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kit {
class RecordFile;
}

namespace screens {

// Loads the named screen file and shows it. A name without extension gets
// ".SQZ". The file is opened read-only (deny none) and always closed again;
// FileOpenMode is restored. Errors, all with the name as extended:
//   open fails with 2, 3, 4, 5, 6: that code, name + " not found.",
//     " Path not found.", " Too many files open.", " File access denied.",
//     " Invalid drive specified."; any other n: n, name + " not found."
//   less than 34 bytes, or less than the data, of free heap: 217,
//     "Insufficient Memory  to load SQZ file from " + name
//   fewer than 34 bytes in the file, or fewer than the data: 0,
//     "ERROR reading SQZ file data from " + name
//   signature not "S" or kind neither 3 nor 4: 0,
//     "Invalid SQZ Format  found in " + name
//   the seek to the start fails: its code, "ERROR reading SQZ file data
//     from " + name
// The data is the whole file for kind 3, and the header plus everything up
// to the end of the cell stream for kind 4 (the GET area is never read).
void LoadSQZ(std::string_view name);

// Byte 1 of the image when byte 0 is "S", else 0.
std::uint8_t GetSQZKind(std::span<const std::uint8_t> image);

// Reserves size bytes in image and reads size bytes from byte position
// into them; true when all arrived. On false, image is empty and the error
// state says why: 217 when size exceeds the largest free heap block
// (nothing reserved), the seek's code when the seek fails, 0 on a short
// read; the texts are those of LoadSQZ with name.
// Requires: file open with record size 1.
[[nodiscard]] bool ReadSQZData(kit::RecordFile& file, std::string_view name, std::int64_t position,
                               std::size_t size, std::vector<std::uint8_t>& image);

}  // namespace screens

#endif  // SCREENS_SQZ_LOADER_H_
