/*
 * Draws the progress scale on the text page and compares its rows while reads are simulated.
 * StartScale takes the starting point from the fake record number and count and installs
 * RecordHook; each call of the hook then stands for one read. The hook is removed when the count
 * is reached.
 */
#include "kit/ui/progress_scale.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/console/screen.h"
#include "kit/dbf/hook_tables.h"
#include "kit/support/ui_fixture.h"

namespace kit {
namespace {

using testing::Repeat;

// A work area as the scale sees it through DbfHookTable.
std::int32_t fakeRecCount = 0;
// Calls does not advance this number, so after StartScale the progress comes from counting hook
// calls. Set both values before starting the scale.
std::int32_t fakeRecNo = 0;

class ProgressScaleTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    DbfHookTable.RecNo = [] { return fakeRecNo; };
    DbfHookTable.RecCount = [] { return fakeRecCount; };
    DbfHookTable.DbfName = [] { return std::string("/data/ASSETS.DBF"); };
    DbfLinked = true;
    // The area current at StartScale is the one whose reads count.
    CurrentWorkArea = 1;
    SetScaleColors(7, 1, 14, 0);
    // Columns 10 to 70 leave 59 cells inside the frame, the width that TopLine and BarLine use.
    // Style 2 is the double frame, and WITHSCALE asks for the ruler and the percentage.
    SetScaleWindow(10, 14, 70, 16, 2, "WITHSCALE");
  }

  // RecordHook becomes null once the count is reached, so count must not exceed the reads still
  // missing.
  static void Calls(int count) {
    for (int i = 0; i < count; ++i) RecordHook();
  }
};

std::string TopLine(const std::string& label) {
  // An odd remainder goes to the right: " 100% " leaves 53 cells, 26 before and 27 after. The
  // label must be ASCII, as size() counts bytes.
  const int before = (59 - static_cast<int>(label.size())) / 2;
  const int after = 59 - before - static_cast<int>(label.size());
  return std::string(9, ' ') + "╔" + Repeat("═", before) + label + Repeat("═", after) + "╗";
}

std::string BarLine(int done) {
  return std::string(9, ' ') + "║" + Repeat("█", done) + Repeat("░", 59 - done) + "║";
}

TEST_F(ProgressScaleTest, WindowWithRulerFollowsTheReads) {
  fakeRecCount = 4;
  fakeRecNo = 1;  // standing on the first record: one of four done
  StartScale();
  ASSERT_NE(RecordHook, nullptr);
  EXPECT_EQ(Row(14), TopLine(" 25% "));
  EXPECT_EQ(Row(15), BarLine(14));  // 59 cells * 1/4
  // Ticks at every tenth of the 59 inside columns (11 to 69).
  std::string bottom = std::string(9, ' ') + "╚";
  // Tick k stands at 11 + 59 * k / 10, rounded down: k = 1 gives 11 + 5 = 16 and k = 9 gives 11 +
  // 53 = 64.
  const std::vector<int> ticks = {16, 22, 28, 34, 40, 46, 52, 58, 64};
  for (int column = 11; column <= 69; ++column) {
    bottom += std::find(ticks.begin(), ticks.end(), column) != ticks.end() ? "╧" : "═";
  }
  EXPECT_EQ(Row(16), bottom + "╝");
  // An attribute is the background times 16 plus the foreground: 7 on 1 is 0x17 and 14 on 0 is
  // 0x0E.
  EXPECT_EQ(ScreenAttr(10, 14), 0x17);
  EXPECT_EQ(ScreenAttr(11, 15), 0x0E);

  Calls(1);
  EXPECT_EQ(Row(14), TopLine(" 50% "));
  // 59 * 2 / 4 is 29.5, cut to 29 cells.
  EXPECT_EQ(Row(15), BarLine(29));
  Calls(2);
  EXPECT_EQ(Row(14), TopLine(" 100% "));
  EXPECT_EQ(Row(15), BarLine(59));
  EXPECT_EQ(RecordHook, nullptr);  // the record count is reached
}

TEST_F(ProgressScaleTest, ReadsOfOtherAreasDoNotCount) {
  fakeRecCount = 10;
  fakeRecNo = 1;
  StartScale();
  CurrentWorkArea = 2;  // a relation's FIND reads the master file
  Calls(5);
  EXPECT_EQ(Row(14), TopLine(" 10% "));
  CurrentWorkArea = 1;
  Calls(1);
  EXPECT_EQ(Row(14), TopLine(" 20% "));
}

TEST_F(ProgressScaleTest, AnIndexBuildCountsEverySecondCall) {
  fakeRecCount = 10;
  fakeRecNo = 11;  // at the end: nothing read yet
  StartScale();
  EXPECT_EQ(Row(14), TopLine(" 0% "));
  IndexBuilding = true;
  Calls(1);
  EXPECT_EQ(Row(14), TopLine(" 0% "));
  Calls(1);
  EXPECT_EQ(Row(14), TopLine(" 10% "));
  // Six calls count as three reads, so one read becomes four. With IndexBuilding off again, a
  // single call is enough for the fifth.
  Calls(6);
  EXPECT_EQ(Row(14), TopLine(" 40% "));
  IndexBuilding = false;
  Calls(1);
  EXPECT_EQ(Row(14), TopLine(" 50% "));
}

TEST_F(ProgressScaleTest, NoWindowUnderTwoRecords) {
  for (const std::int32_t count : {0, 1}) {
    SCOPED_TRACE(count);
    fakeRecCount = count;
    fakeRecNo = 1;
    StartScale();
    // The hook stays null here, so code that calls it has to test it first.
    EXPECT_EQ(RecordHook, nullptr);
    for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(Row(row), "");
  }
}

TEST_F(ProgressScaleTest, WithoutTheRulerWordTheCaptionIsATitle) {
  SetScaleWindow(10, 15, 70, 17, 1, "Printing");
  fakeRecCount = 2;
  fakeRecNo = 1;
  StartScale();
  // The caption with its two blanks takes 10 of the 59 cells, leaving 24 before and 25 after.
  EXPECT_EQ(Row(15), std::string(9, ' ') + "┌" + Repeat("─", 24) + " Printing " + Repeat("─", 25) + "┐");
  EXPECT_EQ(Row(16), std::string(9, ' ') + "│" + Repeat("█", 29) + Repeat("░", 30) + "│");
  EXPECT_EQ(Row(17), std::string(9, ' ') + "└" + Repeat("─", 59) + "┘");
}

}  // namespace
}  // namespace kit
