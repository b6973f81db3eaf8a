#include "assetreport/support/in_process.h"

#include <gtest/gtest.h>

#include "common/program_start.h"
#include "kit/console.h"
#include "kit/data_entry.h"
#include "kit/error_state.h"
#include "kit/headless_console.h"
#include "kit/key_script.h"
#include "kit/keyboard.h"
#include "kit/message_box.h"
#include "kit/printer.h"
#include "kit/screen.h"
#include "kit/work_area.h"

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
