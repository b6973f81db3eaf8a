/*
 * Fills one file-local set of values from the console and mouse queries. Each of the three Init
 * routines writes its own members and reads none of the others', while ProbeValues gives a
 * reference to the live set.
 */
#include "common/startup_probes.h"

#include "kit/console/bios.h"
#include "kit/console/screen.h"

namespace common {
namespace {

StartupProbeValues probes;

// The mouse handler slots: procedures that do nothing.
void IgnoreMouse() {}
void IgnoreMouseAt(std::uint16_t, std::uint16_t) {}

struct MouseHandlers {
  void (*onEvent)() = nullptr;
  void (*onMove)(std::uint16_t, std::uint16_t) = nullptr;
};
MouseHandlers mouseHandlers;

bool EgaOrVgaPresent() {
  // One yes is enough, and the later queries are then not made.
  return kit::BiosVideoStateSupported() || kit::BiosVideoAddressingSupported() ||
         kit::BiosEgaInformationAnswered();
}

}  // namespace

void InitVideoUnit() {
  if (kit::BiosVideoMode() == 7) {
    probes.videoSegment = 0xB000;
    probes.snow = false;
  } else {
    probes.videoSegment = 0xB800;
    probes.snow = !EgaOrVgaPresent();
  }
  probes.videoSegmentCopy = probes.videoSegment;
  probes.videoWords[0] = 0;
  probes.videoWords[1] = 200;
  probes.videoWords[2] = 0;
}

void InitMouseUnit() {
  bool present = false;
  // The reset is tried only when the vector offset is not zero; otherwise the mouse counts as
  // absent.
  if (kit::MouseInterruptVectorOffset() != 0) present = kit::MouseDriverReset() != 0;
  probes.mousePresent = present;
  if (present) probes.mouseFlag = 1;
  // Both slots get procedures that do nothing, so neither is left null.
  mouseHandlers = {IgnoreMouse, IgnoreMouseAt};
  probes.mouseByte = 0;
}

void InitCursorUnit() {
  probes.textMode = kit::BiosVideoMode();
  probes.screenRows = kit::kScreenRows;
  const kit::CursorShape shape = kit::BiosCursorShape();
  // The mask keeps the low four bits: 26h would be recorded as 6.
  probes.cursorStartLine = shape.startLine & 0x0F;
  probes.cursorEndLine = shape.endLine & 0x0F;
  probes.cursorWord = 0;
  probes.cursorBytes[0] = 0;
  probes.cursorBytes[1] = 8;
}

const StartupProbeValues& ProbeValues() { return probes; }

void ResetStartupProbes() {
  probes = StartupProbeValues{};
  mouseHandlers = MouseHandlers{};
}

}  // namespace common
