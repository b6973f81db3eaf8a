/*
 * Checks what the start-up probes record about screen, mouse and cursor. Each test runs an init
 * routine and reads the outcome through ProbeValues, with FA_VIDEO choosing the adapter where it
 * matters.
 */
#include "common/startup_probes.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace common {
namespace {

using kit::testing::ScopedEnv;

TEST(StartupProbesTest, VideoProbeByAdapter) {
  struct Case { const char* adapter; std::uint16_t segment; bool snow; };
  // Only the monochrome adapter has its text memory at segment B000, and only cga sets the snow
  // flag.
  constexpr Case kCases[] = {
      {"vga", 0xB800, false}, {"ega", 0xB800, false}, {"mcga", 0xB800, false},
      {"cga", 0xB800, true},  {"mono", 0xB000, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.adapter);
    // The variable must be set before InitVideoUnit runs, and it is scoped to one pass of the
    // loop.
    ScopedEnv video("FA_VIDEO", c.adapter);
    InitVideoUnit();
    EXPECT_EQ(ProbeValues().videoSegment, c.segment);
    EXPECT_EQ(ProbeValues().videoSegmentCopy, c.segment);
    EXPECT_EQ(ProbeValues().snow, c.snow);
    EXPECT_EQ(ProbeValues().videoWords[1], 200);
  }
}

TEST(StartupProbesTest, NoMouseDriverMeansNoReset) {
  InitMouseUnit();
  EXPECT_FALSE(ProbeValues().mousePresent);
  EXPECT_EQ(ProbeValues().mouseFlag, 0);
}

TEST(StartupProbesTest, CursorProbeKeepsTheShapeMasked) {
  ScopedEnv video("FA_VIDEO", "mono");
  InitCursorUnit();
  // Mode 7 is the PC's monochrome text mode.
  EXPECT_EQ(ProbeValues().textMode, 7);
  EXPECT_EQ(ProbeValues().cursorStartLine, 11);
  EXPECT_EQ(ProbeValues().cursorEndLine, 12);
  EXPECT_EQ(ProbeValues().cursorBytes[1], 8);
}

}  // namespace
}  // namespace common
