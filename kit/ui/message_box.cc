/*
 * Measures a text, places a framed box for it and turns a key press into an answer. The setting
 * functions only store into the shared look, which is read when a box is drawn, so they must run
 * before the box they are meant for. MessageBox splits the text with BoxLines, works out the
 * rectangle and then either draws and returns, or saves the screen and cursor, draws, waits in
 * AwaitKey and restores both.
 */
#include "kit/ui/message_box.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kit/base/text.h"
#include "kit/console/bios.h"
#include "kit/console/keyboard.h"
#include "kit/ui/text_window.h"

namespace kit {
namespace {

struct BoxLook {
  std::optional<std::uint8_t> frameAttr;  // nullopt: the default colours
  // Used only while frameAttr is set; SetMessageBoxColors fills the two together.
  std::uint8_t textAttr = 0;
  int topRow = 0;
  int style = 1;
  std::string title;
};

BoxLook look;

std::uint8_t DefaultAttr() { return IsColorScreen() ? ColourAttr(15, 1) : ColourAttr(0, 7); }

std::vector<std::string> BoxLines(std::string_view text) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = text.find(';');
    // When no ";" is left, end is npos and substr takes the whole rest, so the last piece is
    // wrapped before the loop ends.
    for (std::string& line : WrapLine(text.substr(0, end), kWindowLineWidth)) lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void DrawBox(const std::vector<std::string>& lines, int left, int top, int right, int bottom) {
  const std::uint8_t frameAttr = look.frameAttr.value_or(DefaultAttr());
  const std::uint8_t textAttr = look.frameAttr ? look.textAttr : DefaultAttr();
  DrawFrame(left, top, right, bottom, look.style, frameAttr);
  FillArea(left + 1, top + 1, right - 1, bottom - 1, Cell{' ', textAttr});
  // Overwrites part of the top frame line, so it has to follow DrawFrame.
  if (!look.title.empty()) PutCentred(left + 1, right - 1, top, " " + look.title + " ", frameAttr);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    PutCentred(left + 1, right - 1, top + 1 + static_cast<int>(i), lines[i], textAttr);
  }
}

bool SameKey(std::uint8_t typed, char listed) {
  return UpperStr(std::string(1, static_cast<char>(typed))) == UpperStr(std::string(1, listed));
}

std::uint8_t AwaitKey(std::string_view keys) {
  for (;;) {
    const KeyPress key = ReadKeyPress();
    // Must stay ahead of the test for 0, or an extended key would no longer end the wait of an
    // empty list.
    if (keys.empty()) return key.ch;
    if (key.ch == 0) continue;
    for (const char listed : keys) {
      if (SameKey(key.ch, listed)) return static_cast<std::uint8_t>(listed);
    }
  }
}

}  // namespace

std::uint8_t MessageBox(std::string_view text, std::string_view keys) {
  std::vector<std::string> lines = BoxLines(text);
  // The frame takes two rows, so further lines are cut. This keeps height within the page and the
  // upper limit for top at 1 or more.
  if (lines.size() > static_cast<std::size_t>(kScreenRows - 2)) lines.resize(kScreenRows - 2);
  // The 2 counts the blanks that DrawBox puts around the title.
  std::size_t longest = look.title.empty() ? 0 : look.title.size() + 2;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int width = std::min(static_cast<int>(longest) + 4, kScreenColumns);
  const int height = static_cast<int>(lines.size()) + 2;
  const int left = (kScreenColumns - width) / 2 + 1;
  int top = look.topRow > 0 ? look.topRow : (kScreenRows - height) / 2 + 1;
  // On 25 rows, a box 5 rows high configured at row 24 moves up to 25 - 5 + 1 = 21.
  top = std::max(1, std::min(top, kScreenRows - height + 1));
  const int right = left + width - 1;
  const int bottom = top + height - 1;

  // A 0 anywhere in the list selects this path, even beside other keys. No snapshot is taken, as
  // nothing will be put back.
  if (keys.find('\0') != std::string_view::npos) {
    DrawBox(lines, left, top, right, bottom);
    return 0;
  }
  // Both snapshots record the state at the moment they are constructed, so they must stand before
  // DrawBox and SetCursorVisible.
  const AreaSnapshot covered(left, top, right, bottom);
  const CursorSnapshot cursor;
  DrawBox(lines, left, top, right, bottom);
  SetCursorVisible(false);
  const std::uint8_t answer = AwaitKey(keys);
  covered.Restore();
  cursor.Restore();
  return answer;
}

void SetMessageBoxColors(int frameForeground, int frameBackground, int textForeground, int textBackground) {
  look.frameAttr = ColourAttr(frameForeground, frameBackground);
  look.textAttr = ColourAttr(textForeground, textBackground);
}

void SetMessageBoxFrame(int topRow, int frameStyle, std::string_view title) {
  // A negative row becomes 0 and so centres the box as well.
  look.topRow = std::clamp(topRow, 0, kScreenRows);
  look.style = frameStyle;
  look.title = std::string(title.substr(0, kWindowLineWidth));
}

void ResetMessageBox() { look = BoxLook{}; }

}  // namespace kit
