// The report in a real terminal: the program runs under tmux, keys go in
// with send-keys and the screen comes back with capture-pane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deprreport/support/report_fixture.h"
#include "support/ui_tmux.h"

namespace deprreport::testing {
namespace {

using kit::testing::CapturedLines;
using kit::testing::SgrLookAt;
using kit::testing::TextAt;
using kit::testing::TmuxSession;

class TerminalTest : public DeprReportTest {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    DeprReportTest::SetUp();
  }
};

TEST_F(TerminalTest, DialogueAndSearchingBoxOnTheTerminal) {
  // The printer cannot be reached: the form feed sent when F10 comes before
  // the first asset asks Abort, Retry or Ignore at the cursor, and the
  // screen stays as printing left it until the answer.
  const auto tmux = StartInTerminal("FA_PRINTER=" + (Dir() / "no-such-dir" / "PRINTER.TXT").string());
  ASSERT_TRUE(tmux->WaitForText("Do you want the current file or the history file? C/H")) << tmux->Capture();
  std::vector<std::string> lines = CapturedLines(tmux->Capture());
  EXPECT_EQ(TextAt(lines, 4, 16, 49), "D E P R E C I A T E D   A S S E T S   R E P O R T");
  EXPECT_EQ(TextAt(lines, 6, 9, 54), "Do you want the current file or the history file? C/H ");

  tmux->SendKeys("C");
  tmux->SendKeys("Enter");
  ASSERT_TRUE(tmux->WaitForText("Enter \"As of\"  Date:")) << tmux->Capture();
  lines = CapturedLines(tmux->Capture());
  EXPECT_EQ(TextAt(lines, 7, 9, 21), "Enter \"As of\"  Date: ");
  EXPECT_EQ(TextAt(lines, 21, 9, 57), "\"As Of\" date is the date depreciation was last calculated");

  tmux->SendKeys("053108");
  tmux->SendKeys("Enter");
  ASSERT_TRUE(tmux->WaitForText("05/31/08")) << tmux->Capture();
  tmux->SendKeys("x");
  ASSERT_TRUE(tmux->WaitForText("Do you want a range of assets or all assets? (R/A)")) << tmux->Capture();
  lines = CapturedLines(tmux->Capture());
  EXPECT_EQ(TextAt(lines, 8, 9, 51), "Do you want a range of assets or all assets? (R/A) ");
  EXPECT_EQ(TextAt(lines, 21, 9, 62), "You can narrow the selection of assets to print               ");

  // Enter and F10 (its escape sequence in this terminal) in one write, so
  // that F10 waits when the walk looks for a key at the first asset.
  tmux->SendKeys("A");
  tmux->SendKeys("\r\x1b[21~");
  ASSERT_TRUE(tmux->WaitForText("Abort, Retry, or Ignore?")) << tmux->Capture();
  const std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("│   Searching...Please Wait...   │"), std::string::npos) << screen;
  EXPECT_NE(screen.find("│ Press F10 to abort Printing... │"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("D E P R E C"), std::string::npos) << screen;
  // Yellow (14) on brown (6): ColorTable entries 2 and 3 of a colour screen.
  EXPECT_EQ(SgrLookAt(tmux->Capture(true), "Searching...Please Wait..."), "38;5;227 48;5;130");

  tmux->SendKeys("I");
  EXPECT_EQ(TerminalExitCode(*tmux), "0");
}

}  // namespace
}  // namespace deprreport::testing
