// The console: which backend shows the text page and delivers keys.
//
// StartConsole chooses the backend once per program run: headless when
// FA_KEYS names a key script, the ncursesw terminal otherwise (and when
// there is no terminal either, the program ends with a message on standard
// error and a non-zero exit code). StopConsole restores the terminal; it is
// safe to call more than once and when nothing was started.
#ifndef KIT_CONSOLE_H_
#define KIT_CONSOLE_H_

namespace kit {

void StartConsole();
void StopConsole();

// Tells the backend that the text page changed outside a key wait (busy
// spinner, progress bar); the backend decides how often it redraws.
void RequestScreenRefresh();

}  // namespace kit

#endif  // KIT_CONSOLE_H_
