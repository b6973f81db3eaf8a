#include "kit/console/headless_console.h"

#include <gtest/gtest.h>

#include <csignal>

#include "kit/console/console.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/error/error_codes.h"
#include "kit/support/ui_fixture.h"

namespace kit {
namespace {

using HeadlessConsoleTest = testing::UiTest;

TEST_F(HeadlessConsoleTest, ExtendedKeysArriveAsZeroThenTheScanCode) {
  StartKeys("a{F10}{Enter}");
  EXPECT_EQ(CurrentConsole(), ConsoleKind::kHeadless);
  EXPECT_TRUE(KeyReady());
  EXPECT_EQ(GetKey(), 'a');
  EXPECT_EQ(GetKey(), 0);
  EXPECT_TRUE(KeyReady());  // the scan code is waiting
  EXPECT_EQ(GetKey(), kScanF10);
  EXPECT_EQ(GetKey(), kKeyEnter);
  EXPECT_FALSE(KeyReady());  // no keys left
}

TEST_F(HeadlessConsoleTest, IdleHoldsTheKeysBackForThatManyTests) {
  StartKeys("{Idle 3}{F10}");
  for (int call = 1; call <= 3; ++call) EXPECT_FALSE(KeyReady()) << "call " << call;
  EXPECT_TRUE(KeyReady());
  EXPECT_EQ(GetKey(), 0);
  EXPECT_EQ(GetKey(), kScanF10);
}

TEST_F(HeadlessConsoleTest, AWaitingProgramTakesTheKeyBehindAnIdleStretch) {
  StartKeys("{Idle 5}x");
  EXPECT_FALSE(KeyReady());
  EXPECT_EQ(GetKey(), 'x');
}

TEST_F(HeadlessConsoleTest, DumpsShowTheScreenWhenTheProgramNextAsksForAKey) {
  StartKeys("a{Dump}b{Idle 1}{Dump}c");
  WriteStandardOutput("first");
  EXPECT_EQ(GetKey(), 'a');
  WriteStandardOutput(" second");  // on the screen before the next key is asked for
  EXPECT_EQ(GetKey(), 'b');
  WriteStandardOutput(" third");
  EXPECT_FALSE(KeyReady());  // the idle test: the dump behind it waits
  WriteStandardOutput(" fourth");
  EXPECT_EQ(GetKey(), 'c');
  WriteStandardOutput(" fifth");
  const auto dumps = StopAndReadDumps();
  ASSERT_EQ(dumps.size(), 3u);  // two {Dump}s and the final one
  EXPECT_EQ(dumps[0][0], "first second" + std::string(68, ' '));
  EXPECT_EQ(dumps[1][0], "first second third fourth" + std::string(55, ' '));
  EXPECT_EQ(dumps[2][0], "first second third fourth fifth" + std::string(49, ' '));
  EXPECT_EQ(dumps[2][1], std::string(80, ' '));
}

TEST_F(HeadlessConsoleTest, DumpsAreUtf8RowsOfEightyCharacters) {
  StartKeys("{Dump}");
  PutScreenCell(1, 1, Cell{0xC9, 0x1F});
  PutScreenCell(80, 25, Cell{0xBC, 0x1F});
  PutScreenCell(40, 12, Cell{0x81, 0x07});
  const auto dumps = StopAndReadDumps();
  ASSERT_EQ(dumps.size(), 2u);  // the {Dump} right behind the last key taken, and the final one
  EXPECT_EQ(dumps[1][0], "╔" + std::string(79, ' '));
  EXPECT_EQ(dumps[1][11], std::string(39, ' ') + "ü" + std::string(40, ' '));
  EXPECT_EQ(dumps[1][24], std::string(79, ' ') + "╝");
}

// The error path follows: never a hang when the keys run out.
TEST_F(HeadlessConsoleTest, RunningOutOfKeysWhileWaitingEndsTheProgram) {
  StartKeys("a");
  EXPECT_EQ(GetKey(), 'a');
  const auto halt = Halted([] { GetKey(); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, kExitKeysExhausted);
  EXPECT_EQ(halt->message, "Key script test script has no more keys, and the program is waiting for a key.");
}

TEST_F(HeadlessConsoleTest, SigtermEndsTheProgramAtTheNextKeyTest) {
  StartKeys("abc");
  std::raise(SIGTERM);  // the handler only notes it
  const auto halt = Halted([] { KeyReady(); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, kExitSignalBase + SIGTERM);
  // Every later key request ends it again: the exit procedures wait for nothing.
  const auto again = Halted([] { GetKey(); });
  ASSERT_TRUE(again);
  EXPECT_EQ(again->exitCode, kExitSignalBase + SIGTERM);
}

TEST_F(HeadlessConsoleTest, CtrlCIsIgnoredWhileBreakCheckIsOff) {
  StartKeys("a");
  CtrlBreakCheck = false;
  std::raise(SIGINT);
  EXPECT_TRUE(KeyReady());
  EXPECT_EQ(GetKey(), 'a');
  CtrlBreakCheck = true;
  std::raise(SIGINT);
  const auto halt = Halted([] { KeyReady(); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, kExitSignalBase + SIGINT);
}

}  // namespace
}  // namespace kit
