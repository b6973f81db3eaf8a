/*
 * Starts and ends the program units inside the test process, with a state reset on both sides.
 */
#include "common/support/in_process.h"

#include <cstdlib>

#include "common/program_start.h"
#include "kit/error/program.h"

namespace common::testing {

void StartUnitsInProcess() {
  kit::testing::ResetProgramState();
  StartProgramUnits();
}

void EndUnitsInProcess() {
  // The exit procedures need the state the program left, so they run before the reset.
  kit::RunExitProcedures();
  kit::testing::ResetProgramState();
}

void StartKeyScript(const std::string& script) { kit::testing::StartKeyScript(script, "screen.txt"); }

std::vector<ScreenDump> StopKeyScript() { return kit::testing::StopKeyScript("screen.txt"); }

void InProcessTest::SetUp() {
  ::setenv("FA_TODAY", "20080701", 1);
  dir_ = std::make_unique<kit::testing::DbfTestDir>();
}

void InProcessTest::TearDown() {
  // Must come before the directory goes, since exit procedures may still write to files in it.
  EndUnitsInProcess();
  dir_.reset();
}

}  // namespace common::testing
