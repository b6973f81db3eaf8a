#include "kit/ui/error_window.h"

#include <gtest/gtest.h>

#include "kit/console/screen.h"
#include "kit/error/error_state.h"
#include "kit/support/ui_fixture.h"

namespace kit {
namespace {

using ErrorWindowTest = testing::UiTest;

TEST_F(ErrorWindowTest, LinesOfTheWindow) {
  struct Case {
    const char* name;
    std::uint16_t code;
    std::string text;
    std::vector<std::string> lines;
  };
  const Case kCases[] = {
      {"plain", 212, "Record out of range [GO]", {"Program halted.", "Error # 212", "Record out of range [GO]"}},
      {"CR LF lines", 222, "Record count mismatch between A and B\r\nDelete the index", {"Program halted.", "Error # 222", "Record count mismatch between A and B", "Delete the index"}},
      {"LF CR lines", 220, "Index file already open:\n\rC:\\X.IND", {"Program halted.", "Error # 220", "Index file already open:", "C:\\X.IND"}},
      {"negative screen type", 0xFF80, "Unknown Screen Type in SQZ file.", {"Program halted.", "Error # -128", "Unknown Screen Type in SQZ file."}},
      {"no text", 5, "", {"Program halted.", "Error # 5"}},
      {"long text wraps", 101, std::string(70, 'a') + " " + std::string(20, 'b'), {"Program halted.", "Error # 101", std::string(70, 'a'), std::string(20, 'b')}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorWindowLines(c.code, c.text), c.lines);
  }
}

TEST_F(ErrorWindowTest, HeadlessFatalErrorGoesToStandardErrorNotTheScreen) {
  StartKeys("");
  const auto halt = Halted([] { SetError(0x01DE, "Corrupted index file\r\nsecond line"); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, 0xDE);
  EXPECT_EQ(halt->message, "Program halted.\nError # 478\nCorrupted index file\nsecond line");
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(Row(row), "");
}

}  // namespace
}  // namespace kit
