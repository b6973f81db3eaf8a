#include "kit/ui/busy_indicator.h"

#include <gtest/gtest.h>

#include "kit/console/screen.h"
#include "kit/support/ui_fixture.h"

namespace kit {
namespace {

using BusyIndicatorTest = testing::UiTest;

TEST_F(BusyIndicatorTest, SpinsInTheTopRightCellAndPutsItBack) {
  PutScreenCell(80, 1, Cell{'X', 0x1E});
  BusyIndicatorTick();  // off: nothing
  EXPECT_EQ(ScreenCell(80, 1).ch, 'X');
  BusyIndicatorOn();
  std::string frames(1, static_cast<char>(ScreenCell(80, 1).ch));
  for (int i = 0; i < 4; ++i) {
    BusyIndicatorTick();
    frames += static_cast<char>(ScreenCell(80, 1).ch);
  }
  EXPECT_EQ(frames, "|/-\\|");
  BusyIndicatorOff();
  EXPECT_EQ(ScreenCell(80, 1), (Cell{'X', 0x1E}));
  BusyIndicatorOff();
  EXPECT_EQ(ScreenCell(80, 1), (Cell{'X', 0x1E}));
}

}  // namespace
}  // namespace kit
