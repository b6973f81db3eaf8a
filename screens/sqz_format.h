// SQZ screen files: a text screen or window packed with a run-length code,
// as the screen designer stores it. This comment is the one description of
// the format; the decoder (sqz_display.cc) and the encoder (sqz_writer.cc)
// both follow it.
//
// Numbers are 16-bit little-endian words. Rows and columns are 1-based
// screen coordinates (row 1 the top line, column 1 the left edge). Offsets
// are bytes from the start of the file. A cell is one word as the PC text
// page stores it: low byte the character (code page 437), high byte the
// attribute (foreground bits 0-3, background bits 4-6, bit 7 blink or
// bright background).
//
// Kind 3 (12-byte header, then the cell stream):
//
//   offset size field
//   0      1    signature "S" (53h)
//   1      1    kind, 03h
//   2      1    top row of the rectangle
//   3      1    left column
//   4      1    bottom row
//   5      1    right column
//   6      1    border colour (0-15)
//   7      1    menu-bar attribute
//   8      1    CRT mode-control byte: 09h bright backgrounds, 29h blink
//   9      2    not read
//   11     1    flags: bit 0 set = the screen has a light-bar menu
//   12     -    cell stream
//   (after the last token the display consumes)
//          4    menu rectangle: top, left, bottom, right (only with flag bit 0)
//
//   A rectangle of exactly 1920 cells, (bottom - top + 1) x (right - left
//   + 1) in signed arithmetic whatever its shape, is a full screen of 24
//   rows of 80 shown from row 2; any other rectangle is a window.
//
// Kind 4 (34-byte header; the cell stream lies where the header says):
//
//   offset size field
//   0      1    signature "S" (53h)
//   1      1    kind, 04h
//   2      2    offset of the cell stream
//   4      2    length of the cell stream in bytes
//   6      2    offset of the GET area
//   8      2    length of the GET area (146-byte records; never loaded)
//   10     11   not read
//   21     1    screen type (table below)
//   22     1    top row of the rectangle
//   23     1    left column
//   24     1    bottom row
//   25     1    right column
//   26     1    border colour (0-15)
//   27     1    non-zero: bright backgrounds; 0: blink
//   28     1    menu top row
//   29     1    menu left column
//   30     1    menu bottom row
//   31     1    menu right column
//   32     1    non-zero: the screen has a light-bar menu
//   33     1    menu-bar attribute
//
//   screen type  screen                                  cells
//   0            window at the rectangle                 rows x columns
//   1            24 rows of 80, shown from row 2         1920
//   2            25 rows of 80                           2000
//   3            43 rows of 80                           3440
//   4            50 rows of 80                           4000
//   6            66 rows of 80                           5280
//   5, 7-255     unknown: refused with "Unknown Screen Type in SQZ file."
//
// Cell stream: words counted from 1. The high byte of a token's first word
// gives its kind; N is its low byte (0-255):
//
//   high byte  token        words  cells
//   FFh        repeat       2      the second word, N times
//   00h        literal run  N + 1  the N words that follow, one cell each
//   other      single cell  1      the word itself
//
//   A cell whose attribute is 00h or FFh can only travel in a repeat or a
//   literal run. N = 0 stands for no cell and is consumed all the same.
//   There are no row marks and no end mark: a full screen is one run of
//   cells from its first position, 80 to a row; a window is its rows one
//   after another, each row starting with a new token and ending when it
//   has at least as many cells as the window is wide. A token is always
//   written whole, so a run that passes the end of a window row lands in
//   the cells to the right of the window and on into the next screen row.
//
// Invariants the decoder keeps:
//   1. No byte outside the loaded data is read: a token that does not lie
//      whole inside the cell stream ends the decoding, unwritten.
//   2. No cell is written outside the 80 x 25 text page: cells whose page
//      offset falls before the page or past its end are dropped; the other
//      cells of the same token are still written.
#ifndef SCREENS_SQZ_FORMAT_H_
#define SCREENS_SQZ_FORMAT_H_

#include <cstddef>
#include <cstdint>

