// The fixture of the report programs' end-to-end tests: a fresh temporary
// directory holding the screen files, and runs of a real program of the
// build in headless mode (FA_KEYS key script, FA_SCREEN dumps, FA_PRINTER
// file, FA_TODAY fixed at 07/01/08) or in a real terminal under tmux.
#ifndef TESTS_SUPPORT_REPORT_PROGRAM_H_
#define TESTS_SUPPORT_REPORT_PROGRAM_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/screen_dumps.h"
#include "support/test_dir.h"
#include "support/ui_process.h"
#include "support/ui_tmux.h"

namespace common::testing {

// Keys that answer an asset report's dialogue: file choice, "As of" date
// (MMDDYY), the key awaited after it, all assets.
std::string AllAssetsKeys(const std::string& fileChoice = "C", const std::string& asOf = "053108");

struct ReportRun {
  int exitCode = -1;
  std::string errorOutput;                         // the program's standard error
  std::string printed;                             // what reached the printer file
  std::vector<kit::testing::ScreenDump> dumps;     // at every {Dump} and at the end
  bool timedOut = false;                           // killed at the time limit of every run
};

class ReportProgramTest : public ::testing::Test {
 protected:
  // program: its path in the build tree, e.g. "assetreport/assetreport".
  explicit ReportProgramTest(const std::string& program);

  void SetUp() override;
  void TearDown() override;

  // Runs the program with the key script and the parameters in the test
  // directory; env adds to or removes from the standard settings. A run
  // still going after a minute is killed.
  ReportRun Run(const std::string& keys, const std::vector<std::string>& parameters = {"1"},
                const kit::testing::EnvChanges& env = {});

  // Runs the program with keys up to a message box that ends the run, the
  // files removed moved away for the run and put back afterwards, and
  // expects the box to show message, to pass over any key but Esc and to
  // end the run on Esc with exit code 0 and nothing printed.
  void ExpectEndsWithMessage(const std::vector<std::string>& removed, const std::vector<std::string>& parameters,
                             const std::string& keys, const std::string& message);

  // Runs the program for company in an 80 x 25 terminal, its exit code
  // noted in rc.txt; settings (NAME=value ...) are put in front of it.
  std::unique_ptr<kit::testing::TmuxSession> StartInTerminal(const std::string& settings,
                                                              const std::string& company = "1");
  // The exit code that a program started by StartInTerminal noted.
  std::string TerminalExitCode(const kit::testing::TmuxSession& tmux);

  const std::filesystem::path& Dir() const { return dir_; }

  // Later runs start this program (a full path) instead.
  void UseProgram(const std::filesystem::path& program) { program_ = program; }

 private:
  std::filesystem::path program_;
  std::unique_ptr<kit::testing::DbfTestDir> testDir_;
  std::filesystem::path dir_;
};

}  // namespace common::testing

#endif  // TESTS_SUPPORT_REPORT_PROGRAM_H_
