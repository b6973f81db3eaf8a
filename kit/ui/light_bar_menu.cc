/*
 * Turns a screen rectangle into a list of cell spans and moves a highlight among them until Enter
 * is read. The menu's text is whatever already stands on the page: MenuItems finds the spans
 * there, and Paint changes attributes but keeps the characters. Each turn of the loop saves the
 * current span's attributes, paints the bar, reads one key and puts the attributes back before it
 * acts on the key.
 */
#include "kit/ui/light_bar_menu.h"

#include <algorithm>
#include <vector>

#include "kit/console/keyboard.h"
#include "kit/console/screen.h"

namespace kit {
namespace {

struct Item {
  int row;
  int firstColumn;
  int lastColumn;
};

std::vector<Item> MenuItems(int left, int top, int right, int bottom) {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, kScreenColumns);
  bottom = std::min(bottom, kScreenRows);
  std::vector<Item> items;
  if (left > right || top > bottom) return items;
  if (top != bottom) {
    for (int row = top; row <= bottom; ++row) items.push_back({row, left, right});
    return items;
  }
  // A run ends before a blank or at right. With "Yes  No" from column 1 the items cover columns 1
  // to 3 and 6 to 7.
  for (int column = left; column <= right; ++column) {
    if (ScreenCell(column, top).ch == ' ') continue;
    int last = column;
    while (last < right && ScreenCell(last + 1, top).ch != ' ') ++last;
    items.push_back({top, column, last});
    // Continues from the run's last cell, so its remaining characters do not start items of their
    // own.
    column = last;
  }
  return items;
}

// Paints the item in attr, or back in its saved attributes.
void Paint(const Item& item, const std::vector<std::uint8_t>* saved, std::uint8_t attr) {
  for (int column = item.firstColumn; column <= item.lastColumn; ++column) {
    Cell cell = ScreenCell(column, item.row);
    cell.attr = saved ? (*saved)[static_cast<std::size_t>(column - item.firstColumn)] : attr;
    PutScreenCell(column, item.row, cell);
  }
}

}  // namespace

int RunLightBarMenu(int left, int top, int right, int bottom, std::uint8_t barAttr) {
  const std::vector<Item> items = MenuItems(left, top, right, bottom);
  if (items.empty()) return 0;
  const bool horizontal = top == bottom;
  const int count = static_cast<int>(items.size());
  int current = 0;
  for (;;) {
    const Item& item = items[static_cast<std::size_t>(current)];
    std::vector<std::uint8_t> saved;
    for (int column = item.firstColumn; column <= item.lastColumn; ++column) saved.push_back(ScreenAttr(column, item.row));
    Paint(item, nullptr, barAttr);
    const KeyPress key = ReadKeyPress();
    // Comes before the key is examined, so the return and both ways round the loop leave the item
    // in its own attributes.
    Paint(item, &saved, 0);
    if (key.ch == kKeyEnter) return current + 1;
    if (key.ch != 0) continue;
    const std::uint8_t previous = horizontal ? kScanLeft : kScanUp;
    const std::uint8_t next = horizontal ? kScanRight : kScanDown;
    // Adding count first keeps the dividend from going negative: with 3 items, going back from
    // index 0 gives (0 + 3 - 1) % 3 = 2, the last item.
    if (key.scan == previous) current = (current + count - 1) % count;
    if (key.scan == next) current = (current + 1) % count;
    if (key.scan == kScanHome) current = 0;
    if (key.scan == kScanEnd) current = count - 1;
  }
}

}  // namespace kit
