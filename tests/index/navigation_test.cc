#include "index/navigation.h"

#include <gtest/gtest.h>

#include "index/index_open.h"
#include "index/index_state.h"
#include "index/node_store.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/files/io_faults.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

using Records = std::vector<std::int32_t>;

class NavigationTest : public IndexTest {};

TEST_F(NavigationTest, WalksTreesOfSeveralShapesInBothDirections) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int shape;  // 0 balanced, 1 right chain, 2 left chain
    Records order;
  };
  // The order lists record numbers, which are one-based positions in keys. In D B F A C E G the
  // smallest key, A, is record 4, then B is 2, C is 5, and so on. Equal keys fall back on the
  // record number, so B A B B C gives 2, 1, 3, 4, 5.
  const Case cases[] = {
      {"seven distinct keys", {"D", "B", "F", "A", "C", "E", "G"}, 0, {4, 2, 5, 1, 6, 3, 7}},
      {"equal keys in record order", {"B", "A", "B", "B", "C"}, 0, {2, 1, 3, 4, 5}},
      {"all keys equal", {"K", "K", "K", "K"}, 0, {1, 2, 3, 4}},
      {"one record", {"K"}, 0, {1}},
      {"two records", {"B", "A"}, 0, {2, 1}},
      {"ascending appends lean right", {"A", "B", "C", "D", "E"}, 1, {1, 2, 3, 4, 5}},
      {"descending appends lean left", {"E", "D", "C", "B", "A"}, 2, {5, 4, 3, 2, 1}},
      {"equal keys appended in a right chain", {"K", "K", "K"}, 1, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::CurrentWorkArea = 1;
    UseFake(1, "DATA.DBF", c.keys);
    if (c.shape == 0) WriteBalancedIndex(Path("DATA.IND"), c.keys);
    else WriteChainIndex(Path("DATA.IND"), c.keys, c.shape == 2);
    idx::Set_Index_To(BufferKey, "data", 1);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    EXPECT_EQ(Current().recNo, c.order.front()) << "the open stands on the first key";
    EXPECT_EQ(WalkForward(), c.order);
    EXPECT_EQ(WalkBackward(), Records(c.order.rbegin(), c.order.rend()));
    // The cases share one DATA.IND, so the index is closed before the next case writes that file
    // anew.
    idx::CloseIndexes(1);
  }
}

TEST_F(NavigationTest, DeletedRecordsAndTheFilterArePassedOver) {
  OpenBalanced(1, "DATA", {"D", "B", "F", "A", "C", "E", "G"});
  // records counts from 0 and record numbers from 1, so the two deleted ones are records 1 and 4.
  Current().records[0].deleted = true;  // D
  Current().records[3].deleted = true;  // A, the first key
  FakeDeletedOn = true;
  EXPECT_EQ(WalkForward(), (Records{2, 5, 6, 3, 7}));
  // F and G are the last keys: going forward has to run through them to the end of file, and going
  // backward has to pass them before it can start at E.
  Current().filter = [](const FakeRecord& r) { return r.key != "G" && r.key != "F"; };
  EXPECT_EQ(WalkForward(), (Records{2, 5, 6}));
  EXPECT_EQ(WalkBackward(), (Records{6, 5, 2}));
  Current().filter = [](const FakeRecord&) { return false; };
  FakeGoTop();
  EXPECT_TRUE(Current().atEof);
  EXPECT_EQ(Current().recNo, 8);
}

TEST_F(NavigationTest, EndOfFilePosition) {
  OpenBalanced(1, "DATA", {"C", "A", "B"});
  FakeGo(1);
  FakeSkip(1);  // from the last key
  EXPECT_TRUE(Current().atEof);
  EXPECT_EQ(Current().recNo, 4);
  EXPECT_TRUE(FakeEof());
  const idx::IndexDescriptor& index = *idx::SlotOf(1, 1);
  // Node -1 stands for the end of file; it is kept per area and does not come from the index file.
  EXPECT_EQ(index.CurrentNode->NodeNo, -1);
  FakeSkip(-1);
  EXPECT_EQ(Current().recNo, 1) << "one step back lands on the last key";
  FakeSkip(1);
  FakeSkip(1);
  EXPECT_EQ(Current().recNo, 1) << "one step forward from the end lands on the last record";
  FakeGoTop();
  FakeSkip(-1);
  EXPECT_TRUE(Current().atBof);
  EXPECT_EQ(Current().recNo, 2);
  EXPECT_TRUE(kit::IndexHookTable.IndexBof());
}

