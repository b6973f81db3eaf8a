// The SQZ painter: decodes the cell stream of a loaded screen file (format
// in screens/sqz_format.h) straight into the kit's text page, as a full
// screen or as a window at its rectangle, then sets the border colour and
// the blink or bright-background mode and runs the light-bar menu when the
// file has one. It draws no shadow, saves nothing of what lay underneath
// and writes every attribute exactly as the file stores it.
//
// Nothing here checks rectangles, counts or stream contents beyond what
// keeps the two invariants of sqz_format.h: no read outside the image, no
// write outside the page (out-of-page cells are clipped, not refused).
#ifndef SCREENS_SQZ_DISPLAY_H_
#define SCREENS_SQZ_DISPLAY_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace screens {

// Shows an image whose first byte is "S": kind 3 through ShowSQZKind3,
// kind 4 through ShowSQZKind4; any other image shows nothing.
void ShowSQZ(std::span<const std::uint8_t> image);

// Read the header, paint the full screen or the window, then set border,
// blink mode and menu. An image shorter than its header shows nothing. An
// unknown kind-4 screen type is the window error of DecodeSQZScreen; with
// halting off the border, blink and menu steps still run.
void ShowSQZKind3(std::span<const std::uint8_t> image);
void ShowSQZKind4(std::span<const std::uint8_t> image);

// Full-screen decoding. Sets index to 1 and decodes tokens from the start
// offset of the screen type (row 2 for type 1, else row 1) until the
// type's cell count is reached; index ends on the first word not consumed.
// An unknown type raises the window error with the type byte read as a
// signed 8-bit number and "Unknown Screen Type in SQZ file.", and paints
// nothing. Returns false when the stream ended before the screen was full
// (the cells decoded so far stay) or the type is unknown.
bool DecodeSQZScreen(int& index, std::span<const std::uint8_t> stream, int screenType);

// Window decoding, row by row from top to bottom (no rows when top >
// bottom): each row starts afresh at its left column with the next token
// and takes tokens until it holds right - left + 1 cells (none when right <
// left). Sets index to 1 first and leaves it on the first word not
// consumed. Returns false when the stream ended before the window was full.
bool DecodeSQZWindow(int& index, std::span<const std::uint8_t> stream, int left, int top, int right,
                     int bottom);

// Decodes the token that begins at word index (1-based) of the stream and
// writes its cells at page byte offset base + 2 x cellPos, whole (cells off
// the page are dropped); then advances index past the token and cellPos by
// the cells it stands for. A token that does not lie whole inside the
// stream writes nothing, changes neither index nor cellPos, and gives
// false.
bool DecodeSQZToken(int& index, std::span<const std::uint8_t> stream, int& cellPos, int base);

// Fills the first count words of buffer with cell.
// Requires: count <= buffer.size().
void FillCellWords(std::span<std::uint16_t> buffer, std::size_t count, std::uint16_t cell);

}  // namespace screens

#endif  // SCREENS_SQZ_DISPLAY_H_
