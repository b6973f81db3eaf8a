/*
 * Checks that a fatal error under a scripted console puts its lines into the halt message and
 * leaves the screen blank, even with the real window hook installed.
 */
#include "kit/ui/error_window.h"

#include <gtest/gtest.h>

#include "kit/base/scoped_value.h"
#include "kit/console/screen.h"
#include "kit/error/error_state.h"
#include "kit/support/ui_fixture.h"

namespace kit {
namespace {

using ErrorWindowTest = testing::UiTest;

TEST_F(ErrorWindowTest, HeadlessFatalErrorGoesToStandardErrorNotTheScreen) {
  const ScopedValue<void (*)(const std::vector<std::string>&)> window(ErrorWindowHook, ShowErrorWindow);
  StartKeys("");
  const auto halt = Halted([] { SetError(0x01DE, "Corrupted index file\r\nsecond line"); });
  ASSERT_TRUE(halt);
  // 0x01DE is 478; its low eight bits are 222, or 0xDE.
  EXPECT_EQ(halt->exitCode, 0xDE);
  EXPECT_EQ(halt->message, "Program halted.\nError # 478\nCorrupted index file\nsecond line");
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(Row(row), "");
}

}  // namespace
}  // namespace kit
