// The kit's error window: how a fatal error's lines (kit/error/error_state.h:
// ErrorWindowLines) are shown on the terminal before the program ends.
//
// The lines stand in a double-framed box, white on red (black on light grey
// on a monochrome screen), centred on the screen; the box stays until a key
// is pressed, at most 10 seconds. The headless console shows nothing and
// waits for nothing. Either way the lines go to standard error once the
// console is restored (FatalError's halt message).
#ifndef KIT_UI_ERROR_WINDOW_H_
#define KIT_UI_ERROR_WINDOW_H_

#include <string>
#include <vector>

namespace kit {

// Shows the window (see above). Installed as ErrorWindowHook by
// RunConsoleProgram (kit/terminal/console_start.h).
void ShowErrorWindow(const std::vector<std::string>& lines);

}  // namespace kit

#endif  // KIT_UI_ERROR_WINDOW_H_
