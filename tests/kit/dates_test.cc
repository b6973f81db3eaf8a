/*
 * Checks how dates pass between their screen text, the eight-digit stored form and calendar
 * values. The fixture fixes today's date and leaves the country unset, so results depend neither
 * on the clock nor on the machine's settings. Single tests override one of the two to reach the
 * other country formats and the clock.
 */
#include "kit/base/dates.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace kit {
namespace {

using testing::ScopedEnv;

class DatesTest : public ::testing::Test {
 protected:
  // The century rule measures from this date, so the expected years below hold only for 2026.
  ScopedEnv today_{"FA_TODAY", "20261221"};
  ScopedEnv country_{"COUNTRY", nullptr};
};

TEST_F(DatesTest, DefaultFormatIsMonthDayYear) {
  EXPECT_EQ(FormatDateText({2008, 6, 30}), "06/30/08");
  EXPECT_EQ(BlankDate(), "  /  /  ");
  EXPECT_EQ(Today(), "12/21/26");
  EXPECT_EQ(StoredDateToText("20080630"), "06/30/08");
  EXPECT_EQ(StoredDateToText("        "), "  /  /  ");
}

TEST_F(DatesTest, ValidDateTable) {
  struct Case { const char* text; bool valid; };
  constexpr Case kCases[] = {
      {"06/30/08", true},  {"02/29/00", true},   // 2000 is a leap year
      {"02/29/01", false}, {"13/01/08", false}, {"00/10/08", false},
      {"06/31/08", false}, {"  /  /  ", false}, {"6/30/08 ", false},
      {"06-30-08", false}, {"ab/cd/ef", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ValidDate(c.text), c.valid);
  }
}

TEST_F(DatesTest, NewDatesTakeTheCenturyNearestTheReference) {
  EXPECT_EQ(DateTextToStored("06/30/08"), "20080630");
  // 2077 would be 51 years ahead, while 1977 is 49 years back.
  EXPECT_EQ(DateTextToStored("06/30/77"), "19770630");  // more than 50 years ahead of 2026
  EXPECT_EQ(DateTextToStored("06/30/76"), "20760630");  // exactly 50 ahead goes forward
  // A changed date keeps near the date it replaces: 12/31/99 advanced to 12/31/00.
  EXPECT_EQ(DateTextToStored("12/31/00", CivilDate{1999, 12, 31}), "20001231");
  // The reference date replaces today: 1921 is the same year, though 2021 would be nearer to 2026.
  EXPECT_EQ(DateTextToStored("01/15/21", CivilDate{1921, 1, 1}), "19210115");
  // A blank date is a valid answer and is stored as eight spaces, whereas an impossible date gives
  // no value.
  EXPECT_EQ(DateTextToStored("  /  /  "), "        ");
  EXPECT_EQ(DateTextToStored("02/30/08"), std::nullopt);
}

TEST_F(DatesTest, CountryChoosesOrderAndSeparator) {
  struct Case { const char* country; const char* text; const char* blank; };
  constexpr Case kCases[] = {
      {"49", "30.06.08", "  .  .  "},
      {"44", "30/06/08", "  /  /  "},
      {"39", "30-06-08", "  -  -  "},
      {"81", "08/06/30", "  /  /  "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.country);
    ScopedEnv country("COUNTRY", c.country);
    EXPECT_EQ(FormatDateText({2008, 6, 30}), c.text);
    EXPECT_EQ(BlankDate(), c.blank);
    // Reads the text back under the same country, so 08/06/30 is taken year first for 81.
    EXPECT_EQ(DateTextToStored(c.text), "20080630");
  }
}

TEST_F(DatesTest, UnsetTodayFallsBackToTheClock) {
  ScopedEnv unset("FA_TODAY", "not a date");
  // The clock's date changes from day to day, so only its validity can be checked.
  EXPECT_TRUE(IsCalendarDate(TodayDate()));
}

}  // namespace
}  // namespace kit
