/*
 * Runs one table of COUNTRY environment values through CountryCode and CurrentCountryFormat and
 * compares the code, format number, field order, date separator and decimal character. An unset,
 * non-numeric or negative value gives code 1. An unlisted number such as 999 keeps its own code
 * but takes format 1.
 */
#include "kit/base/country.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace kit {
namespace {

using testing::ScopedEnv;

TEST(CountryTest, CountryCodeChoosesTheDateFormat) {
  struct Case { const char* country; int code; int format; DateOrder order; char separator; char decimal; };
  const Case kCases[] = {
      {nullptr, 1, 1, DateOrder::kMonthDayYear, '/', '.'},
      {"1", 1, 1, DateOrder::kMonthDayYear, '/', '.'},
      {"44", 44, 3, DateOrder::kDayMonthYear, '/', '.'},
      {"33", 33, 4, DateOrder::kDayMonthYear, '/', ','},
      {"49", 49, 5, DateOrder::kDayMonthYear, '.', ','},
      {"049", 49, 5, DateOrder::kDayMonthYear, '.', ','},
      {"39", 39, 6, DateOrder::kDayMonthYear, '-', ','},
      {"81", 81, 7, DateOrder::kYearMonthDay, '/', '.'},
      {"999", 999, 1, DateOrder::kMonthDayYear, '/', '.'},  // not listed: American
      {"abc", 1, 1, DateOrder::kMonthDayYear, '/', '.'},
      {"-49", 1, 1, DateOrder::kMonthDayYear, '/', '.'},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.country == nullptr ? "unset" : c.country);
    // The value has to be in place before the calls below, because neither takes an argument. The
    // null row leaves the variable unset.
    ScopedEnv country("COUNTRY", c.country);
    EXPECT_EQ(CountryCode(), c.code);
    const CountryFormat format = CurrentCountryFormat();
    EXPECT_EQ(format.dateFormat, c.format);
    EXPECT_EQ(format.order, c.order);
    EXPECT_EQ(format.dateSeparator, c.separator);
    EXPECT_EQ(format.decimalChar, c.decimal);
  }
}

}  // namespace
}  // namespace kit
