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
#include "kit/program.h"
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

// The fixed asset report run as a whole program in this process
// (kit::RunProgram over assetreport::ReportMain) in the current directory:
// headless over the key script keys, with parameter 1 company, FA_TODAY at
// today (YYYYMMDD), pages to PRINTER.TXT unless printer names another
// destination, dumps to screen.txt. The kit is reset before and after, as
// for a program of its own.
struct InProcessRun {
  int exitCode = -1;
  std::string errorOutput;  // what the program wrote on standard error
};
InProcessRun RunReportInProcess(const std::string& keys, const std::string& company, const std::string& today,
                                const std::string& printer = "PRINTER.TXT");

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
