/*
 * Checks that settings are taken from the environment at each call, and that FA_HEAP counts only
 * when its whole text is a number that is not negative.
 */
#include "kit/base/settings.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace kit {
namespace {

using testing::ScopedEnv;

TEST(SettingsTest, LargestFreeBlockComesFromFaHeap) {
  struct Case { const char* value; std::int64_t bytes; };
  // "0" is a valid size and not the same as unset; a negative, partly numeric or empty value falls
  // back to the default.
  constexpr Case kCases[] = {
      {nullptr, kDefaultLargestFreeBlock}, {"30000", 30000}, {"0", 0},
      {"-1", kDefaultLargestFreeBlock},    {"12k", kDefaultLargestFreeBlock}, {"", kDefaultLargestFreeBlock},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
    ScopedEnv heap("FA_HEAP", c.value);
    EXPECT_EQ(LargestFreeBlock(), c.bytes);
  }
}

TEST(SettingsTest, SettingIsReadAfreshEachTime) {
  {
    ScopedEnv printer("FA_PRINTER", "|lpr");
    EXPECT_EQ(Setting("FA_PRINTER"), "|lpr");
  }
  ScopedEnv unset("FA_PRINTER", nullptr);
  EXPECT_EQ(Setting("FA_PRINTER"), std::nullopt);
}

}  // namespace
}  // namespace kit
