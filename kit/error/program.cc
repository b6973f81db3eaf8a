/*
 * Reduces the end of the main procedure, by return or by exception, to one ProgramHalt record that
 * the later stages only add to. RunProgram stores the command line, starts the console, runs the
 * main procedure, drains the exit chain and stops the console, and only then writes to standard
 * error. The first non-zero exit code is kept, while messages gather one per line.
 */
#include "kit/error/program.h"

#include <exception>
#include <iostream>
#include <utility>

#include "kit/error/error_codes.h"

namespace kit {

ExitProcedure ExitProcedureChain = nullptr;
ConsoleHooks ProgramConsole;

namespace {
std::vector<std::string> commandLine;
}  // namespace

void HaltProgram(int exitCode) { throw ProgramHalt{exitCode, {}}; }

void RunTimeError(int code, std::string_view what) {
  throw ProgramHalt{code, "Runtime error " + std::to_string(code) + ": " + std::string(what)};
}

namespace {

void AddMessage(std::string& to, const std::string& message) {
  if (message.empty()) return;
  if (!to.empty()) to += '\n';
  to += message;
}

}  // namespace

void RunExitProcedures(ProgramHalt* outcome) {
  // If B chained itself in after A, the first pass runs B, which stores A back, and the second
  // runs A, which stores back null and ends the loop.
  while (ExitProcedure next = ExitProcedureChain) {
    ExitProcedureChain = nullptr;  // a procedure that does not chain back ends the chain
    try {
      next();
    } catch (const ProgramHalt& halt) {
      // A halt inside an exit procedure ends that procedure only.
      if (outcome == nullptr) continue;
      // With outcome at 0, halts with 3 and then 5 leave 3.
      if (outcome->exitCode == 0) outcome->exitCode = halt.exitCode;
      AddMessage(outcome->message, halt.message);
    }
  }
}

int RunProgram(int argc, char** argv, void (*mainProcedure)()) {
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.emplace_back(argv[i]);
  SetCommandLine(std::move(parameters));

  ProgramHalt outcome{0, {}};
  try {
    // Starting inside the try lets a halt from start skip the main procedure and still reach the
    // exit procedures and stop.
    if (ProgramConsole.start != nullptr) ProgramConsole.start();
    mainProcedure();
  } catch (ProgramHalt& halt) {
    outcome = std::move(halt);
  } catch (const std::exception& e) {
    outcome = ProgramHalt{kExitInternalError, std::string("Internal error: ") + e.what()};
  }
  RunExitProcedures(&outcome);
  const std::string problem = ProgramConsole.stop != nullptr ? ProgramConsole.stop() : std::string();
  if (!problem.empty()) {
    AddMessage(outcome.message, problem);
    if (outcome.exitCode == 0) outcome.exitCode = kExitKeyScriptUnusable;
  }
  if (!outcome.message.empty()) std::cerr << outcome.message << '\n';
  return outcome.exitCode;
}

int CommandLineParameterCount() { return static_cast<int>(commandLine.size()); }

std::string CommandLineParameter(int number) {
  if (number < 1 || number > CommandLineParameterCount()) return {};
  return commandLine[static_cast<std::size_t>(number - 1)];
}

void SetCommandLine(std::vector<std::string> parameters) { commandLine = std::move(parameters); }

}  // namespace kit
