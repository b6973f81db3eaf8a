// The message box: a text in a framed box, and the key that answers it.
//
// Look: each ";" of the text starts a new line, and a line longer than 76
// characters wraps at its last blank that fits (hard at 76 when there is
// none), so the whole text always reaches the screen. The box is as wide as
// its longest line plus a blank and a frame line on each side (at most the
// 80 columns), centred across the screen, each line centred in it; its top
// row is the configured one (moved up when the box would pass row 25), or
// the box is centred down the screen when none is configured. A title, when
// configured, stands centred in the top frame line between two blanks.
// Without SetMessageBoxColors the box is white on blue (black on light grey
// on a monochrome screen); without SetMessageBoxFrame it has single lines,
// no title and is centred.
#ifndef KIT_UI_MESSAGE_BOX_H_
#define KIT_UI_MESSAGE_BOX_H_

#include <cstdint>
#include <string_view>

namespace kit {

// Key lists the programs pass.
inline constexpr std::string_view kEscOnly{"\x1b", 1};
inline constexpr std::string_view kNoWait{"\0", 1};

// Shows text in the box and answers:
//   - keys holding the character 0: returns 0 at once; the box stays on the
//     screen;
//   - otherwise waits for a key of the list (letters in either case),
//     returns the list's own character (so "YN" answers a capital), then
//     puts back what the box covered and the cursor; extended keys and
//     keys not in the list are passed over;
//   - an empty list takes any key and returns its character (0 for an
//     extended key).
// The cursor is hidden while the box waits.
std::uint8_t MessageBox(std::string_view text, std::string_view keys);

// The colours (0 to 15) of every later box.
void SetMessageBoxColors(int frameForeground, int frameBackground, int textForeground, int textBackground);

// The top row (1 to 25; 0 centres the box), frame style (kit/ui/text_window.h)
// and title of every later box.
void SetMessageBoxFrame(int topRow, int frameStyle, std::string_view title);

// Tests: the default look again.
void ResetMessageBox();

}  // namespace kit

#endif  // KIT_UI_MESSAGE_BOX_H_
