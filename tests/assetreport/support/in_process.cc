#include "assetreport/support/in_process.h"

#include <gtest/gtest.h>

#include "common/program_start.h"
#include "kit/console/headless_console.h"
#include "kit/console/key_script.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/print/printer.h"
#include "kit/terminal/console_start.h"
#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"

namespace assetreport::testing {
namespace {

void ResetKit() {
  kit::StopConsole();
  kit::ResetPrinter();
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
  kit::RunExitProcedures();
  ResetKit();
}

void StartKeyScript(const std::string& script) {
  kit::ParsedKeyScript parsed = kit::ParseKeyScript(script);
  ASSERT_EQ(parsed.error, "");
  kit::StartHeadlessConsole(std::move(parsed.items), "test script", "screen.txt");
}

std::vector<ScreenDump> StopKeyScript() {
  EXPECT_EQ(kit::StopConsole(), "");
  return ReadScreenDumps("screen.txt");
}

std::optional<kit::ProgramHalt> Halted(const std::function<void()>& body) {
  try {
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
  EndUnitsInProcess();
  kit::ResetWorkAreas();
  dir_.reset();
  ::unsetenv("FA_TODAY");
}

}  // namespace assetreport::testing
