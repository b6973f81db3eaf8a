/*
 * Checks the conversions between single code page 437 bytes and Unicode, then the UTF-8 encoder
 * and decoder beside them. Sample glyphs cover the control, ASCII and upper ranges, and a loop
 * over the non-zero bytes shows that the mapping can be reversed.
 */
#include "kit/base/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace kit {
namespace {

TEST(Cp437Test, GlyphsOfEachRange) {
  struct Case { std::uint8_t byte; const char* utf8; };
  // Expected texts are the glyphs of the IBM PC character set.
  constexpr Case kCases[] = {
      {0x00, " "},   {0x01, "☺"},  {0x03, "♥"},  {0x1A, "→"},  {'A', "A"},   {'~', "~"},
      {0x7F, "⌂"},   {0x80, "Ç"},  {0x81, "ü"},  {0x9A, "Ü"},  {0xA5, "Ñ"},  {0xB0, "░"},
      {0xB3, "│"},   {0xBA, "║"},  {0xC4, "─"},  {0xC9, "╔"},  {0xCD, "═"},  {0xD5, "╒"},
      {0xDB, "█"},   {0xE1, "ß"},  {0xE3, "π"},  {0xF8, "°"},  {0xFE, "■"},  {0xFF, "\u00A0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
  }
}

TEST(Cp437Test, EveryByteButZeroComesBackFromItsGlyph) {
  std::set<char32_t> seen;
  for (int byte = 1; byte <= 0xFF; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    // The insert reports false for a glyph already seen; two bytes with one glyph would leave the
    // way back ambiguous.
    EXPECT_TRUE(seen.insert(glyph).second) << "two bytes share U+" << std::hex << static_cast<int>(glyph);
    EXPECT_EQ(UnicodeToCp437(glyph), byte);
  }
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  // Byte 0 is shown as a space, so it comes back as 0x20. That is why the loop starts at 1.
  EXPECT_EQ(UnicodeToCp437(U'\u0000'), 0x20);
}

TEST(Cp437Test, Utf8EncodingAndDecoding) {
  std::string out;
  for (const char32_t code : {U'A', U'é', U'╔', U'😀'}) AppendUtf8(out, code);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
  // Offset 3 is the start of the third character: A takes one byte and é two.
  const auto decoded = DecodeUtf8(out, 3);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->code, U'╔');
  EXPECT_EQ(decoded->length, 3u);
  // The error paths: a stray continuation byte, a truncated sequence, an
  // overlong form and a surrogate.
  for (const std::string bad : {"\x80", "\xE2\x95", "\xC0\x80", "\xED\xA0\x80"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DecodeUtf8(bad, 0), std::nullopt);
  }
}

}  // namespace
}  // namespace kit
