/*
 * Pads numbers with blanks on the left to a minimum width; longer ones keep their digits, so
 * IntegerText(120, 2) gives "120".
 */
#include "changereport/value_text.h"

#include <cstdio>

namespace changereport {

std::string IntegerText(std::int32_t value, int width) {
  std::string text = std::to_string(value);
  // Without the test, the unsigned subtraction would wrap for a longer text.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string AmountText(double amount) {
  char formatted[64];
  std::snprintf(formatted, sizeof formatted, "%12.2f", amount);
  return formatted;
}

}  // namespace changereport
