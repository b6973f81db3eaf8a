// The ncursesw console in a real terminal: kitdemo runs under tmux, keys
// go in with send-keys and the screen comes back with capture-pane.
#include "kit/terminal/terminal_console.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "kit/support/ui_fixture.h"
#include "support/run_command.h"
#include "support/ui_process.h"
#include "support/ui_tmux.h"

namespace kit {
namespace {

using testing::TmuxSession;

class TerminalConsoleTest : public testing::UiTest {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    UiTest::SetUp();
  }

  // A shell that notes the terminal's settings, runs kitdemo (its pid in
  // pid.txt), notes its exit code and the settings again, then stays.
  std::unique_ptr<TmuxSession> Start(const std::string& mode, int columns = 100, int rows = 30) {
    std::ofstream(Dir() / "run.sh") << "trap : INT\n"  // Ctrl-C is for kitdemo, not for this shell
                                    << "stty -g > before.txt\n"
                                    << "sh -c 'echo $$ > pid.txt; exec \"$0\" \"$@\"' " << testing::BuiltProgram("tools/kitdemo")
                                    << " " << mode << "\n"
                                    << "echo $? > rc.txt\n"
                                    << "stty -g > after.txt\n"
                                    << "exec sleep 600\n";
    return std::make_unique<TmuxSession>(Dir(), "sh run.sh", columns, rows);
  }

  // Waits for the program's end; its exit code, and whether the terminal
  // settings are what they were before it.
  void ExpectEnded(const TmuxSession& tmux, const std::string& exitCode) {
    ASSERT_TRUE(tmux.WaitForFile(Dir() / "after.txt")) << tmux.Capture();
    EXPECT_EQ(ReadFile(Dir() / "rc.txt"), exitCode + "\n");
    EXPECT_EQ(ReadFile(Dir() / "after.txt"), ReadFile(Dir() / "before.txt"));
    // The program's screen is gone: the terminal shows what it showed before.
    EXPECT_TRUE(tmux.WaitForScreen([](const std::string& s) { return s.find("K I T") == std::string::npos; }))
        << tmux.Capture();
  }

  static std::vector<std::string> Lines(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return lines;
  }

  void Signal(int sig) {
    const int pid = std::stoi(ReadFile(Dir() / "pid.txt"));
    ASSERT_EQ(::kill(pid, sig), 0);
  }
};

TEST_F(TerminalConsoleTest, DrawsBoxCharactersAndColoursAndReadsF10AndEsc) {
  const auto tmux = Start("");
  ASSERT_TRUE(tmux->WaitForText("Press a key:")) << tmux->Capture();
  const std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("╔════════════════════════════╗"), std::string::npos) << screen;
  EXPECT_NE(screen.find("║ Box characters and colours ║"), std::string::npos) << screen;
  EXPECT_NE(screen.find("K I T   D E M O"), std::string::npos) << screen;
  const std::string colours = tmux->Capture(true);
  EXPECT_NE(colours.find("\x1b[38;5;231m\x1b[48;5;19m"), std::string::npos) << "white on blue page";
  EXPECT_NE(colours.find("\x1b[38;5;227m\x1b[48;5;130m╔"), std::string::npos) << "yellow on brown box";
  EXPECT_NE(colours.find("\x1b[48;5;124m"), std::string::npos) << "red border right of the page";
  tmux->SendKeys("F10");
  EXPECT_TRUE(tmux->WaitForText(" F10 pressed")) << tmux->Capture();
  tmux->SendKeys("a");
  EXPECT_TRUE(tmux->WaitForText(" key 97")) << tmux->Capture();
  tmux->SendKeys("Escape");
  ExpectEnded(*tmux, "0");
}

TEST_F(TerminalConsoleTest, AttributeBit7Blinks) {
  const auto tmux = Start("");
  ASSERT_TRUE(tmux->WaitForText("Press a key:")) << tmux->Capture();
  EXPECT_NE(tmux->Capture(true).find("\x1b[5m\x1b[38;5;227mBit 7"), std::string::npos) << "blinking yellow on blue";
  tmux->SendKeys("Escape");
  ExpectEnded(*tmux, "0");
}

