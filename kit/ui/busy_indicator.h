// The busy indicator: a spinner in the top-right screen cell that turns
// while the programs build an index.
#ifndef KIT_UI_BUSY_INDICATOR_H_
#define KIT_UI_BUSY_INDICATOR_H_

namespace kit {

// Saves the cell under the spinner, shows its first frame and puts
// BusyIndicatorTick into BusyIndicatorHook (kit/dbf/hook_tables.h), so that
// reading records turns the spinner.
void BusyIndicatorOn();
// Puts the saved cell back and empties BusyIndicatorHook; nothing when the
// indicator is off.
void BusyIndicatorOff();
// Advances the spinner while the indicator is on; nothing otherwise.
void BusyIndicatorTick();
bool BusyIndicatorActive();

// Tests: the indicator off and forgotten (nothing is put back on the
// page), BusyIndicatorHook empty.
void ResetBusyIndicator();

}  // namespace kit

#endif  // KIT_UI_BUSY_INDICATOR_H_
