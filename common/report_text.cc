#include "common/report_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/strip_char.h"

namespace common {
namespace {

void FillRight(std::string& text, int width) {
  // A negative width becomes 0 before the cast, which would otherwise turn it into a huge size.
  const std::size_t target = std::min<std::size_t>(static_cast<std::size_t>(std::max(width, 0)), kMaxText);
  if (text.size() < target) text.append(target - text.size(), ' ');
}

void FillLeft(std::string& text, int width) {
  const std::size_t target = std::min<std::size_t>(static_cast<std::size_t>(std::max(width, 0)), kMaxText);
  if (text.size() < target) text.insert(0, target - text.size(), ' ');
}

// Leading blanks removed while more than one character is left.
void TrimLeadingKeepOne(std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // At most size - 1 characters go: four blanks leave one, and an empty text loses nothing.
  text.erase(0, std::min(first == std::string::npos ? text.size() : first, text.empty() ? 0 : text.size() - 1));
}

void TrimTrailingKeepOne(std::string& text) {
  while (text.size() > 1 && text.back() == ' ') text.pop_back();
}

void Centre(std::string& text, int width) {
  TrimLeadingKeepOne(text);
  // "abc" in width 10 gets 3 blanks in front and 4 behind, so an odd blank goes to the right.
  const int front = (width - static_cast<int>(text.size())) / 2;
  if (front >= 1) {
    const std::size_t room = kMaxText - std::min(kMaxText, text.size());
    text.insert(0, std::min(static_cast<std::size_t>(front), room), ' ');
  }
  FillRight(text, width);
}

constexpr std::size_t kFixedTextBytes = 320;  // the longest double in fixed notation, with sign and two decimals

// Writes what std::to_chars gives for amount in fixed notation with two
// decimals; returns its length (0 when it does not fit). An amount below
// a billion whose hundredths are not near a half is rounded from
// amount * 100 directly: that product is off by far less than the
// distance to the half, so it rounds as the exact binary value does.
std::size_t FixedTwoDecimals(double amount, char (&out)[kFixedTextBytes]) {
  constexpr double kDirectBelow = 1e9;
  constexpr double kNearHalf = 1e-4;
  const double hundredths = std::fabs(amount) * 100.0;
  if (std::fabs(amount) < kDirectBelow && std::fabs(hundredths - std::floor(hundredths) - 0.5) > kNearHalf) {
    const auto rounded = static_cast<std::uint64_t>(std::llround(hundredths));
    char* at = out;
    if (std::signbit(amount)) *at++ = '-';
    at = std::to_chars(at, out + kFixedTextBytes, rounded / 100).ptr;
    *at++ = '.';
    *at++ = static_cast<char>('0' + rounded / 10 % 10);
    *at++ = static_cast<char>('0' + rounded % 10);
    return static_cast<std::size_t>(at - out);
  }
  const auto [end, ec] = std::to_chars(out, out + kFixedTextBytes, amount, std::chars_format::fixed, 2);
  return ec == std::errc() ? static_cast<std::size_t>(end - out) : 0;
}

}  // namespace

void Justify(char mode, int width, std::string& text) {
  switch (std::toupper(static_cast<unsigned char>(mode))) {
    case 'C': Centre(text, width); break;
    case 'L': TrimLeadingKeepOne(text); FillRight(text, width); break;
    case 'P': FillRight(text, width); break;
    case 'R': TrimTrailingKeepOne(text); FillLeft(text, width); break;
    case 'U':
      for (char& c : text) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      break;
    case 'D':
      for (char& c : text) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      break;
    // Unlike L and R, modes S and T can leave an all-blank text empty.
    case 'S': text = StripChar('L', ' ', text); break;
    case 'T': text = StripChar('R', ' ', text); break;
    case 'N': {
      const std::size_t length = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(width, 1)), 1, kMaxText);
      text.assign(length, '\0');
      break;
    }
    default: break;
  }
}

void MoneyToStr(double amount, std::string& text) {
  // The digits of "%12.2f" without its blanks, cut at 63 characters as
  // the 64-byte field of earlier versions cut them.
  constexpr std::size_t kMostCharacters = 63;
  char formatted[kFixedTextBytes];
  text.assign(formatted, std::min(FixedTwoDecimals(amount, formatted), kMostCharacters));
  const bool negative = amount < 0;
  const int digits = static_cast<int>(text.size()) - (negative ? 1 : 0);
  const std::size_t sign = negative ? 1 : 0;
  // Positions (1-based) before which a comma goes, by the length n without sign.
  auto insertCommaAt = [&](std::size_t position) { text.insert(sign + position - 1, 1, ','); };
  switch (digits) {
    case 7: insertCommaAt(2); break;
    case 8: insertCommaAt(3); break;
    case 9: insertCommaAt(4); break;
    case 10: insertCommaAt(5); insertCommaAt(2); break;
    case 11: insertCommaAt(6); insertCommaAt(3); break;
    case 12: insertCommaAt(7); insertCommaAt(4); break;
    default: break;
  }
}

}  // namespace common
