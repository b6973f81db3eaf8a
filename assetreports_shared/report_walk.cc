/*
 * Supports the printing walk over the asset file: the screen is set up once, then SkipToMatch
 * moves from one selected record to the next while F10Pressed lets the caller look for a key
 * without waiting. SelectionEnd carries the end of the file from the skip loop to the caller's
 * matches().
 */
#include "assetreports_shared/report_walk.h"

#include "assetreports_shared/report_start.h"
#include "assetreports_shared/selection_filter.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"
#include "kit/ui/progress_scale.h"

namespace assetreports_shared {
namespace {

constexpr int kScaleLeftColumn = 10;
constexpr int kScaleRightColumn = 70;
constexpr int kScaleFrameStyle = 2;

}  // namespace

void ShowPrintingScreen(std::string_view message, int scaleTopRow) {
  kit::SetColors(ColorTable[0], ColorTable[1], ColorTable[4], ColorTable[1]);
  kit::SetTextBackground(ColorTable[1]);
  kit::ClearScreen();
  kit::MessageBox(message, kit::kNoWait);
  // The scale follows the current work area, 1: the asset file.
  kit::SetScaleColors(ColorTable[0], ColorTable[1], ColorTable[2], ColorTable[6]);
  kit::SetScaleWindow(kScaleLeftColumn, scaleTopRow, kScaleRightColumn, scaleTopRow + 2, kScaleFrameStyle,
                      "WITHSCALE");
  kit::StartScale();
}

void SkipToMatch(SkipFrom from, bool (*matches)()) {
  SelectionEnd = false;
  if (from == SkipFrom::kCurrentRecord && matches()) return;
  // The loop ends only through matches(), so matches() must return true once SelectionEnd is set.
  // At the end of the file nothing moves.
  do {
    if (kit::dEOF()) {
      SelectionEnd = true;
    } else {
      kit::SKIP(1);
    }
  } while (!matches());
}

bool F10Pressed() {
  if (!kit::KeyReady()) return false;
  const kit::KeyPress key = kit::ReadKeyPress();
  // A function key arrives as character 0 plus a scan code, so both are tested.
  return key.ch == 0 && key.scan == kit::kScanF10;
}

}  // namespace assetreports_shared
