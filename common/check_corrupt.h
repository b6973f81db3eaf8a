// CheckCorrupt: the programs' own report of a corrupted index, run right
// after a data file (USE) or an index (Set_Index_To) has been opened with
// halting off.
#ifndef COMMON_CHECK_CORRUPT_H_
#define COMMON_CHECK_CORRUPT_H_

#include <string>
#include <string_view>

namespace common {

// The message for label after an open of kind: kind "dbf" (exactly, case
// counts) gives label + " file is corrupt.  Please restore from
// backup...Press Esc"; any other kind gives label + " index is corrupt.
// Please delete and rerun program...Press Esc" (two blanks after
// "corrupt." in both).
std::string CorruptMessage(std::string_view kind, std::string_view label);

// Returns at once, writing nothing, unless kit::ErrorCode is
// kit::kCorruptIndex; then shows CorruptMessage in the kit's message box,
// waits for Esc and ends the program with exit code 0 (the exit procedures
// close indexes, data files and the printer). ErrorCode is left as it was.
void CheckCorrupt(std::string_view kind, std::string_view label);

}  // namespace common

#endif  // COMMON_CHECK_CORRUPT_H_
