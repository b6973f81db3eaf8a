// The country setting: the DOS country code, taken from the COUNTRY
// environment variable ("COUNTRY=nnn") when it is set, else 1 (USA).
//
// The country chooses the kit's date format and its decimal and thousands
// characters. Date formats are numbered as the kit numbers them:
//
//   format  name      order  separator  countries
//   1       American  M D Y  /          1 and every code not listed
//   2       ANSI      Y M D  .          (none)
//   3       British   D M Y  /          44, 61, 64, 353
//   4       French    D M Y  /          32, 33, 41
//   5       German    D M Y  .          49, 43, 45, 46, 47, 358
//   6       Italian   D M Y  -          39, 31
//   7       Japan     Y M D  /          81, 86, 82
//   8       USA       M D Y  -          (none)
#ifndef KIT_BASE_COUNTRY_H_
#define KIT_BASE_COUNTRY_H_

namespace kit {

enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

struct CountryFormat {
  int dateFormat;        // 1 to 8, table above
  DateOrder order;
  char dateSeparator;
  char decimalChar;
  char thousandsChar;
};

int CountryCode();
CountryFormat CurrentCountryFormat();

}  // namespace kit

#endif  // KIT_BASE_COUNTRY_H_
