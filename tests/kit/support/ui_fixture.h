// The fixture of the kit's screen, keyboard, window, data-entry and
// printer tests: a fresh temporary directory as the current directory, all
// program-wide state reset before and after (support/program_state.h), and
// the headless console driven by a key script given as text.
#ifndef TESTS_KIT_SUPPORT_UI_FIXTURE_H_
#define TESTS_KIT_SUPPORT_UI_FIXTURE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/error/program.h"
#include "support/test_dir.h"

namespace kit::testing {

// count copies of a (UTF-8) glyph.
std::string Repeat(std::string_view glyph, int count);

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the headless console with the script; dumps go to screen.txt.
  void StartKeys(std::string_view script);

  // Stops the console and returns every dump written, each as its 25 rows
  // (UTF-8, 80 characters each).
  std::vector<std::vector<std::string>> StopAndReadDumps();

  // A row of the text page as UTF-8, trailing blanks removed.
  static std::string Row(int row);

  // Runs body; the ProgramHalt that ended it, or nullopt when it returned.
  static std::optional<ProgramHalt> Halted(const std::function<void()>& body);

  const std::filesystem::path& Dir() const { return path_; }
  static std::string ReadFile(const std::filesystem::path& path);

 private:
  std::unique_ptr<DbfTestDir> dir_;
  std::filesystem::path path_;
};

}  // namespace kit::testing

#endif  // TESTS_KIT_SUPPORT_UI_FIXTURE_H_
