#include "kit/error/program.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/error/error_state.h"
#include "kit/support/scoped_env.h"
#include "support/test_dir.h"

namespace kit {
namespace {

using testing::ScopedEnv;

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
  ExitProcedureChain = beforeSecond;
  ran.push_back("second");
  HaltProgram(3);  // ends this procedure only
}
void QuietSecondUnitExit() {
  ExitProcedureChain = beforeSecond;
  ran.push_back("second");
}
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
    ExitProcedureChain = nullptr;
    ResetErrorState();
    testing::WriteFileBytes("keys.txt", {});
  }
  void TearDown() override {
    ExitProcedureChain = nullptr;
    ResetErrorState();
    SetCommandLine({});
  }
  testing::DbfTestDir dir_;
  ScopedEnv keys_{"FA_KEYS", "keys.txt"};  // headless: no terminal in tests
  ScopedEnv screen_{"FA_SCREEN", "screen.txt"};
};

TEST_F(ProgramTest, LaterUnitsExitFirstAndAHaltEndsOnlyItsProcedure) {
  ChainBothUnits();
  RunExitProcedures();
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(ExitProcedureChain, nullptr);
}

TEST_F(ProgramTest, RunProgramRunsTheExitProceduresWhateverTheEnd) {
  struct Case { const char* name; void (*main)(); int exitCode; };
  const Case kCases[] = {
      {"return", [] {}, 0},
      {"HaltProgram", [] { HaltProgram(7); }, 7},
      {"FatalError with halting on", [] { SetError(0x01D4, "boom"); }, 0xD4},
      {"run-time error", [] { RunTimeError(101, "disk full"); }, 101},
      {"escaping exception", [] { throw std::runtime_error("x"); }, 255},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    ResetErrorState();
    ChainBothUnits(QuietSecondUnitExit);
    char program[] = "assetreport";
    char parameter[] = "12";
    char* argv[] = {program, parameter};
    EXPECT_EQ(RunProgram(2, argv, c.main), c.exitCode);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
  }
}

TEST_F(ProgramTest, CommandLineParametersCountFromOne) {
  char program[] = "assetreport";
  char parameter[] = " 3";
  char* argv[] = {program, parameter};
  static int count;
  static std::string first, second;
  RunProgram(2, argv, [] {
    count = CommandLineParameterCount();
    first = CommandLineParameter(1);
    second = CommandLineParameter(2);
  });
  EXPECT_EQ(count, 1);
  EXPECT_EQ(first, " 3");
  EXPECT_EQ(second, "");
  EXPECT_EQ(CommandLineParameter(0), "");
}

}  // namespace
}  // namespace kit
