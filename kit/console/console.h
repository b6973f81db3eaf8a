// The console: which backend shows the text page and delivers keys.
//
// StartConsole chooses the backend once per program run:
//   - headless (kit/console/headless_console.h) when FA_KEYS names a key script;
//     the screen is written to FA_SCREEN;
//   - otherwise the terminal (kit/terminal/terminal_console.h) through ncursesw;
//   - when there is no terminal either, the program ends with a message on
//     standard error and kExitNoTerminal.
// StopConsole restores the terminal (or writes the last headless dump); it
// is safe to call more than once and when nothing was started.
//
// Exit codes of the console's own ends (none of them a kit error number's
// low 8 bits that this system raises, nor a run-time error number):
//   120  the key script cannot be read or has a syntax error, or the
//        screen dump file cannot be written
//   121  the key script ran out of keys while the program waited for one
//   122  no key script and no terminal
//   128 + signal number: the program was ended by SIGHUP (129), SIGINT
//        (Ctrl-C while CtrlBreakCheck is on, 130), SIGQUIT (131) or
//        SIGTERM (143); the exit procedures still run
#ifndef KIT_CONSOLE_CONSOLE_H_
#define KIT_CONSOLE_CONSOLE_H_

#include <string>

namespace kit {

inline constexpr int kExitKeyScriptUnusable = 120;
inline constexpr int kExitKeysExhausted = 121;
inline constexpr int kExitNoTerminal = 122;

enum class ConsoleKind { kNone, kHeadless, kTerminal };

// Ends the program (ProgramHalt with one of the codes above and a message)
// when no backend can start.
void StartConsole();

// Returns what went wrong while stopping (a screen dump that could not be
// written), or the empty text.
std::string StopConsole();

ConsoleKind CurrentConsole();

// Tells the backend that the text page changed outside a key wait (busy
// spinner, progress bar); the terminal redraws at most every 50 ms. Ends
// the program when a termination signal came (kit/console/console_signals.h).
void RequestScreenRefresh();

// Waits until a key is ready, at most milliseconds; true when one is. The
// headless console never waits: it answers KeyReady at once.
bool WaitForKeyReady(int milliseconds);

}  // namespace kit

#endif  // KIT_CONSOLE_CONSOLE_H_
