/*
 * Maps PC colours to entries of the 256-colour table by searching the fixed entries for the
 * smallest squared RGB distance, and keeps the 16 results after the first request.
 */
#include "kit/terminal/pc_palette.h"

namespace kit {
namespace {

constexpr int kCubeFirst = 16;
constexpr int kRampFirst = 232;
constexpr int kLastEntry = 255;
constexpr std::array<std::uint8_t, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int SquaredDistance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// The 16 entries, worked out once.
std::array<int, 16> PcEntries() {
  std::array<int, 16> entries{};
  for (std::size_t pc = 0; pc < entries.size(); ++pc) entries[pc] = NearestXterm256(kPcPalette[pc]);
  return entries;
}

}  // namespace

Rgb Xterm256Colour(int entry) {
  if (entry >= kRampFirst) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (entry - kRampFirst));
    return {grey, grey, grey};
  }
  // The offset is a three-digit number in base 6, red first. Entry 130 gives 114, digits 3, 1, 0,
  // so the colour is (175, 95, 0), the nearest to the PC's brown (170, 85, 0).
  const int cube = entry - kCubeFirst;
  return {kCubeLevels[static_cast<std::size_t>(cube / 36)], kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
          kCubeLevels[static_cast<std::size_t>(cube % 6)]};
}

int NearestXterm256(Rgb colour) {
  int nearest = kCubeFirst;
  int nearestDistance = SquaredDistance(colour, Xterm256Colour(kCubeFirst));
  for (int entry = kCubeFirst + 1; entry <= kLastEntry; ++entry) {
    const int distance = SquaredDistance(colour, Xterm256Colour(entry));
    // Strictly less, so the lower entry wins a tie. Light grey (170, 170, 170) moves on to the
    // ramp's 248, at distance 12 against 75 for the cube's (175, 175, 175).
    if (distance < nearestDistance) {
      nearest = entry;
      nearestDistance = distance;
    }
  }
  return nearest;
}

int PcColourXterm256(int pc) {
  static const std::array<int, 16> entries = PcEntries();
  return entries[static_cast<std::size_t>(pc & 0x0F)];
}

}  // namespace kit
