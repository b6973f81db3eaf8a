// Screen designs: the plain-text form in which the system's own screens
// are drawn (designs/*.design, format described in designs/README.md),
// parsed into an SqzScreen for the encoder of screens/sqz_writer.h.
//
// A design is a few directives (kind, screen type, rectangle, border,
// backgrounds, menu, colour keys) followed by two blocks of rows framed by
// "|": the characters of the screen, in UTF-8, and a colour map with one
// key per cell. Characters are the glyphs of code page 437 (kit/base/cp437.h).
#ifndef SCREENS_SCREEN_DESIGN_H_
#define SCREENS_SCREEN_DESIGN_H_

#include <optional>
#include <string>
#include <string_view>

#include "screens/sqz_writer.h"

namespace screens {

struct ScreenDesign {
  SqzScreen screen;  // cells: the design's rows one after another
  int pageTop = 1;   // page row and column where the design's first cell shows
  int pageLeft = 1;
  int width = 0;     // cells per design row
  int height = 0;    // design rows
};

struct DesignResult {
  std::optional<ScreenDesign> design;  // empty on error
  std::string error;                   // "line N: what is wrong"
};

// Parses a design. Refuses what would not make a sound screen file: an
// unknown kind or screen type, a window that is empty or leaves the 80 x 25
// page, a menu rectangle off the page, a border outside 0-15, rows of the
// wrong count or width, characters that code page 437 lacks and colour keys
// that were not declared.
DesignResult ParseScreenDesign(std::string_view text);

}  // namespace screens

#endif  // SCREENS_SCREEN_DESIGN_H_
