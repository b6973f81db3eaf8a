/*
 * Checks switching the controlling index of a work area, where SET_ORDER_TO exchanges position 1
 * with the position of the requested order. Two numberings run side by side: SlotOf looks up by
 * current position, Opened by the order number given at opening, and the tests compare the two.
 * The fixture opens three indexes that walk the same records differently, so a walk shows which
 * one is in control. The tests then skip, change records, close and reopen while positions are
 * exchanged, and end with refused requests.
 */
#include "index/index_order.h"

#include <gtest/gtest.h>

#include "index/index_open.h"
#include "index/index_state.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

using Records = std::vector<std::int32_t>;

// Three orders over records 1..3: by the key (A), by the second character
// (B) and by the third (C), all built from their own key makers.
std::string KeyA() { return Current().buffer.substr(0, 1); }
// The second characters c, b, a put the records in the order 3, 2, 1.
std::string KeyB() { return Current().buffer.substr(1, 1); }
// The third characters b, a, c give 2, 1, 3, so the three walks all differ.
std::string KeyC() { return Current().buffer.substr(2, 1); }

class IndexOrderTest : public IndexTest {
 protected:
  // Entry n of a key list belongs to record n and has to match what the key maker cuts from that
  // record. The files must exist before Set_Index_To opens them.
  void SetUp() override {
    IndexTest::SetUp();
    UseFake(1, "DATA.DBF", {"Acb", "Bba", "Cac"});
    WriteBalancedIndex(Path("A.IND"), {"A", "B", "C"});
    WriteBalancedIndex(Path("B.IND"), {"c", "b", "a"});
    WriteBalancedIndex(Path("C.IND"), {"b", "a", "c"});
    idx::Set_Index_To(KeyA, "A", 1);
    idx::Set_Index_To(KeyB, "B", 2);
    idx::Set_Index_To(KeyC, "C", 3);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  }
  // Gives a borrowed pointer for work area 1, null once that order is closed.
  idx::IndexDescriptor* Opened(int order) { return idx::OpenedIndexSlots[1][static_cast<std::size_t>(order)].get(); }
};

TEST_F(IndexOrderTest, ExchangesDoNotCompound) {
  EXPECT_EQ(idx::CurrentOrder(), 1);
  idx::SET_ORDER_TO(2);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(idx::CurrentOrder(), 2);
  EXPECT_EQ(WalkForward(), (Records{3, 2, 1}));
  idx::SET_ORDER_TO(3);
  // The first exchange is undone before the second. Without that, the positions 2, 1, 3 would
  // become 3, 1, 2.
  EXPECT_EQ(idx::SlotOf(1, 1), Opened(3));
  EXPECT_EQ(idx::SlotOf(1, 2), Opened(2));
  EXPECT_EQ(idx::SlotOf(1, 3), Opened(1));
  EXPECT_EQ(WalkForward(), (Records{2, 1, 3}));
  idx::SET_ORDER_TO(3);
  EXPECT_EQ(kit::ErrorCode, 0) << "the controlling order again: nothing happens";
  idx::SET_ORDER_TO(1);
  EXPECT_EQ(idx::SlotOf(1, 1), Opened(1));
  EXPECT_EQ(WalkForward(), (Records{1, 2, 3}));
}

TEST_F(IndexOrderTest, TheNewOrderFollowsTheRecordOrTheEnd) {
  FakeGo(2);
  idx::SET_ORDER_TO(2);
  EXPECT_EQ(Current().recNo, 2);
  FakeSkip(1);
  EXPECT_EQ(Current().recNo, 1) << "b then c";
  FakeSkip(1);
  EXPECT_TRUE(Current().atEof);
  idx::SET_ORDER_TO(3);
  EXPECT_TRUE(idx::SlotOf(1, 1)->AtEof);
  FakeSkip(-1);
  EXPECT_EQ(Current().recNo, 3) << "a SKIP back lands on the new order's last key";
}

