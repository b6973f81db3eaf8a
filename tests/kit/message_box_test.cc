/*
 * Draws message boxes on the scripted console and compares the screen, the colours and the
 * returned key. The key list decides how a box ends: it can wait for certain keys, take any key,
 * or draw and return at once, which lets a test look at the box while it is still on the screen.
 * Layout checks cover centring, line breaks, wrapping, titles and the limits of the screen.
 */
#include "kit/ui/message_box.h"

#include <gtest/gtest.h>

#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/support/ui_fixture.h"
#include "kit/terminal/console_start.h"
#include "support/scoped_env.h"

namespace kit {
namespace {

using MessageBoxTest = testing::UiTest;
using testing::Repeat;

TEST_F(MessageBoxTest, EscOnlyWaitsForEscThenPutsTheScreenBack) {
  SetMessageBoxColors(14, 6, 14, 6);
  SetMessageBoxFrame(4, 3, "");
  WriteStandardOutput("background");
  // An unusual place for the cursor, so that the check at the end can tell a restored cursor from
  // a default one.
  MoveCursor(7, 9);
  StartKeys("x{Enter}{F10}y{Dump}{Esc}");
  EXPECT_EQ(MessageBox("CONFIG File Not Found...Press ESC", kEscOnly), kKeyEsc);
  // The first dump shows the box while it waits, with the other keys already ignored; the second
  // is taken when the console stops.
  const auto dumps = StopAndReadDumps();
  ASSERT_EQ(dumps.size(), 2u);
  // 33 characters: a box of 37 columns from column 22, rows 4 to 6.
  const std::string left(21, ' ');
  const std::string right(22, ' ');
  EXPECT_EQ(dumps[0][3], left + "╒" + Repeat("═", 35) + "╕" + right);
  EXPECT_EQ(dumps[0][4], left + "│ CONFIG File Not Found...Press ESC │" + right);
  EXPECT_EQ(dumps[0][5], left + "╘" + Repeat("═", 35) + "╛" + right);
  // Afterwards: what the box covered, and the cursor, are back.
  EXPECT_EQ(Row(1), "background");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_EQ(CursorRow(), 9);
  EXPECT_TRUE(CursorVisible());
}

TEST_F(MessageBoxTest, FrameAndTextTakeTheirColours) {
  // The pairs are foreground and background, first for the frame and then for the text. An
  // attribute is background times 16 plus foreground: 6 and 14 give 0x6E, 1 and 15 give 0x1F.
  SetMessageBoxColors(14, 6, 15, 1);
  StartKeys("");
  MessageBox("Hi", kNoWait);
  // Default place: centred, rows 12 to 14, columns 38 to 43.
  EXPECT_EQ(ScreenAttr(38, 12), 0x6E);
  EXPECT_EQ(ScreenAttr(38, 13), 0x6E);
  EXPECT_EQ(ScreenAttr(39, 13), 0x1F);
  EXPECT_EQ(ScreenAttr(40, 13), 0x1F);
  EXPECT_EQ(Row(13), std::string(37, ' ') + "│ Hi │");
}

TEST_F(MessageBoxTest, DefaultLookIsWhiteOnBlueOrBlackOnGrey) {
  StartKeys("");
  MessageBox("Hi", kNoWait);
  EXPECT_EQ(ScreenAttr(40, 13), 0x1F);
  EXPECT_EQ(Row(12), std::string(37, ' ') + "┌────┐");
  // The console is not started again, so the second box must pick up the changed setting by
  // itself.
  testing::ScopedEnv mono{"FA_VIDEO", "mono"};
  MessageBox("Hi", kNoWait);
  EXPECT_EQ(ScreenAttr(40, 13), 0x70);
}

TEST_F(MessageBoxTest, YesNoAnswersACapital) {
  struct Case { const char* keys; std::uint8_t answer; };
  constexpr Case kCases[] = {{"y", 'Y'}, {"N", 'N'}, {"x{Esc}{F1}n", 'N'}, {"{Enter}Y", 'Y'}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    StartKeys(c.keys);
    EXPECT_EQ(MessageBox("Success..Do you want to create another? Y/N", "YN"), c.answer);
    // The answer is the last key of each script, so this shows that the wrong keys were used up
    // and the box took nothing further.
    EXPECT_FALSE(KeyReady());
    StopConsole();
  }
}

TEST_F(MessageBoxTest, KeyListZeroDrawsAndReturnsAtOnce) {
  StartKeys("");  // no key may be asked for
  EXPECT_EQ(MessageBox("Press F10 to abort Printing....", kNoWait), 0);
  EXPECT_EQ(Row(13), std::string(22, ' ') + "│ Press F10 to abort Printing.... │");
}

TEST_F(MessageBoxTest, SemicolonStartsANewLine) {
  StartKeys("");
  // The longer line sets the width; the first, with 26 characters, is centred in 30 and gets two
  // more blanks on each side.
  MessageBox("Searching...Please Wait...;Press F10 to abort Printing...", kNoWait);
  // 30 columns inside a 34-column box from column 24, rows 11 to 14.
  EXPECT_EQ(Row(11), std::string(23, ' ') + "┌" + Repeat("─", 32) + "┐");
  EXPECT_EQ(Row(12), std::string(23, ' ') + "│   Searching...Please Wait...   │");
  EXPECT_EQ(Row(13), std::string(23, ' ') + "│ Press F10 to abort Printing... │");
  EXPECT_EQ(Row(14), std::string(23, ' ') + "└" + Repeat("─", 32) + "┘");
}

TEST_F(MessageBoxTest, ALongLineWrapsAndReachesTheScreenWhole) {
  const std::string message = "Changed Assets index is corrupt.  Please delete and rerun program...Press Esc";
  // Frame and margins take four columns, so 77 characters would need 81 and cannot stay on one
  // line.
  ASSERT_EQ(message.size(), 77u);
  StartKeys("");
  MessageBox(message, kNoWait);
  // It breaks at its last blank: a line of 73 characters and one of 3, in a
  // box of 77 columns from column 2.
  EXPECT_EQ(Row(11), " ┌" + Repeat("─", 75) + "┐");
  EXPECT_EQ(Row(12), " │ Changed Assets index is corrupt.  Please delete and rerun program...Press │");
  EXPECT_EQ(Row(13), " │" + std::string(36, ' ') + "Esc" + std::string(36, ' ') + "│");
}

TEST_F(MessageBoxTest, TitleAndTopRow) {
  // The title sets the width here: "x" alone would need five columns, but the box has ten, and the
  // odd blank beside the text goes to the right.
  SetMessageBoxFrame(24, 2, "Note");
  StartKeys("");
  MessageBox("x", kNoWait);
  // A box of three rows cannot start on row 24: it moves up to 23.
  EXPECT_EQ(Row(23), std::string(35, ' ') + "╔═ Note ═╗");
  EXPECT_EQ(Row(24), std::string(35, ' ') + "║   x    ║");
  EXPECT_EQ(Row(25), std::string(35, ' ') + "╚════════╝");
}

TEST_F(MessageBoxTest, EmptyKeyListTakesAnyKey) {
  StartKeys("{F10}");
  // F10 has no character, so the answer is 0, the same value that a box without waiting returns.
  EXPECT_EQ(MessageBox("Any key", ""), 0);
}

}  // namespace
}  // namespace kit
