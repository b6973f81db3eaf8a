#include "kit/base/text.h"

#include <charconv>

#include "kit/base/country.h"

namespace kit {

std::string RTrim(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string Spaces(int count) { return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string(); }

namespace {

unsigned char UpperCp437(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x81: return 0x9A;  // u umlaut
    case 0x82: return 0x90;  // e acute
    case 0x84: return 0x8E;  // a umlaut
    case 0x86: return 0x8F;  // a ring
    case 0x87: return 0x80;  // c cedilla
    case 0x91: return 0x92;  // ae
    case 0x94: return 0x99;  // o umlaut
    case 0xA4: return 0xA5;  // n tilde
    default: return c;
  }
}

}  // namespace

std::string UpperStr(std::string_view text) {
  // The country is asked only for a text that holds the letter it changes.
  const bool german = text.find('\xE1') != std::string_view::npos && CurrentCountryFormat().dateFormat == 5;
  std::string upper;
  upper.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (german && c == 0xE1) {
      upper += "SS";
    } else {
      upper += static_cast<char>(UpperCp437(c));
    }
  }
  return upper;
}

std::string DefaultExt(std::string_view name, std::string_view ext) {
  const std::size_t lastSeparator = name.find_last_of("/\\");
  // Searching past the last separator keeps a dot in a directory name from counting: "a.b/c" still
  // gets the extension.
  const std::size_t dot = name.find('.', lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1);
  std::string result(name);
  if (dot == std::string_view::npos) {
    result += '.';
    result += ext;
  }
  return result;
}

std::int16_t TextToInteger(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int16_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing blanks count as foreign text, so "12 " gives 0, as does 40000, which overflows.
  if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
  return value;
}

std::vector<std::string> WrapLine(std::string_view line, int width) {
  std::vector<std::string> lines;
  while (static_cast<int>(line.size()) > width) {
    // One character more than width is searched, so a blank right after a full piece counts:
    // "hello world" at width 5 splits into "hello" and "world".
    const std::size_t cut = line.substr(0, static_cast<std::size_t>(width) + 1).find_last_of(' ');
    // A blank at position 0 would give an empty piece, so that line is cut hard too. The hard cut
    // removes width characters, so width must be at least 1 for the loop to end.
    if (cut == std::string_view::npos || cut == 0) {
      lines.emplace_back(line.substr(0, static_cast<std::size_t>(width)));
      line.remove_prefix(static_cast<std::size_t>(width));
    } else {
      lines.emplace_back(line.substr(0, cut));
      line.remove_prefix(cut + 1);
    }
  }
  lines.emplace_back(line);
  return lines;
}

}  // namespace kit
