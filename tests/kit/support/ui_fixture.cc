/*
 * Connects the fixture to the shared test helpers. StartKeys and StopAndReadDumps must name the
 * same screen.txt, as the second reads what the first had written.
 */
#include "kit/support/ui_fixture.h"

#include "kit/base/cp437.h"
#include "kit/base/text.h"
#include "kit/console/screen.h"
#include "support/headless_run.h"
#include "support/program_state.h"

namespace kit::testing {

std::string Repeat(std::string_view glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

void UiTest::SetUp() {
  dir_ = std::make_unique<DbfTestDir>();
  path_ = dir_->Path();
  ResetProgramState();
}

void UiTest::TearDown() {
  // The reset comes first, while the test's directory still exists.
  ResetProgramState();
  dir_.reset();
}

void UiTest::StartKeys(std::string_view script) { StartKeyScript(script, (path_ / "screen.txt").string()); }

std::vector<std::vector<std::string>> UiTest::StopAndReadDumps() { return StopKeyScript((path_ / "screen.txt").string()); }

// Trimmed before the conversion, while each character is still one byte.
std::string UiTest::Row(int row) { return Cp437ToUtf8(RTrim(ScreenRowText(row))); }

// The qualified name picks the free function; plain Halted would find this member and call itself
// without end.
std::optional<ProgramHalt> UiTest::Halted(const std::function<void()>& body) { return testing::Halted(body); }

std::string UiTest::ReadFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path.string());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kit::testing
