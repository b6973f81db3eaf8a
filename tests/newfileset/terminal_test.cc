// The form in a real terminal: the program runs under tmux, keys go in
// with send-keys and the screen comes back with capture-pane.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kit/files/files.h"
#include "newfileset/support/file_set_fixture.h"
#include "support/run_command.h"
#include "support/ui_tmux.h"

namespace newfileset::testing {
namespace {

using kit::testing::TmuxSession;

class TerminalTest : public FileSetTest {
 protected:
  // The check for tmux comes first: GTEST_SKIP returns from SetUp, so neither the company files
  // are written nor the test body run.
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    FileSetTest::SetUp();
  }
};

TEST_F(TerminalTest, FormOverQB731WithThePasswordMasked) {
  // The headless variables are unset so that the program uses the terminal itself. Its exit status
  // goes to rc.txt because tmux does not hand it to the test, and the long sleep keeps the session
  // open for captures after the program has ended.
  std::ofstream(Dir() / "run.sh") << "env -u FA_KEYS -u FA_SCREEN -u FA_VIDEO FA_TODAY=20080701 "
                                  << kit::testing::BuiltProgram("newfileset/newfileset") << "\n"
                                  << "echo $? > rc.txt\n"
                                  << "exec sleep 600\n";
  const TmuxSession tmux(Dir(), "sh run.sh", 80, 25);
  ASSERT_TRUE(tmux.WaitForText("S E T   U P   A   N E W   C O M P A N Y")) << tmux.Capture();
  const std::string form = tmux.Capture();
  for (const char* text : {"Company Name:", "Master File Name.......:", "Asset File Name..:", "History File Name:",
                           "Fiscal Year End:   /  /", "Password:", "Enter a valid file name.  Do not put file",
                           "extensions on names.  Do not use paths or", "special characters.", "F3 Quit"}) {
    EXPECT_NE(form.find(text), std::string::npos) << text << "\n" << form;
  }

  // No Enter follows the password: it would end the form before the filled fields could be
  // captured.
  for (const char* keys : {"New Co", "Enter", "nmast", "Enter", "nasst", "Enter", "nhist", "Enter", "063009", "Enter",
                           "Secret99"}) {
    tmux.SendKeys(keys);
  }
  // The password is typed last, so once its eight stars show, the earlier keys have been handled
  // too and one capture serves the checks below.
  ASSERT_TRUE(tmux.WaitForText("Password: ********")) << tmux.Capture();
  const std::string filled = tmux.Capture();
  EXPECT_NE(filled.find("Company Name: New Co"), std::string::npos) << filled;
  EXPECT_NE(filled.find("Master File Name.......: Nmast"), std::string::npos) << filled;
  EXPECT_NE(filled.find("Fiscal Year End: 06/30/09"), std::string::npos) << filled;
  // Part of the password is enough here: even a partly masked field would fail.
  EXPECT_EQ(filled.find("Secret"), std::string::npos) << filled;

  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Success..Do you want to create another? Y/N")) << tmux.Capture();
  tmux.SendKeys("n");
  // rc.txt appears only after the program has returned to the shell script.
  ASSERT_TRUE(tmux.WaitForFile(Dir() / "rc.txt")) << tmux.Capture();
  std::string code;
  std::getline(std::ifstream(Dir() / "rc.txt"), code);
  EXPECT_EQ(code, "0");
  EXPECT_TRUE(kit::FileExists("Nmast.DBF"));
}

}  // namespace
}  // namespace newfileset::testing
