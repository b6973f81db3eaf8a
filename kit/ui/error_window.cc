/*
 * Sizes a frame to the lines it is given, paints it on the terminal's text page and then blocks
 * for one key or the timeout.
 */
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

void DrawWindow(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int width = std::min(static_cast<int>(longest) + 4, kScreenColumns);
  const int height = std::min(static_cast<int>(lines.size()) + 2, kScreenRows);
  const int left = (kScreenColumns - width) / 2 + 1;
  const int top = (kScreenRows - height) / 2 + 1;
  const std::uint8_t attr = IsColorScreen() ? ColourAttr(15, 4) : ColourAttr(0, 7);
  DrawFrame(left, top, left + width - 1, top + height - 1, 2, attr);
  // Two rows belong to the frame. When the height was cut to kScreenRows, the lines past
  // kScreenRows - 2 are not drawn.
  for (int i = 0; i < height - 2; ++i) PutText(left + 2, top + 1 + i, lines[static_cast<std::size_t>(i)], attr);
}

}  // namespace

void ShowErrorWindow(const std::vector<std::string>& lines) {
  if (CurrentConsole() != ConsoleKind::kTerminal) return;
  DrawWindow(lines);
  SetCursorVisible(false);
  // Reads only when the wait reports a key; an unconditional read could hold the window past the
  // time limit.
  if (WaitForKeyReady(kShowMilliseconds)) ReadKeyPress();
}

}  // namespace kit
