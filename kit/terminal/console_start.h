// Starting and stopping the console, and running a program on it.
//
// StartConsole chooses the backend once per program run:
//   - headless (kit/console/headless_console.h) when FA_KEYS names a key
//     script; the screen is written to FA_SCREEN;
//   - otherwise the terminal (kit/terminal/terminal_console.h) through
//     ncursesw;
//   - when there is no terminal either, the program ends with a message on
//     standard error and kExitNoTerminal.
// StopConsole restores the terminal (or writes the last headless dump); it
// is safe to call more than once and when nothing was started. The exit
// codes of the console's own ends are in kit/error/error_codes.h.
#ifndef KIT_TERMINAL_CONSOLE_START_H_
#define KIT_TERMINAL_CONSOLE_START_H_

#include <string>

namespace kit {

// Ends the program (ProgramHalt with one of the console's exit codes and a
// message) when no backend can start.
void StartConsole();

// Returns what went wrong while stopping (a screen dump that could not be
// written), or the empty text.
std::string StopConsole();

// RunProgram (kit/error/program.h) with the console: installs StartConsole
// and StopConsole as its ProgramConsole and the kit's error window
// (kit/ui/error_window.h) as ErrorWindowHook, then runs the program. The
// main() of every program that shows a screen.
int RunConsoleProgram(int argc, char** argv, void (*mainProcedure)());

}  // namespace kit

#endif  // KIT_TERMINAL_CONSOLE_START_H_
