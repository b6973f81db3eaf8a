/*
 * Checks by table how the screen adapter follows from FA_VIDEO and how colour attributes map to a
 * monochrome screen.
 */
#include "kit/console/bios.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace kit {
namespace {

using testing::ScopedEnv;

TEST(BiosTest, AdapterSettingChoosesTheClassAndTheVideoMode) {
  struct Case { const char* setting; AdapterClass adapter; int mode; bool colour; };
  // Lower case works, unset or unknown names fall back to VGA, and only mono gives mode 7 without
  // colour.
  constexpr Case kCases[] = {
      {nullptr, AdapterClass::kVga, 3, true},  {"VGA", AdapterClass::kVga, 3, true},
      {"ega", AdapterClass::kEga, 3, true},    {"cga", AdapterClass::kCga, 3, true},
      {"mcga", AdapterClass::kMcga, 3, true},  {"mono", AdapterClass::kMonochrome, 7, false},
      {"hercules", AdapterClass::kVga, 3, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    ScopedEnv video("FA_VIDEO", c.setting);
    EXPECT_EQ(CurrentAdapter(), c.adapter);
    // VideoAdapterClass() carries the class in its high byte.
    EXPECT_EQ(VideoAdapterClass() >> 8, static_cast<int>(c.adapter));
    EXPECT_EQ(BiosVideoMode(), c.mode);
    EXPECT_EQ(IsColorScreen(), c.colour);
  }
}

// A monochrome screen shows every attribute as invisible, reverse or normal;
// grey text on a grey background (77h) reads as normal text there.
TEST(BiosTest, MonochromeLookTable) {
  struct Case { std::uint8_t attr; std::uint8_t look; bool underline; };
  // Bit 7 passes through (87h stays 87h). Bit 3 survives for normal text only: 7Fh gives 0Fh, but
  // 78h gives 70h. Foreground 1 underlines on background 0, so 01h does and 17h does not.
  constexpr Case kCases[] = {
      {0x00, 0x00, false}, {0x08, 0x00, false}, {0x88, 0x80, false},  // invisible
      {0x70, 0x70, false}, {0x78, 0x70, false}, {0xF0, 0xF0, false},  // reverse
      {0x07, 0x07, false}, {0x77, 0x07, false}, {0x7F, 0x0F, false},  // normal
      {0x0F, 0x0F, false}, {0x01, 0x07, true},  {0x09, 0x0F, true},
      {0x17, 0x07, false}, {0x87, 0x87, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.attr));
    const MonochromeLook look = MonochromeLookOf(c.attr);
    EXPECT_EQ(look.attr, c.look);
    EXPECT_EQ(look.underline, c.underline);
  }
}

}  // namespace
}  // namespace kit
