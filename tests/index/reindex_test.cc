/*
 * Builds indexes over data files held by the fixture, has REINDEX write them again, and compares
 * files, open slots and error state with what the keys demand. A build needs a data file in the
 * current work area first, because the key makers read that area's buffer. Files are read only
 * after CloseIndexes, so the checks see what closing leaves on disk.
 */
#include <gtest/gtest.h>

#include "index/index_build.h"
#include "index/index_keys.h"
#include "index/index_open.h"
#include "index/index_order.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

using Records = std::vector<std::int32_t>;

// Records must be at least two characters long: LastTwo's substr throws when the buffer is shorter
// than its start position.
std::string FirstTwo() { return Current().buffer.substr(0, 2); }
std::string LastTwo() { return Current().buffer.substr(2, 2); }

class ReindexTest : public IndexTest {};

TEST_F(ReindexTest, TheBuildWritesTheSameTreeAsTheFixtures) {
  // "B" stands in records 2 and 8, so equal files also prove that both builds place equal keys
  // alike.
  const std::vector<std::string> keys = {"D", "B", "F", "A", "C", "E", "G", "B"};
  UseFake(1, "DATA.DBF", keys);
  WriteBalancedIndex(Path("FIXTURE.IND"), keys);
  idx::Index_On(BufferKey, "data");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  idx::CloseIndexes(1);
  EXPECT_EQ(ReadFileBytes(Path("DATA.IND")), ReadFileBytes(Path("FIXTURE.IND")));
}

TEST_F(ReindexTest, RebuildsEveryOrderWithItsOptionsAndKeepsTheControllingOrder) {
  kit::CurrentWorkArea = 2;
  UseFake(2, "DATA.DBF", {"Bsm", "Alo", "Cro"});
  for (auto& r : Current().records) r.key += "x";  // 4 characters: two keys of two
  // The loop lengthened the records only; the buffer needs the same four characters, "Bsmx", or
  // LastTwo would not give two.
  Current().buffer = Current().records[0].key;
  idx::Index_On(FirstTwo, "ONE nocache");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  idx::BuildIndexFile(LastTwo, "TWO SOUNDEX DESCENDING");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  idx::Set_Index_To(LastTwo, "TWO SOUNDEX DESCENDING", 2);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  idx::SET_ORDER_TO(2);
  // Damage both files behind the engine's back: the rebuild must not read them.
  idx::SlotOf(2, 1)->HeaderCopy.FirstRecNo = 3;
  idx::SlotOf(2, 1)->HeaderDirty = true;

  idx::REINDEX();
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(idx::CurrentOrder(), 2);
  EXPECT_EQ(idx::NodeCache[2], nullptr) << "NOCACHE is repeated for order 1";
  EXPECT_EQ(idx::IndexFileNameOf(2, 2), Path("ONE.IND")) << "opened order 1 stands at position 2";
  EXPECT_TRUE(idx::SlotOf(2, 1)->SoundexKeys);
  EXPECT_TRUE(idx::SlotOf(2, 1)->DescendingKeys);
  idx::CloseIndexes(2);
  TreeCheck one = CheckTree(Path("ONE.IND"), FirstTwo);
  EXPECT_EQ(one.findings, std::vector<std::string>{});
  // The first two letters are Bs, Al and Cr, which sort as records 2, 1, 3.
  EXPECT_EQ(one.recordOrder, (Records{2, 1, 3}));
  TreeCheck two = CheckTree(Path("TWO.IND") + " SOUNDEX DESCENDING", LastTwo);
  EXPECT_EQ(two.findings, std::vector<std::string>{});
  EXPECT_EQ(two.keyOrder.front(), idx::SoundexKey("mx")) << "Soundex codes, not complemented";
}

TEST_F(ReindexTest, RebuildMendsAnIndexThatLostAnEntry) {
  OpenBalanced(1, "DATA", {"B", "A", "C"});
  // The mark is set by hand and no entry is really lost, so the test shows that the rebuild clears
  // it and keeps the walk whole.
  idx::SlotOf(1, 1)->Damaged = true;
  idx::REINDEX();
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_FALSE(idx::SlotOf(1, 1)->Damaged);
  EXPECT_EQ(WalkForward(), (Records{2, 1, 3}));
}

// Error paths follow.
TEST_F(ReindexTest, Refusals) {
  idx::REINDEX();
  EXPECT_EQ(kit::ErrorCode, kit::kNoDatabase);
  EXPECT_EQ(kit::ErrorText, "No database open in current work area [REINDEX]");
  // With a data file but no index, the refusal changes from kNoDatabase to kIndexNotOpen.
  UseFake(1, "DATA.DBF", {"A"});
  idx::REINDEX();
  EXPECT_EQ(kit::ErrorCode, kit::kIndexNotOpen);
  EXPECT_EQ(kit::ErrorText, "No open indexes with " + Area(1).dbfName + " [REINDEX]");
  kit::IndexHookTable.REINDEX();
  EXPECT_EQ(kit::ErrorCode, kit::kIndexNotOpen);
}

}  // namespace
}  // namespace idxtest
