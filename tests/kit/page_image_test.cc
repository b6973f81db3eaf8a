#include "kit/print/page_image.h"

#include <gtest/gtest.h>

#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/support/ui_fixture.h"
#include "support/scoped_env.h"

namespace kit {
namespace {

using PageImageTest = testing::UiTest;

// The printed form of a page whose rows are all empty but the given ones.
std::string Page(int rows, std::initializer_list<std::pair<int, std::string>> filled) {
  std::vector<std::string> lines(static_cast<std::size_t>(rows));
  for (const auto& [row, text] : filled) lines[static_cast<std::size_t>(row - 1)] = text;
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST_F(PageImageTest, PrintedFormIsTrimmedRowsWithCrLf) {
  SetPageSize(132, 66);
  EXPECT_FALSE(PageImageExists());
  AtPrint(1, 1, "Fixed Asset Report for ACME");
  AtPrint(5, 12, "  A1  ");          // blanks inside kept, trailing ones dropped
  AtPrint(130, 3, "ABCDE");          // beyond column 132 dropped
  AtPrint(0, 4, "xy");               // left of column 1 dropped
  AtPrint(1, 67, "beyond the page");  // row 67 dropped
  AtPrint(1, 66, "last row");
  EXPECT_EQ(PageImageBytes(), Page(66, {{1, "Fixed Asset Report for ACME"},
                                        {3, std::string(129, ' ') + "ABC"},
                                        {4, "y"},
                                        {12, "      A1"},
                                        {66, "last row"}}));
  EXPECT_EQ(PageImageRow(3).size(), 132u);
}

TEST_F(PageImageTest, LaterWritesOverwriteAndClearPageDrops) {
  AtPrint(1, 1, "Old value");
  AtPrint(5, 1, "NEW");
  EXPECT_EQ(PageImageRow(1).substr(0, 10), "Old NEWue ");
  ClearPage();
  EXPECT_FALSE(PageImageExists());
  EXPECT_EQ(PageImageBytes(), "");
  AtPrint(1, 2, "");  // even an empty write creates a blank image
  EXPECT_EQ(PageImageBytes(), Page(66, {}));
}

TEST_F(PageImageTest, NextImageKeepsNothingOfTheOneBefore) {
  AtPrint(1, 1, "Old value on the first page");
  ClearPage();
  AtPrint(5, 1, "NEW");
  EXPECT_EQ(PageImageRow(1), "    NEW" + std::string(125, ' '));
  AtPrint(1, 1, "a");
  EXPECT_EQ(PageImageBytes(), Page(66, {{1, "a   NEW"}}));
  SetPageSize(10, 66);  // the same rows, narrower
  AtPrint(1, 66, "x");
  EXPECT_EQ(PageImageRow(1), std::string(10, ' '));
  EXPECT_EQ(PageImageRow(66), "x" + std::string(9, ' '));
}

TEST_F(PageImageTest, PageSizeSetsTheRows) {
  SetPageSize(10, 3);
  AtPrint(8, 2, "12345");
  EXPECT_EQ(PageImageBytes(), "\r\n       123\r\n\r\n");
}

// The error path follows: no memory for the image.
TEST_F(PageImageTest, ShortHeapIsError217) {
  testing::ScopedEnv heap{"FA_HEAP", "8000"};  // 132 x 66 = 8712 bytes needed
  ErrorHaltOff();
  AtPrint(1, 1, "x");
  EXPECT_EQ(ErrorCode, kNoMemory);
  EXPECT_EQ(ErrorText, "Insufficient memory for the printer page [AtPrint]");
  EXPECT_FALSE(PageImageExists());
}

}  // namespace
}  // namespace kit
