// The PC colours' entries in the 256-colour table.
#include "kit/terminal/pc_palette.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(PcPaletteTest, EachPcColourTakesTheNearestFixedEntry) {
  // Worked out by hand from the cube levels (0, 95, 135, 175, 215, 255)
  // and the grey ramp (8 to 238 in steps of 10): AA is nearest 175, 55
  // nearest 95, and the greys 555555 and AAAAAA are nearer the ramp's 58
  // and A8 than the cube's 5F and AF.
  struct Case {
    int pc;
    int entry;
    Rgb shown;
  };
  const Case cases[] = {
      {0, 16, {0x00, 0x00, 0x00}},   {1, 19, {0x00, 0x00, 0xAF}},   {2, 34, {0x00, 0xAF, 0x00}},
      {3, 37, {0x00, 0xAF, 0xAF}},   {4, 124, {0xAF, 0x00, 0x00}},  {5, 127, {0xAF, 0x00, 0xAF}},
      {6, 130, {0xAF, 0x5F, 0x00}},  {7, 248, {0xA8, 0xA8, 0xA8}},  {8, 240, {0x58, 0x58, 0x58}},
      {9, 63, {0x5F, 0x5F, 0xFF}},   {10, 83, {0x5F, 0xFF, 0x5F}},  {11, 87, {0x5F, 0xFF, 0xFF}},
      {12, 203, {0xFF, 0x5F, 0x5F}}, {13, 207, {0xFF, 0x5F, 0xFF}}, {14, 227, {0xFF, 0xFF, 0x5F}},
      {15, 231, {0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcColourXterm256(c.pc), c.entry) << "PC colour " << c.pc;
    EXPECT_EQ(Xterm256Colour(c.entry), c.shown) << "entry " << c.entry;
  }
  EXPECT_EQ(PcColourXterm256(0x1E), 227) << "only the low 4 bits name the colour";
}

TEST(PcPaletteTest, EveryFixedEntryIsItsOwnNearest) {
  // The cube and the ramp share no colour, so each entry is found again
  // from its own colour; none of 0-15 is ever chosen.
  for (int entry = 16; entry <= 255; ++entry) {
    EXPECT_EQ(NearestXterm256(Xterm256Colour(entry)), entry);
  }
  EXPECT_EQ(Xterm256Colour(21), (Rgb{0x00, 0x00, 0xFF}));
  EXPECT_EQ(Xterm256Colour(196), (Rgb{0xFF, 0x00, 0x00}));
  EXPECT_EQ(Xterm256Colour(232), (Rgb{0x08, 0x08, 0x08}));
  EXPECT_EQ(Xterm256Colour(255), (Rgb{0xEE, 0xEE, 0xEE}));
}

}  // namespace
}  // namespace kit
