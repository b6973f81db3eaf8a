// The busy indicator: a spinner in the top-right screen cell that turns
// while the programs build an index.
#ifndef KIT_UI_BUSY_INDICATOR_H_
#define KIT_UI_BUSY_INDICATOR_H_

namespace kit {

// Saves the cell under the spinner and shows its first frame.
void BusyIndicatorOn();
// Puts the saved cell back; nothing when the indicator is off.
void BusyIndicatorOff();
// Advances the spinner while the indicator is on; nothing otherwise.
void BusyIndicatorTick();
bool BusyIndicatorActive();

}  // namespace kit

#endif  // KIT_UI_BUSY_INDICATOR_H_
