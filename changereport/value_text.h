// How the change report writes the values it compares. Texts are printed
// as stored (full width) or with trailing blanks removed, and dates as the
// record buffer holds them; numbers need these two forms.
#ifndef CHANGEREPORT_VALUE_TEXT_H_
#define CHANGEREPORT_VALUE_TEXT_H_

#include <cstdint>
#include <string>

namespace changereport {

// The value in decimal, right-aligned in width characters (more when the
// number needs more): IntegerText(7, 3) is "  7".
std::string IntegerText(std::int32_t value, int width);

// The amount with two decimals, "." as point and no separators,
// right-aligned in 12 characters (more when needed): 1234.5 gives
// "     1234.50".
std::string AmountText(double amount);

}  // namespace changereport

#endif  // CHANGEREPORT_VALUE_TEXT_H_
