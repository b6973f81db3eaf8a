/*
 * Keeps the text page, cursor, colours and video state in one global object that the functions
 * here read and change. Writes come as single cells, as blocks of words at a byte offset, or as
 * text at the cursor, which wraps and scrolls. Changes to the cells, cursor, border or blink mode
 * raise a version counter, by which a reader can tell that the page needs drawing again.
 */
#include "kit/console/screen.h"

#include <algorithm>
#include <array>

namespace kit {
namespace {

struct ScreenState {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  std::uint8_t textAttr = 0x07;
  int cursorColumn = 1;
  int cursorRow = 1;
  bool cursorVisible = true;
  int borderColor = 0;
  bool brightBackgrounds = false;
  std::uint64_t version = 0;
};

ScreenState screen;

bool OnPage(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

// Does no range check: callers must pass a position on the page, by testing OnPage, looping within
// the bounds or using the cursor.
Cell& At(int column, int row) {
  return screen.cells[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
}

void Changed() { ++screen.version; }

void ScrollUp() {
  // The ranges overlap, which std::copy allows here because the destination starts before the
  // source.
  std::copy(screen.cells.begin() + kScreenColumns, screen.cells.end(), screen.cells.begin());
  std::fill(screen.cells.end() - kScreenColumns, screen.cells.end(), Cell{' ', screen.textAttr});
}

// Leaves the column alone, so a bare LF goes straight down; on the last row the page moves instead
// of the cursor.
void NewLine() {
  if (screen.cursorRow < kScreenRows) {
    ++screen.cursorRow;
  } else {
    ScrollUp();
  }
}

}  // namespace

Cell ScreenCell(int column, int row) { return OnPage(column, row) ? At(column, row) : Cell{}; }

void PutScreenCell(int column, int row, Cell cell) {
  if (!OnPage(column, row)) return;
  At(column, row) = cell;
  Changed();
}

void CopyCellsToVideo(std::span<const std::uint16_t> cells, std::size_t byteOffset) {
  // Offset 162 gives index 81, which is row 2, column 2; 163 gives the same cell.
  std::size_t index = byteOffset / 2;
  for (const std::uint16_t word : cells) {
    if (index >= screen.cells.size()) break;
    screen.cells[index++] = WordCell(word);
  }
  Changed();
}

std::string ScreenRowText(int row) {
  if (row < 1 || row > kScreenRows) return {};
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) text += static_cast<char>(At(column, row).ch);
  return text;
}

std::uint8_t ScreenAttr(int column, int row) { return ScreenCell(column, row).attr; }

std::uint8_t TextAttr() { return screen.textAttr; }
void SetTextAttr(std::uint8_t attr) { screen.textAttr = attr; }

void SetTextColor(int colour) {
  // Keeps the background bits and replaces foreground and blink: 0x1F with colour 0x8C becomes
  // 0x9C, and a later colour without 0x80 clears the blink bit again.
  screen.textAttr = static_cast<std::uint8_t>((screen.textAttr & 0x70) | (colour & 0x0F) | (colour & 0x80));
}

void SetTextBackground(int colour) {
  // The mask 0x8F keeps blink and foreground, so 0x9C with colour 2 becomes 0xAC.
  screen.textAttr = static_cast<std::uint8_t>((screen.textAttr & 0x8F) | ((colour & 0x07) << 4));
}

void ClearScreen() {
  screen.cells.fill(Cell{' ', screen.textAttr});
  screen.cursorColumn = 1;
  screen.cursorRow = 1;
  Changed();
}

void MoveCursor(int column, int row) {
  screen.cursorColumn = std::clamp(column, 1, kScreenColumns);
  screen.cursorRow = std::clamp(row, 1, kScreenRows);
  Changed();
}

int CursorColumn() { return screen.cursorColumn; }
int CursorRow() { return screen.cursorRow; }

void SetCursorVisible(bool visible) {
  screen.cursorVisible = visible;
  Changed();
}
bool CursorVisible() { return screen.cursorVisible; }

void WriteStandardOutput(std::string_view text) {
  for (const char ch : text) {
    switch (ch) {
      case '\r': screen.cursorColumn = 1; break;
      case '\n': NewLine(); break;
      case '\b': if (screen.cursorColumn > 1) --screen.cursorColumn; break;
      case '\a': break;
      default:
        // The cursor is on the page here because MoveCursor clamps it and the wrap below runs
        // right after column 80 is filled. A character in the last cell of the page therefore
        // scrolls at once.
        At(screen.cursorColumn, screen.cursorRow) = Cell{static_cast<std::uint8_t>(ch), screen.textAttr};
        if (++screen.cursorColumn > kScreenColumns) {
          screen.cursorColumn = 1;
          NewLine();
        }
    }
  }
  Changed();
}

void WriteStandardOutputLine(std::string_view text) {
  WriteStandardOutput(text);
  WriteStandardOutput("\r\n");
}

void SetBorderColor(int colour) {
  screen.borderColor = colour & 0x0F;
  Changed();
}
int BorderColor() { return screen.borderColor; }

void SetBrightBackgrounds(bool bright) {
  screen.brightBackgrounds = bright;
  Changed();
}
bool BrightBackgrounds() { return screen.brightBackgrounds; }

std::uint64_t ScreenVersion() { return screen.version; }

void ResetScreen() {
  // The counter carries on across the reset; starting again from 0 could repeat a number that a
  // reader has already seen, and the blank page would go unnoticed.
  const std::uint64_t version = screen.version;
  screen = ScreenState{};
  screen.cells.fill(Cell{});
  screen.version = version + 1;
}

}  // namespace kit
