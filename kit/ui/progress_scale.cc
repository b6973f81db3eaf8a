/*
 * Draws a progress bar and advances it from a hook that runs on record reads. The setting
 * functions fill scale.window; StartScale notes the work area and total, paints the first state
 * and puts Step into RecordHook, and Step counts and redraws until the total is reached. All of
 * them share the one scale, so only one run can be followed at a time, while the window settings
 * carry over from run to run. Percent and DoneCells divide by the total, so they may be used only
 * after StartScale has set it.
 */
#include "kit/ui/progress_scale.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "kit/console/console.h"
#include "kit/console/screen.h"
#include "kit/dbf/hook_tables.h"
#include "kit/ui/text_window.h"

namespace kit {
namespace {

constexpr std::string_view kRulerWord = "WITHSCALE";
constexpr std::uint8_t kDoneGlyph = 0xDB;
constexpr std::uint8_t kLeftGlyph = 0xB0;

struct ScaleWindow {
  int left = 10, top = 14, right = 70, bottom = 16;
  int style = 1;
  bool ruler = false;
  std::string title;
  std::uint8_t frameAttr = ColourAttr(15, 1);
  std::uint8_t barAttr = ColourAttr(14, 0);
};

struct Scale {
  ScaleWindow window;
  int area = 0;
  std::int32_t count = 0;
  std::int32_t total = 0;
  bool oddCall = false;  // IndexBuilding: the call that is passed over
  // -1 equals no real percentage or cell count, so the first DrawProgress after a start always
  // paints.
  int drawnPercent = -1;
  int drawnCells = -1;
};

Scale scale;

int InsideWidth() { return scale.window.right - scale.window.left - 1; }

// Multiplies in 64 bits, since 30,000,000 records times 100 passes the 32-bit range. The division
// truncates, so 199 of 200 still shows 99 and 100 appears only at the total.
int Percent() { return static_cast<int>(std::int64_t{scale.count} * 100 / scale.total); }

// The default window has 70 - 10 - 1 = 59 inside columns, so 42 of 100 records fill 42 * 59 / 100
// = 24 cells.
int DoneCells() { return static_cast<int>(std::int64_t{scale.count} * InsideWidth() / scale.total); }

void DrawFrameAndRuler() {
  const ScaleWindow& w = scale.window;
  DrawFrame(w.left, w.top, w.right, w.bottom, w.style, w.frameAttr);
  // Without a ruler the title is painted once, here. With one, DrawProgress writes it again
  // together with each new percentage.
  if (!w.ruler) {
    if (!w.title.empty()) PutCentred(w.left + 1, w.right - 1, w.top, " " + w.title + " ", w.frameAttr);
    return;
  }
  const std::uint8_t tick = FrameStyleGlyphs(w.style).tick;
  for (int tenth = 1; tenth < 10; ++tenth) {
    // With left 10 and 59 inside columns, the tick for 50 percent falls on column 10 + 1 + 295 /
    // 10 = 40.
    PutScreenCell(w.left + 1 + tenth * InsideWidth() / 10, w.bottom, Cell{tick, w.frameAttr});
  }
}

void DrawProgress() {
  const ScaleWindow& w = scale.window;
  const int percent = Percent();
  const int done = DoneCells();
  // In a large file many steps change neither value, and these skip the redraw. Both are compared
  // because either can change without the other.
  if (percent == scale.drawnPercent && done == scale.drawnCells) return;
  for (int row = w.top + 1; row < w.bottom; ++row) {
    for (int i = 0; i < InsideWidth(); ++i) {
      PutScreenCell(w.left + 1 + i, row, Cell{i < done ? kDoneGlyph : kLeftGlyph, w.barAttr});
    }
  }
  if (w.ruler) {
    const FrameGlyphs g = FrameStyleGlyphs(w.style);
    // Restores the plain line first, so nothing of an earlier label, centred differently, shows
    // beside the new one.
    for (int column = w.left + 1; column < w.right; ++column) PutScreenCell(column, w.top, Cell{g.across, w.frameAttr});
    std::string label(" ");
    if (!w.title.empty()) label += w.title + " ";
    label += std::to_string(percent);
    label += "% ";
    PutCentred(w.left + 1, w.right - 1, w.top, label, w.frameAttr);
  }
  scale.drawnPercent = percent;
  scale.drawnCells = done;
  RequestScreenRefresh();
}

void Step() {
  if (CurrentWorkArea != scale.area) return;
  if (IndexBuilding) {
    // Flips from false, so the first call of a build is passed over and the second counts: four
    // calls add 2.
    scale.oddCall = !scale.oddCall;
    if (scale.oddCall) return;
  }
  // Further calls cannot push the bar past its end.
  if (scale.count < scale.total) ++scale.count;
  DrawProgress();
  // Leaves the hook only after the full bar is drawn, and only if it still holds Step, so another
  // function put there meanwhile stays.
  if (scale.count >= scale.total && RecordHook == Step) RecordHook = nullptr;
}

// The caption without the ruler word; ruler tells whether it was there.
std::string CaptionTitle(std::string_view caption, bool& ruler) {
  std::string title(caption);
  ruler = false;
  // Searches again after each removal, so repeated ruler words all go. "Loading WITHSCALE" leaves
  // "Loading " here, and the trimming below drops the blank.
  for (std::size_t at; (at = title.find(kRulerWord)) != std::string::npos;) {
    title.erase(at, kRulerWord.size());
    ruler = true;
  }
  const std::size_t first = title.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return title.substr(first, title.find_last_not_of(' ') - first + 1);
}

}  // namespace

void SetScaleColors(int frameForeground, int frameBackground, int barForeground, int barBackground) {
  scale.window.frameAttr = ColourAttr(frameForeground, frameBackground);
  scale.window.barAttr = ColourAttr(barForeground, barBackground);
}

void SetScaleWindow(int left, int top, int right, int bottom, int frameStyle, std::string_view caption) {
  ScaleWindow& w = scale.window;
  // left and top are limited first because the lower bounds of right and bottom build on them.
  // Stopping 2 short of the page edge keeps those bounds within the upper ones, as std::clamp
  // requires: on 80 columns a left of 90 becomes 78 and right becomes 80.
  w.left = std::clamp(left, 1, kScreenColumns - 2);
  w.top = std::clamp(top, 1, kScreenRows - 2);
  w.right = std::clamp(right, w.left + 2, kScreenColumns);
  w.bottom = std::clamp(bottom, w.top + 2, kScreenRows);
  w.style = frameStyle;
  w.title = CaptionTitle(caption, w.ruler);
}

void StartScale() {
  // Done before the checks, so a start that shows no window still ends the previous run.
  if (RecordHook == Step) RecordHook = nullptr;
  if (!DbfLinked || DbfHookTable.DbfName == nullptr || DbfHookTable.RecCount == nullptr ||
      DbfHookTable.RecNo == nullptr || DbfHookTable.DbfName().empty()) {
    return;
  }
  const std::int32_t total = DbfHookTable.RecCount();
  if (total < 2) return;
  const std::int32_t recNo = DbfHookTable.RecNo();
  scale.area = CurrentWorkArea;
  scale.total = total;
  scale.count = (recNo >= 1 && recNo <= total) ? 1 : 0;
  scale.oddCall = false;
  scale.drawnPercent = -1;
  scale.drawnCells = -1;
  DrawFrameAndRuler();
  DrawProgress();
  // Installed last, when the state that Step reads is complete.
  RecordHook = Step;
}

void ResetProgressScale() {
  if (RecordHook == Step) RecordHook = nullptr;
  scale = Scale{};
}

}  // namespace kit
