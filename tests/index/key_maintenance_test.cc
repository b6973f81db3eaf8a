#include "index/key_maintenance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "index/index_open.h"
#include "index/index_state.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/files/io_faults.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

using Records = std::vector<std::int32_t>;

class KeyMaintenanceTest : public IndexTest {
 protected:
  // Closes the area's indexes and checks NAME.IND against the data file.
  TreeCheck CloseAndCheck(const std::string& name, int area = 1) {
    // The area stays selected for the caller. Its other indexes are closed too, so a test can
    // check their files next.
    kit::CurrentWorkArea = area;
    idx::CloseIndexes(area);
    EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    TreeCheck check = CheckTree(Path(name + ".IND"));
    EXPECT_EQ(check.findings, std::vector<std::string>{});
    return check;
  }

  // Node n of NAME.IND as stored.
  idx::IndexNode NodeOf(const std::string& name, std::int32_t n) {
    // Node n starts n node sizes into the file, because the header fills the place of node 0. The
    // node size follows from the key length stored in that header.
    const auto bytes = ReadFileBytes(Path(name + ".IND"));
    const auto header = idx::DecodeHeader(bytes);
    const auto size = static_cast<std::size_t>(idx::NodeSizeFor(header->KeyLen));
    idx::IndexNode node;
    EXPECT_EQ(idx::DecodeNode(std::span(bytes).subspan(size * static_cast<std::size_t>(n), size), header->KeyLen, node),
              idx::NodeDefect::kNone);
    return node;
  }

  // Takes record, key, left, right and parent in that order, with 0 for a missing link. It reads
  // the file and not the open index, so the tests close the index first.
  void ExpectNode(const std::string& name, std::int32_t n, std::int32_t rec, const std::string& key,
                  std::int32_t left, std::int32_t right, std::int32_t parent) {
    SCOPED_TRACE("node " + std::to_string(n));
    const idx::IndexNode node = NodeOf(name, n);
    EXPECT_EQ(node.DataRecNo, rec);
    EXPECT_EQ(node.NodeKey(), key);
    EXPECT_EQ(node.LeftNode, left);
    EXPECT_EQ(node.RightNode, right);
    EXPECT_EQ(node.ParentNode, parent);
  }
};

