#include "kit/error/error_state.h"

#include <utility>

#include "kit/error/program.h"
#include "kit/ui/error_window.h"

namespace kit {

std::uint16_t ErrorCode = 0;
std::string ErrorText;
bool HaltOnError = true;

void ErrorHaltOff() { HaltOnError = false; }
void ErrorHaltOn() { HaltOnError = true; }

void ClearErrorCode() { ErrorCode = 0; }

void SetError(std::uint16_t code, std::string_view text) {
  ErrorCode = code;
  ErrorText.assign(text.substr(0, kMaxErrorText));
  if (code != 0 && HaltOnError) FatalError();
}

void FatalError() {
  std::string shown = ShowErrorWindow(ErrorCode, ErrorText);
  throw ProgramHalt{ErrorCode & 0xFF, std::move(shown)};
}

void ResetErrorState() {
  ErrorCode = 0;
  ErrorText.clear();
  HaltOnError = true;
}

}  // namespace kit
