// The two number forms of the report: integers right-aligned in their
// width, amounts with two decimals in 12 columns, neither ever cut.
#include "changereport/value_text.h"

#include <gtest/gtest.h>

#include <string>

namespace changereport {
namespace {

TEST(ValueTextTest, IntegersAndAmounts) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {IntegerText(7, 3), "  7"},
      {IntegerText(-12, 2), "-12"},
      {IntegerText(12345678, 7), "12345678"},
      {IntegerText(0, 6), "     0"},
      {AmountText(1234.5), "     1234.50"},
      {AmountText(-0.5), "       -0.50"},
      {AmountText(100.001), "      100.00"},
      {AmountText(1234567890123.0), "1234567890123.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace changereport
