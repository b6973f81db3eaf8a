// Program lifecycle: the exit procedure chain, halting, run-time errors and
// the command line.
//
// A program's main() hands its main procedure to RunProgram (a program on
// the console: to RunConsoleProgram, kit/terminal/console_start.h, which
// installs the console here first). Ending the program from any depth
// (HaltProgram, FatalError, RunTimeError) throws ProgramHalt; RunProgram
// catches it, runs the exit procedure chain, shuts the console down and
// returns the exit code. Unwinding first and running the exit procedures
// afterwards means every scoped guard on the way out has restored its state
// before the exit procedures close the files.
//
// Exit procedure chain (the run time's ExitProc): ExitProcedureChain holds
// the procedure to run next. A unit chains itself in by remembering the
// current value and storing its own procedure; when its procedure runs, it
// first stores the remembered value back, so the rest of the chain runs
// after it. Units started later therefore run their exit procedures first.
#ifndef KIT_ERROR_PROGRAM_H_
#define KIT_ERROR_PROGRAM_H_

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Thrown to end the program; caught only by RunProgram (and by tests that
// run program code in-process).
struct ProgramHalt {
  int exitCode;
  std::string message;  // written to standard error after the console is restored; may be empty
};

using ExitProcedure = void (*)();
extern ExitProcedure ExitProcedureChain;  // written by units chaining in, and by RunExitProcedures

// Ends the program with exitCode. Never returns.
[[noreturn]] void HaltProgram(int exitCode);

// The run time's error end (unchecked I/O failures and the like): the
// program ends with code as exit code and "Runtime error <code>: <what>" on
// standard error. The exit procedures still run. Never returns.
[[noreturn]] void RunTimeError(int code, std::string_view what);

// Runs the exit procedure chain until it is empty. An exit procedure that
// halts ends only itself; the rest of the chain still runs. With outcome
// given, such a halt's message is added to outcome's, and its exit code
// replaces outcome's when that is 0, so that a failure found while closing
// (a printer that took nothing) does not end the program as a success.
void RunExitProcedures(ProgramHalt* outcome = nullptr);

// The console as the program's lifecycle sees it: started before the main
// procedure (ends the program with a ProgramHalt when it cannot start),
// stopped after the exit procedures (returns what went wrong while stopping,
// or the empty text). Installed by RunConsoleProgram; while it is not, a
// program runs without a console.
struct ConsoleHooks {
  void (*start)() = nullptr;
  std::string (*stop)() = nullptr;
};
extern ConsoleHooks ProgramConsole;

// Runs a program: remembers the command line, starts the console, calls
// mainProcedure, and whatever way it ends (return, HaltProgram, FatalError,
// run-time error, an escaping exception), runs the exit procedures, stops
// the console, writes the halt's message (and what went wrong while
// stopping the console) to standard error and returns the exit code.
int RunProgram(int argc, char** argv, void (*mainProcedure)());

// Command line of the running program (parameter 1 is the first after the
// program name). A parameter that does not exist is the empty text.
int CommandLineParameterCount();
std::string CommandLineParameter(int number);
void SetCommandLine(std::vector<std::string> parameters);  // RunProgram, and tests

}  // namespace kit

#endif  // KIT_ERROR_PROGRAM_H_
