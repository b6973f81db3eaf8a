/*
 * Runs the built demo program as a child process and judges it by exit code, standard error and
 * the files it leaves. Tests start it mostly through Demo, which writes the key script and sets
 * the environment; ScreenLines then reads back what was dumped. File names are relative, as the
 * child runs in the test's own directory.
 */
#include "kit/terminal/console_start.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kit/error/error_codes.h"
#include "kit/support/ui_fixture.h"
#include "support/run_command.h"
#include "support/ui_process.h"

namespace kit {
namespace {

using testing::BuiltProgram;
using testing::ProcessResult;
using testing::RunProcess;

// Runs kitdemo in the test's directory, headless with the script (nullptr:
// FA_KEYS unset) and dumps to screen.txt.
class ConsoleTest : public testing::UiTest {
 protected:
  ProcessResult Demo(const char* mode, const char* script, const testing::EnvChanges& changes = {}) {
    testing::EnvChanges env = {{"FA_SCREEN", "screen.txt"}, {"FA_KEYS", std::nullopt}};
    // An empty script still makes a keys.txt without keys, unlike nullptr, which leaves FA_KEYS
    // unset.
    if (script != nullptr) {
      std::ofstream(Dir() / "keys.txt") << script;
      // FA_KEYS has to stay the last entry of the list above for back() to reach it.
      env.back().second = "keys.txt";
    }
    // Added last, so that a test's own value wins: the case of the unwritable FA_SCREEN relies on
    // it.
    env.insert(env.end(), changes.begin(), changes.end());
    std::vector<std::string> argv = {BuiltProgram("tools/kitdemo")};
    if (*mode) argv.emplace_back(mode);
    return RunProcess(argv, {env, Dir(), true});
  }

  std::vector<std::string> ScreenLines() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(Dir() / "screen.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(ConsoleTest, AKeyScriptRunsTheProgramHeadless) {
  const ProcessResult run = Demo("form", "063008{Enter}abc{Enter}{Dump}{Esc}");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = ScreenLines();
  ASSERT_EQ(lines.size(), 52u);  // the {Dump} and the final dump, 26 lines each
  // Rows 4 and 7 belong to the first dump, taken before {Esc}.
  EXPECT_EQ(lines[4].substr(0, 20), "    Date: 06/30/08  ");
  EXPECT_EQ(lines[7].substr(0, 35), "    Entered [06/30/08] [abc       ]");
}

// The error paths follow: each ends with its own code and a clear message.
TEST_F(ConsoleTest, RunningOutOfKeysEndsWithAMessage) {
  // The script fills the date and stops, so the form waits for a key that never comes.
  const ProcessResult run = Demo("form", "063008{Enter}");
  EXPECT_EQ(run.exitCode, kExitKeysExhausted);
  EXPECT_EQ(run.err, "Key script keys.txt has no more keys, and the program is waiting for a key.\n");
  const std::vector<std::string> lines = ScreenLines();
  ASSERT_EQ(lines.size(), 26u);  // the final dump shows where it stopped
  EXPECT_EQ(lines[4].substr(0, 18), "    Date: 06/30/08");
}

TEST_F(ConsoleTest, AKeyScriptThatCannotBeUsed) {
  // The letters a and b take columns 1 and 2, so the brace stands at column 3.
  const ProcessResult badSyntax = Demo("", "ab{Nope}");
  EXPECT_EQ(badSyntax.exitCode, kExitKeyScriptUnusable);
  EXPECT_EQ(badSyntax.err, "Key script keys.txt: unknown key name \"{Nope}\" at line 1, column 3.\n");
  // Given a script, Demo writes the file that FA_KEYS names, so the absent one needs a direct run.
  const ProcessResult missing = RunProcess({BuiltProgram("tools/kitdemo")}, {{{"FA_KEYS", "absent.txt"}}, Dir(), true});
  EXPECT_EQ(missing.exitCode, kExitKeyScriptUnusable);
  EXPECT_EQ(missing.err, "The key script absent.txt cannot be read.\n");
  const ProcessResult noDumps = Demo("", "{Esc}", {{"FA_SCREEN", "no/such/dir/screen.txt"}});
  EXPECT_EQ(noDumps.exitCode, kExitKeyScriptUnusable);
  EXPECT_EQ(noDumps.err, "The screen dump file no/such/dir/screen.txt cannot be written.\n");
}

TEST_F(ConsoleTest, WithoutKeyScriptOrTerminalTheProgramSaysSo) {
  const ProcessResult run = Demo("", nullptr);
  EXPECT_EQ(run.exitCode, kExitNoTerminal);
  // rfind at position 0 tests for a prefix; the system's reason after it can vary.
  EXPECT_EQ(run.err.rfind("This program needs a terminal: no terminal (/dev/tty: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Set FA_KEYS to a key script to run it without one."), std::string::npos);
}

TEST_F(ConsoleTest, HeadlessErrorWindowGoesToStandardError) {
  const ProcessResult run = Demo("fatal", "");
  EXPECT_EQ(run.exitCode, kCorruptIndex);
  EXPECT_EQ(run.err, "Program halted.\nError # 222\nCorrupted index file\nDelete DEMO.IND and run again\n");
}

TEST_F(ConsoleTest, APrinterThatFailsAtTheEndIsNoSuccess) {
  // cat takes all the output first, so exit status 4 is the only failure, and it shows when the
  // printer is closed.
  const ProcessResult run = Demo("print", "", {{"FA_PRINTER", "|cat >/dev/null; exit 4"}});
  EXPECT_EQ(run.exitCode, kPrinterNotAvailable);
  // The error window's lines, wrapped at 76 characters.
  EXPECT_EQ(run.err, "Program halted.\nError # 160\nPrinter not available: |cat >/dev/null; exit 4: the printer command ended\n"
                     "with exit status 4 [ClosePrinter]\n");
  // The same run with a command that succeeds shows that the failure above came from the printer
  // alone.
  const ProcessResult good = Demo("print", "", {{"FA_PRINTER", "|cat > printed.txt"}});
  EXPECT_EQ(good.exitCode, 0);
  EXPECT_EQ(ReadFile(Dir() / "printed.txt").substr(0, 15), "Kit demo page\r\n");
}

}  // namespace
}  // namespace kit