TEST_F(TerminalConsoleTest, AttributeBit7BrightensTheBackground) {
  const auto tmux = Start("bright");
  ASSERT_TRUE(tmux->WaitForText("Press a key:")) << tmux->Capture();
  EXPECT_NE(tmux->Capture(true).find("\x1b[38;5;227m\x1b[48;5;63mBit 7"), std::string::npos) << "yellow on light blue";
  tmux->SendKeys("Escape");
  ExpectEnded(*tmux, "0");
}

TEST_F(TerminalConsoleTest, ErrorWindowStaysUntilAKeyThenGoesToStandardError) {
  const auto tmux = Start("fatal");
  ASSERT_TRUE(tmux->WaitForText("Error # 222")) << tmux->Capture();
  const std::vector<std::string> lines = Lines(tmux->Capture());
  ASSERT_GE(lines.size(), 15u);
  // Four lines, the longest 29 characters: a box of 33 columns from column
  // 24, rows 10 to 15.
  const std::string left(23, ' ');
  EXPECT_EQ(lines[9], left + "╔" + testing::Repeat("═", 31) + "╗");
  EXPECT_EQ(lines[10], left + "║ Program halted.               ║");
  EXPECT_EQ(lines[11], left + "║ Error # 222                   ║");
  EXPECT_EQ(lines[12], left + "║ Corrupted index file          ║");
  EXPECT_EQ(lines[13], left + "║ Delete DEMO.IND and run again ║");
  EXPECT_EQ(lines[14], left + "╚" + testing::Repeat("═", 31) + "╝");
  EXPECT_NE(tmux->Capture(true).find("\x1b[38;5;231m\x1b[48;5;124m╔"), std::string::npos) << "white on red";
  tmux->SendKeys("x");
  ExpectEnded(*tmux, "222");
  // Once the terminal is back, the same lines stand on standard error.
  EXPECT_TRUE(tmux->WaitForText("Program halted.\nError # 222\nCorrupted index file\nDelete DEMO.IND and run again"))
      << tmux->Capture();
}

TEST_F(TerminalConsoleTest, SigtermRestoresTheTerminal) {
  const auto tmux = Start("");
  ASSERT_TRUE(tmux->WaitForText("Press a key:")) << tmux->Capture();
  Signal(SIGTERM);
  ExpectEnded(*tmux, "143");
}

TEST_F(TerminalConsoleTest, SighupRestoresTheTerminal) {
  const auto tmux = Start("");
  ASSERT_TRUE(tmux->WaitForText("Press a key:")) << tmux->Capture();
  Signal(SIGHUP);
  ExpectEnded(*tmux, "129");
}

TEST_F(TerminalConsoleTest, CtrlCEndsTheProgramWhileBreakCheckIsOn) {
  const auto tmux = Start("");
  ASSERT_TRUE(tmux->WaitForText("Press a key:")) << tmux->Capture();
  tmux->SendKeys("C-c");
  ExpectEnded(*tmux, "130");
}

TEST_F(TerminalConsoleTest, CtrlCDoesNothingWhileBreakCheckIsOff) {
  const auto tmux = Start("nobreak");
  ASSERT_TRUE(tmux->WaitForText("Press a key:")) << tmux->Capture();
  tmux->SendKeys("C-c");
  tmux->SendKeys("x");
  EXPECT_TRUE(tmux->WaitForText(" key 120")) << tmux->Capture();
  tmux->SendKeys("Escape");
  ExpectEnded(*tmux, "0");
}

TEST_F(TerminalConsoleTest, ASmallTerminalShowsThePartWithTheCursor) {
  const auto tmux = Start("", 60, 20);
  ASSERT_TRUE(tmux->WaitForText("Press a key:")) << tmux->Capture();
  // Rows 1 to 20 of the page: the title on its row 3.
  EXPECT_EQ(Lines(tmux->Capture())[2], std::string(29, ' ') + "K I T   D E M O");
  tmux->SendKeys("F10");  // the answer goes to row 22, below the terminal's 20 rows
  ASSERT_TRUE(tmux->WaitForText(" F10 pressed")) << tmux->Capture();
  // Rows 3 to 22 now: the cursor's row is in view.
  const std::vector<std::string> lines = Lines(tmux->Capture());
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], std::string(29, ' ') + "K I T   D E M O");
  EXPECT_EQ(lines[19], " F10 pressed");
  tmux->SendKeys("Escape");
  ExpectEnded(*tmux, "0");
}

}  // namespace
}  // namespace kit
