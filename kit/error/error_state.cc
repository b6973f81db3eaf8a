/*
 * Records the last failure and, when halting is on, ends the program by an exception. SetError
 * stores code and text and passes a non-zero code to FatalError, which lays out the lines, shows
 * them through the hook if one is set and throws ProgramHalt.
 */
#include "kit/error/error_state.h"

#include <utility>

#include "kit/base/text.h"
#include "kit/error/program.h"

namespace kit {

std::uint16_t ErrorCode = 0;
std::string ErrorText;
bool HaltOnError = true;
void (*ErrorWindowHook)(const std::vector<std::string>& lines) = nullptr;

namespace {

// The text's own lines: CR LF, LF CR, CR and LF each end one.
std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    std::size_t next = end + 1;
    // Two different end characters count as one line end, two equal ones as two: CR LF is skipped
    // whole, while LF LF leaves an empty line between.
    if (next < text.size() && (text[next] == '\r' || text[next] == '\n') && text[next] != text[end]) ++next;
    text.remove_prefix(next);
  }
  return lines;
}

}  // namespace

void ErrorHaltOff() { HaltOnError = false; }
void ErrorHaltOn() { HaltOnError = true; }

void ClearErrorCode() { ErrorCode = 0; }

void SetError(std::uint16_t code, std::string_view text) {
  ErrorCode = code;
  ErrorText.assign(text.substr(0, kMaxErrorText));
  if (code != 0 && HaltOnError) FatalError();
}

std::vector<std::string> ErrorWindowLines(std::uint16_t code, std::string_view text) {
  // The cast shows 65535 as -1.
  std::vector<std::string> lines = {"Program halted.", "Error # " + std::to_string(static_cast<std::int16_t>(code))};
  for (const std::string_view line : TextLines(text)) {
    for (std::string& piece : WrapLine(line, kWindowLineWidth)) lines.push_back(std::move(piece));
  }
  return lines;
}

void FatalError() {
  const std::vector<std::string> lines = ErrorWindowLines(ErrorCode, ErrorText);
  if (ErrorWindowHook != nullptr) ErrorWindowHook(lines);
  std::string message;
  for (const std::string& line : lines) {
    if (!message.empty()) message += '\n';
    message += line;
  }
  // Only the low byte becomes the exit code: 215 stays 215, 300 would become 44.
  throw ProgramHalt{ErrorCode & 0xFF, std::move(message)};
}

void ResetErrorState() {
  ErrorCode = 0;
  ErrorText.clear();
  HaltOnError = true;
}

}  // namespace kit
