// The kit's error window, shown by FatalError before the program ends.
//
// Its lines: "Program halted.", then "Error # " and the code (a 16-bit
// code whose top bit is set is shown as the negative number it stands for,
// as the screen-type codes are), then the error text, broken into lines at
// every CR LF, LF CR, CR or LF it holds and wrapped at 76 characters.
//
// On the terminal the lines stand in a double-framed box, white on red
// (black on light grey on a monochrome screen), centred on the screen; the
// box stays until a key is pressed, at most 10 seconds. The headless
// console shows nothing and waits for nothing. Either way the lines are
// returned, for standard error once the console is restored.
#ifndef KIT_UI_ERROR_WINDOW_H_
#define KIT_UI_ERROR_WINDOW_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The window's lines for a code and a text.
std::vector<std::string> ErrorWindowLines(std::uint16_t code, std::string_view text);

// Shows the window (see above); returns its lines joined by line feeds.
std::string ShowErrorWindow(std::uint16_t code, std::string_view text);

}  // namespace kit

#endif  // KIT_UI_ERROR_WINDOW_H_
