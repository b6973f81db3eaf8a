/*
 * Turns a screen's border colour and mode byte into kit video calls, choosing them by the adapter
 * class, which each function asks for again on every call.
 */
#include "screens/sqz_video.h"

#include <array>

#include "kit/console/bios.h"
#include "kit/console/screen.h"
#include "screens/sqz_display.h"
#include "screens/sqz_format.h"

namespace screens {
namespace {

kit::AdapterClass Adapter() {
  return static_cast<kit::AdapterClass>(kit::VideoAdapterClass() >> 8);
}

}  // namespace

void PaintSQZBorder(int colour, int screenType) {
  kit::Cell blank{' ', 0x07};
  const kit::AdapterClass adapter = Adapter();
  if (adapter == kit::AdapterClass::kCga || adapter == kit::AdapterClass::kVga ||
      adapter == kit::AdapterClass::kMcga) {
    kit::BiosSetBorderColor(colour);
    // The colour's fourth bit lands on bit 7, so colour 9 gives 90h, bright or blinking as the
    // blink mode decides.
    blank.attr = static_cast<std::uint8_t>((colour & 0x0F) << 4);
  }
  // The other full-screen types hold cells in row 1, which the fill would overwrite.
  if (screenType != kSqzScreen24) return;
  std::array<std::uint16_t, kit::kScreenColumns> row{};
  FillCellWords(row, row.size(), kit::CellWord(blank));
  kit::CopyCellsToVideo(row, 0);
}

void SetBlinkMode(std::uint8_t modeByte) {
  switch (Adapter()) {
    case kit::AdapterClass::kCga:
      kit::WriteCgaModeControl(modeByte);
      break;
    case kit::AdapterClass::kEga:
    case kit::AdapterClass::kMcga:
      kit::BiosSetBrightBackgrounds(modeByte == kModeBrightBackgrounds);
      break;
    default:
      break;
  }
}

}  // namespace screens
