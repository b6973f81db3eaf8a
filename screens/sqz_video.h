// The video state an SQZ screen asks for: the border colour, with the blank
// first line of the 24-row screens, and blink or bright backgrounds. Which
// BIOS service applies depends on the adapter class the kit reports.
#ifndef SCREENS_SQZ_VIDEO_H_
#define SCREENS_SQZ_VIDEO_H_

#include <cstdint>

namespace screens {

// For full screens. On CGA, VGA and MCGA the border (overscan) colour
// becomes colour and the blank cell is a blank with the low four bits of
// colour as background and a black foreground; on EGA and monochrome
// adapters the border is left alone and the blank cell is light grey on
// black. For screen type 1 (the 24-row screens shown from row 2, kind-3
// full screens included) row 1 is then filled with the blank cell.
void PaintSQZBorder(int colour, int screenType);

// CGA: modeByte goes to the mode-control register (bit 5 set: blink).
// EGA and MCGA: bright backgrounds when modeByte is 09h, else blinking.
// VGA and all other adapters: nothing changes.
void SetBlinkMode(std::uint8_t modeByte);

}  // namespace screens

#endif  // SCREENS_SQZ_VIDEO_H_
