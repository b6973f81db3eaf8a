// Stand-ins for what the PC BIOS, the video adapter and the mouse driver
// would answer, on the adapter that FA_VIDEO names (default VGA).
//
// Nothing here touches hardware. The answers are those of the real
// adapters, so the code that probes them takes the branch it would take on
// that adapter; the border colour and the blink mode are kept in the text
// page's state (kit/console/screen.h), where the console backends show them.
#ifndef KIT_CONSOLE_BIOS_H_
#define KIT_CONSOLE_BIOS_H_

#include <cstdint>

namespace kit {

enum class AdapterClass : std::uint8_t {
  kMonochrome = 1,
  kCga = 3,
  kEga = 4,
  kVga = 5,
  kMcga = 6,
};

// FA_VIDEO: "mono", "cga", "ega", "vga" or "mcga" (any case); anything else
// or unset is VGA.
AdapterClass CurrentAdapter();

// The windows unit's adapter word: the class in the high byte.
std::uint16_t VideoAdapterClass();

// True on a colour adapter in a colour video mode.
bool IsColorScreen();

// How a monochrome adapter shows an attribute: it knows no colours, only
// invisible ((attr & 77h) = 00h), reverse video ((attr & 77h) = 70h: dark
// on light) and normal (light on dark, underlined when the foreground is
// 1), with bit 3 for the bright foreground and bit 7 for blink or a bright
// background. MonochromeLook gives the colour attribute that looks the same.
struct MonochromeLook {
  std::uint8_t attr;
  bool underline;
};
MonochromeLook MonochromeLookOf(std::uint8_t attr);

// INT 10h 0Fh: the current video mode (7 monochrome text, 3 colour text).
int BiosVideoMode();

// INT 10h 1Ch/00h answered as supported (VGA).
bool BiosVideoStateSupported();
// INT 10h 12h/32h answered as supported (VGA, MCGA).
bool BiosVideoAddressingSupported();
// INT 10h 12h/10h: the BIOS changed the answer values (EGA, VGA).
bool BiosEgaInformationAnswered();

// INT 10h 03h: the cursor's start and end scan lines.
struct CursorShape {
  std::uint8_t startLine;
  std::uint8_t endLine;
};
CursorShape BiosCursorShape();

// The offset half of the INT 33h vector: 0, since no mouse driver exists
// here. MouseDriverReset is INT 33h function 0: its status, 0 = no driver.
std::uint16_t MouseInterruptVectorOffset();
std::uint16_t MouseDriverReset();

// INT 10h 0Bh palette request 0: the border (overscan) colour.
void BiosSetBorderColor(int colour);
// INT 10h 10h/03h on EGA and MCGA, and the CGA mode-control register at
// port 3D8h: bright backgrounds (no blink) or blinking.
void BiosSetBrightBackgrounds(bool bright);
void WriteCgaModeControl(std::uint8_t value);  // bit 5 set: blinking

}  // namespace kit

#endif  // KIT_CONSOLE_BIOS_H_
