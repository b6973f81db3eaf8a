// Running the programs' shared routines inside the test process: the units
// started as a program starts them, a headless console over a key script,
// and everything put back afterwards.
#ifndef TESTS_COMMON_SUPPORT_IN_PROCESS_H_
#define TESTS_COMMON_SUPPORT_IN_PROCESS_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/program_state.h"
#include "support/test_dir.h"

namespace common::testing {

using kit::testing::Halted;
using kit::testing::ScreenDump;

// Resets all program-wide state (kit::testing::ResetProgramState), then
// starts the units (common::StartProgramUnits).
void StartUnitsInProcess();

// Runs the exit procedures (as a program's end does) and resets all
// program-wide state.
void EndUnitsInProcess();

// Starts the headless console over script, its dumps going to screen.txt.
void StartKeyScript(const std::string& script);

// Stops the console and returns the dumps written, each 25 rows (UTF-8).
std::vector<ScreenDump> StopKeyScript();

// The fixture of in-process tests: a fresh temporary directory as the
// current directory and FA_TODAY at 07/01/08 (for the dates fixtures
// write); afterwards the exit procedures run and all program-wide state is
// reset.
class InProcessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<kit::testing::DbfTestDir> dir_;
};

}  // namespace common::testing

#endif  // TESTS_COMMON_SUPPORT_IN_PROCESS_H_
