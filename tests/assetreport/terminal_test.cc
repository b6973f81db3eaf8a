// The report in a real terminal: the program runs under tmux, keys go in
// with send-keys and the screen comes back with capture-pane.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "assetreport/support/report_fixture.h"
#include "support/run_command.h"
#include "support/ui_tmux.h"

namespace assetreport::testing {
namespace {

using kit::testing::CapturedLines;
using kit::testing::SgrLookAt;
using kit::testing::TextAt;
using kit::testing::TmuxSession;

class TerminalTest : public ReportTest {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ReportTest::SetUp();
    WriteStandardCompany();
  }
};

TEST_F(TerminalTest, DialogueAndF10MessageOnTheTerminal) {
  // The printer cannot be reached: the form feed sent when F10 comes before
  // the first asset asks Abort, Retry or Ignore at the cursor, and the
  // screen stays as printing left it until the answer.
  const auto tmux = StartInTerminal("FA_PRINTER=" + (Dir() / "no-such-dir" / "PRINTER.TXT").string());
  ASSERT_TRUE(tmux->WaitForText("Do you want the current file or the history file? C/H")) << tmux->Capture();
  std::vector<std::string> lines = CapturedLines(tmux->Capture());
  EXPECT_EQ(TextAt(lines, 4, 20, 37), "F I X E D   A S S E T S   R E P O R T");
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
  EXPECT_EQ(TextAt(lines, 21, 9, 47), "You can narrow the selection of assets to print");

  // Enter and F10 (its escape sequence in this terminal) in one write, so
  // that F10 waits when the walk looks for a key at the first asset.
  tmux->SendKeys("A");
  tmux->SendKeys("\r\x1b[21~");
  ASSERT_TRUE(tmux->WaitForText("Abort, Retry, or Ignore?")) << tmux->Capture();
  const std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("│ Press F10 to abort Printing.... │"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("F I X E D"), std::string::npos) << screen;
  // Yellow (14) on brown (6): ColorTable entries 2 and 3 of a colour screen.
  EXPECT_EQ(SgrLookAt(tmux->Capture(true), "Press F10 to abort Printing...."), "38;5;227 48;5;130");

  tmux->SendKeys("I");
  EXPECT_EQ(TerminalExitCode(*tmux), "0");
}

TEST_F(TerminalTest, MonochromeScreenShowsTheMessageBoxWhiteOnBlack) {
  // Company 4's master name is no plain name: the run ends in a message box.
  const auto tmux = StartInTerminal("FA_VIDEO=mono", "4");
  ASSERT_TRUE(tmux->WaitForText("Do you want the current file or the history file? C/H")) << tmux->Capture();
  tmux->SendKeys("C");
  tmux->SendKeys("Enter");
  ASSERT_TRUE(tmux->WaitForText("Fixed Assets Master Not Found...Press ESC")) << tmux->Capture();
  // White (15) on black (0): ColorTable entries 2 and 3 of a monochrome screen.
  EXPECT_EQ(SgrLookAt(tmux->Capture(true), "Fixed Assets Master Not Found...Press ESC"), "38;5;231 48;5;16");
  tmux->SendKeys("Escape");
  EXPECT_EQ(TerminalExitCode(*tmux), "0");
}

TEST_F(TerminalTest, DialogueScreenInThePcColoursOnEveryKindOfTerminal) {
  // Terminal types of 16 colours and of direct colour, compiled here.
  std::ofstream(Dir() / "terminals.src") << "fa-16color|16 colours,\n"
                                         << "\tcolors#16, pairs#256, use=xterm-256color,\n"
                                         << "fa-direct|direct colour,\n"
                                         << "\tRGB, colors#0x1000000, pairs#0x10000,\n"
                                         << "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e48\\:2\\:\\:%p1%{65536}%/%d\\:"
                                            "%p1%{256}%/%{255}%&%d\\:%p1%{255}%&%d%;m,\n"
                                         << "\tsetaf=\\E[%?%p1%{8}%<%t3%p1%d%e38\\:2\\:\\:%p1%{65536}%/%d\\:"
                                            "%p1%{256}%/%{255}%&%d\\:%p1%{255}%&%d%;m,\n"
                                         << "\tuse=xterm-256color,\n";
  const kit::testing::CommandResult compiled =
      kit::testing::RunCommand("tic -x -o '" + (Dir() / "terminfo").string() + "' terminals.src 2>&1");
  ASSERT_EQ(compiled.exitCode, 0) << compiled.output;

  // The top bar is black on light grey (70h), the title band light grey on
  // blue (17h), the frame white on brown (6Fh), the prompts yellow on brown.
  struct Case {
    const char* terminal;
    const char* bar;
    const char* title;
    const char* frame;
    const char* prompt;
  };
  const Case cases[] = {
      // The nearest fixed entries of the 256-colour table: 16 000000, 248
      // A8A8A8, 19 0000AF, 231 FFFFFF, 130 AF5F00, 227 FFFF5F.
      {"tmux-256color", "38;5;16 48;5;248", "38;5;248 48;5;19", "38;5;231 48;5;130", "38;5;227 48;5;130"},
      // The same colours as RGB; black as 010101, since 0 is the palette's.
      {"fa-direct", "38;2;1;1;1 48;2;168;168;168", "38;2;168;168;168 48;2;0;0;175",
       "38;2;255;255;255 48;2;175;95;0", "38;2;255;255;95 48;2;175;95;0"},
      // The terminal's own colours, brown as its yellow.
      {"fa-16color", "30 47", "37 44", "97 43", "93 43"},
      // Bright foregrounds as bold.
      {"screen", "30 47", "37 44", "37 43 bold", "33 43 bold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    const auto tmux = StartInTerminal("TERMINFO='" + (Dir() / "terminfo").string() + "' TERM=" + c.terminal);
    ASSERT_TRUE(tmux->WaitForText("Do you want the current file or the history file? C/H")) << tmux->Capture();
    const std::string capture = tmux->Capture(true);
    EXPECT_EQ(SgrLookAt(capture, "Fixed Assets"), c.bar);
    EXPECT_EQ(SgrLookAt(capture, "F I X E D"), c.title);
    EXPECT_EQ(SgrLookAt(capture, "╔"), c.frame);
    EXPECT_EQ(SgrLookAt(capture, "Do you want the current file"), c.prompt);
  }
}

}  // namespace
}  // namespace assetreport::testing
