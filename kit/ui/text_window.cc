/*
 * Writes fills, frames and text to the text page one cell at a time, and copies cells out so that
 * they can be put back. The drawing functions hold no state and check no bounds themselves; each
 * cell goes through PutScreenCell. The two snapshot classes read the page or cursor when
 * constructed and write only in Restore, so a caller constructs them before it draws.
 */
#include "kit/ui/text_window.h"

#include <algorithm>

namespace kit {

std::uint8_t ColourAttr(int foreground, int background) {
  // ColourAttr(15, 4) gives 4Fh; with 128 added to the foreground it gives CFh. Other bits of
  // either argument are dropped.
  return static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F) | (foreground & 0x80));
}

// The values stand in the field order of FrameGlyphs, with the tick last; moving a field there
// would silently change each frame.
FrameGlyphs FrameStyleGlyphs(int style) {
  switch (style) {
    case 0: return {' ', ' ', ' ', ' ', ' ', ' ', ' '};
    case 2: return {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xCF};
    case 3: return {0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xBE, 0xCF};
    case 4: return {0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xBD, 0xC1};
    case 5: return {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB};
    default: return {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0xC1};
  }
}

void FillArea(int left, int top, int right, int bottom, Cell cell) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) PutScreenCell(column, row, cell);
  }
}

void DrawFrame(int left, int top, int right, int bottom, int style, std::uint8_t attr) {
  const FrameGlyphs g = FrameStyleGlyphs(style);
  FillArea(left + 1, top + 1, right - 1, bottom - 1, Cell{' ', attr});
  // The edges stop short of the corners, which get their own glyphs below.
  for (int column = left + 1; column < right; ++column) {
    PutScreenCell(column, top, Cell{g.across, attr});
    PutScreenCell(column, bottom, Cell{g.across, attr});
  }
  for (int row = top + 1; row < bottom; ++row) {
    PutScreenCell(left, row, Cell{g.up, attr});
    PutScreenCell(right, row, Cell{g.up, attr});
  }
  PutScreenCell(left, top, Cell{g.topLeft, attr});
  PutScreenCell(right, top, Cell{g.topRight, attr});
  PutScreenCell(left, bottom, Cell{g.bottomLeft, attr});
  PutScreenCell(right, bottom, Cell{g.bottomRight, attr});
}

void PutText(int column, int row, std::string_view text, std::uint8_t attr) {
  for (const char ch : text) PutScreenCell(column++, row, Cell{static_cast<std::uint8_t>(ch), attr});
}

void PutCentred(int left, int right, int row, std::string_view text, std::uint8_t attr) {
  const int room = right - left + 1;
  const int length = static_cast<int>(text.size());
  // An odd remainder goes to the right: 5 characters in 10 columns start 2 columns in and leave 3
  // free. The max keeps a text that is too long from starting before left.
  PutText(left + std::max(0, (room - length) / 2), row, text, attr);
}

// Clips before it reads, so ScreenCell is asked only for cells on the page. A rectangle wholly
// outside leaves the loops without a turn and cells_ empty.
AreaSnapshot::AreaSnapshot(int left, int top, int right, int bottom)
    : left_(std::max(left, 1)),
      top_(std::max(top, 1)),
      right_(std::min(right, kScreenColumns)),
      bottom_(std::min(bottom, kScreenRows)) {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) cells_.push_back(ScreenCell(column, row));
  }
}

// Walks the rows and columns in the constructor's order; the running index matches cells to places
// only because of that.
void AreaSnapshot::Restore() const {
  std::size_t i = 0;
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) PutScreenCell(column, row, cells_[i++]);
  }
}

CursorSnapshot::CursorSnapshot() : column_(CursorColumn()), row_(CursorRow()), visible_(CursorVisible()) {}

void CursorSnapshot::Restore() const {
  MoveCursor(column_, row_);
  SetCursorVisible(visible_);
}

}  // namespace kit
