/*
 * Pins the text helpers down at their edges: what trimming leaves alone, how letters are raised
 * with and without a country setting, when a file name gets an extension, and which texts convert
 * to a number.
 */
#include "kit/base/text.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace kit {
namespace {

using testing::ScopedEnv;

TEST(TextTest, RTrimAndSpaces) {
  EXPECT_EQ(RTrim("MASTER  "), "MASTER");
  EXPECT_EQ(RTrim("  a b  "), "  a b");
  EXPECT_EQ(RTrim("    "), "");
  EXPECT_EQ(RTrim("tab\t"), "tab\t");  // blanks only
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(-2), "");
}

TEST(TextTest, UpperStrMapsCodePage437LettersOneForOne) {
  ScopedEnv country("COUNTRY", nullptr);
  EXPECT_EQ(UpperStr("ab z09"), "AB Z09");
  EXPECT_EQ(UpperStr("\x81\x82\x84\x86\x87\x91\x94\xA4"), "\x9A\x90\x8E\x8F\x80\x92\x99\xA5");
  EXPECT_EQ(UpperStr("\xE1\xA0\x9A"), "\xE1\xA0\x9A");  // others stay
  ScopedEnv german("COUNTRY", "49");
  // The literal is split because e is a hex digit and would otherwise join the escape before it.
  EXPECT_EQ(UpperStr("stra\xE1" "e"), "STRASSE");  // the German sharp s grows to two letters
}

TEST(TextTest, DefaultExtAddsOnlyWhereThereIsNone) {
  struct Case { const char* name; const char* result; };
  constexpr Case kCases[] = {
      {"ASSET", "ASSET.IND"},     {"asset.ind", "asset.ind"},  {"dir.x/ASSET", "dir.x/ASSET.IND"},
      {"..\\NAME", "..\\NAME.IND"}, {"a.b/c.d", "a.b/c.d"},
  };
  // A dot in a directory name does not count: dir.x/ASSET still gets .IND.
  for (const Case& c : kCases) EXPECT_EQ(DefaultExt(c.name, "IND"), c.result) << c.name;
}

TEST(TextTest, TextToIntegerIsTheRunTimesConversion) {
  struct Case { const char* text; std::int16_t value; };
  constexpr Case kCases[] = {
      {"3", 3},   {" 3", 3},          {"08", 8},         {"-12", -12},  {"+7", 7},
      {"32767", 32767}, {"-32768", -32768}, {"32768", 0}, {"3a", 0},    {"3 ", 0},
      {"", 0},    {"  ", 0},          {"-", 0},          {"1.5", 0},
  };
  // Leading blanks and a sign are accepted; a trailing blank, a stray letter or 32768 gives 0, so
  // a result of 0 does not prove valid input.
  for (const Case& c : kCases) EXPECT_EQ(TextToInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace kit
