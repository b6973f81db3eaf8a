// The checks that tie an index to its data file: every node names a record
// of the file, every record reached through a node carries that node's key,
// and a walk in key order meets each record once. Each damage ends in its
// error wherever the engine meets it; sound indexes walk as before.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "index/index_build.h"
#include "index/index_format.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/key_search.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

using Records = std::vector<std::int32_t>;
using Damage = std::function<void(std::vector<idx::IndexNode>&)>;

// Records 1 to 7; the balanced tree over them holds record n in node n:
// 1 D [2, 3]; 2 B [4, 5]; 3 F [6, 7]; 4 A; 5 C; 6 E; 7 G.
const std::vector<std::string> kKeys = {"D", "B", "F", "A", "C", "E", "G"};

// Record recNo of the current area gets the one-character key, behind the
// index's back.
void RewriteKey(std::int32_t recNo, char key) {
  Current().records[static_cast<std::size_t>(recNo - 1)].key = std::string(1, key);
}

// GoTop, then SKIP 1 to the end or to the first error.
void Walk() {
  FakeGoTop();
  for (int steps = 0; kit::ErrorCode == 0 && !Current().atEof && steps < 100; ++steps) FakeSkip(1);
}

class RecordChecksTest : public IndexTest {
 protected:
  // The build's tree over keys, damaged, as DATA.IND beside DATA.DBF in
  // area 1 (the header's first and last record follow the damaged tree).
  void WriteDamaged(const std::vector<std::string>& keys, const Damage& damage) {
    kit::CurrentWorkArea = 1;
    UseFake(1, "DATA.DBF", keys);
    std::vector<idx::IndexNode> nodes = ModelTree(SortedEntries(EntriesOf(keys)));
    damage(nodes);
    WriteFileBytes(Path("DATA.IND"), ModelFileBytes(nodes, static_cast<int>(keys.front().size())));
  }

  void Open() {
    idx::Set_Index_To(BufferKey, "DATA", 1);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  }

  void ExpectError(std::uint16_t code, const std::string& text) {
    EXPECT_EQ(kit::ErrorCode, code);
    EXPECT_EQ(kit::ErrorText, text + Path("DATA.IND"));
  }
};

