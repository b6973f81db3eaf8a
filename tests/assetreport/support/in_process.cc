/*
 * Drives the kit inside the test process, where its state outlives a single run, so ResetKit is
 * called around each use. StartUnitsInProcess is paired with EndUnitsInProcess and StartKeyScript
 * with StopKeyScript, while RunReportInProcess does its own start and end. It hands over its keys
 * in keys.txt, and dumps come back through screen.txt, both in the current directory.
 */
#include "assetreport/support/in_process.h"

#include <gtest/gtest.h>

#include <fstream>

#include "assetreport/report_main.h"
#include "common/program_start.h"
#include "kit/console.h"
#include "kit/data_entry.h"
#include "kit/error_state.h"
#include "kit/headless_console.h"
#include "kit/key_script.h"
#include "kit/keyboard.h"
#include "kit/message_box.h"
#include "kit/printer.h"
#include "kit/progress_scale.h"
#include "kit/screen.h"
#include "kit/support/scoped_env.h"
#include "kit/work_area.h"

namespace assetreport::testing {
namespace {

// Leaves the work areas alone; callers that want them cleared do it themselves. The exit chain is
// dropped without being run.
void ResetKit() {
  kit::StopConsole();
  kit::ResetPrinter();
  kit::ResetProgressScale();
  kit::ResetScreen();
  kit::ResetKeyboard();
  kit::ResetDataEntry();
  kit::ResetMessageBox();
  kit::ResetErrorState();
  kit::ExitProcedureChain = nullptr;
}

}  // namespace

void StartUnitsInProcess() {
  ResetKit();
  common::StartProgramUnits();
}

void EndUnitsInProcess() {
  // Must come before ResetKit, which empties the chain.
  kit::RunExitProcedures();
  ResetKit();
}

void StartKeyScript(const std::string& script) {
  kit::ParsedKeyScript parsed = kit::ParseKeyScript(script);
  // A script that does not parse ends only this function; the calling test goes on without a
  // console.
  ASSERT_EQ(parsed.error, "");
  kit::StartHeadlessConsole(std::move(parsed.items), "test script", "screen.txt");
}

std::vector<ScreenDump> StopKeyScript() {
  EXPECT_EQ(kit::StopConsole(), "");
  return ReadScreenDumps("screen.txt");
}

InProcessRun RunReportInProcess(const std::string& keys, const std::string& company, const std::string& today,
                                const std::string& printer) {
  {
    // The block closes the stream, so the keys are written out before the program reads them.
    std::ofstream script("keys.txt", std::ios::binary | std::ios::trunc);
    script << keys;
  }
  const kit::testing::ScopedEnv keyScript("FA_KEYS", "keys.txt");
  const kit::testing::ScopedEnv dumps("FA_SCREEN", "screen.txt");
  const kit::testing::ScopedEnv destination("FA_PRINTER", printer.c_str());
  const kit::testing::ScopedEnv date("FA_TODAY", today.c_str());
  ResetKit();
  kit::ResetWorkAreas();
  std::string program = "assetreport";
  std::string parameter = company;
  char* argv[] = {program.data(), parameter.data(), nullptr};
  InProcessRun run;
  ::testing::internal::CaptureStderr();
  run.exitCode = kit::RunProgram(2, argv, assetreport::ReportMain);
  run.errorOutput = ::testing::internal::GetCapturedStderr();
  ResetKit();
  kit::ResetWorkAreas();
  return run;
}

std::optional<kit::ProgramHalt> Halted(const std::function<void()>& body) {
  try {
    // Other exceptions than ProgramHalt pass through to the test.
    body();
  } catch (kit::ProgramHalt& halt) {
    return std::move(halt);
  }
  return std::nullopt;
}

void InProcessTest::SetUp() {
  ::setenv("FA_TODAY", "20080701", 1);
  dir_ = std::make_unique<kit::testing::DbfTestDir>();
}

void InProcessTest::TearDown() {
  // The directory goes last, so it still exists while the exit procedures and the work area reset
  // run.
  EndUnitsInProcess();
  kit::ResetWorkAreas();
  dir_.reset();
  ::unsetenv("FA_TODAY");
}

}  // namespace assetreport::testing
