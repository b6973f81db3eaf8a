#include "kit/ui/error_window.h"

#include <algorithm>

#include "kit/console/bios.h"
#include "kit/console/console.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/ui/text_window.h"

namespace kit {
namespace {

constexpr int kShowMilliseconds = 10000;

// The text's own lines: CR LF, LF CR, CR and LF each end one.
std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    std::size_t next = end + 1;
    if (next < text.size() && (text[next] == '\r' || text[next] == '\n') && text[next] != text[end]) ++next;
    text.remove_prefix(next);
  }
  return lines;
}

void DrawWindow(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int width = std::min(static_cast<int>(longest) + 4, kScreenColumns);
  const int height = std::min(static_cast<int>(lines.size()) + 2, kScreenRows);
  const int left = (kScreenColumns - width) / 2 + 1;
  const int top = (kScreenRows - height) / 2 + 1;
  const std::uint8_t attr = IsColorScreen() ? ColourAttr(15, 4) : ColourAttr(0, 7);
  DrawFrame(left, top, left + width - 1, top + height - 1, 2, attr);
  for (int i = 0; i < height - 2; ++i) PutText(left + 2, top + 1 + i, lines[static_cast<std::size_t>(i)], attr);
}

}  // namespace

std::vector<std::string> ErrorWindowLines(std::uint16_t code, std::string_view text) {
  std::vector<std::string> lines = {"Program halted.", "Error # " + std::to_string(static_cast<std::int16_t>(code))};
  for (const std::string_view line : TextLines(text)) {
    for (std::string& piece : WrapLine(line, kWindowLineWidth)) lines.push_back(std::move(piece));
  }
  return lines;
}

std::string ShowErrorWindow(std::uint16_t code, std::string_view text) {
  const std::vector<std::string> lines = ErrorWindowLines(code, text);
  if (CurrentConsole() == ConsoleKind::kTerminal) {
    DrawWindow(lines);
    SetCursorVisible(false);
    if (WaitForKeyReady(kShowMilliseconds)) ReadKeyPress();
  }
  std::string joined;
  for (const std::string& line : lines) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  return joined;
}

}  // namespace kit
