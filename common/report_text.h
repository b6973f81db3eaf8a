// Text routines with which the report programs lay out their pages.
// Texts are counted texts of at most kMaxText characters: an insertion or an
// append that would pass that length loses what does not fit.
#ifndef COMMON_REPORT_TEXT_H_
#define COMMON_REPORT_TEXT_H_

#include <cstddef>
#include <string>

namespace common {

inline constexpr std::size_t kMaxText = 255;

// Reworks text in place by mode (taken case-insensitively):
//   C  centre in width: leading blanks removed (one character stays), then
//      (width - length) div 2 blanks in front, then filled on the right
//   L  left-align: leading blanks removed as in C, then filled on the right
//   P  filled on the right only
//   R  right-align: trailing blanks removed (one character stays), then
//      filled on the left
//   U  a-z to capitals      D  A-Z to small letters
//   S  all leading blanks removed      T  all trailing blanks removed
//   N  width characters of code 0 (at least one)
// Filling never cuts: a text longer than width keeps its length. Any other
// mode leaves the text unchanged.
void Justify(char mode, int width, std::string& text);

// text := amount with two decimals and thousands commas, without blanks
// ("." and "," whatever the country): 1234.5 gives "1,234.50", -1234.5
// gives "-1,234.50". Amounts of 1,000,000,000 and more get no comma.
void MoneyToStr(double amount, std::string& text);

}  // namespace common

#endif  // COMMON_REPORT_TEXT_H_
