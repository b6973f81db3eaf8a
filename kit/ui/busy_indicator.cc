/*
 * Draws a four-frame spinner over one screen cell in row 1 and keeps the cell that stood there;
 * while it is on, each call through BusyIndicatorHook advances one frame, and switching off puts
 * the cell back.
 */
#include "kit/ui/busy_indicator.h"

#include "kit/console/console.h"
#include "kit/console/screen.h"
#include "kit/dbf/hook_tables.h"

namespace kit {
namespace {

constexpr char kFrames[] = {'|', '/', '-', '\\'};

struct Spinner {
  bool on = false;
  int frame = 0;
  Cell saved;
};

Spinner spinner;

void ShowFrame() {
  PutScreenCell(kScreenColumns, 1, Cell{static_cast<std::uint8_t>(kFrames[spinner.frame]), TextAttr()});
  RequestScreenRefresh();
}

}  // namespace

void BusyIndicatorOn() {
  // A second call would save the spinner's own frame as the cell to put back.
  if (spinner.on) return;
  spinner.on = true;
  BusyIndicatorHook = BusyIndicatorTick;
  spinner.frame = 0;
  spinner.saved = ScreenCell(kScreenColumns, 1);
  ShowFrame();
}

void BusyIndicatorOff() {
  if (!spinner.on) return;
  spinner.on = false;
  BusyIndicatorHook = nullptr;
  PutScreenCell(kScreenColumns, 1, spinner.saved);
  RequestScreenRefresh();
}

void BusyIndicatorTick() {
  if (!spinner.on) return;
  spinner.frame = (spinner.frame + 1) % 4;
  ShowFrame();
}

bool BusyIndicatorActive() { return spinner.on; }

void ResetBusyIndicator() {
  // A different function in the hook stays.
  if (BusyIndicatorHook == BusyIndicatorTick) BusyIndicatorHook = nullptr;
  spinner = Spinner{};
}

}  // namespace kit
