// Running the programs' shared routines inside the test process: the units
// started as a program starts them, a headless console over a key script,
// and everything put back afterwards.
#ifndef TESTS_ASSETREPORT_SUPPORT_IN_PROCESS_H_
#define TESTS_ASSETREPORT_SUPPORT_IN_PROCESS_H_

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assetreport/support/screen_dumps.h"
#include "kit/error/program.h"
#include "support/test_dir.h"

namespace assetreport::testing {

// Resets the kit's screen, keyboard, boxes, printer, error state and exit
// chain, then starts the units (common::StartProgramUnits).
void StartUnitsInProcess();

// Runs the exit procedures (as a program's end does) and resets the kit.
void EndUnitsInProcess();

// Starts the headless console over script, its dumps going to screen.txt.
void StartKeyScript(const std::string& script);

// Stops the console and returns the dumps written, each 25 rows (UTF-8).
std::vector<ScreenDump> StopKeyScript();

// Runs body; the ProgramHalt that ended it, or nullopt when it returned.
std::optional<kit::ProgramHalt> Halted(const std::function<void()>& body);

// The fixture of in-process tests: a fresh temporary directory as the
// current directory and FA_TODAY at 07/01/08 (for the dates fixtures
// write); afterwards the exit procedures run and the kit and its work
// areas are reset.
class InProcessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<kit::testing::DbfTestDir> dir_;
};

}  // namespace assetreport::testing

#endif  // TESTS_ASSETREPORT_SUPPORT_IN_PROCESS_H_
