/*
 * Checks FIND, which looks up a key in the controlling index, moves the data file to the first
 * visible match and leaves the outcome in IndexFound. A miss puts the file at its end, one past
 * the last record. The tests vary the key and the index through shared prefixes, duplicates,
 * hidden records, Soundex, descending order and exact comparison. They also cover an empty key, an
 * empty file, a FIND that runs inside another one, and the refusals.
 */
#include "index/key_search.h"

#include <gtest/gtest.h>

#include "index/index_keys.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

class KeySearchTest : public IndexTest {};

TEST_F(KeySearchTest, FindLandsOnTheFirstMatchInKeyOrder) {
  // Records 1..6: AB, AC, B, AC, ZZ, AA.
  OpenBalanced(1, "DATA", {"AB", "AC", "B ", "AC", "ZZ", "AA"});
  struct Case {
    const char* key;
    bool found;
    std::int32_t record;
  };
  const Case cases[] = {
      {"A", true, 6},     // prefix shared by AA, AB, AC, AC
      {"AC", true, 2},    // equal keys: the one that entered first
      {"ACX", true, 2},   // longer than KeyLen: cut
      {"AA", true, 6},    // the first key of the index
      {"ZZ", true, 5},    // the last key
      {"B", true, 3},
      {"AD", false, 7},   // absent: the end-of-file position
      {"0", false, 7},    // before every key
      {"\xff", false, 7}, // after every key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    idx::FIND(c.key);
    EXPECT_EQ(kit::ErrorCode, 0);
    EXPECT_EQ(idx::IndexFound, c.found);
    EXPECT_EQ(Current().recNo, c.record);
    EXPECT_EQ(kit::IndexHookTable.IndexEof(), !c.found);
    if (!c.found) {
      FakeSkip(-1);
      EXPECT_EQ(Current().recNo, 5) << "a SKIP back from a miss lands on the last key";
    }
  }
}

