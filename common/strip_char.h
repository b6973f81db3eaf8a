// StripChar: a character removed from a text, and the (empty) start-up of
// its unit.
#ifndef COMMON_STRIP_CHAR_H_
#define COMMON_STRIP_CHAR_H_

#include <string>
#include <string_view>

namespace common {

// The text with ch removed by mode (taken case-insensitively): L leading,
// R trailing, B both, A every occurrence. Any other mode returns the text
// unchanged.
std::string StripChar(char mode, char ch, std::string_view text);

// Start-up of the StripChar unit: does nothing.
void InitStripUnit();

}  // namespace common

#endif  // COMMON_STRIP_CHAR_H_