TEST_F(IndexOrderTest, MaintenanceWhileExchanged) {
  idx::SET_ORDER_TO(2);
  FakeGo(1);
  FakeReplace("Abz");
  FakeAppend("Dda");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // Record 1's new second character b equals record 2's, and the moved key goes behind the older
  // one: a, b, b, d gives 3, 2, 1, 4.
  EXPECT_EQ(WalkForward(), (Records{3, 2, 1, 4}));
  idx::CloseIndexes(1);
  EXPECT_EQ(CheckTree(Path("A.IND")).keyOrder, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(CheckTree(Path("C.IND")).keyOrder, (std::vector<std::string>{"a", "a", "c", "z"}));
}

TEST_F(IndexOrderTest, ClosingOrReopeningAnExchangedPositionLeavesNoStaleDescriptor) {
  idx::SET_ORDER_TO(2);
  idx::CloseIndex(1, 2);  // position 2 holds opened order 1
  EXPECT_EQ(Opened(1), nullptr);
  EXPECT_EQ(idx::SlotOf(1, 2), nullptr);
  EXPECT_NE(idx::SlotOf(1, 1), nullptr);
  idx::Set_Index_To(KeyA, "A", 2);  // reopened at position 2: opened order 1 again
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(idx::SlotOf(1, 2), Opened(1));
  idx::SET_ORDER_TO(1);
  EXPECT_EQ(idx::SlotOf(1, 1), Opened(1));
  EXPECT_EQ(idx::SlotOf(1, 2), Opened(2));
  EXPECT_EQ(WalkForward(), (Records{1, 2, 3}));

  // The positions are home again here, so this exchange leaves 3, 2, 1.
  idx::SET_ORDER_TO(3);
  idx::Set_Index_To(KeyC, "C", 1);  // position 1 holds opened order 3
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(idx::SlotOf(1, 1), Opened(3));
  EXPECT_EQ(idx::CurrentOrder(), 3);
  for (int area = 1; area <= 1; ++area) {
    for (int p = 1; p <= idx::kOrderCount; ++p) {
      idx::IndexDescriptor* d = idx::SlotOf(area, p);
      EXPECT_EQ(d, Opened(idx::OpenedOrderAt(area, p))) << "position " << p;
    }
  }
  idx::CloseIndexes(1);
  EXPECT_EQ(idx::CurrentOrder(), 0);
}

// Error paths follow.
TEST_F(IndexOrderTest, RefusalsChangeNothing) {
  const std::string dbf = Area(1).dbfName;
  struct Case {
    int order;
    std::uint16_t code;
    std::string text;
  };
  // 0 and 17 lie outside the accepted range, while 5 is a valid number with nothing open and gets
  // another code.
  const Case cases[] = {
      {0, kit::kBadIndexRequest, "Invalid Index Order Specified: SET_ORDER_TO. (DBF=" + dbf + ") [SET_ORDER_TO(0)]"},
      {17, kit::kBadIndexRequest, "Invalid Index Order Specified: SET_ORDER_TO. (DBF=" + dbf + ") [SET_ORDER_TO(17)]"},
      {5, kit::kIndexNotOpen, "Index not open.. (DBF=" + dbf + ") [SET_ORDER_TO(5)]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    idx::SET_ORDER_TO(c.order);
    EXPECT_EQ(kit::ErrorCode, c.code);
    EXPECT_EQ(kit::ErrorText, c.text);
    EXPECT_EQ(idx::CurrentOrder(), 1);
    EXPECT_EQ(idx::SlotOf(1, 1), Opened(1));
  }
  kit::CurrentWorkArea = 2;
  idx::SET_ORDER_TO(2);
  EXPECT_EQ(kit::ErrorCode, kit::kNoDatabase);
  EXPECT_EQ(kit::ErrorText, "No database open in current work area [SET_ORDER_TO(2)]");
  // CurrentOrder reports an error of its own here, which replaces the text left by SET_ORDER_TO.
  EXPECT_EQ(idx::CurrentOrder(), 0);
  EXPECT_EQ(kit::ErrorText, "No database open in current work area [CurrentOrder]");
  UseFake(2, "TWO.DBF", {"A"});
  idx::SET_ORDER_TO(2);
  EXPECT_EQ(kit::ErrorCode, kit::kIndexNotOpen);
  EXPECT_EQ(kit::ErrorText, "No primary index active. (DBF=" + Area(2).dbfName + ") [SET_ORDER_TO(2)]");
}

}  // namespace
}  // namespace idxtest