namespace screens {

inline constexpr std::uint8_t kSqzSignature = 'S';
inline constexpr std::uint8_t kSqzKind3 = 3;
inline constexpr std::uint8_t kSqzKind4 = 4;

// Every kind is read through a header buffer of this size.
inline constexpr std::size_t kSqzHeaderReadBytes = 34;

// Kind 3 header.
inline constexpr std::size_t kSqz3Top = 2;
inline constexpr std::size_t kSqz3Left = 3;
inline constexpr std::size_t kSqz3Bottom = 4;
inline constexpr std::size_t kSqz3Right = 5;
inline constexpr std::size_t kSqz3Border = 6;
inline constexpr std::size_t kSqz3MenuAttr = 7;
inline constexpr std::size_t kSqz3ModeControl = 8;
inline constexpr std::size_t kSqz3Flags = 11;
inline constexpr std::size_t kSqz3HeaderBytes = 12;
inline constexpr std::uint8_t kSqz3MenuFlagBit = 0x01;
inline constexpr std::size_t kSqz3MenuRectBytes = 4;
inline constexpr int kSqz3FullScreenCells = 1920;

// CRT mode-control bytes (kind 3 byte 8; kind 4 maps its flag onto them).
inline constexpr std::uint8_t kModeBrightBackgrounds = 0x09;
inline constexpr std::uint8_t kModeBlink = 0x29;

// Kind 4 header.
inline constexpr std::size_t kSqz4StreamOffset = 2;
inline constexpr std::size_t kSqz4StreamLength = 4;
inline constexpr std::size_t kSqz4GetOffset = 6;
inline constexpr std::size_t kSqz4GetLength = 8;
inline constexpr std::size_t kSqz4ScreenType = 21;
inline constexpr std::size_t kSqz4Top = 22;
inline constexpr std::size_t kSqz4Left = 23;
inline constexpr std::size_t kSqz4Bottom = 24;
inline constexpr std::size_t kSqz4Right = 25;
inline constexpr std::size_t kSqz4Border = 26;
inline constexpr std::size_t kSqz4BrightFlag = 27;
inline constexpr std::size_t kSqz4MenuTop = 28;
inline constexpr std::size_t kSqz4MenuLeft = 29;
inline constexpr std::size_t kSqz4MenuBottom = 30;
inline constexpr std::size_t kSqz4MenuRight = 31;
inline constexpr std::size_t kSqz4MenuFlag = 32;
inline constexpr std::size_t kSqz4MenuAttr = 33;
inline constexpr std::size_t kSqz4HeaderBytes = 34;
inline constexpr std::size_t kSqzGetRecordBytes = 146;

// Screen types (kind 4 byte 21; a kind-3 full screen counts as type 1).
inline constexpr int kSqzWindow = 0;
inline constexpr int kSqzScreen24 = 1;

// Cells of a full screen of the given type; 0 for a window or an unknown
// type.
constexpr int SqzScreenCells(int screenType) {
  switch (screenType) {
    case 1: return 1920;
    case 2: return 2000;
    case 3: return 3440;
    case 4: return 4000;
    case 6: return 5280;
    default: return 0;
  }
}

// A kind-3 rectangle is a full screen when it holds exactly 1920 cells,
// counted in signed arithmetic whatever its shape.
constexpr bool IsSqz3FullScreen(int top, int left, int bottom, int right) {
  return (bottom - top + 1) * (right - left + 1) == kSqz3FullScreenCells;
}

// Page byte offset of a full screen's first cell: row 2 for the 24-row
// screens, row 1 for the others.
constexpr int SqzStartOffset(int screenType) { return screenType == kSqzScreen24 ? 160 : 0; }

// Token kinds: the high byte of a token's first word.
inline constexpr std::uint8_t kSqzRepeat = 0xFF;
inline constexpr std::uint8_t kSqzLiteralRun = 0x00;
inline constexpr int kSqzMaxRun = 255;

}  // namespace screens

#endif  // SCREENS_SQZ_FORMAT_H_
