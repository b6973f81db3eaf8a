/*
 * Checks how a program begins and ends: RunProgram starts the console, runs main, runs the exit
 * procedures and stops the console, and derives the exit code from the way main ended. The exit
 * procedures form a list whose head is ExitProcedureChain and whose links are kept by the
 * procedures themselves. Each step adds its name to ran, which is then compared as a whole. A run
 * uses up the chain, so it is built again for each case.
 */
#include "kit/error/program.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "support/program_state.h"

namespace kit {
namespace {

// Two units chained in the way the units do it: each remembers the entry
// it replaced and puts it back first thing when it runs.
std::vector<std::string> ran;
ExitProcedure beforeFirst = nullptr;
ExitProcedure beforeSecond = nullptr;
void FirstUnitExit() {
  ExitProcedureChain = beforeFirst;
  ran.push_back("first");
}
void SecondUnitExit() {
  // The link goes back before the halt. Otherwise HaltProgram would leave the chain still naming
  // this procedure.
  ExitProcedureChain = beforeSecond;
  ran.push_back("second");
  HaltProgram(3);  // ends this procedure only
}
// Does not halt, so the exit code under test comes from main and not from the 3 of SecondUnitExit.
void QuietSecondUnitExit() {
  ExitProcedureChain = beforeSecond;
  ran.push_back("second");
}
// Leaves the chain as second, first, then whatever was there before. Each link has to be saved
// just before its procedure is installed.
void ChainBothUnits(ExitProcedure second = SecondUnitExit) {
  beforeFirst = ExitProcedureChain;
  ExitProcedureChain = FirstUnitExit;
  beforeSecond = ExitProcedureChain;
  ExitProcedureChain = second;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ran.clear();
    testing::ResetProgramState();
  }
  // The tests leave the chain, the error state and ProgramConsole changed, so they are reset
  // afterwards too.
  void TearDown() override { testing::ResetProgramState(); }
};

TEST_F(ProgramTest, LaterUnitsExitFirstAndAHaltEndsOnlyItsProcedure) {
  ChainBothUnits();
  RunExitProcedures();
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(ExitProcedureChain, nullptr);
}

TEST_F(ProgramTest, RunProgramRunsTheExitProceduresWhateverTheEnd) {
  struct Case { const char* name; void (*main)(); int exitCode; };
  // The exit code of a fatal error is the low byte of its error code: 0x01D4 gives 0xD4, which is
  // 212.
  const Case kCases[] = {
      {"return", [] {}, 0},
      {"HaltProgram", [] { HaltProgram(7); }, 7},
      {"FatalError with halting on", [] { SetError(0x01D4, "boom"); }, 0xD4},
      {"run-time error", [] { RunTimeError(kIoWriteError, "disk full"); }, kIoWriteError},
      {"escaping exception", [] { throw std::runtime_error("x"); }, kExitInternalError},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    // The cases that set an error would otherwise pass it on to the next one.
    ResetErrorState();
    ChainBothUnits(QuietSecondUnitExit);
    char program[] = "assetreport";
    char parameter[] = "12";
    char* argv[] = {program, parameter};
    EXPECT_EQ(RunProgram(2, argv, c.main), c.exitCode);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
  }
}

// A console that records when it starts and stops; its stop reports what
// stopProblem holds.
std::string stopProblem;
void RecordConsoleStart() { ran.push_back("console started"); }
// An empty text means that the console stopped without a problem.
std::string RecordConsoleStop() {
  ran.push_back("console stopped");
  return stopProblem;
}

TEST_F(ProgramTest, TheConsoleStartsBeforeMainAndStopsAfterTheExitProcedures) {
  ProgramConsole = {RecordConsoleStart, RecordConsoleStop};
  struct Case { const char* name; void (*main)(); const char* stopProblem; int exitCode; };
  // A stop problem supplies the exit code only when main ended with 0; the 7 of a halt survives
  // it.
  const Case kCases[] = {
      {"clean stop", [] { ran.push_back("main"); }, "", 0},
      {"a stop problem fails a clean end", [] { ran.push_back("main"); }, "dump not written", kExitKeyScriptUnusable},
      {"a stop problem keeps a halt's code", [] { ran.push_back("main"); HaltProgram(7); }, "dump not written", 7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    stopProblem = c.stopProblem;
    ChainBothUnits(QuietSecondUnitExit);
    char program[] = "assetreport";
    char* argv[] = {program};
    EXPECT_EQ(RunProgram(1, argv, c.main), c.exitCode);
    EXPECT_EQ(ran, (std::vector<std::string>{"console started", "main", "second", "first", "console stopped"}));
  }
}

TEST_F(ProgramTest, CommandLineParametersCountFromOne) {
  char program[] = "assetreport";
  char parameter[] = " 3";
  char* argv[] = {program, parameter};
  // Static variables can be used in the lambda without a capture, which keeps it convertible to a
  // plain function pointer.
  static int count;
  static std::string first, second;
  RunProgram(2, argv, [] {
    count = CommandLineParameterCount();
    first = CommandLineParameter(1);
    second = CommandLineParameter(2);
  });
  // The program name is not counted, so two arguments give one parameter. A number outside the
  // range, 0 included, gives an empty text, and the blank in " 3" is kept.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(first, " 3");
  EXPECT_EQ(second, "");
  EXPECT_EQ(CommandLineParameter(0), "");
}

}  // namespace
}  // namespace kit
