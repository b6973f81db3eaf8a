// The kit's error state: the one place where failures of the kit and of the
// index engine are recorded, and where the halting switch decides whether a
// failure ends the program.
//
// ErrorCode and ErrorText hold the last error until an operation clears
// them (the operations that do so say it in their contracts). They are
// written only through SetError and ClearErrorCode.
#ifndef KIT_ERROR_ERROR_STATE_H_
#define KIT_ERROR_ERROR_STATE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

inline constexpr std::size_t kMaxErrorText = 255;

extern std::uint16_t ErrorCode;  // 0 = no error
extern std::string ErrorText;    // at most kMaxErrorText characters
extern bool HaltOnError;         // on at start

void ErrorHaltOff();
void ErrorHaltOn();

// ErrorCode := 0; ErrorText keeps its text.
void ClearErrorCode();

// ErrorCode := code; ErrorText := text cut to kMaxErrorText characters.
// A non-zero code with HaltOnError on ends the program through FatalError.
// Code 0 is silent: the caller goes on with ErrorCode 0 and the text kept.
// Otherwise (halting off) it returns, and the caller must return too.
void SetError(std::uint16_t code, std::string_view text);

// The lines of a fatal error: "Program halted.", then "Error # " and the
// code (a 16-bit code whose top bit is set is shown as the negative number
// it stands for, as the screen-type codes are), then the error text, broken
// into lines at every CR LF, LF CR, CR or LF it holds and wrapped at
// kWindowLineWidth characters.
std::vector<std::string> ErrorWindowLines(std::uint16_t code, std::string_view text);

// Shows a fatal error's lines before the program ends, or nullptr: nothing
// is shown. The console installs the kit's error window here
// (RunConsoleProgram, kit/terminal/console_start.h).
extern void (*ErrorWindowHook)(const std::vector<std::string>& lines);

// Shows ErrorWindowLines of ErrorCode and ErrorText through ErrorWindowHook
// and ends the program with the low 8 bits of ErrorCode as exit code (the
// exit procedures still run); the lines go to standard error once the
// console is restored. Never returns.
[[noreturn]] void FatalError();

// Tests: ErrorCode 0, ErrorText empty, HaltOnError on.
void ResetErrorState();

}  // namespace kit

#endif  // KIT_ERROR_ERROR_STATE_H_
