// What the walks of both asset reports share: the screen while printing,
// the skip loop over the records the selection rejects, and the F10 poll.
#ifndef ASSETREPORTS_SHARED_REPORT_WALK_H_
#define ASSETREPORTS_SHARED_REPORT_WALK_H_

#include <string_view>

namespace assetreports_shared {

// Clears the screen in the printing colours, leaves message in a message
// box that stays while printing goes on, and starts the progress window
// (columns 10 to 70, rows scaleTopRow to scaleTopRow + 2) over the current
// work area, 1.
void ShowPrintingScreen(std::string_view message, int scaleTopRow);

enum class SkipFrom {
  kCurrentRecord,  // the current record counts when it matches
  kNextRecord      // the walk moves on first
};

// Moves area 1 to the next record for which matches() is true, or to the
// end of the file, where SelectionEnd is set (and matches() then gives
// true). SelectionEnd is cleared first.
void SkipToMatch(SkipFrom from, bool (*matches)());

// Reads one key when one is waiting; true when it was F10. Any other key
// is passed over.
bool F10Pressed();

}  // namespace assetreports_shared

#endif  // ASSETREPORTS_SHARED_REPORT_WALK_H_
