// Signals while a console runs.
//
// SIGTERM, SIGHUP, SIGQUIT and SIGINT (the last only while CtrlBreakCheck
// is on; Ctrl-C is ignored while it is off) end the program in an orderly
// way: the handler only notes the signal, and the console's next key wait,
// key test or screen refresh (CheckConsoleSignals) ends the program with
// exit code 128 + the signal number, so that the exit procedures still
// close the files. From then on every check ends it again, so the exit
// procedures wait for no key. A second such signal before the program has
// ended, and any crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT),
// run the console's emergency restore at once, from the handler, and end
// the process by that signal.
#ifndef KIT_CONSOLE_CONSOLE_SIGNALS_H_
#define KIT_CONSOLE_CONSOLE_SIGNALS_H_

namespace kit {

// Installs the handlers. emergencyRestore must be async-signal-safe; with
// nullptr the crash signals are left alone.
void InstallConsoleSignals(void (*emergencyRestore)());

// Puts the handlers that were there before back; forgets a noted signal.
void RemoveConsoleSignals();

// Ends the program (ProgramHalt, 128 + the signal number) once a
// termination signal has come.
void CheckConsoleSignals();

}  // namespace kit

#endif  // KIT_CONSOLE_CONSOLE_SIGNALS_H_
