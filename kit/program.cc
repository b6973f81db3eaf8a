/*
 * Runs a program's main procedure from console start to exit code. Halts and run-time errors are
 * thrown as ProgramHalt, so the stack unwinds to RunProgram, which keeps the code and message. It
 * then runs the exit procedures, stops the console and prints the message, in that order.
 */
#include "kit/program.h"

#include <exception>
#include <iostream>
#include <utility>

#include "kit/console.h"

namespace kit {

ExitProcedure ExitProcedureChain = nullptr;

namespace {
std::vector<std::string> commandLine;
}  // namespace

void HaltProgram(int exitCode) { throw ProgramHalt{exitCode, {}}; }

void RunTimeError(int code, std::string_view what) {
  throw ProgramHalt{code, "Runtime error " + std::to_string(code) + ": " + std::string(what)};
}

void RunExitProcedures() {
  // Takes the head off the chain and calls it; the procedure puts its saved successor back to keep
  // the chain going. With A saved by B, B runs first and then A.
  while (ExitProcedure next = ExitProcedureChain) {
    ExitProcedureChain = nullptr;  // a procedure that does not chain back ends the chain
    try {
      next();
    } catch (const ProgramHalt&) {
      // A halt inside an exit procedure ends that procedure only.
    }
  }
}

int RunProgram(int argc, char** argv, void (*mainProcedure)()) {
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.emplace_back(argv[i]);
  SetCommandLine(std::move(parameters));

  int exitCode = 0;
  std::string message;
  try {
    StartConsole();
    mainProcedure();
  } catch (ProgramHalt& halt) {
    exitCode = halt.exitCode;
    message = std::move(halt.message);
  } catch (const std::exception& e) {
    exitCode = 255;
    message = std::string("Internal error: ") + e.what();
  }
  RunExitProcedures();
  StopConsole();
  // Printed after the console has stopped, so that the text lands on the restored terminal.
  if (!message.empty()) std::cerr << message << '\n';
  return exitCode;
}

int CommandLineParameterCount() { return static_cast<int>(commandLine.size()); }

std::string CommandLineParameter(int number) {
  if (number < 1 || number > CommandLineParameterCount()) return {};
  // Parameters count from 1, so number 1 is index 0; 0 or a number past the end gave the empty
  // text above.
  return commandLine[static_cast<std::size_t>(number - 1)];
}

void SetCommandLine(std::vector<std::string> parameters) { commandLine = std::move(parameters); }

}  // namespace kit
