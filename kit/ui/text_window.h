// Drawing helpers of the kit's windows (message box, progress window, error
// window, data entry): colour attributes, frames, text and saved areas of
// the text page. Everything is clipped to the page.
//
// Frame styles, as the kit numbers them (code page 437 line characters):
//   0  no lines: the frame is blank cells in the frame colour
//   1  single lines              ┌─┐ │ └─┘
//   2  double lines              ╔═╗ ║ ╚═╝
//   3  double across, single up  ╒═╕ │ ╘═╛
//   4  single across, double up  ╓─╖ ║ ╙─╜
//   5  solid blocks              ███ █ ███
//   any other number: single lines.
#ifndef KIT_UI_TEXT_WINDOW_H_
#define KIT_UI_TEXT_WINDOW_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/console/screen.h"

namespace kit {

// The attribute of a foreground and a background colour, 0 to 15 each (a
// background of 8 or more sets bit 7: blink or bright background; a
// foreground with 128 added blinks as well).
std::uint8_t ColourAttr(int foreground, int background);

struct FrameGlyphs {
  std::uint8_t topLeft, across, topRight, up, bottomLeft, bottomRight;
  std::uint8_t tick;  // a mark on the bottom line that points up into the window
};
FrameGlyphs FrameStyleGlyphs(int style);

// Fills the rectangle (1-based, inclusive) with cell.
void FillArea(int left, int top, int right, int bottom, Cell cell);

// Draws the frame on the rectangle's outer cells and blanks its inside,
// all in attr. Requires: right > left and bottom > top.
void DrawFrame(int left, int top, int right, int bottom, int style, std::uint8_t attr);

// Writes text from (column, row) on in attr; what falls off the page is
// dropped.
void PutText(int column, int row, std::string_view text, std::uint8_t attr);

// Writes text centred between the columns left and right (inclusive); a
// text longer than that starts at left.
void PutCentred(int left, int right, int row, std::string_view text, std::uint8_t attr);

// A copy of a rectangle of the page (clipped to it), to put back later.
// Nothing is put back unless Restore is called: a program that ends while a
// window is up leaves the window on the page, where the last screen dump
// shows it.
class AreaSnapshot {
 public:
  AreaSnapshot(int left, int top, int right, int bottom);
  void Restore() const;

 private:
  int left_, top_, right_, bottom_;
  std::vector<Cell> cells_;
};

// The cursor's place and visibility, to put back later.
class CursorSnapshot {
 public:
  CursorSnapshot();
  void Restore() const;

 private:
  int column_, row_;
  bool visible_;
};

}  // namespace kit

#endif  // KIT_UI_TEXT_WINDOW_H_
