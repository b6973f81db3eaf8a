/*
 * Edits a copy of the text; mode B passes through both the leading and the trailing step.
 */
#include "common/strip_char.h"

#include <algorithm>
#include <cctype>

namespace common {

std::string StripChar(char mode, char ch, std::string_view text) {
  std::string result(text);
  const int upper = std::toupper(static_cast<unsigned char>(mode));
  if (upper == 'L' || upper == 'B') {
    // When every character is ch, the search gives npos, which min cuts to the size, so all is
    // erased.
    result.erase(0, std::min(result.find_first_not_of(ch), result.size()));
  }
  if (upper == 'R' || upper == 'B') {
    const std::size_t last = result.find_last_not_of(ch);
    result.erase(last == std::string::npos ? 0 : last + 1);
  }
  if (upper == 'A') std::erase(result, ch);
  return result;
}

void InitStripUnit() {}

}  // namespace common
