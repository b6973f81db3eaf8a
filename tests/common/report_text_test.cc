#include "common/report_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string_view>

#include "common/strip_char.h"

namespace common {
namespace {

TEST(MoneyToStrTest, CommaTable) {
  struct Case { double amount; const char* text; };
  constexpr Case kCases[] = {
      {0, "0.00"},
      {5, "5.00"},
      {999.99, "999.99"},
      {999.995, "1,000.00"},            // rounds up to a thousand and gets its comma
      {1234.5, "1,234.50"},
      {-1234.5, "-1,234.50"},
      {12345.67, "12,345.67"},
      {123456.78, "123,456.78"},
      {1234567.89, "1,234,567.89"},
      {-1234567.89, "-1,234,567.89"},
      {123456789.01, "123,456,789.01"},
      {1234567890.12, "1234567890.12"},  // ten digits before the point: no comma
      {-12.3, "-12.30"},
      {0.125, "0.12"},                   // a tie of the binary value goes to the even digit
      {2.675, "2.67"},                   // stored a little below 2.675
      {-0.001, "-0.00"},                 // below zero: its sign stays
      {1e20, "100000000000000000000.00"},
      {1e300, "100000000000000005250476025520442024870446858110815915491585411"},  // cut at 63
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::string text = "old";
    MoneyToStr(c.amount, text);
    EXPECT_EQ(text, c.text);
  }
}

// Below a thousand no comma goes in, so the text is the fixed notation
// itself: every thousandth there, ties and near-ties among them, rounds as
// the exact binary value does.
TEST(MoneyToStrTest, RoundsEveryThousandthBelowAThousandAsTheBinaryValue) {
  std::string text;
  for (int thousandths = -999994; thousandths <= 999994; ++thousandths) {
    const double amount = thousandths / 1000.0;
    char expected[32];
    const auto result = std::to_chars(expected, expected + sizeof expected, amount, std::chars_format::fixed, 2);
    MoneyToStr(amount, text);
    ASSERT_EQ(text, std::string_view(expected, static_cast<std::size_t>(result.ptr - expected))) << amount;
  }
}

TEST(JustifyTest, ModeTable) {
  struct Case { char mode; int width; const char* in; const char* out; };
  // A centred text first loses its outer blanks: "  ab" in width 10 becomes ab with 8 blanks to
  // share, 4 on each side. Mode P in contrast keeps the leading blank and only fills up on the
  // right. The rows with width 0 show modes that do not cut the text to the width.
  const Case kCases[] = {
      {'C', 10, "  ab", "    ab    "},
      {'C', 9, "ab", "   ab    "},       // odd difference: the extra blank goes right
      {'c', 9, "ab", "   ab    "},       // mode letters are case-insensitive
      {'C', 4, "    ", "    "},          // blanks only keep one, then filled out
      {'C', 2, "abcd", "abcd"},          // longer than the width: unchanged
      {'L', 6, "  ab ", "ab    "},
      {'P', 5, " ab", " ab  "},
      {'R', 12, "*1,234.50  ", "   *1,234.50"},
      {'R', 12, "1234567890123", "1234567890123"},
      {'U', 0, "ab1\x82", "AB1\x82"},
      {'D', 0, "AB1", "ab1"},
      {'S', 0, "   ", ""},
      {'T', 0, "ab  ", "ab"},
      {'Q', 9, " x ", " x "},           // unknown mode: unchanged
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, c.mode) + " [" + c.in + "]");
    std::string text = c.in;
    Justify(c.mode, c.width, text);
    EXPECT_EQ(text, c.out);
  }
}

TEST(JustifyTest, CentredTitleOf23CharactersIn132Columns) {
  std::string title(23, 'x');
  Justify('C', 132, title);
  ASSERT_EQ(title.size(), 132u);
  // 132 - 23 leaves 109 blanks; half of that rounded down is 54, so the title covers positions 54
  // to 76 counted from 0.
  EXPECT_EQ(title.find('x'), 54u);
  EXPECT_EQ(title.find_last_of('x'), 76u);  // 55 blanks behind
}

// Mode N discards the text and returns zero bytes, not blanks; a width of 0 still gives one.
TEST(JustifyTest, ModeNGivesWidthZeroCharactersAndAtLeastOne) {
  std::string text = "abc";
  Justify('N', 4, text);
  EXPECT_EQ(text, std::string(4, '\0'));
  Justify('N', 0, text);
  EXPECT_EQ(text, std::string(1, '\0'));
}

TEST(StripCharTest, ModeTable) {
  struct Case { char mode; char ch; const char* in; const char* out; };
  // A strips the character everywhere, L in front, R behind and B at both ends, so the inner star
  // of a*b stays under B. An unknown mode changes nothing.
  constexpr Case kCases[] = {
      {'A', ' ', "  1  2 ", "12"},
      {'L', ' ', "", ""},
      {'L', '0', "0012", "12"},
      {'R', '.', "ab..", "ab"},
      {'B', '*', "**a*b**", "a*b"},
      {'b', ' ', "  x  ", "x"},
      {'X', ' ', " x ", " x "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, c.mode) + " [" + c.in + "]");
    EXPECT_EQ(StripChar(c.mode, c.ch, c.in), c.out);
  }
}

}  // namespace
}  // namespace common
