// The SQZ encoder, for the developer tools that make the system's own
// screen files (no program writes SQZ files). It packs a screen into the
// format of screens/sqz_format.h, which the decoder of sqz_display.cc reads
// back cell for cell.
#ifndef SCREENS_SQZ_WRITER_H_
#define SCREENS_SQZ_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace screens {

// An SQZ screen, unpacked.
struct SqzScreen {
  std::uint8_t kind = 4;        // 3 or 4
  std::uint8_t screenType = 2;  // kind 4: 0 window, 1-4 or 6 full screen
  // The rectangle, 1-based and inclusive. Kind 3: a full screen when it
  // holds exactly 1920 cells, else the window. Kind 4: the window of type
  // 0; stored but not used by the full-screen types.
  int top = 1, left = 1, bottom = 25, right = 80;
  std::uint8_t border = 0;  // 0-15
  bool brightBackgrounds = false;
  bool hasMenu = false;
  int menuTop = 0, menuLeft = 0, menuBottom = 0, menuRight = 0;
  std::uint8_t menuAttr = 0;
  // The cells in stream order: a full screen's cells from its first
  // position on, 80 to a row; a window's rows one after another.
  std::vector<std::uint16_t> cells = {};
};

// True when the screen is a full screen rather than a window.
bool IsFullScreen(const SqzScreen& screen);

// The cells the screen's stream must hold (0 for an unknown kind-4 type),
// and the cells of one row of the stream: 80 for full screens, the window's
// width for windows.
int SqzScreenCellCount(const SqzScreen& screen);
int SqzRowCells(const SqzScreen& screen);

// The file bytes. Tokens never span a window row (each row starts with a
// new token); runs of three or more equal cells become repeats, as do runs
// of two whose attribute is 00h or FFh; other cells with those attributes
// travel in literal runs, every other cell as a single word. A kind-3 file
// is padded with zeros to the 34 bytes the loader reads first.
// Requires: kind 3 or 4, a known screen type, the rectangle and menu
// rectangle in 0-255, cells.size() == SqzScreenCellCount(screen), and for
// kind 4 a stream of less than 64 KiB.
std::vector<std::uint8_t> EncodeSQZ(const SqzScreen& screen);

}  // namespace screens

#endif  // SCREENS_SQZ_WRITER_H_
