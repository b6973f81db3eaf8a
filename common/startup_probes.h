// Start-up probes run by every program before the kit's units: the video
// adapter and mode, the mouse driver reset and the cursor shape.
//
// What they record is read by nothing else in the system (the kit makes its
// own video tests); ProbeValues exposes it for tests. The one effect outside
// them is the mouse driver reset.
#ifndef COMMON_STARTUP_PROBES_H_
#define COMMON_STARTUP_PROBES_H_

#include <cstdint>

namespace common {

struct StartupProbeValues {
  std::uint16_t videoSegment = 0;      // B000h in video mode 7, else B800h
  std::uint16_t videoSegmentCopy = 0;
  bool snow = false;                   // a colour adapter that is neither EGA nor VGA
  std::uint16_t videoWords[3] = {};    // 0, 200, 0
  bool mousePresent = false;
  std::uint16_t mouseFlag = 0;         // 1 when a driver was found
  std::uint8_t mouseByte = 0;
  int textMode = 0;                    // the console's text mode
  int screenRows = 0;                  // rows of the console window
  std::uint8_t cursorStartLine = 0;    // masked with 0Fh
  std::uint8_t cursorEndLine = 0;
  std::uint16_t cursorWord = 0;        // 0
  std::uint8_t cursorBytes[2] = {};    // 0, 8
};

void InitVideoUnit();
void InitMouseUnit();
void InitCursorUnit();

const StartupProbeValues& ProbeValues();

// Tests: the values and the mouse handlers as before any probe ran.
void ResetStartupProbes();

}  // namespace common

#endif  // COMMON_STARTUP_PROBES_H_
