/*
 * Checks the index keys made from the record buffers and the test for plain file names. The key
 * makers take no arguments: a test fills the global buffers first, then compares the returned
 * string. Upper-casing depends on COUNTRY, so tests set it where it matters.
 */
#include "common/key_makers.h"

#include <gtest/gtest.h>

#include "common/company_records.h"
#include "support/scoped_env.h"

namespace common {
namespace {

using kit::testing::ScopedEnv;

TEST(KeyMakersTest, AccountUpperCasedAssetNoAsStored) {
  ScopedEnv country("COUNTRY", nullptr);
  AssetBuffer.Account = "ab";
  AssetBuffer.AssetNo = "   12c";
  MasterBuffer.Account = "ab";
  EXPECT_EQ(AssetKey(), "AB   12c");
  EXPECT_EQ(MasterKey(), "AB");
  // A blank account keeps its width: two blanks plus the three that lead the number give five
  // before 12c.
  AssetBuffer.Account = "  ";
  EXPECT_EQ(AssetKey(), "     12c");
}

TEST(KeyMakersTest, OldKeyMakersReadTheOldBuffers) {
  // The current buffer holds a different account, so an old key maker reading the wrong buffer
  // would show.
  MasterBuffer.Account = "AA";
  OldMasterBuffer.Account = "b\x81";  // code page 437 u umlaut
  OldAssetBuffer.Account = "c1";
  OldAssetBuffer.AssetNo = "    7 ";
  EXPECT_EQ(OldMasterKey(), "B\x9A");
  EXPECT_EQ(OldAssetKey(), "C1    7 ");
  EXPECT_EQ(MasterKey(), "AA");
}

TEST(KeyMakersTest, GermanSharpSLengthensTheKey) {
  ScopedEnv country("COUNTRY", "49");
  // The literal is split because the hex escape would otherwise take the a as another digit.
  MasterBuffer.Account = "\xE1" "a";
  EXPECT_EQ(MasterKey(), "SSA");
}

TEST(CompanyRecordsTest, PlainFileNames) {
  struct Case { const char* name; bool plain; };
  constexpr Case kCases[] = {
      {"ASSETS  ", true}, {"a1", true},      {"", false},     {"   ", false},
      {"../etc", false},  {"..", false},     {"a/b", false},  {"C:ASSET", false},
      {"dir\\x", false},  {"a\tb", false},
  };
  // Trailing blanks are accepted as field padding, but a name of blanks alone is not.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsPlainFileName(c.name), c.plain);
  }
}

}  // namespace
}  // namespace common
