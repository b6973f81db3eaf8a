#include "index/index_keys.h"

#include <gtest/gtest.h>

#include "index/index_names.h"

namespace idx {
namespace {

TEST(IndexKeysTest, SoundexCodes) {
  struct Case {
    const char* in;
    const char* code;
  };
  // Equal codes in a row count once, as in Pfister, where P and f share 1. An h between them
  // separates them: Ashcraft gives 2 for s and 2 again for c, then 6. Short codes are filled with
  // zeros, and a first character that is no letter is kept.
  const Case cases[] = {
      {"Robert", "R163"},   {"Rupert", "R163"},   {"Tymczak", "T522"}, {"Pfister", "P236"},
      {"Ashcraft", "A226"}, {"Lee", "L000"},      {"Lloyd", "L300"},   {"A", "A000"},
      {"smith", "S530"},    {"Smyth", "S530"},    {"1st Street", "1232"}, {"van Dyke", "V532"},
      {"", "0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(SoundexKey(c.in), c.code);
  }
}

TEST(IndexKeysTest, TextRoutines) {
  // The explicit length is needed because the text contains a zero byte, which would end a plain C
  // string.
  EXPECT_EQ(InvertKey(std::string("\x00\xff", 2)), std::string("\xff\x00", 2));
  EXPECT_EQ(InvertKey(""), "");
  EXPECT_EQ(CharString('0', 4), "0000");
  EXPECT_EQ(CharString('x', 0), "");
  EXPECT_EQ(AsciiUpper("asset\x82.ind"), "ASSET\x82.IND") << "code 130 stays";
  EXPECT_EQ(NumToStr(7, 0), "7");
  EXPECT_EQ(NumToStr(7, 3), "  7");
  EXPECT_EQ(NumToStr(1234, 2), "1234");
  EXPECT_EQ(TransformKey("smith", true, true), "S530") << "soundex wins over descending";
  // Descending order comes from inverting the bytes: A, 41h, becomes BEh and B becomes BDh, so B
  // sorts first.
  EXPECT_EQ(TransformKey("A", false, true), "\xbe");
}

TEST(IndexKeysTest, ComparisonIsUnsignedWithThePrefixFirst) {
  EXPECT_LT(CompareKeys("A", "B"), 0);
  EXPECT_LT(CompareKeys("AB", "ABC"), 0);
  EXPECT_GT(CompareKeys("\xff", "\x01"), 0) << "bytes compare unsigned";
  EXPECT_EQ(CompareKeys("ABC", "ABC"), 0);
}

// Keys past eight bytes are compared a word at a time: the first differing
// byte decides, wherever it lies in the word, as an unsigned byte, whatever
// the bytes after it say.
TEST(IndexKeysTest, LongKeysCompareByTheirFirstDifferingByte) {
  const std::string base = "0123456789ABCDEFGH";
  for (std::size_t at = 0; at < base.size(); ++at) {
    SCOPED_TRACE(at);
    std::string lower = base;
    std::string higher = base;
    lower[at] = '\x7f';
    higher[at] = '\x80';
    for (std::size_t after = at + 1; after < base.size(); ++after) {
      lower[after] = '\xff';
      higher[after] = '\x00';
    }
    EXPECT_LT(CompareKeys(lower, higher), 0);
    EXPECT_GT(CompareKeys(higher, lower), 0);
    EXPECT_LT(CompareKeys(base.substr(0, at), base), 0) << "the prefix first";
  }
}

TEST(IndexKeysTest, KeyLengthText) {
  // The expected length is right-aligned in four columns.
  EXPECT_EQ(KeyLengthText(8, "1234567", "/D/A.IND", " [GO]"),
            "Incorrect key length returned by user defined key maker.\r\nExpected Length=   8\r\nKey= [1234567] /D/A.IND [GO]");
}

TEST(IndexNamesTest, OptionsAreTakenOutInAnyCase) {
  struct Case {
    const char* in;
    const char* name;
    bool cache, soundex, descending;
  };
  // An option needs a space before it, is removed once only, and may stand before the extension.
  // The cache is on unless NOCACHE turns it off, and trailing spaces stay in the name.
  const Case cases[] = {
      {"asset", "ASSET", true, false, false},
      {"asset nocache.ind", "ASSET.IND", false, false, false},
      {"Names Soundex Descending", "NAMES", true, true, true},
      {"ASSET NOCACHE NOCACHE", "ASSET NOCACHE", false, false, false},
      {"assetNOCACHE", "ASSETNOCACHE", true, false, false},
      {"x  ", "X  ", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const IndexFileOptions options = SplitIndexOptions(c.in);
    EXPECT_EQ(options.Name, c.name);
    EXPECT_EQ(options.UseCache, c.cache);
    EXPECT_EQ(options.Soundex, c.soundex);
    EXPECT_EQ(options.Descending, c.descending);
  }
  EXPECT_TRUE(SameIndexFile("/data/Asset.ind", "/DATA/ASSET.IND"));
}

}  // namespace
}  // namespace idx
