// The terminal console: the text page shown on a real terminal through
// ncursesw, and keys read from it. This is the one file of the program that
// talks to ncursesw.
//
// How the page looks there:
//   - each cell's code page 437 byte as its Unicode glyph (kit/base/cp437.h);
//   - the 16 PC colours, on a terminal of 256 colours or direct colour,
//     as the fixed colours nearest the PC's own (kit/terminal/pc_palette.h),
//     whatever the terminal's theme; on a 16-colour terminal as its 16
//     colours (PC colour 6, brown, as its yellow), on an 8-colour one the
//     same with the bright foregrounds bold and the bright backgrounds
//     without their brightness; without colours, light backgrounds are
//     shown reversed;
//   - attribute bit 7 as a bright background while BrightBackgrounds() is
//     on, else as blinking;
//   - the border (overscan) colour fills whatever the terminal has beyond
//     the 80 x 25 page, right and below it; a terminal of exactly 80 x 25
//     shows no border;
//   - a terminal smaller than 80 x 25 shows the part of the page that holds
//     the cursor, and the whole page again once it is large enough;
//   - the cursor where the kit put it, hidden when the kit hides it.
// The terminal shows what the page holds at every key wait, and at most
// every 50 ms when the kit asks for a refresh between key waits.
//
// Keys: characters as code page 437 bytes (Enter, Esc, Tab, Backspace as
// 13, 27, 9, 8), F1-F10, the arrows, Home, End, PgUp, PgDn, Ins and Del as
// extended keys; F11 and F12 as the extended keys 133 and 134, Shift-Tab
// as the extended key 15. Other keys are passed over.
//
// Restoring the terminal: StopTerminalConsole restores it, and RunProgram
// has it called on every way the program ends (kit/terminal/
// console_start.h). Termination signals end the program at its next key
// wait, key test or screen refresh, so that the terminal is restored on the
// way out too; a second one, and any crash signal, restore the terminal
// from the signal handler itself (kit/console/console_signals.h).
#ifndef KIT_TERMINAL_TERMINAL_CONSOLE_H_
#define KIT_TERMINAL_TERMINAL_CONSOLE_H_

#include <string>

namespace kit {

// Starts ncursesw on the controlling terminal (/dev/tty) and installs it as
// the key source and the console backend (kit/console/console.h). Returns
// the empty text on success, else why no terminal can be used (nothing is
// left changed then).
std::string StartTerminalConsole();

// Restores the terminal; nothing when not started.
void StopTerminalConsole();

}  // namespace kit

#endif  // KIT_TERMINAL_TERMINAL_CONSOLE_H_