TEST_F(KeyMaintenanceTest, AppendsToAnEmptyIndex) {
  UseFake(1, "A.DBF", {}, 1);
  // An index without entries still has one node, with record 0 and a zero byte as its key.
  WriteIndexFile(Path("A.IND"), idx::IndexHeader{0x5431, 0, 0, 1, 0}, {{1, 0, std::string(1, '\0')}});
  idx::Set_Index_To(BufferKey, "A", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  FakeAppend("M");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  TreeCheck check = CloseAndCheck("A");
  // The count includes the header: header and placeholder make 2, and it is still 2 once M has
  // taken the placeholder's node.
  EXPECT_EQ(check.records, 2) << "the placeholder is taken over";
  EXPECT_EQ(check.header.FirstRecNo, 1);
  ExpectNode("A", 1, 1, "M", 0, 0, 0);

  idx::Set_Index_To(BufferKey, "A", 1);
  FakeAppend("C");
  FakeAppend("M");  // equal keys hang to the right, behind the older one
  FakeAppend("Z");
  EXPECT_EQ(WalkForward(), (Records{2, 1, 3, 4}));
  check = CloseAndCheck("A");
  EXPECT_EQ(check.header.FirstRecNo, 2);
  EXPECT_EQ(check.header.LastRecNo, 4);
  EXPECT_EQ(check.header.IndexedRecCount, 4);
  ExpectNode("A", 2, 2, "C", 0, 0, 1);
  // The second M went right of the older one into node 3. Z passes both on the right and becomes
  // the right child of node 3.
  ExpectNode("A", 3, 3, "M", 0, 4, 1);
}

TEST_F(KeyMaintenanceTest, AReplaceThatKeepsEveryKeyTouchesNoFile) {
  OpenBalanced(1, "A", {"B", "A", "C"});
  // The move comes before the faults, so that the replace is what would meet them.
  FakeGo(3);
  // With 0 operations let through, the first read or write of A.IND would fail, so an error code
  // of 0 proves that neither took place.
  kit::InjectIoFault(kit::IoOperation::kRead, "A.IND", 0, kit::kIoReadError);
  kit::InjectIoFault(kit::IoOperation::kWrite, "A.IND", 0, kit::kIoWriteError);
  FakeReplace("C");
  EXPECT_EQ(kit::ErrorCode, 0);
  EXPECT_EQ(idx::SlotOf(1, 1)->CurrentNode->DataRecNo, 3) << "the position is kept";
  // The faults are still armed and would otherwise hit a later access to the file.
  kit::ClearIoFaults();
}

TEST_F(KeyMaintenanceTest, ReplaceMovesTheKey) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool chain;
    std::int32_t record;
    std::string newKey;
    std::int32_t first, last;
    std::vector<NodeSpec> nodes;  // expected afterwards (nodeNo, rec, key, left, right, parent)
  };
  // Root with two children, traced: B leaves node 1, its successor C moves there from node 3, and
  // Z, inserted to the right of C, takes the freed node 3. With three equal keys the record number
  // decides which entry goes: for the middle one, node 3 is hung on node 1 in place of node 2, and
  // L then goes right of node 3 into the freed node 2. The root stays at node 1 throughout.
  const Case cases[] = {
      {"the only record", {"B"}, false, 1, "Q", 1, 1, {{1, 1, "Q"}}},
      {"root with a right child", {"B", "C"}, false, 1, "D", 2, 1, {{1, 2, "C", 0, 2, 0}, {2, 1, "D", 0, 0, 1}}},
      {"root with a left child", {"C", "B"}, true, 1, "A", 1, 2, {{1, 2, "B", 2, 0, 0}, {2, 1, "A", 0, 0, 1}}},
      {"root with two children", {"A", "B", "C"}, false, 2, "Z", 1, 2,
       {{1, 3, "C", 2, 3, 0}, {2, 1, "A", 0, 0, 1}, {3, 2, "Z", 0, 0, 1}}},
      {"the middle of three equal keys", {"K", "K", "K"}, true, 2, "L", 1, 2,
       {{1, 1, "K", 0, 3, 0}, {3, 3, "K", 0, 2, 1}, {2, 2, "L", 0, 0, 3}}},
      {"the last of three equal keys", {"K", "K", "K"}, true, 3, "A", 3, 2,
       {{1, 1, "K", 3, 2, 0}, {2, 2, "K", 0, 0, 1}, {3, 3, "A", 0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::CurrentWorkArea = 1;
    UseFake(1, "A.DBF", c.keys);
    // The pair C, B has to hang to the left, so its chain is written in the other direction from
    // that of the equal keys.
    if (c.chain && c.keys.front() == "C") WriteChainIndex(Path("A.IND"), c.keys, true);
    else if (c.chain) WriteChainIndex(Path("A.IND"), c.keys, false);
    else WriteBalancedIndex(Path("A.IND"), c.keys);
    idx::Set_Index_To(BufferKey, "A", 1);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    FakeGo(c.record);
    FakeReplace(c.newKey);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    EXPECT_EQ(idx::SlotOf(1, 1)->CurrentNode->DataRecNo, c.record) << "the order stands on the moved key";
    const TreeCheck check = CloseAndCheck("A");
    // One more than the keys, for the header. A larger number would mean that the freed node was
    // not reused.
    EXPECT_EQ(check.records, static_cast<std::int64_t>(c.keys.size()) + 1) << "the file does not grow";
    EXPECT_EQ(check.header.FirstRecNo, c.first);
    EXPECT_EQ(check.header.LastRecNo, c.last);
    for (const NodeSpec& n : c.nodes) ExpectNode("A", n.nodeNo, n.dataRecNo, n.key, n.left, n.right, n.parent);
  }
}

TEST_F(KeyMaintenanceTest, RandomReplacesAndAppendsKeepTheInvariants) {
  // A fixed seed repeats the same steps in each run, and six possible first letters over forty
  // records give many equal keys.
  std::mt19937 random(20261221);
  std::vector<std::string> keys;
  for (int i = 0; i < 40; ++i) keys.push_back(std::string(1, static_cast<char>('A' + random() % 6)) + "x");
  OpenBalanced(1, "A", keys);
  // The model: records in key order, equal keys in arrival order.
  std::vector<std::pair<std::string, std::int32_t>> model;
  for (std::size_t i = 0; i < keys.size(); ++i) model.push_back({keys[i], static_cast<std::int32_t>(i + 1)});
  // Compares the key alone, without the record number. If record 9 got its key before record 5 was
  // changed to the same key, 9 has to stay ahead of 5.
  std::stable_sort(model.begin(), model.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (int step = 0; step < 300; ++step) {
    const std::string key = std::string(1, static_cast<char>('A' + random() % 6)) + "x";
    if (random() % 4 == 0) {
      FakeAppend(key);
      model.push_back({key, static_cast<std::int32_t>(Current().records.size())});
    } else {
      const auto record = static_cast<std::int32_t>(1 + random() % Current().records.size());
      FakeGo(record);
      // A replace with the same key leaves the entry where it is, so the model must not move it
      // behind its equals either.
      if (Current().buffer == key) continue;
      FakeReplace(key);
      std::erase_if(model, [&](auto& e) { return e.second == record; });
      // A changed key counts as newly arrived: it joins at the back, and the stable sort then puts
      // it behind its equals.
      model.push_back({key, record});
    }
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    std::stable_sort(model.begin(), model.end(), [](auto& a, auto& b) { return a.first < b.first; });
  }
  Records expected;
  for (auto& e : model) expected.push_back(e.second);
  EXPECT_EQ(WalkForward(), expected);
  const TreeCheck check = CloseAndCheck("A");
  EXPECT_EQ(check.recordOrder, expected);
}

TEST_F(KeyMaintenanceTest, EveryOpenOrderIsMaintainedAndTheCacheStaysTrue) {
  OpenBalanced(1, "A", {"B", "A", "C"});
  WriteBalancedIndex(Path("B.IND"), {"B", "A", "C"});
  idx::Set_Index_To(BufferKey, "B", 2);
  FakeGo(1);
  FakeReplace("D");
  FakeAppend("0");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // The digit 0 sorts before the letters, so the keys 0, A, C, D belong to records 4, 2, 3, 1.
  EXPECT_EQ(WalkForward(), (Records{4, 2, 3, 1}));
  // This closes B.IND as well, which must happen before that file is checked.
  TreeCheck a = CloseAndCheck("A");
  TreeCheck b = CheckTree(Path("B.IND"));
  EXPECT_EQ(b.findings, std::vector<std::string>{});
  EXPECT_EQ(a.recordOrder, b.recordOrder);
}

// Error paths follow.
TEST_F(KeyMaintenanceTest, KeyErrors) {
  OpenBalanced(1, "A", {"BB", "AA", "CC"});
  const std::string name = Path("A.IND");
  FakeGo(1);
  // The buffer is set by hand and the hook called directly, so the key code alone is under test.
  // One character is too short for an index of two-character keys.
  Current().buffer = "D";
  kit::IndexHookTable.UpdateKeys();
  EXPECT_EQ(kit::ErrorCode, kit::kSizeMismatch);
  EXPECT_EQ(kit::ErrorText,
            "Incorrect key length returned by user defined key maker.\r\nExpected Length=   2\r\nKey= [D] " + name + " [REPLACE]");
  idx::SlotOf(1, 1)->SavedKey = "QQ";  // an entry that is not in the index
  Current().buffer = "DD";
  kit::IndexHookTable.UpdateKeys();
  EXPECT_EQ(kit::ErrorCode, kit::kIndexInternal);
  // The deletion searches for SavedKey and not for the new key in the buffer, hence QQ in the
  // message.
  EXPECT_EQ(kit::ErrorText, "Stored Key QQ not found. " + name + " [REPLACE]");
  // A failed update must still leave these globals at their normal values, since later index calls
  // work from them.
  EXPECT_EQ(idx::WorkingOrder, 1);
  EXPECT_FALSE(idx::NoFilterMode);
  Current().records.push_back({"E", false});
  Current().recNo = 4;
  Current().buffer = "E";
  // An append checks the key length in the same way, but its message ends without the [REPLACE]
  // part.
  kit::IndexHookTable.AppendKeys();
  EXPECT_EQ(kit::ErrorCode, kit::kSizeMismatch);
  EXPECT_EQ(kit::ErrorText,
            "Incorrect key length returned by user defined key maker.\r\nExpected Length=   2\r\nKey= [E] " + name);
}

TEST_F(KeyMaintenanceTest, EveryDeletionCheckTripsOnItsDamage) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // the data records
    idx::IndexHeader header;
    std::vector<NodeSpec> nodes;    // nodeNo, record, key, left, right, parent
    std::int32_t record;            // replaced with the key "Z"
    bool freedWaiting;              // a freed record left waiting by an earlier failure
    const char* tag;
    const char* metFirst = nullptr;  // the text (after the name's place) of a check that meets the damage first
  };
  const std::vector<std::string> bac = {"B", "A", "C"};
  const std::vector<NodeSpec> balanced = {{1, 1, "B", 2, 3, 0}, {2, 2, "A", 0, 0, 1}, {3, 3, "C", 0, 0, 1}};
  // Record 1 sits in the middle with a single child, which leads to the one-child branch of the
  // deletion.
  const std::vector<NodeSpec> chain = {{1, 2, "A", 0, 2, 0}, {2, 1, "B", 0, 3, 1}, {3, 3, "C", 0, 0, 2}};
  // In the first tree node 1 names node 2 as its left child, but node 2 names node 3 as its
  // parent. In the fifth, node 3 repeats record 1, so the successor of the root holds the very
  // record being deleted.
  const Case cases[] = {
      {"leaf whose parent does not name it", bac, {0x5431, 2, 3, 1, 3},
       {{1, 1, "B", 2, 3, 0}, {2, 2, "A", 0, 0, 3}, {3, 3, "C", 0, 0, 1}}, 2, false, "L:1644"},
      {"leaf, a freed record waiting", bac, {0x5431, 2, 3, 1, 3}, balanced, 2, true, "L:1651"},
      {"one child, its parent does not name it", {"C", "A", "B", "D"}, {0x5431, 2, 4, 1, 4},
       {{1, 1, "C", 2, 4, 0}, {2, 2, "A", 0, 3, 4}, {3, 3, "B", 0, 0, 2}, {4, 4, "D", 0, 0, 1}}, 2, false, "L:1686"},
      {"one child, a freed record waiting", {"B", "A", "C"}, {0x5431, 2, 3, 1, 3}, chain, 1, true, "L:1692"},
      {"the next key holds the same record", bac, {0x5431, 2, 1, 1, 3},
       {{1, 1, "B", 2, 3, 0}, {2, 2, "A", 0, 0, 1}, {3, 1, "C", 0, 0, 1}}, 1, false, "L:1708"},
      // Only a node without a record on the way leads there, and a node
      // without a record in a file that has records is refused when read.
      {"the next key's node has a left child", {"A", "B", "D"}, {0x5431, 1, 3, 1, 3},
       {{1, 2, "B", 2, 3, 0}, {2, 1, "A", 0, 0, 1}, {3, 3, "D", 4, 0, 1}, {4, 0, "C", 0, 0, 3}}, 2, false, "L:1715",
       "Index tree corrupted: node 4 names record 0 of 3 in "},
      {"the next key's parent does not name it", {"A", "B", "C"}, {0x5431, 1, 3, 1, 3},
       {{1, 2, "B", 2, 3, 0}, {2, 1, "A", 0, 0, 1}, {3, 3, "C", 0, 0, 2}}, 2, false, "L:1738"},
      {"two children, a freed record waiting", bac, {0x5431, 2, 3, 1, 3}, balanced, 1, true, "L:1760"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::CurrentWorkArea = 1;
    // The previous case left its index open, and it has to be closed before the data file and
    // A.IND are replaced.
    idx::CloseIndexes(1);
    UseFake(1, "A.DBF", c.keys);
    WriteIndexFile(Path("A.IND"), c.header, c.nodes);
    idx::Set_Index_To(BufferKey, "A", 1);
    // Opening and the move below both have to succeed, so that it is the replace that meets the
    // damage.
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    FakeGo(c.record);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    // FreeNodeNo holds one number, so freeing another node would lose the one that is waiting. The
    // deletion has to stop instead.
    if (c.freedWaiting) idx::SlotOf(1, 1)->FreeNodeNo = 9;
    FakeReplace("Z");
    EXPECT_EQ(kit::ErrorCode, kit::kIndexInternal);
    // When another check meets the damage first, its text is compared and the tag is not.
    if (c.metFirst != nullptr) {
      EXPECT_EQ(kit::ErrorText, c.metFirst + Path("A.IND"));
    } else {
      EXPECT_EQ(kit::ErrorText, "Error deleting node:  " + std::string(c.tag) + " " + Path("A.IND"));
    }
    EXPECT_TRUE(idx::SlotOf(1, 1)->Damaged) << "the next open reports the index corrupted";
  }
}

TEST_F(KeyMaintenanceTest, AnErrorInOrderTwoLeavesOrderThreeUntouched) {
  OpenBalanced(1, "A", {"B", "A", "C"});
  WriteBalancedIndex(Path("B.IND"), {"B", "A", "C"});
  WriteBalancedIndex(Path("C.IND"), {"B", "A", "C"});
  idx::Set_Index_To(BufferKey, "B", 2);
  idx::Set_Index_To(BufferKey, "C", 3);
  FakeGo(2);
  // Q is not in B.IND, so order 2 fails at its deletion, after order 1 has finished and before
  // order 3 starts.
  idx::SlotOf(1, 2)->SavedKey = "Q";
  FakeReplace("Z");
  EXPECT_EQ(kit::ErrorCode, kit::kIndexInternal);
  EXPECT_EQ(idx::WorkingOrder, 1);
  EXPECT_EQ(idx::SlotOf(1, 1)->CurrentNode->NodeKey(), "Z") << "order 1 was updated";
  kit::CurrentWorkArea = 1;
  idx::CloseIndexes(1);
  // The change to order 1 is not rolled back: A.IND has Z in place of A, while C.IND still has A.
  EXPECT_EQ(CheckTree(Path("A.IND")).keyOrder, (std::vector<std::string>{"B", "C", "Z"}));
  EXPECT_EQ(CheckTree(Path("C.IND")).keyOrder, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(KeyMaintenanceTest, AKeyMoveCutShortMakesTheIndexReportItselfCorrupt) {
  OpenBalanced(1, "A", {"B", "A", "C", "D"});
  FakeGo(2);
  // The deletion writes; the insertion's first write fails.
  kit::InjectIoFault(kit::IoOperation::kWrite, "A.IND", 2, kit::kIoWriteError);
  // Two writes pass and the third fails, so A is already gone and Z is not yet stored.
  FakeReplace("Z");
  ASSERT_EQ(kit::ErrorCode, kit::kIoWriteError);
  EXPECT_TRUE(idx::SlotOf(1, 1)->Damaged);
  // Closing reports no error of its own; the loss comes out when the file is opened again.
  idx::CloseIndexes(1);
  EXPECT_EQ(kit::ErrorCode, 0);
  idx::Set_Index_To(BufferKey, "A", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kCorruptIndex) << "the lost entry shows at the next open";
}

TEST_F(KeyMaintenanceTest, AFailedAppendShowsAtTheNextOpen) {
  OpenBalanced(1, "A", {"B", "A"});
  kit::InjectIoFault(kit::IoOperation::kWrite, "A.IND", 0, kit::kIoWriteError);
  FakeAppend("C");
  ASSERT_EQ(kit::ErrorCode, kit::kIoWriteError);
  EXPECT_EQ(idx::SlotOf(1, 1)->HeaderCopy.IndexedRecCount, 2) << "the record is not counted";
  idx::CloseIndexes(1);
  idx::Set_Index_To(BufferKey, "A", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kCorruptIndex);
}

TEST_F(KeyMaintenanceTest, AFreedRecordBelongsToItsOwnIndex) {
  // Enough records that the right of the tree lies in blocks of the file
  // that the deletion's descent on the left does not read.
  std::vector<std::string> keys(200, "C");
  keys[0] = "B";
  keys[1] = "A";
  OpenBalanced(1, "A", keys, " NOCACHE");
  OpenBalanced(2, "M", {"B", "A", "C", "D"});
  kit::CurrentWorkArea = 1;
  FakeGo(2);
  // The deletion frees a node in the block read at the open; the insertion's
  // descent fails at its first read of the file, before taking the node.
  kit::InjectIoFault(kit::IoOperation::kRead, "A.IND", 0, kit::kIoReadError);
  FakeReplace("Z");
  ASSERT_EQ(kit::ErrorCode, kit::kIoReadError);
  const std::int32_t waiting = idx::SlotOf(1, 1)->FreeNodeNo;
  EXPECT_GT(waiting, 0);
  kit::CurrentWorkArea = 2;
  FakeAppend("E");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(idx::SlotOf(2, 1)->CurrentNode->NodeNo, 5) << "the other index's new node goes at its own end";
  TreeCheck check = CloseAndCheck("M", 2);
  EXPECT_EQ(check.records, 6);
}

}  // namespace
}  // namespace idxtest
