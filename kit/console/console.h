// The console: the backend that shows the text page and delivers keys, as
// the rest of the kit sees it.
//
// There are two backends: headless mode (kit/console/headless_console.h)
// and the terminal (kit/terminal/terminal_console.h, the one code that
// talks to ncursesw). A backend installs itself here when it starts and
// takes itself out when it stops; StartConsole (kit/terminal/
// console_start.h) chooses which one runs. The exit codes of the console's
// own ends are in kit/error/error_codes.h.
#ifndef KIT_CONSOLE_CONSOLE_H_
#define KIT_CONSOLE_CONSOLE_H_

namespace kit {

enum class ConsoleKind { kNone, kHeadless, kTerminal };

// What a running backend does for the rest of the kit.
struct ConsoleBackend {
  ConsoleKind kind = ConsoleKind::kNone;
  void (*refresh)() = nullptr;                     // shows a changed page; nullptr: nothing to show
  bool (*waitForKey)(int milliseconds) = nullptr;  // nullptr: KeyReady answers at once
};

// The backend's side: installs it, or with {} takes it out.
void SetConsoleBackend(ConsoleBackend backend);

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
