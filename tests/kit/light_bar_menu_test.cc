/*
 * Runs the light bar menu over text already on the screen and records what the bar covers each
 * time the menu waits for a key. The wait function given as key source does both jobs: it collects
 * the cells in the bar's attribute, then hands out the next prepared key. Both lists are globals,
 * so each test sets them before it starts the menu.
 */
#include "kit/ui/light_bar_menu.h"

#include <gtest/gtest.h>

#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/support/ui_fixture.h"
#include "kit/ui/text_window.h"

namespace kit {
namespace {

using LightBarMenuTest = testing::UiTest;

// What the bar covered at each key wait.
std::vector<std::string> barAtWaits;
// Must end with a key that closes the menu, because taking a key from an empty list is undefined.
std::vector<KeyPress> menuKeys;

KeyPress RecordingWait() {
  std::string bar;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // The tests paint their text in other attributes, so a cell in 0x4F belongs to the bar.
      if (ScreenAttr(column, row) == 0x4F) bar += static_cast<char>(ScreenCell(column, row).ch);
    }
  }
  barAtWaits.push_back(bar);
  const KeyPress key = menuKeys.front();
  menuKeys.erase(menuKeys.begin());
  return key;
}

TEST_F(LightBarMenuTest, VerticalMenuMovesTheBarOverTheRows) {
  PutText(10, 5, "Open  ", 0x1E);
  PutText(10, 6, "Print ", 0x1E);
  PutText(10, 7, "Quit  ", 0x1E);
  barAtWaits.clear();
  // Down past the last row comes back to the first, Up past the first to the last.
  menuKeys = {ExtendedKey(kScanDown), ExtendedKey(kScanDown), ExtendedKey(kScanDown), ExtendedKey(kScanUp),
              ExtendedKey(kScanUp), CharKey(kKeyEnter)};
  SetKeySource({nullptr, RecordingWait});
  // The result counts from 1: three Downs return to "Open", two Ups go over "Quit" to "Print", the
  // second row.
  EXPECT_EQ(RunLightBarMenu(10, 5, 15, 7, 0x4F), 2);
  EXPECT_EQ(barAtWaits, (std::vector<std::string>{"Open  ", "Print ", "Quit  ", "Open  ", "Quit  ", "Print "}));
  for (int row = 5; row <= 7; ++row) EXPECT_EQ(ScreenAttr(10, row), 0x1E);
}

TEST_F(LightBarMenuTest, OneRowIsAHorizontalMenuOfWords) {
  PutText(1, 1, " File  Edit  Help ", 0x70);
  barAtWaits.clear();
  menuKeys = {ExtendedKey(kScanRight), ExtendedKey(kScanEnd), ExtendedKey(kScanLeft), CharKey(kKeyEnter)};
  SetKeySource({nullptr, RecordingWait});
  EXPECT_EQ(RunLightBarMenu(1, 1, 18, 1, 0x4F), 2);
  EXPECT_EQ(barAtWaits, (std::vector<std::string>{"File", "Edit", "Help", "Edit"}));
}

}  // namespace
}  // namespace kit
