/*
 * Checks the spinner drawn in one screen cell: its frames, the return of the covered cell, and its
 * link to record reads.
 */
#include "kit/ui/busy_indicator.h"

#include <gtest/gtest.h>

#include "kit/console/screen.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/record_buffer.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/support/ui_fixture.h"
#include "kit/support/work_area_fixture.h"

namespace kit {
namespace {

using BusyIndicatorTest = testing::UiTest;

TEST_F(BusyIndicatorTest, SpinsInTheTopRightCellAndPutsItBack) {
  PutScreenCell(80, 1, Cell{'X', 0x1E});
  BusyIndicatorTick();  // off: nothing
  EXPECT_EQ(ScreenCell(80, 1).ch, 'X');
  BusyIndicatorOn();
  // Switching on draws the first frame by itself, and four ticks then run through the cycle back
  // to it.
  std::string frames(1, static_cast<char>(ScreenCell(80, 1).ch));
  for (int i = 0; i < 4; ++i) {
    BusyIndicatorTick();
    frames += static_cast<char>(ScreenCell(80, 1).ch);
  }
  EXPECT_EQ(frames, "|/-\\|");
  BusyIndicatorOff();
  EXPECT_EQ(ScreenCell(80, 1), (Cell{'X', 0x1E}));
  // A second Off must leave the cell alone.
  BusyIndicatorOff();
  EXPECT_EQ(ScreenCell(80, 1), (Cell{'X', 0x1E}));
}

struct NameBuffer : RecordBuffer {
  std::string name;
  std::vector<BufferSlot> Slots() override { return {TextField(name, 4)}; }
};

// The work-area layer turns the spinner through BusyIndicatorHook, on every
// record it reads and when the index engine calls DbfHookTable slot 10,
// only while the indicator is on.
TEST_F(BusyIndicatorTest, RecordReadsTurnTheSpinnerWhileItIsOn) {
  // Each record text starts with the deleted-flag byte, so the four-letter names take five
  // characters.
  testing::MakeDbf("NAMES.DBF", {{"NAME", 'C', 4, 0, 0}}, {" ANNA", " BERT"});
  NameBuffer buffer;
  USE("NAMES", buffer, 6);
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  PutScreenCell(80, 1, Cell{'X', 0x1E});
  auto spinner = [] { return static_cast<char>(ScreenCell(80, 1).ch); };
  // Switched on after USE, so reads made while opening cannot shift the frames: On draws |,
  // GoToRecord turns it to / and the hook to -.
  BusyIndicatorOn();
  std::string frames(1, spinner());
  GoToRecord(2);
  frames += spinner();
  DbfHookTable.BusyIndicatorTick();
  frames += spinner();
  EXPECT_EQ(frames, "|/-");
  BusyIndicatorOff();
  GoToRecord(1);
  DbfHookTable.BusyIndicatorTick();
  EXPECT_EQ(ScreenCell(80, 1), (Cell{'X', 0x1E}));
  CloseDatabases();
}

}  // namespace
}  // namespace kit
