// The progress window ("scale"): a bar that follows the reads of one work
// area up to its record count.
//
// Look: a framed window on the configured rectangle, in the frame colours.
// Its inside rows hold the bar: the done part in full blocks (DBh), the rest
// in light shade (B0h), both in the bar colours. With "WITHSCALE" in the
// caption the window gets a percent ruler: a tick on the bottom frame line
// at every 10 percent, and the percent done, as " 42% ", centred in the top
// frame line. The caption's other words, if any, stand in the top line as a
// title (before the percent); "WITHSCALE" itself is never shown.
//
// Counting: StartScale notes the current work area and its record count
// (through DbfHookTable) and puts its step into RecordHook. The work-area
// layer calls RecordHook for every record it reads, and an index build once
// more for every node it writes; so the step counts each call made while
// that work area is current, but only every second one while IndexBuilding
// is set, and none while another area is current (the related areas that a
// relation's FIND reads). The count starts at 1 when the area stands on a
// record (it was read before the scale started) and ends at the record
// count, where the step leaves RecordHook again.
#ifndef KIT_UI_PROGRESS_SCALE_H_
#define KIT_UI_PROGRESS_SCALE_H_

#include <string_view>

namespace kit {

void SetScaleColors(int frameForeground, int frameBackground, int barForeground, int barBackground);

// The window's rectangle (1-based, inclusive; at least 3 x 3), frame style
// (kit/ui/text_window.h) and caption.
void SetScaleWindow(int left, int top, int right, int bottom, int frameStyle, std::string_view caption);

// Shows the window at the current position and starts following the
// current work area. A file of fewer than two records (or no file) gets no
// window, and RecordHook is left alone.
void StartScale();

// Tests: no scale, default colours and window, RecordHook cleared if it
// holds the step.
void ResetProgressScale();

}  // namespace kit

#endif  // KIT_UI_PROGRESS_SCALE_H_
