// How the programs end: after one of their own messages, and at the end of
// a run. Both run the exit procedures (the kit closes index, data and
// printer files) and end the program; neither returns.
#ifndef COMMON_PROGRAM_END_H_
#define COMMON_PROGRAM_END_H_

#include <string_view>

namespace common {

// Shows text in the message box, waits for Esc and ends the program with
// exitCode (0 for the programs' own messages).
[[noreturn]] void EndWithMessage(std::string_view text, int exitCode = 0);

// Closes every work area, restores light grey on black, clears the screen
// and ends the program with exit code 0.
[[noreturn]] void EndProgram();

}  // namespace common

#endif  // COMMON_PROGRAM_END_H_
