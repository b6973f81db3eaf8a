#include "kit/support/ui_fixture.h"

#include <sstream>

#include "kit/base/cp437.h"
#include "kit/base/text.h"
#include "kit/console/headless_console.h"
#include "kit/console/key_script.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_state.h"
#include "kit/print/printer.h"
#include "kit/terminal/console_start.h"
#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"
#include "kit/ui/progress_scale.h"

namespace kit::testing {

std::string Repeat(std::string_view glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

void UiTest::ResetAll() {
  StopConsole();
  ResetPrinter();
  ResetScreen();
  ResetKeyboard();
  ResetDataEntry();
  ResetMessageBox();
  ResetProgressScale();
  ResetErrorState();
  InitCoreUnit();
  ExitProcedureChain = nullptr;
}

void UiTest::SetUp() {
  dir_ = std::make_unique<DbfTestDir>();
  path_ = dir_->Path();
  ResetAll();
}

void UiTest::TearDown() {
  ResetAll();
  dir_.reset();
}

void UiTest::StartKeys(std::string_view script) {
  ParsedKeyScript parsed = ParseKeyScript(script);
  ASSERT_EQ(parsed.error, "");
  StartHeadlessConsole(std::move(parsed.items), "test script", (path_ / "screen.txt").string());
}

std::vector<std::vector<std::string>> UiTest::StopAndReadDumps() {
  EXPECT_EQ(StopConsole(), "");
  std::istringstream in(ReadFile(path_ / "screen.txt"));
  std::vector<std::vector<std::string>> dumps(1);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      EXPECT_EQ(dumps.back().size(), static_cast<std::size_t>(kScreenRows));
      dumps.emplace_back();
    } else {
      dumps.back().push_back(line);
    }
  }
  EXPECT_TRUE(dumps.back().empty()) << "the last dump has no separator line";
  dumps.pop_back();
  return dumps;
}

std::string UiTest::Row(int row) { return Cp437ToUtf8(RTrim(ScreenRowText(row))); }

std::optional<ProgramHalt> UiTest::Halted(const std::function<void()>& body) {
  try {
    body();
  } catch (ProgramHalt& halt) {
    return std::move(halt);
  }
  return std::nullopt;
}

std::string UiTest::ReadFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path.string());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kit::testing
