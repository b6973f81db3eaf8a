/*
 * Drives the full-screen entry fields with scripted keys and checks the variables, the screen
 * rows, the colours and the cursor. SayGet draws a prompt and registers a field bound to a
 * variable, the calls on the last field adjust it, and ReadGets then runs all registered fields
 * until the entry ends. The later tests hang procedures on function keys, which may open a nested
 * entry, end the entry or halt the program.
 */
#include "kit/ui/data_entry.h"

#include <gtest/gtest.h>

#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/support/ui_fixture.h"
#include "support/scoped_env.h"

namespace kit {
namespace {

class DataEntryTest : public testing::UiTest {
 protected:
  testing::ScopedEnv country_{"COUNTRY", nullptr};
};

TEST_F(DataEntryTest, SayGetShowsPromptAndFieldInTheirColours) {
  SetColors(14, 6, 11, 0);
  std::string date;
  SayGet(9, 7, "Enter \"As of\"  Date: ", date, kFieldDate, 10, 0);  // width 10 still means 8
  EXPECT_EQ(Row(7), "        Enter \"As of\"  Date:   /  /");
  // The attribute holds the background in the high digit and the foreground in the low one:
  // colours 14 on 6 give 0x6E, and 11 on 0 give 0x0B.
  EXPECT_EQ(ScreenAttr(9, 7), 0x6E);
  // The prompt is 21 characters long and starts at column 9, so the field covers columns 30 to 37.
  // Column 38 lies past it and keeps 0x07.
  EXPECT_EQ(ScreenAttr(30, 7), 0x0B);
  EXPECT_EQ(ScreenAttr(37, 7), 0x0B);
  EXPECT_EQ(ScreenAttr(38, 7), 0x07);
  EXPECT_EQ(CursorColumn(), 38);
}

TEST_F(DataEntryTest, EnterPastTheLastFieldEndsAndReleasesTheFields) {
  std::string choice;
  std::string date = "12/31/99";
  double amount = 0;
  SayGet(9, 6, "C/H ", choice, kFieldText, 2, 0);
  SayGet(9, 7, "Date: ", date, kFieldDate, 8, 0);
  SayGet(9, 8, "Amount: ", amount, kFieldReal, 12, 2);
  // The date is typed as digits only; the separators already stand in the field and are stepped
  // over.
  StartKeys("c{Enter}063008{Enter}-12.5{Enter}");
  ReadGets();
  EXPECT_EQ(choice, "c ");
  EXPECT_EQ(date, "06/30/08");
  EXPECT_EQ(amount, -12.5);
  EXPECT_EQ(Row(8), "        Amount:       -12.50");
  ReadGets();  // nothing registered any more: returns without asking for a key
}

TEST_F(DataEntryTest, UntouchedFieldsKeepTheirValues) {
  std::string date;
  std::string text = "abc";
  double amount = 7.25;
  SayGet(1, 1, "", date, kFieldDate, 8, 0);
  SayGet(1, 2, "", text, kFieldText, 5, 0);
  SayGet(1, 3, "", amount, kFieldReal, 8, 2);
  StartKeys("{Enter}{Enter}{Enter}");
  ReadGets();
  // Even without typing, the variables come back in the form of their field: an empty date becomes
  // blanks with separators, and text is padded to its width.
  EXPECT_EQ(date, "  /  /  ");
  EXPECT_EQ(text, "abc  ");
  EXPECT_EQ(amount, 7.25);
}

TEST_F(DataEntryTest, EscDoesNotLeave) {
  std::string answer;
  SayGet(1, 1, "? ", answer, kFieldText, 2, 0);
  // Esc is pressed both before and after typing, so it is shown neither to end the entry nor to
  // discard the y.
  StartKeys("{Esc}y{Esc}{Enter}");
  ReadGets();
  EXPECT_EQ(answer, "y ");
}

TEST_F(DataEntryTest, CursorKeysMoveBetweenFields) {
  std::string a, b, c;
  SayGet(1, 1, "", a, kFieldText, 3, 0);
  SayGet(1, 2, "", b, kFieldText, 3, 0);
  SayGet(1, 3, "", c, kFieldText, 3, 0);
  // Tab, Tab to the third; Up twice back; Up from the first wraps to the last.
  StartKeys("{Tab}{Tab}c{Up}b{Up}a{Up}C{Down}A{Enter}{Enter}{Enter}");
  // Up from the first field lands on the third, where C overwrites c, and Down from there wraps to
  // the first, where A overwrites a. The three Enters then pass through all the fields.
  ReadGets();
  EXPECT_EQ(a, "A  ");
  EXPECT_EQ(b, "b  ");
  EXPECT_EQ(c, "C  ");
}

TEST_F(DataEntryTest, ARefusedDateStaysCurrentUntilValid) {
  std::string date;
  std::string next;
  SayGet(5, 10, "Enter Report Date: ", date, kFieldDate, 8, 0);
  // Applies to the field registered last, so it has to stand between the two SayGet calls.
  RequireLastGet();
  SayGet(5, 11, "", next, kFieldText, 3, 0);
  // Blank (required), then June 31st: both refused; the cursor goes back to
  // the field's start, where the date is typed again over what stands.
  StartKeys("{Enter}063108{Enter}{Dump}063008{Enter}ok{Enter}");
  ReadGets();
  EXPECT_EQ(date, "06/30/08");
  EXPECT_EQ(next, "ok ");
  const auto dumps = StopAndReadDumps();
  ASSERT_EQ(dumps.size(), 2u);
  // Index 9 is screen row 10. The 32 characters are 4 blanks, the 19 of the prompt, the 8 of the
  // refused date and one blank after it.
  EXPECT_EQ(dumps[0][9].substr(0, 32), "    Enter Report Date: 06/31/08 ");
}

TEST_F(DataEntryTest, MaskedFieldShowsStars) {
  std::string password;
  SayGet(25, 16, "", password, kFieldText, 10, 0);
  MaskLastGet();
  StartKeys("Secret99{Dump}{Enter}");
  ReadGets();
  EXPECT_EQ(password, "Secret99  ");
  // One star appears per typed character, 8 of them and not the field's 10, while the variable
  // receives the real text.
  EXPECT_EQ(Row(16), std::string(24, ' ') + "********");
  const auto dumps = StopAndReadDumps();
  for (const auto& dump : dumps) {
    // Searches every row of every dump, so the typed text may not show up anywhere on the screen,
    // not just in the field.
    for (const std::string& row : dump) EXPECT_EQ(row.find("Secret"), std::string::npos);
  }
}

TEST_F(DataEntryTest, PictureWithTheUserCharacter) {
  PictureUserSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  PictureUserChar = '|';
  std::string name;
  SayGet(40, 11, "", name, kFieldText, 8, 0);
  // The first position takes a letter and the other seven take characters from PictureUserSet. So
  // 9 is refused, a is stored as A, and the underscore is passed over, which leaves exactly 8
  // characters.
  PICTURE("A|||||||");
  StartKeys("9assets_01{Enter}");
  ReadGets();
  EXPECT_EQ(name, "Assets01");
}

std::string seenByProcedure;
std::string nestedAnswer;

// Points at a local variable of the running test, because a key procedure takes no arguments. Each
// test that uses it must set it before ReadGets.
std::string* outerField = nullptr;

// Copies the outer variable first, then registers and reads a field of its own while the outer
// entry is still waiting.
void RecordAndAsk() {
  seenByProcedure = *outerField;
  SayGet(1, 20, "Inner: ", nestedAnswer, kFieldText, 4, 0);
  ReadGets();
}

void Quit() { HaltProgram(0); }

TEST_F(DataEntryTest, KeyProcedureRunsInANestedEntryLevel) {
  std::string first, second;
  outerField = &first;
  nestedAnswer.clear();
  SetKeyProc(kScanF9, RecordAndAsk);
  SayGet(1, 1, "", first, kFieldText, 8, 0);
  SayGet(1, 2, "", second, kFieldText, 8, 0);
  // F9 inside the nested level is the running procedure's own key: passed over.
  StartKeys("abc{F9}x{F9}{Enter}{Enter}def{Enter}");
  // The first Enter closes the nested entry, the second leaves the first outer field, and the one
  // after def ends the outer entry.
  ReadGets();
  EXPECT_EQ(seenByProcedure, "abc     ");  // the variable already held what the field showed
  EXPECT_EQ(nestedAnswer, "x   ");
  EXPECT_EQ(first, "abc     ");
  EXPECT_EQ(second, "def     ");
}

TEST_F(DataEntryTest, KeyProcedureMayEndTheProgram) {
  std::string first;
  SetKeyProc(kScanF3, Quit);
  SayGet(1, 1, "", first, kFieldText, 8, 0);
  StartKeys("abc{F3}");
  const auto halt = Halted(ReadGets);
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, 0);
  // No Enter was pressed, yet the typed text had reached the variable before the procedure ran.
  EXPECT_EQ(first, "abc     ");
  SetKeyProc(kScanF3, nullptr);
}

void RecordAndEnd() {
  seenByProcedure = *outerField;
  EndReadGets();
}

TEST_F(DataEntryTest, KeyProcedureMayEndTheEntry) {
  std::string first, second = "kept";
  outerField = &first;
  SetKeyProc(kScanF9, RecordAndEnd);
  SayGet(1, 1, "", first, kFieldText, 8, 0);
  SayGet(1, 2, "", second, kFieldText, 8, 0);
  StartKeys("abc{F9}xyz{Enter}{Enter}");
  ReadGets();  // ends at F9, with no Enter
  EXPECT_EQ(seenByProcedure, "abc     ");
  EXPECT_EQ(first, "abc     ");
  // The second field was never visited, but its value is still padded to the width of 8.
  EXPECT_EQ(second, "kept    ");
  // Asked for outside a key procedure, it ends nothing: the next entry
  // runs to its last Enter.
  EndReadGets();
  SayGet(1, 1, "", first, kFieldText, 8, 0);
  SayGet(1, 2, "", second, kFieldText, 8, 0);
  // The keys behind F9 were not consumed by the ended entry, so xyz and the two Enters feed this
  // one.
  ReadGets();
  EXPECT_EQ(first, "xyz     ");
  EXPECT_EQ(second, "kept    ");
}

TEST_F(DataEntryTest, SayLeavesTheCursorBehindTheText) {
  SetColors(8, 6, 8, 6);
  Say(20, 20, "Enter a valid file name.");
  // The text has 24 characters and starts at column 20, so the cursor stands at 44.
  EXPECT_EQ(CursorColumn(), 44);
  EXPECT_EQ(CursorRow(), 20);
  EXPECT_EQ(ScreenAttr(20, 20), 0x68);
  // An empty text only moves the cursor, and the standard output line below starts from there.
  Say(1, 12, "");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 12);
  WriteStandardOutputLine("Indexing File...");
  EXPECT_EQ(Row(12), "Indexing File...");
}

}  // namespace
}  // namespace kit
