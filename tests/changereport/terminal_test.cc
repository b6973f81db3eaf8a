// The change report in a real terminal: the program runs under tmux, keys
// go in with send-keys and the screen comes back with capture-pane.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "changereport/support/change_fixture.h"
#include "support/run_command.h"
#include "support/ui_tmux.h"

namespace changereport::testing {
namespace {

using kit::testing::TmuxSession;

std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  return lines;
}

class TerminalTest : public ChangeReportTest {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ChangeReportTest::SetUp();
    WriteStandardCompany();
    WriteStandardOldCopies();
  }
};

TEST_F(TerminalTest, DatePromptAndIndexingLinesOnTheTerminal) {
  // No asset file: its message box waits while the indexing lines of the
  // master file and its old copy stand on the screen.
  std::filesystem::remove(Dir() / "TASST.DBF");
  std::ofstream(Dir() / "run.sh") << "FA_TODAY=20080701 " << kit::testing::BuiltProgram(kProgram) << " 1\n"
                                  << "echo $? > rc.txt\n"
                                  << "exec sleep 600\n";
  const TmuxSession tmux(Dir(), "sh run.sh", 80, 25);
  ASSERT_TRUE(tmux.WaitForText("Enter Report Date:")) << tmux.Capture();
  std::vector<std::string> lines = Lines(tmux.Capture());
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[9], "    Enter Report Date:   /  /");

  tmux.SendKeys("063008");
  ASSERT_TRUE(tmux.WaitForText("Enter Report Date: 06/30/08")) << tmux.Capture();
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Asset File Not Found...Press ESC")) << tmux.Capture();
  lines = Lines(tmux.Capture());
  ASSERT_GE(lines.size(), 14u);
  // The box stands in columns 23 to 58 of rows 12 to 14.
  EXPECT_EQ(lines[11].substr(0, 22), "Indexing Fixed Asset M");
  EXPECT_EQ(lines[12].substr(0, 22), "Indexing Fixed Asset M");
  EXPECT_NE(lines[12].find("Asset File Not Found...Press ESC"), std::string::npos) << lines[12];

  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitForFile(Dir() / "rc.txt")) << tmux.Capture();
  std::ifstream rc(Dir() / "rc.txt");
  std::string code;
  std::getline(rc, code);
  EXPECT_EQ(code, "0");
  EXPECT_TRUE(std::filesystem::exists(Dir() / "chgdasst.DBF")) << "the old copies stay";
}

}  // namespace
}  // namespace changereport::testing
