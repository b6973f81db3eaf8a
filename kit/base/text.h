// Small text helpers of the kit and the run time. Texts are byte strings in
// code page 437, as the programs keep them.
#ifndef KIT_BASE_TEXT_H_
#define KIT_BASE_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The text without trailing blanks.
std::string RTrim(std::string_view text);

// A text of count blanks; empty for 0 or less.
std::string Spaces(int count);

// Upper case as the kit's data-entry unit makes it: a-z and the code page
// 437 letters 81h 82h 84h 86h 87h 91h 94h A4h become 9Ah 90h 8Eh 8Fh 80h 92h
// 99h A5h, one for one. Under the German date format (country 49) E1h also
// becomes the two letters "SS", which lengthens the text.
std::string UpperStr(std::string_view text);

// The name with "." and ext appended when it has no extension (no "." after
// its last directory separator); a name with an extension is kept.
std::string DefaultExt(std::string_view name, std::string_view ext);

// The run time's text-to-integer conversion: leading blanks skipped, then an
// optional sign and decimal digits up to the end of the text. A text that is
// not such a whole number in the 16-bit signed range gives 0.
std::int16_t TextToInteger(std::string_view text);

// The longest line a window (message box, error window) shows: the 80
// columns less a frame line and a blank on each side.
inline constexpr int kWindowLineWidth = 76;

// Breaks a line into lines of at most width characters, at the last blank
// that lets a piece fit (the blank itself is dropped), else hard at width.
// An empty line stays one empty line.
std::vector<std::string> WrapLine(std::string_view line, int width);

}  // namespace kit

#endif  // KIT_BASE_TEXT_H_
