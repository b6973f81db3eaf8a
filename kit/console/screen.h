// The text screen: a page of character + attribute cells, as a PC keeps it
// in text video memory, plus the console state the run time keeps (text
// colours, cursor) and the video state the BIOS keeps (border colour, blink
// or bright backgrounds).
//
// Cells: low byte the character (code page 437), high byte the attribute
// (foreground bits 0-3, background bits 4-6, bit 7 blink or bright
// background). The page is 80 columns by kScreenRows rows; a cell's byte
// offset is (row - 1) * 160 + (column - 1) * 2. Every write is clipped to
// the page; nothing is ever written outside it.
//
// Everything here only changes the page. The console backends
// (kit/console/console.h) show it; tests read it back with ScreenRowText and
// ScreenAttr. This is the one global text page of the program.
#ifndef KIT_CONSOLE_SCREEN_H_
#define KIT_CONSOLE_SCREEN_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kit {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr std::size_t kScreenBytes = kScreenColumns * kScreenRows * 2;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr std::uint16_t CellWord(Cell cell) {
  return static_cast<std::uint16_t>(cell.ch | (cell.attr << 8));
}
inline constexpr Cell WordCell(std::uint16_t word) {
  return Cell{static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
}
inline constexpr std::size_t CellOffset(int row, int column) {
  return static_cast<std::size_t>((row - 1) * 160 + (column - 1) * 2);
}

// Cell access, 1-based. Outside the page: reads give a blank cell, writes
// are dropped.
Cell ScreenCell(int column, int row);
void PutScreenCell(int column, int row, Cell cell);

// Writes cells (each a word: low byte character, high byte attribute) into
// the page from byteOffset on, one cell per 2 bytes; cells that fall
// outside the page are dropped. An odd offset is rounded down to its cell.
void CopyCellsToVideo(std::span<const std::uint16_t> cells, std::size_t byteOffset);

// Row 1..kScreenRows as 80 code page 437 bytes; the empty text outside.
std::string ScreenRowText(int row);
std::uint8_t ScreenAttr(int column, int row);

// Console text state (the run time's TextAttr and cursor).
std::uint8_t TextAttr();
void SetTextAttr(std::uint8_t attr);
void SetTextColor(int colour);       // foreground := colour & 15 (blink bit from colour & 128)
void SetTextBackground(int colour);  // background := colour & 7
void ClearScreen();                  // every cell blank in TextAttr; cursor to 1, 1
void MoveCursor(int column, int row);  // clamped to the page
int CursorColumn();
int CursorRow();
void SetCursorVisible(bool visible);
bool CursorVisible();

// Standard output on the screen, as the DOS console shows it: text at the
// cursor in TextAttr; CR to column 1, LF one row down, BS one column back;
// a write past column 80 wraps to the next row, a row past the last
// scrolls the page up by one row (the new row blank in TextAttr).
void WriteStandardOutput(std::string_view text);
void WriteStandardOutputLine(std::string_view text);  // text, then CR LF

// BIOS video state.
void SetBorderColor(int colour);
int BorderColor();
void SetBrightBackgrounds(bool bright);  // false: bit 7 blinks
bool BrightBackgrounds();

// A counter that grows with every change of the page or the state above;
// backends redraw when it moved.
std::uint64_t ScreenVersion();

// Tests and console start-up: blank page in light grey on black, cursor at
// 1, 1 and visible, border 0, blinking backgrounds.
void ResetScreen();

}  // namespace kit

#endif  // KIT_CONSOLE_SCREEN_H_
