/*
 * Turns the COUNTRY setting into a country code and that code into date and number formats,
 * reading the setting afresh on each call.
 */
#include "kit/base/country.h"

#include <charconv>
#include <optional>
#include <string>

#include "kit/base/settings.h"

namespace kit {

int CountryCode() {
  const std::optional<std::string> text = Setting("COUNTRY");
  if (!text) return 1;
  int code = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, code);
  // The whole text must be one positive number that fits an int: "049" gives 49, while "49x", "0"
  // and an empty text give 1.
  if (ec != std::errc() || ptr != end || code <= 0) return 1;
  return code;
}

CountryFormat CurrentCountryFormat() {
  switch (CountryCode()) {
    case 44: case 61: case 64: case 353:
      return {3, DateOrder::kDayMonthYear, '/', '.', ','};
    case 32: case 33: case 41:
      return {4, DateOrder::kDayMonthYear, '/', ',', '.'};
    case 49: case 43: case 45: case 46: case 47: case 358:
      // With these codes a number reads 1.234,56 and a date has dots.
      return {5, DateOrder::kDayMonthYear, '.', ',', '.'};
    case 39: case 31:
      return {6, DateOrder::kDayMonthYear, '-', ',', '.'};
    case 81: case 86: case 82:
      return {7, DateOrder::kYearMonthDay, '/', '.', ','};
    default:
      return {1, DateOrder::kMonthDayYear, '/', '.', ','};
  }
}

}  // namespace kit