TEST_F(NavigationTest, DescendingIndexStartsWithTheLargestKey) {
  const std::vector<std::string> keys = {"A", "C", "B"};
  UseFake(1, "DATA.DBF", keys);
  std::vector<std::string> stored;
  // A descending index stores each key byte as 255 minus its value, so ascending order in the file
  // runs backwards through the real keys: A (65) is stored as 190, B as 189 and C as 188, which
  // puts C first.
  for (const auto& k : keys) stored.push_back(std::string(1, static_cast<char>(255 - k[0])));
  WriteBalancedIndex(Path("DATA.IND"), stored);
  idx::Set_Index_To(BufferKey, "DATA DESCENDING", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(WalkForward(), (Records{2, 3, 1}));
  EXPECT_EQ(idx::FindLastRec(), 1);
}

TEST_F(NavigationTest, EmptyDataFile) {
  UseFake(1, "DATA.DBF", {});
  Current().blankKeyLength = 8;
  Current().buffer = std::string(8, ' ');
  WriteBalancedIndex(Path("DATA.IND"), {});
  idx::Set_Index_To(BufferKey, "DATA", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  idx::IndexDescriptor& index = *idx::SlotOf(1, 1);
  EXPECT_EQ(index.CurrentNode->NodeNo, 1) << "the placeholder node";
  EXPECT_EQ(Current().goToRecordCalls, 0) << "the data file is not moved";
  // Cleared by hand so that the check below shows FindNextRec setting both flags itself.
  index.AtBof = index.AtEof = false;
  EXPECT_EQ(idx::FindNextRec(), 0);
  EXPECT_TRUE(index.AtBof && index.AtEof);
  EXPECT_EQ(idx::FindFirstRec(), 0);
  EXPECT_TRUE(index.AtBof && index.AtEof);
}

TEST_F(NavigationTest, GoFollowsTheRecordAmongEqualKeys) {
  OpenBalanced(1, "DATA", {"K", "K", "K", "A", "K"});
  // The key alone cannot tell records 1, 2, 3 and 5 apart. Index order is 4, 1, 2, 3, 5, so the
  // step after record 3 gives 5, and two steps back from there give 2.
  FakeGo(3);
  EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  FakeSkip(1);
  EXPECT_EQ(Current().recNo, 5);
  FakeSkip(-1);
  FakeSkip(-1);
  EXPECT_EQ(Current().recNo, 2);
}

// Error paths follow.
TEST_F(NavigationTest, GoToARecordWhoseKeyIsNotInTheIndex) {
  OpenBalanced(1, "DATA", {"AA", "BB", "CC"});
  const std::string name = Path("DATA.IND");
  struct Case {
    const char* name;
    std::int32_t record;
    std::string key;
    std::uint16_t code;
    std::string text;
  };
  const Case cases[] = {
      {"key absent", 2, "ZZ", kit::kBadRecordNumber, "Key: \"ZZ\" not in index: " + name + ". [GO]"},
      {"key present under other records only (the last key)", 2, "CC", kit::kBadRecordNumber,
       "Record with key: \"CC\" not in index: " + name + ". [GO]"},
      {"key of another length", 2, "B", kit::kSizeMismatch,
       "Incorrect key length returned by user defined key maker.\r\nExpected Length=   2\r\nKey= [B] " + name + " [GO]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changes the data record only; the index still has BB for record 2. So ZZ is nowhere in the
    // index, CC is there but belongs to record 3, and B is one character short of the key length.
    Current().records[1].key = c.key;
    kit::DbfHookTable.GoToRecord(c.record);
    kit::IndexHookTable.SyncToRecordHook();
    EXPECT_EQ(kit::ErrorCode, c.code);
    EXPECT_EQ(kit::ErrorText, c.text);
    EXPECT_FALSE(idx::NoFilterMode);
    EXPECT_FALSE(idx::SlotOf(1, 1)->SoundexKeys || idx::SlotOf(1, 1)->DescendingKeys);
  }
}

TEST_F(NavigationTest, ErrorsRestoreTheModesAndTransformFlags) {
  UseFake(1, "DATA.DBF", {"AA", "BB", "CC"});
  WriteBalancedIndex(Path("DATA.IND"), {"\xbe\xbe", "\xbd\xbd", "\xbc\xbc"});
  idx::Set_Index_To(BufferKey, "DATA DESCENDING NOCACHE", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  ASSERT_EQ(Current().recNo, 3);
  const std::string readError = "Error reading index file: " + Path("DATA.IND");
  idx::SlotOf(1, 1)->Blocks.Clear();  // the next node reads meet the file
  kit::InjectIoFault(kit::IoOperation::kRead, "DATA.IND", 0, kit::kIoReadError);
  EXPECT_EQ(kit::IndexHookTable.SkipNext(), 3) << "after an error: the record the area stands on";
  EXPECT_EQ(kit::ErrorCode, kit::kIoReadError);
  EXPECT_EQ(kit::ErrorText, readError);
  kit::InjectIoFault(kit::IoOperation::kRead, "DATA.IND", 0, kit::kIoReadError);
  kit::IndexHookTable.SyncToRecordHook();
  EXPECT_EQ(kit::ErrorCode, kit::kIoReadError);
  EXPECT_TRUE(idx::SlotOf(1, 1)->DescendingKeys) << "restored after the error";
  EXPECT_FALSE(idx::NoFilterMode);
  kit::InjectIoFault(kit::IoOperation::kRead, "DATA.IND", 0, kit::kIoReadError);
  EXPECT_EQ(kit::IndexHookTable.GoTopHook(), 3);
  EXPECT_FALSE(idx::NoFilterMode);
  EXPECT_FALSE(idx::TopMode);
  EXPECT_EQ(kit::IndexHookTable.GoTopHook(), 3);
  EXPECT_EQ(kit::ErrorCode, 0);
}

TEST_F(NavigationTest, SaveKeysRefusesAKeyOfAnotherLength) {
  OpenBalanced(1, "DATA", {"AA", "BB"});
  Current().buffer = "B";
  idx::SaveKeys();
  EXPECT_EQ(kit::ErrorCode, kit::kSizeMismatch);
  EXPECT_EQ(*idx::SlotOf(1, 1)->SavedKey, "AA") << "the saved key stays";
}

}  // namespace
}  // namespace idxtest