TEST_F(KeySearchTest, EmptyKeyAndEmptyFileMoveNothing) {
  OpenBalanced(1, "DATA", {"B", "A"});
  // Set beforehand so that the reset to false can be seen.
  idx::IndexFound = true;
  const int calls = Current().goToRecordCalls;
  idx::FIND("");
  EXPECT_FALSE(idx::IndexFound);
  EXPECT_EQ(kit::ErrorCode, 0);
  // Opening left record 2 current, as its key A comes first. The call count shows that FIND did
  // not even go to that record again.
  EXPECT_EQ(Current().goToRecordCalls, calls);
  EXPECT_EQ(Current().recNo, 2);

  kit::CurrentWorkArea = 2;
  UseFake(2, "EMPTY.DBF", {});
  Current().blankKeyLength = 1;
  Current().buffer = " ";
  // The single node names record 0, and FIND must not take it for an entry and go there.
  WriteIndexFile(Path("EMPTY.IND"), idx::IndexHeader{0x5431, 0, 0, 1, 0}, {{1, 0, std::string(1, '\0')}});
  idx::Set_Index_To(BufferKey, "EMPTY", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  idx::FIND("A");
  EXPECT_FALSE(idx::IndexFound);
  EXPECT_EQ(Current().goToRecordCalls, 0);
}

TEST_F(KeySearchTest, InvisibleMatchesArePassedOver) {
  OpenBalanced(1, "DATA", {"K", "K", "A", "K", "Z"});
  FakeDeletedOn = true;
  // The vector counts from 0, so this hides record 1, and the next K in key order is record 2.
  Current().records[0].deleted = true;
  idx::FIND("K");
  EXPECT_TRUE(idx::IndexFound);
  EXPECT_EQ(Current().recNo, 2);
  Current().records[1].deleted = true;
  Current().records[3].deleted = true;
  // All three K are hidden now. The visible Z behind them must not be taken, so the file ends at 5
  // + 1.
  idx::FIND("K");
  EXPECT_FALSE(idx::IndexFound);
  EXPECT_EQ(Current().recNo, 6);
  EXPECT_TRUE(FakeEof());
}

TEST_F(KeySearchTest, SoundexAndDescendingIndexes) {
  const std::vector<std::string> names = {"Robert", "Lee   ", "Rupert", "Smith "};
  UseFake(1, "NAMES.DBF", names);
  std::vector<std::string> codes;
  // The index stores codes, and FIND turns the name it is given into a code as well. Robert and
  // Rupert both give R163, and the earlier record wins.
  for (const auto& n : names) codes.push_back(idx::SoundexKey(n));
  WriteBalancedIndex(Path("NAMES.IND"), codes);
  idx::Set_Index_To(BufferKey, "names soundex", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  idx::FIND("Rubbert");  // R163
  EXPECT_TRUE(idx::IndexFound);
  EXPECT_EQ(Current().recNo, 1);

  kit::CurrentWorkArea = 2;
  const std::vector<std::string> keys = {"AB", "AC", "B "};
  UseFake(2, "DESC.DBF", keys);
  std::vector<std::string> inverted;
  // Inverted keys in ascending order read B, AC, AB, so the first one that starts with A is AC.
  for (const auto& k : keys) inverted.push_back(idx::InvertKey(k));
  WriteBalancedIndex(Path("DESC.IND"), inverted);
  idx::Set_Index_To(BufferKey, "DESC DESCENDING", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  idx::FIND("A");
  EXPECT_TRUE(idx::IndexFound);
  EXPECT_EQ(Current().recNo, 2) << "the first match in descending order";
}

TEST_F(KeySearchTest, ExactKeysComparesWholeKeys) {
  OpenBalanced(1, "DATA", {"AB  ", "A   "});
  // The stored key A is padded to four characters, and the whole-key comparison still has to
  // accept it when the search key comes without the blanks.
  idx::ExactKeys = true;
  idx::FIND("A");
  EXPECT_TRUE(idx::IndexFound);
  EXPECT_EQ(Current().recNo, 2);
  idx::FIND("AB ");
  EXPECT_EQ(Current().recNo, 1);
}

TEST_F(KeySearchTest, FindInARelationProcedureKeepsItsOwnResult) {
  OpenBalanced(2, "MASTER", {"M1", "M2"});
  OpenBalanced(1, "ASSET", {"A1", "A2", "A3"});
  // The lambda captures nothing and reports through static locals, which keep their values between
  // runs and so are set anew.
  static bool innerFound;
  static int innerCalls;
  innerFound = false;
  innerCalls = 0;
  // Assigned after both files are open, so opening does not run it. It has to put the work area
  // back, or the outer FIND would go on in area 2.
  Area(1).relation = [] {
    const int self = kit::CurrentWorkArea;
    kit::CurrentWorkArea = 2;
    idx::FIND(Area(1).buffer == "A2" ? "M2" : "XX");
    innerFound = idx::IndexFound;
    ++innerCalls;
    kit::CurrentWorkArea = self;
  };
  kit::CurrentWorkArea = 1;
  idx::FIND("A2");
  EXPECT_TRUE(idx::IndexFound) << "the outer result";
  EXPECT_TRUE(innerFound);
  EXPECT_EQ(Area(2).recNo, 2);
  // A3 makes the relation look for XX, so the inner search misses while the outer one hits. Both
  // write the same IndexFound, which must hold the outer result at the end.
  idx::FIND("A3");
  EXPECT_TRUE(idx::IndexFound);
  EXPECT_FALSE(innerFound);
  EXPECT_EQ(Area(2).recNo, 3) << "the inner miss put the master at its end";
  EXPECT_GE(innerCalls, 2);
}

// Error paths follow.
TEST_F(KeySearchTest, FindWithoutIndexOrDataFile) {
  UseFake(1, "DATA.DBF", {"A"});
  idx::IndexFound = true;
  idx::FIND("A");
  EXPECT_EQ(kit::ErrorCode, kit::kIndexNotOpen);
  EXPECT_EQ(kit::ErrorText, "Index not open. while searching for \"A\" in " + Area(1).dbfName + " [FIND]");
  // A refused FIND leaves the old result alone, unlike an empty key, which clears it.
  EXPECT_TRUE(idx::IndexFound) << "unchanged";
  kit::CurrentWorkArea = 3;
  idx::FIND("A");
  EXPECT_EQ(kit::ErrorCode, kit::kNoDatabase);
  EXPECT_EQ(kit::ErrorText, "[FIND]");
}

TEST_F(KeySearchTest, HaltingOnEndsTheProgramWithTheErrorNumber) {
  UseFake(1, "DATA.DBF", {"A"});
  // From here on an error throws ProgramHalt, with the error code as its exit code, and does not
  // return to the caller.
  kit::ErrorHaltOn();
  try {
    idx::FIND("A");
    FAIL() << "FIND returned with halting on";
  } catch (const kit::ProgramHalt& halt) {
    EXPECT_EQ(halt.exitCode, kit::kIndexNotOpen);
  }
}

}  // namespace
}  // namespace idxtest
