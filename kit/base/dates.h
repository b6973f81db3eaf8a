// Dates as the kit shows them: 8-character date texts in the format the
// country chooses (kit/base/country.h; by default MM/DD/YY), the blank date, the
// conversion to and from the stored form YYYYMMDD of dBASE files, and
// today's date.
//
// Two-digit years need a century. The rule: a date text read back from a
// stored date keeps that date's century. A date text that is new (typed,
// computed, or changed from what was read) takes the century that puts it
// nearest to a reference date: the field's previous stored date when there
// is one, else today; a year exactly 50 years away either way goes forward.
#ifndef KIT_BASE_DATES_H_
#define KIT_BASE_DATES_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kit/base/country.h"

namespace kit {

struct CivilDate {
  int year;   // four digits
  int month;  // 1 to 12
  int day;    // 1 to DaysInMonth
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

int DaysInMonth(int year, int month);
bool IsCalendarDate(const CivilDate& date);

// The blank date in the current format: "  /  /  " by default.
std::string BlankDate();

// The date text of a date in the current format, e.g. "06/30/08".
std::string FormatDateText(const CivilDate& date);

// The same texts in a given format, without building a string, for
// readers that take the country's format once (kit/dbf/record_binding.h).
inline constexpr std::size_t kDateTextLength = 8;
using DateText = std::array<char, kDateTextLength>;
DateText BlankDateText(const CountryFormat& format);
DateText DateTextOf(const CivilDate& date, const CountryFormat& format);

// The day, month and two-digit year of a date text in the current format;
// nullopt when the text is not two digits, separator, two digits,
// separator, two digits (in the format's order), or names no month 1 to 12
// or day 1 to 31.
struct DateTextParts {
  int day;
  int month;
  int shortYear;  // 0 to 99
};
std::optional<DateTextParts> ParseDateText(std::string_view text);

// The four-digit year for a two-digit year, nearest to reference (see above).
int CenturyYear(int shortYear, const CivilDate& reference);

// The date a date text names, with the century nearest to reference (today
// when none); nullopt for the blank date and for texts that name no real
// calendar date.
std::optional<CivilDate> DateTextToDate(std::string_view text,
                                        const std::optional<CivilDate>& reference = std::nullopt);

// True when the text is a real calendar date in the current format; the
// blank date is not valid.
bool ValidDate(std::string_view text);

// Stored form "YYYYMMDD" to date text; 8 blanks (or any stored text that is
// no date) give the blank date.
std::string StoredDateToText(std::string_view stored);
std::optional<CivilDate> StoredDate(std::string_view stored);

// Date text to stored form: the blank date gives 8 blanks; a date text takes
// its century from previous (the field's stored date before the change)
// or, without one, from today. nullopt when the text is neither blank nor a
// calendar date.
std::optional<std::string> DateTextToStored(std::string_view text,
                                            const std::optional<CivilDate>& previous = std::nullopt);
std::string StoredDateText(const CivilDate& date);  // "YYYYMMDD"

// Today: FA_TODAY (YYYYMMDD) when it is set to a valid date, else the
// system clock's local date.
CivilDate TodayDate();
std::string Today();  // as a date text

}  // namespace kit

#endif  // KIT_BASE_DATES_H_
