#include "kit/base/dates.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

#include "kit/base/country.h"
#include "kit/base/settings.h"

namespace kit {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::optional<int> TwoDigits(std::string_view text, std::size_t at) {
  if (at + 2 > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + 2; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void AppendTwoDigits(std::string& text, int value) {
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

std::string AsString(const DateText& text) { return std::string(text.data(), text.size()); }

// Days since 1 March of year 0, for distances between dates.
long DayNumber(const CivilDate& date) {
  // The year is counted from March, so a leap day falls at its end and shifts no month. (153 * m +
  // 2) / 5 is the number of days before month m: 0 for March, 31 for April (155 / 5), 61 for May
  // (308 / 5).
  const int y = date.month <= 2 ? date.year - 1 : date.year;
  const int m = date.month <= 2 ? date.month + 9 : date.month - 3;
  return 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + date.day - 1;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A bad month has 0 days, so IsCalendarDate finds no day that fits it.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsCalendarDate(const CivilDate& date) {
  return date.year >= 1 && date.year <= 9999 && date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

DateText BlankDateText(const CountryFormat& format) {
  const char separator = format.dateSeparator;
  return {' ', ' ', separator, ' ', ' ', separator, ' ', ' '};
}

DateText DateTextOf(const CivilDate& date, const CountryFormat& format) {
  int parts[3];
  switch (format.order) {
    case DateOrder::kMonthDayYear: parts[0] = date.month; parts[1] = date.day; parts[2] = date.year % 100; break;
    case DateOrder::kDayMonthYear: parts[0] = date.day; parts[1] = date.month; parts[2] = date.year % 100; break;
    case DateOrder::kYearMonthDay: parts[0] = date.year % 100; parts[1] = date.month; parts[2] = date.day; break;
  }
  DateText text = BlankDateText(format);
  for (std::size_t i = 0; i < 3; ++i) {
    text[3 * i] = static_cast<char>('0' + parts[i] / 10 % 10);
    text[3 * i + 1] = static_cast<char>('0' + parts[i] % 10);
  }
  return text;
}

std::string BlankDate() { return AsString(BlankDateText(CurrentCountryFormat())); }

std::string FormatDateText(const CivilDate& date) { return AsString(DateTextOf(date, CurrentCountryFormat())); }

std::optional<DateTextParts> ParseDateText(std::string_view text) {
  const CountryFormat format = CurrentCountryFormat();
  if (text.size() != 8 || text[2] != format.dateSeparator || text[5] != format.dateSeparator) return std::nullopt;
  const std::optional<int> first = TwoDigits(text, 0), second = TwoDigits(text, 3), third = TwoDigits(text, 6);
  if (!first || !second || !third) return std::nullopt;
  DateTextParts parts{};
  switch (format.order) {
    // The braces fill day, month and shortYear in that order, so a month-first text passes its
    // second number first.
    case DateOrder::kMonthDayYear: parts = {*second, *first, *third}; break;
    case DateOrder::kDayMonthYear: parts = {*first, *second, *third}; break;
    case DateOrder::kYearMonthDay: parts = {*third, *second, *first}; break;
  }
  // Only a rough test: 02/30 passes here, as the length of February needs the full year, which
  // DateTextToDate settles.
  if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31) return std::nullopt;
  return parts;
}

int CenturyYear(int shortYear, const CivilDate& reference) {
  // The year ending in shortYear that lies in (reference - 50, reference + 50].
  int year = reference.year - reference.year % 100 + shortYear;
  // With reference 2008, 58 gives 2058 and stays, while 59 gives 2059, past the limit, and becomes
  // 1959. With reference 1995, 10 gives 1910 and moves up to 2010.
  if (year <= reference.year - 50) year += 100;
  if (year > reference.year + 50) year -= 100;
  return year;
}

std::optional<CivilDate> DateTextToDate(std::string_view text, const std::optional<CivilDate>& reference) {
  const std::optional<DateTextParts> parts = ParseDateText(text);
  if (!parts) return std::nullopt;
  const CivilDate near = reference.value_or(TodayDate());
  const int year = CenturyYear(parts->shortYear, near);
  // Near a century boundary the nearest year is decided by the whole date.
  CivilDate best{year, parts->month, parts->day};
  // CenturyYear looks at years alone. From 30 June 2008, 12/31/58 starts as 2058, 50 and a half
  // years ahead, but 1958 is 49 and a half years back and wins.
  for (const int candidate : {year - 100, year + 100}) {
    const CivilDate other{candidate, parts->month, parts->day};
    if (std::labs(DayNumber(other) - DayNumber(near)) < std::labs(DayNumber(best) - DayNumber(near))) best = other;
  }
  // Checked after the century is chosen: 02/29/00 near 1901 becomes 1900, not a leap year, and
  // fails although 2000 has that day.
  if (!IsCalendarDate(best)) return std::nullopt;
  return best;
}

bool ValidDate(std::string_view text) { return DateTextToDate(text).has_value(); }

std::optional<CivilDate> StoredDate(std::string_view stored) {
  if (stored.size() != 8) return std::nullopt;
  int year = 0;
  const auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + 4, year);
  // The year must fill all four characters. from_chars also takes a minus sign, but IsCalendarDate
  // turns down years below 1.
  if (ec != std::errc() || ptr != stored.data() + 4) return std::nullopt;
  const std::optional<int> month = TwoDigits(stored, 4), day = TwoDigits(stored, 6);
  if (!month || !day) return std::nullopt;
  const CivilDate date{year, *month, *day};
  if (!IsCalendarDate(date)) return std::nullopt;
  return date;
}

std::string StoredDateToText(std::string_view stored) {
  const std::optional<CivilDate> date = StoredDate(stored);
  return date ? FormatDateText(*date) : BlankDate();
}

std::string StoredDateText(const CivilDate& date) {
  std::string text = std::to_string(date.year);
  // Pads the year in front, 987 to "0987"; the min keeps the unsigned subtraction from wrapping
  // for longer years.
  text.insert(0, 4 - std::min<std::size_t>(4, text.size()), '0');
  AppendTwoDigits(text, date.month);
  AppendTwoDigits(text, date.day);
  return text;
}

std::optional<std::string> DateTextToStored(std::string_view text, const std::optional<CivilDate>& previous) {
  // Empty text counts as blank as well. Eight blanks mean no date, whereas nullopt means the text
  // was wrong.
  if (text == BlankDate() || text.find_first_not_of(' ') == std::string_view::npos) return std::string(8, ' ');
  const std::optional<CivilDate> date = DateTextToDate(text, previous);
  if (!date) return std::nullopt;
  return StoredDateText(*date);
}

CivilDate TodayDate() {
  if (const std::optional<std::string> fixed = Setting("FA_TODAY")) {
    if (const std::optional<CivilDate> date = StoredDate(*fixed)) return *date;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string Today() { return FormatDateText(TodayDate()); }

}  // namespace kit
