// The PC's 16 text colours on terminals of 256 colours or direct colour.
//
// A terminal theme redefines the first 16 entries of the 256-colour table
// (and every colour of an 8- or 16-colour terminal) as it likes, so there
// the PC's brown may come out yellow and its light grey white. Entries 16
// to 255 mean the same on every 256-colour terminal: 16-231 are a 6x6x6
// colour cube over the levels 0, 95, 135, 175, 215 and 255, and 232-255 a
// grey ramp from 8 to 238 in steps of 10. Each PC colour is drawn with the
// entry of 16-255 nearest to the colour the PC's own text palette gives it.
#ifndef KIT_TERMINAL_PC_PALETTE_H_
#define KIT_TERMINAL_PC_PALETTE_H_

#include <array>
#include <cstdint>

namespace kit {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The VGA text palette, by PC colour 0-15 (6 is brown, not dark yellow).
inline constexpr std::array<Rgb, 16> kPcPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The colour of entry 16-255 of the 256-colour table.
// Requires: 16 <= entry <= 255.
Rgb Xterm256Colour(int entry);

// The entry of 16-255 nearest to colour by squared distance in RGB; the
// lowest such entry on a tie.
int NearestXterm256(Rgb colour);

// The entry of 16-255 that draws PC colour pc (its low 4 bits).
int PcColourXterm256(int pc);

}  // namespace kit

#endif  // KIT_TERMINAL_PC_PALETTE_H_
