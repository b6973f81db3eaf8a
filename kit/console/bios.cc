/*
 * Reads FA_VIDEO anew for each adapter question, so a changed setting shows in the next answer.
 * The mode, cursor and feature answers all derive from the class CurrentAdapter returns. The
 * border and blink calls keep nothing here and pass their value on to the text page.
 */
#include "kit/console/bios.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "kit/base/settings.h"
#include "kit/console/screen.h"

namespace kit {

AdapterClass CurrentAdapter() {
  std::optional<std::string> name = Setting("FA_VIDEO");
  if (!name) return AdapterClass::kVga;
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(name->begin(), name->end(), name->begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (*name == "mono") return AdapterClass::kMonochrome;
  if (*name == "cga") return AdapterClass::kCga;
  if (*name == "ega") return AdapterClass::kEga;
  if (*name == "mcga") return AdapterClass::kMcga;
  return AdapterClass::kVga;
}

std::uint16_t VideoAdapterClass() {
  // VGA, class 5, gives 0500h.
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(CurrentAdapter()) << 8);
}

bool IsColorScreen() { return CurrentAdapter() != AdapterClass::kMonochrome; }

MonochromeLook MonochromeLookOf(std::uint8_t attr) {
  const auto high = static_cast<std::uint8_t>(attr & 0x80);
  // The mask drops brightness and blink, so 08h is as invisible as 00h. 81h reaches the default
  // and gives 87h with underline; 1Fh gives 0Fh without.
  switch (attr & 0x77) {
    case 0x00: return {high, false};
    case 0x70: return {static_cast<std::uint8_t>(0x70 | high), false};
    default: return {static_cast<std::uint8_t>(0x07 | (attr & 0x08) | high), (attr & 0x07) == 0x01};
  }
}

int BiosVideoMode() { return IsColorScreen() ? 3 : 7; }

bool BiosVideoStateSupported() { return CurrentAdapter() == AdapterClass::kVga; }

bool BiosVideoAddressingSupported() {
  const AdapterClass adapter = CurrentAdapter();
  return adapter == AdapterClass::kVga || adapter == AdapterClass::kMcga;
}

bool BiosEgaInformationAnswered() {
  const AdapterClass adapter = CurrentAdapter();
  return adapter == AdapterClass::kEga || adapter == AdapterClass::kVga;
}

CursorShape BiosCursorShape() {
  return IsColorScreen() ? CursorShape{6, 7} : CursorShape{11, 12};
}

std::uint16_t MouseInterruptVectorOffset() { return 0; }
std::uint16_t MouseDriverReset() { return 0; }

void BiosSetBorderColor(int colour) { SetBorderColor(colour); }
void BiosSetBrightBackgrounds(bool bright) { SetBrightBackgrounds(bright); }
// Bit 5 means blinking, the opposite of bright backgrounds, so the test is inverted: 20h passes
// false.
void WriteCgaModeControl(std::uint8_t value) { SetBrightBackgrounds((value & 0x20) == 0); }

}  // namespace kit