TEST_F(RecordChecksTest, ARecordNumberOutsideTheDataFileIsCorruptionWhereverItIsMet) {
  struct Case {
    const char* name;
    std::int32_t node;
    std::int32_t value;
    std::function<void()> operation;  // after a successful open, unless it is the open
    std::int32_t recCount;
  };
  const Case cases[] = {
      {"the open's way to the first key", 4, 0, [] {}, 7},
      {"a walk reaching the last key", 7, 8, [] { Walk(); }, 7},
      {"FIND", 6, 1000000, [] { idx::FIND("E"); }, 7},
      {"GO's resynchronising", 6, 0, [] { FakeGo(6); }, 7},
      {"a key move's insertion", 7, 8, [] {
         FakeGo(5);
         FakeReplace("H");
       }, 7},
      {"an append's insertion", 7, 0, [] { FakeAppend("H"); }, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDamaged(kKeys, [&](std::vector<idx::IndexNode>& nodes) { nodes[static_cast<std::size_t>(c.node)].DataRecNo = c.value; });
    idx::Set_Index_To(BufferKey, "DATA", 1);
    if (kit::ErrorCode == 0) c.operation();
    ExpectError(kit::kIndexInternal, "Index tree corrupted: node " + std::to_string(c.node) + " names record " +
                                         std::to_string(c.value) + " of " + std::to_string(c.recCount) + " in ");
    idx::CloseIndexes(1);
  }
}

TEST_F(RecordChecksTest, TheBuildRefusesNodesOfRecordsThatLeftTheDataFile) {
  kit::CurrentWorkArea = 1;
  UseFake(1, "DATA.DBF", kKeys);
  // Another program empties the data file while the last node is written.
  static int calls = 0;
  calls = 0;
  kit::RecordHook = [] {
    if (++calls == 2 * static_cast<int>(kKeys.size())) Current().records.clear();
  };
  idx::BuildIndexFile(BufferKey, "DATA");
  ExpectError(kit::kIndexInternal, "Index tree corrupted: node 1 names record 1 of 0 in ");
  EXPECT_EQ(Files(), std::vector<std::string>{}) << "no index is left";
}

TEST_F(RecordChecksTest, ARecordWithoutItsNodesKeyIsAStaleIndex) {
  struct Case {
    const char* name;
    std::int32_t record;  // its key becomes "Q" behind the index's back
    bool hidden;          // and the deleted switch passes it over
    bool openFirst;       // the change comes after the open
    std::function<void()> operation;
  };
  const Case cases[] = {
      {"the open's first record", 4, false, false, [] {}},
      {"a record the open passes over", 4, true, false, [] {}},
      {"GoTop passing over the first record", 4, true, true, [] { FakeGoTop(); }},
      {"a walk landing on it", 5, false, true, [] { Walk(); }},
      {"a walk passing over it", 5, true, true, [] { Walk(); }},
      {"FIND landing on it", 5, false, true, [] { idx::FIND("C"); }},
      {"FIND passing over it", 5, true, true, [] { idx::FIND("C"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDamaged(kKeys, [](std::vector<idx::IndexNode>&) {});
    FakeDeletedOn = true;
    auto change = [&] {
      RewriteKey(c.record, 'Q');
      Current().records[static_cast<std::size_t>(c.record - 1)].deleted = c.hidden;
    };
    if (c.openFirst) {
      Open();
      change();
    } else {
      change();
      idx::Set_Index_To(BufferKey, "DATA", 1);
      EXPECT_EQ(idx::SlotOf(1, 1), nullptr) << "nothing of the index stays open";
    }
    if (kit::ErrorCode == 0) c.operation();
    const std::string n = std::to_string(c.record);
    ExpectError(kit::kCorruptIndex, "Index file corrupted. \r\nRecord " + n + " does not have the key of node " + n + " in ");
    idx::CloseIndexes(1);
  }
}

TEST_F(RecordChecksTest, ABufferTheProgramChangedIsNoStaleEntry) {
  WriteDamaged(kKeys, [](std::vector<idx::IndexNode>&) {});
  Open();
  FakeGoTop();
  Current().buffer = std::string(1, 'Z');  // changed, and never replaced
  FakeSkip(1);
  EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(Current().recNo, 2);
  EXPECT_EQ(WalkForward(), (Records{4, 2, 5, 1, 6, 3, 7}));
  EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
}

TEST_F(RecordChecksTest, AWalkMeetsEveryRecordOnceInKeyOrder) {
  const std::vector<std::string> equal(3, "K");
  const std::vector<std::string> longRun(40, "K");
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    Damage damage;
    std::function<void()> operation;
    std::string text;
  };
  const Case cases[] = {
      {"a record met twice among equal keys", equal,
       [](auto& nodes) { nodes[3].DataRecNo = 1; },  // the chain of nodes 1, 2, 3 leads to records 1, 2, 1
       [] { Walk(); }, "Index tree corrupted: record 1 met twice in "},
      {"the same, met by GO's resynchronising", equal, [](auto& nodes) { nodes[3].DataRecNo = 1; },
       [] { FakeGo(3); }, "Index tree corrupted: record 1 met twice in "},
      {"a record met twice in a long run of equal keys", longRun, [](auto& nodes) { nodes[30].DataRecNo = 20; },
       [] { Walk(); }, "Index tree corrupted: record 20 met twice in "},
      {"a key out of order", kKeys,
       [](auto& nodes) {
         nodes[5].SetNodeKey("0");
         RewriteKey(5, '0');  // the record agrees with its node
       },
       [] { Walk(); }, "Index tree corrupted: key order broken at node 5 in "},
      {"a key that no other follows", kKeys,
       [](auto& nodes) {
         nodes[5].SetNodeKey("Z");
         RewriteKey(5, 'Z');
       },
       [] { Walk(); }, "Index tree corrupted: the walk in key order stops at node 5 in "},
      {"the subtree of the last key cut off", kKeys, [](auto& nodes) { nodes[1].RightNode = 0; },
       [] { Walk(); }, "Index tree corrupted: the walk in key order stops at node 1 in "},
      {"a subtree cut off", kKeys, [](auto& nodes) { nodes[2].LeftNode = 0; }, [] { Walk(); },
       "Index tree corrupted: a walk in key order met 6 of 7 records in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDamaged(c.keys, c.damage);
    // The header names the last record as the build wrote it (a damaged
    // last node holds another).
    auto bytes = ReadFileBytes(Path("DATA.IND"));
    idx::IndexHeader header = *idx::DecodeHeader(bytes);
    header.LastRecNo = static_cast<std::int32_t>(c.keys.size());
    idx::EncodeHeader(header, std::span(bytes).first(static_cast<std::size_t>(idx::NodeSizeFor(1))));
    WriteFileBytes(Path("DATA.IND"), bytes);
    Open();
    c.operation();
    ExpectError(kit::kIndexInternal, c.text);
    idx::CloseIndexes(1);
  }
}

TEST_F(RecordChecksTest, EqualKeysOutOfRecordOrderWalkAsTheyEntered) {
  for (const std::size_t count : {std::size_t{4}, std::size_t{40}}) {
    SCOPED_TRACE(count);
    WriteDamaged(std::vector<std::string>(count, "K"), [](std::vector<idx::IndexNode>&) {});
    Open();
    // Records 3 and 1 leave the run and come back: they now follow the rest.
    for (const std::int32_t moved : {3, 1}) {
      FakeGo(moved);
      FakeReplace("L");
      FakeReplace("K");
      ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    }
    Records order;
    for (std::int32_t r = 1; r <= static_cast<std::int32_t>(count); ++r) {
      if (r != 1 && r != 3) order.push_back(r);
    }
    order.push_back(3);
    order.push_back(1);
    EXPECT_EQ(WalkForward(), order);
    EXPECT_EQ(WalkBackward(), Records(order.rbegin(), order.rend()));
    EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    idx::CloseIndexes(1);
  }
}

}  // namespace
}  // namespace idxtest
