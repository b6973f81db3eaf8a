// The calling protocol between the work-area layer and the index engine,
// proved against a fake index that logs every hook call.
#include <gtest/gtest.h>

#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/support/work_area_fake_index.h"
#include "kit/support/work_area_fixture.h"

namespace kit {
namespace {

using testing::FakeIndex;
using testing::ItemBuffer;
using testing::ItemRecord;
using testing::kItemFields;
using testing::kItemSize;
using testing::MakeDbf;
using Calls = std::vector<std::string>;

ItemBuffer* keyBuffer = nullptr;
std::string NameKey() { return keyBuffer->name.substr(0, 1); }

class WorkAreaIndexTest : public testing::WorkAreaTest {
 protected:
  void SetUp() override {
    testing::WorkAreaTest::SetUp();
    // Key order by name: b(3) d(1) e(4) f(2); record 4 flagged deleted.
    MakeDbf("KEYED.DBF", kItemFields,
            {ItemRecord("d", "1", "1", ""), ItemRecord("f", "2", "2", ""), ItemRecord("b", "3", "3", ""),
             ItemRecord("e", "4", "4", "", 'F', "", '*')});
    Select(2);
    USE("KEYED", item_, kItemSize);
    ASSERT_EQ(ErrorCode, 0) << ErrorText;
    index_.area = 2;
    index_.order = {3, 1, 4, 2};
    keyBuffer = &item_;
    index_.key = NameKey;
    testing::InstallFakeIndex(index_);
  }
  Calls TakeCalls() { return std::exchange(index_.calls, {}); }

  ItemBuffer item_;
  FakeIndex index_;
};

TEST_F(WorkAreaIndexTest, GoTopSkipsInvisibleKeysAndEveryMoveEndsWithSaveKeys) {
  SetDeletedOn();
  static ItemBuffer* seen;
  seen = &item_;
  Set_Filter_To([] { return seen->name[0] != 'b'; });
  GoTop();
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(TakeCalls(), (Calls{"GoTopHook 3", "SkipNext 1", "IndexEof", "SaveKeys d"}));
  SKIP();  // past the deleted record 4
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(TakeCalls(), (Calls{"SkipNext 4", "SkipNext 2", "SaveKeys f"}));
  // On the last key the index does not move: the end, then the index follows.
  SKIP();
  EXPECT_EQ(RecNo(), 5);
  EXPECT_EQ(TakeCalls(), (Calls{"SkipNext 2", "SyncToRecordHook 5", "SaveKeys  "}));
  EXPECT_TRUE(dEOF());
  EXPECT_EQ(TakeCalls(), (Calls{"IndexEof"}));
  SKIP(-1);  // from the end one step back lands on the last key
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(TakeCalls(), (Calls{"SkipPrev 2", "SaveKeys f"}));
}

TEST_F(WorkAreaIndexTest, SkipBackOverTheTopDoesGoTopAndSetsTheBeginFlag) {
  GoTop();
  TakeCalls();
  SKIP(-1);
  EXPECT_EQ(RecNo(), 3);
  EXPECT_TRUE(dBOF());
  EXPECT_EQ(TakeCalls(), (Calls{"SkipPrev 3", "GoTopHook 3", "SetIndexBof", "SaveKeys b"}));
  EXPECT_TRUE(index_.atBof);
}

TEST_F(WorkAreaIndexTest, GoTopPastTheLastKeyEndsAtTheEnd) {
  Set_Filter_To([] { return false; });
  GoTop();
  EXPECT_TRUE(dEOF());
  EXPECT_EQ(TakeCalls(), (Calls{"GoTopHook 3", "SkipNext 1", "IndexEof", "SkipNext 4", "IndexEof", "SkipNext 2",
                                "IndexEof", "SkipNext 2", "IndexEof", "SyncToRecordHook 5", "SaveKeys  ", "IndexEof"}));
}

TEST_F(WorkAreaIndexTest, GoFollowsWithTheIndexAndGoToRecordTouchesNone) {
  GO(4);
  EXPECT_EQ(TakeCalls(), (Calls{"SyncToRecordHook 4", "SaveKeys e"}));
  EXPECT_EQ(index_.position, 2u);
  DbfHookTable.GoToRecord(1);
  DbfHookTable.GoToRecord(99);
  EXPECT_EQ(DbfHookTable.RecNo(), 5);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(WorkAreaIndexTest, ReplaceAndAppendMaintainKeysThenSaveThem) {
  GO(1);
  TakeCalls();
  item_.name = "a";
  Replace();  // the buffer already holds the new key when UpdateKeys runs
  EXPECT_EQ(TakeCalls(), (Calls{"UpdateKeys a", "SaveKeys a"}));
  item_.name = "z";
  Append();
  EXPECT_EQ(RecNo(), 5);
  EXPECT_EQ(TakeCalls(), (Calls{"AppendKeys z", "SaveKeys z"}));
  EXPECT_EQ(index_.order.back(), 5);
  DeleteRec();
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(WorkAreaIndexTest, ClosingTheAreaClosesItsIndexesWithTheAreaCurrent) {
  Select(7);
  USE("KEYED", item_, kItemSize);  // area 7 has no index: no hook
  USE("");
  EXPECT_TRUE(TakeCalls().empty());
  Select(2);
  USE("KEYED", item_, kItemSize);
  EXPECT_EQ(TakeCalls(), (Calls{"CloseIndexesHook"}));
  index_.open = true;
  Select(1);
  CloseDatabases();
  EXPECT_EQ(TakeCalls(), (Calls{"CloseIndexesHook"}));  // logged "WRONG AREA" otherwise
  EXPECT_EQ(CurrentWorkArea, 1);
}

TEST_F(WorkAreaIndexTest, NoHookWithoutTheLinkOrWithoutAnActiveIndex) {
  IndexLinked = false;
  GoTop();
  SKIP();
  GO(2);
  Replace();
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(RecNo(), 2);
  IndexLinked = true;
  index_.open = false;  // only an order-2 index, say
  GoTop();
  SKIP(-1);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(RecNo(), 1);  // natural order
}

// The error paths follow.
TEST_F(WorkAreaIndexTest, AHookErrorWithHaltingOffEndsTheMoveThere) {
  GoTop();
  TakeCalls();
  index_.failingHook = "SkipNext";
  index_.failCode = kIndexInternal;
  SKIP();
  EXPECT_EQ(ErrorCode, kIndexInternal);
  EXPECT_EQ(ErrorText, "fake SkipNext failed");
  EXPECT_EQ(TakeCalls(), (Calls{"SkipNext 1"}));  // no SaveKeys, no further step
  EXPECT_EQ(RecNo(), 3);

  // Replace goes on to SaveKeys and the relation after a failed UpdateKeys.
  static int relations;
  relations = 0;
  Set_Relation_To([] { ++relations; });
  index_.failingHook = "UpdateKeys";
  item_.name = "c";
  Replace();
  EXPECT_EQ(ErrorCode, kIndexInternal);
  EXPECT_EQ(TakeCalls(), (Calls{"UpdateKeys c", "SaveKeys c"}));
  EXPECT_EQ(relations, 2);

  ErrorHaltOn();  // with halting on, Replace ends the program on the error left behind
  IndexHookTable.UpdateKeys = [] { ErrorCode = kIndexInternal; };
  EXPECT_THROW(Replace(), ProgramHalt);
}

}  // namespace
}  // namespace kit
