#include "index/index_open.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "index/index_state.h"
#include "index/index_unit.h"
#include "index/key_search.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/files/io_faults.h"
#include "kit/terminal/console_start.h"
#include "support/scoped_env.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

class IndexOpenTest : public IndexTest {
 protected:
  // Nothing of area's position `order` is left open or allocated.
  void ExpectClosed(int area, int order) {
    // Both tables must be empty: one left filled would hold on to an index that is no longer open.
    // The end-of-file node and the node cache exist once per area and go with order 1, so they are
    // checked for that order only.
    EXPECT_EQ(idx::SlotOf(area, order), nullptr);
    EXPECT_EQ(idx::OpenedIndexSlots[static_cast<std::size_t>(area)][static_cast<std::size_t>(order)], nullptr);
    if (order == 1) {
      EXPECT_EQ(idx::EofNode[static_cast<std::size_t>(area)], nullptr);
      EXPECT_EQ(idx::NodeCache[static_cast<std::size_t>(area)], nullptr);
    }
    EXPECT_EQ(idx::WorkingOrder, 1);
  }
};

TEST_F(IndexOpenTest, NamesOptionsAndTheCache) {
  OpenBalanced(1, "ASSET", {"B", "A"});
  EXPECT_EQ(idx::IndexFileName(1), Path("ASSET.IND"));
  EXPECT_NE(idx::NodeCache[1], nullptr);
  // The open has moved the data area to the first key: A belongs to record 2.
  EXPECT_EQ(Current().recNo, 2);

  idx::Set_Index_To(BufferKey, "asset nocache.ind", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(idx::NodeCache[1], nullptr) << "an option in the middle of the name";

  idx::Set_Index_To(BufferKey, Path("ASSET"), 1);  // the absolute name of the same file, reopened
  EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;

  // The file now has a lower-case name on disk. IndexFileName must return the name as found there,
  // not the upper-case form made from the request.
  std::filesystem::rename(Path("ASSET.IND"), Path("asset.ind"));
  idx::Set_Index_To(BufferKey, "Asset", 1);
  EXPECT_EQ(kit::ErrorCode, 0) << "found whatever its case";
  EXPECT_EQ(idx::IndexFileName(1), Path("asset.ind"));

  // Enough memory for the index itself but not for its node cache, so the open succeeds without
  // one. The much smaller value in MemoryChecks refuses the open itself.
  setenv("FA_HEAP", "30976", 1);
  idx::Set_Index_To(BufferKey, "asset", 1);
  EXPECT_EQ(kit::ErrorCode, 0) << "not enough memory for the cache alone is no error";
  EXPECT_EQ(idx::NodeCache[1], nullptr);
  kit::IndexCacheOff = true;
  // The memory limit is lifted before the last open, so that only IndexCacheOff can explain the
  // absent cache.
  unsetenv("FA_HEAP");
  idx::Set_Index_To(BufferKey, "asset", 1);
  EXPECT_EQ(idx::NodeCache[1], nullptr);
}

TEST_F(IndexOpenTest, BlankNameClosesThePosition) {
  OpenBalanced(1, "ASSET", {"B", "A"});
  idx::Set_Index_To(BufferKey, "   ", 1);
  EXPECT_EQ(kit::ErrorCode, 0);
  ExpectClosed(1, 1);
  // Closing a position that is closed already is no error either.
  idx::Set_Index_To(BufferKey, "", 1);
  EXPECT_EQ(kit::ErrorCode, 0);
}

TEST_F(IndexOpenTest, TheOpenStandsOnTheFirstVisibleRecord) {
  OpenBalanced(1, "ASSET", {"C", "A", "B"});
  FakeDeletedOn = true;
  // Element 1 is record 2, whose key A comes first. With it hidden, the open has to go on to B,
  // which is record 3.
  Current().records[1].deleted = true;
  idx::Set_Index_To(BufferKey, "ASSET", 1);
  EXPECT_EQ(Current().recNo, 3);
  // With no visible record left the open still succeeds, and the index stands at its end.
  for (auto& r : Current().records) r.deleted = true;
  idx::Set_Index_To(BufferKey, "ASSET", 1);
  EXPECT_EQ(kit::ErrorCode, 0);
  EXPECT_TRUE(idx::SlotOf(1, 1)->AtEof);
}

// Error paths follow.
TEST_F(IndexOpenTest, RefusedOpensLeaveNothingOpen) {
  struct Case {
    const char* name;
    std::function<void(IndexOpenTest&)> damage;
    std::uint16_t code;
    std::string text;  // with NAME for the full index name
  };
  // Makes a damage that overwrites a single byte. The inner lambda copies at and value, because it
  // runs after this call has returned.
  auto edit = [](std::size_t at, std::uint8_t value) {
    return [at, value](IndexOpenTest& t) {
      auto bytes = ReadFileBytes(t.Path("ASSET.IND"));
      bytes[at] = value;
      WriteFileBytes(t.Path("ASSET.IND"), bytes);
    };
  };
  // In the header, offset 10 is the key length and offset 13 the low byte of the record count,
  // which is 3 here. Key length 2 is valid in itself and fails only against the key maker, which
  // returns B, one character long.
  const Case cases[] = {
      {"signature 54h 31h", [](IndexOpenTest& t) {
         auto bytes = ReadFileBytes(t.Path("ASSET.IND"));
         bytes[0] = 0x54;
         bytes[1] = 0x31;
         WriteFileBytes(t.Path("ASSET.IND"), bytes);
       }, kit::kIndexVersionMismatch, "Index file version mismatch: NAME"},
      {"record count one short", edit(13, 2), kit::kCorruptIndex,
       "Index file corrupted. \r\nRecord count mismatch between NAME and DBF"},
      {"key length 0", edit(10, 0), kit::kCorruptIndex, "Index file corrupted. \r\nInvalid key length 0 in NAME"},
      {"key length 101", edit(10, 101), kit::kCorruptIndex, "Index file corrupted. \r\nInvalid key length 101 in NAME"},
      {"key length of the key maker", edit(10, 2), kit::kSizeMismatch,
       "Incorrect key length returned by user defined key maker.\r\nExpected Length=   2\r\nKey= [B] NAME [Set_Index_To]"},
      {"truncated header", [](IndexOpenTest& t) { WriteFileBytes(t.Path("ASSET.IND"), {0x31, 0x54, 0, 0}); }, 100,
       "Error reading index file: NAME"},
      {"missing file", [](IndexOpenTest& t) { std::filesystem::remove(t.Path("ASSET.IND")); }, 2,
       "Unable to open index: NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The area and the file are made again for each case, since the damage before may have changed
    // or removed the file.
    UseFake(1, "ASSET.DBF", {"B", "A", "C"});
    WriteBalancedIndex(Path("ASSET.IND"), {"B", "A", "C"});
    c.damage(*this);
    idx::Set_Index_To(BufferKey, "ASSET", 1);
    std::string text = c.text;
    // NAME is replaced first. DBF stands for the data file's name in the record count message
    // alone, so it is looked for only under that error code; elsewhere it could match part of the
    // path.
    text.replace(text.find("NAME"), 4, Path("ASSET.IND"));
    if (const auto at = text.find("DBF"); at != std::string::npos && c.code == kit::kCorruptIndex) text.replace(at, 3, Area(1).dbfName);
    EXPECT_EQ(kit::ErrorCode, c.code);
    EXPECT_EQ(kit::ErrorText, text);
    ExpectClosed(1, 1);
  }
}

TEST_F(IndexOpenTest, ArgumentChecks) {
  kit::CurrentWorkArea = 1;
  idx::Set_Index_To(BufferKey, "asset nocache", 17);
  EXPECT_EQ(kit::ErrorCode, kit::kBadIndexRequest);
  // The order is checked before the name is split, so this text shows the name as given. The next
  // check comes later and shows ASSET, in upper case and without its option.
  EXPECT_EQ(kit::ErrorText, "Index Order parameter out of range [Set_Index_To(<>,asset nocache,17)]");
  idx::Set_Index_To(BufferKey, "asset", 0);
  EXPECT_EQ(kit::ErrorCode, kit::kBadIndexRequest);
  idx::Set_Index_To(nullptr, "asset nocache", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kBadIndexRequest);
  EXPECT_EQ(kit::ErrorText, "Attempt to open index with NIL KeyMaker. [SET_INDEX_TO(<>,ASSET,1)]");
  idx::Set_Index_To(BufferKey, "asset", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kNoDatabase);
  EXPECT_EQ(kit::ErrorText, "Attempt to open ASSET index file with no DBF file open. [SET_INDEX_TO(<>,ASSET,1)]");
  // Without the data file unit linked in, the request ends in the same error as with no data file
  // open.
  kit::DbfLinked = false;
  idx::Set_Index_To(BufferKey, "asset", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kNoDatabase);
  kit::DbfLinked = true;

  kit::CurrentWorkArea = 35;
  UseFake(35, "K.DBF", {"A"});
  WriteBalancedIndex(Path("K.IND"), {"A"});
  idx::Set_Index_To(BufferKey, "K", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kBadIndexRequest) << "area 35 is outside the engine's tables";
  EXPECT_EQ(kit::ErrorText, "Work area 35 cannot hold indexes [Set_Index_To(<>,K,1)]");
  EXPECT_FALSE(idx::IndexActive());

  kit::CurrentWorkArea = 2;
  // Area 2 has a data file but no index, so the request fails for want of order 1 alone.
  UseFake(2, "K.DBF", {"A"});
  idx::Set_Index_To(BufferKey, "K", 2);
  EXPECT_EQ(kit::ErrorCode, kit::kIndexNotOpen) << "no order 2 without order 1";
  EXPECT_EQ(kit::ErrorText, "No primary index active. (DBF=" + Area(2).dbfName + ") [SET_INDEX_TO(<>,K,2)]");
  ExpectClosed(2, 2);
}

TEST_F(IndexOpenTest, TheSameFileCannotBeOpenTwice) {
  OpenBalanced(1, "ASSET", {"B", "A"});
  WriteBalancedIndex(Path("OTHER.IND"), {"B", "A"});
  idx::Set_Index_To(BufferKey, "OTHER", 2);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // OTHER is open as order 2 by now, and order 1 is opened again under the name it already has.
  // The conflict check must not count the position that is being replaced.
  idx::Set_Index_To(BufferKey, "asset", 1);
  EXPECT_EQ(kit::ErrorCode, 0) << "reopening the same position is no conflict";
  const std::string expected = "Index file already open: " + Path("ASSET.IND") + " for " + Area(1).dbfName +
                               "\n\rAttempting to set index of same name for " + Area(1).dbfName + ". [Index_On]";
  // Another order of the same area, with the full path in another case, still means the same file.
  idx::Set_Index_To(BufferKey, Path("asset.ind"), 3);
  EXPECT_EQ(kit::ErrorCode, kit::kBadIndexRequest);
  EXPECT_EQ(kit::ErrorText, expected);
  ExpectClosed(1, 3);

  // The conflict is looked for across areas as well, and the search must leave area 5 selected.
  kit::CurrentWorkArea = 5;
  UseFake(5, "FIVE.DBF", {"B", "A"});
  idx::Set_Index_To(BufferKey, "Asset", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kBadIndexRequest);
  EXPECT_EQ(kit::CurrentWorkArea, 5);
  ExpectClosed(5, 1);
}

TEST_F(IndexOpenTest, SameFileIsFoundOnPathsLongerThan79Characters) {
  // 60 + 1 + 40 = 101 characters of directories, so a name cut at 79 would lose the file name and
  // could no longer tell two indexes in this directory apart.
  const std::string dir = std::string(60, 'd') + "/" + std::string(40, 'e');
  std::filesystem::create_directories(Path(dir));
  UseFake(1, "ASSET.DBF", {"B", "A"});
  WriteBalancedIndex(Path(dir + "/ASSET.IND"), {"B", "A"});
  idx::Set_Index_To(BufferKey, dir + "/ASSET", 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(idx::IndexFileName(1), Path(dir + "/ASSET.IND")) << "the full path is kept";
  kit::CurrentWorkArea = 2;
  UseFake(2, "OTHER.DBF", {"B", "A"});
  idx::Set_Index_To(BufferKey, Path(dir + "/asset.ind"), 1);
  EXPECT_EQ(kit::ErrorCode, kit::kBadIndexRequest);
}

TEST_F(IndexOpenTest, OtherOrdersNeverOutliveOrderOne) {
  OpenBalanced(1, "ASSET", {"B", "A"});
  WriteBalancedIndex(Path("OTHER.IND"), {"B", "A"});
  idx::Set_Index_To(BufferKey, "OTHER", 2);
  ASSERT_NE(idx::SlotOf(1, 2), nullptr);
  // Closing order 1 has to take order 2 with it, in keeping with the rule that no order 2 can be
  // opened without order 1.
  idx::Set_Index_To(BufferKey, " ", 1);
  EXPECT_EQ(kit::ErrorCode, 0);
  ExpectClosed(1, 2);

  idx::Set_Index_To(BufferKey, "ASSET", 1);
  idx::Set_Index_To(BufferKey, "OTHER", 2);
  ASSERT_NE(idx::SlotOf(1, 2), nullptr);
  // The old order 1 is closed even though the new file does not exist. Closing order 2 along with
  // it must not replace the error of the failed open.
  idx::Set_Index_To(BufferKey, "MISSING", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kIoFileNotFound) << "the open's own error is kept";
  ExpectClosed(1, 1);
  ExpectClosed(1, 2);
}

TEST_F(IndexOpenTest, MemoryChecks) {
  UseFake(1, "ASSET.DBF", {"B", "A"});
  WriteBalancedIndex(Path("ASSET.IND"), {"B", "A"});
  setenv("FA_HEAP", "200", 1);
  idx::Set_Index_To(BufferKey, "ASSET", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kNoMemory);
  EXPECT_EQ(kit::ErrorText, "Insufficient memory to open index: " + Path("ASSET.IND"));
  ExpectClosed(1, 1);
}

TEST_F(IndexOpenTest, ARelationFindInsideTheOpenEndsOnlyItself) {
  kit::CurrentWorkArea = 2;
  UseFake(2, "MASTER.DBF", {"M"});
  kit::CurrentWorkArea = 1;
  UseFake(1, "ASSET.DBF", {"B", "A"});
  WriteBalancedIndex(Path("ASSET.IND"), {"B", "A"});
  Area(1).relation = [] {
    kit::CurrentWorkArea = 2;
    idx::FIND("M");  // area 2 has no index: 221, ends this FIND only
    kit::CurrentWorkArea = 1;
  };
  idx::Set_Index_To(BufferKey, "ASSET", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kIndexNotOpen);
  EXPECT_NE(idx::SlotOf(1, 1), nullptr) << "the open itself went on";
  EXPECT_EQ(Current().recNo, 2);

  // Now the open fails after the relation's FIND has returned: the error
  // resumes in Set_Index_To.
  FakeDeletedOn = true;
  Area(1).records[1].deleted = true;
  Area(1).relation = [] {
    kit::CurrentWorkArea = 2;
    idx::FIND("M");
    kit::CurrentWorkArea = 1;
    idx::SlotOf(1, 1)->Blocks.Clear();  // the open's next node read meets the file
    kit::InjectIoFault(kit::IoOperation::kRead, "ASSET.IND", 0, kit::kIoReadError);
  };
  idx::Set_Index_To(BufferKey, "ASSET NOCACHE", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kIoReadError);
  EXPECT_EQ(kit::ErrorText, "Error reading index file: " + Path("ASSET.IND"));
  ExpectClosed(1, 1);
  EXPECT_EQ(kit::CurrentWorkArea, 1);
}

TEST_F(IndexOpenTest, CloseFailuresAreReportedAndTheFirstIsKept) {
  OpenBalanced(1, "ASSET", {"B", "A"});
  WriteBalancedIndex(Path("OTHER.IND"), {"B", "A"});
  idx::Set_Index_To(BufferKey, "OTHER", 2);
  // The two closes fail with different codes, which shows whose error is kept: that of order 1,
  // closed first. Order 2 must still be closed after it.
  kit::InjectIoFault(kit::IoOperation::kClose, "ASSET.IND", 0, kit::kIoAccessDenied);
  kit::InjectIoFault(kit::IoOperation::kClose, "OTHER.IND", 0, kit::kIoWriteError);
  // With halting on, an error ends the program. The close has to suspend that while it works, or
  // order 2 would stay open.
  kit::ErrorHaltOn();
  idx::CloseIndexes(1);
  EXPECT_TRUE(kit::HaltOnError) << "restored, and the close did not halt";
  EXPECT_EQ(kit::ErrorCode, kit::kIoAccessDenied);
  EXPECT_EQ(kit::ErrorText, "Error closing index file: " + Path("ASSET.IND"));
  ExpectClosed(1, 1);
  ExpectClosed(1, 2);
}

TEST_F(IndexOpenTest, AFailedHeaderWriteIsAnIndexError) {
  OpenBalanced(1, "ASSET", {"B", "A"});
  // Marks the header as changed, so that the close has to write it. Without this the write error
  // would have nothing to strike.
  idx::SlotOf(1, 1)->HeaderDirty = true;
  kit::InjectIoFault(kit::IoOperation::kWrite, "ASSET.IND", 0, kit::kIoWriteError);
  idx::CloseIndexes(1);
  EXPECT_EQ(kit::ErrorCode, kit::kIoWriteError);
  EXPECT_EQ(kit::ErrorText, "Error writing index file: " + Path("ASSET.IND"));
  ExpectClosed(1, 1);
}

TEST_F(IndexOpenTest, TheExitProcedureClosesEveryArea) {
  OpenBalanced(1, "ASSET", {"B", "A"});
  OpenBalanced(7, "MASTER", {"M", "N"});
  for (int area : {1, 7}) {
    idx::SlotOf(area, 1)->HeaderCopy.FirstRecNo = 99;  // shows whether the header reached the file
    idx::SlotOf(area, 1)->HeaderDirty = true;
  }
  // An area without an index is selected, so the exit procedure must find areas 1 and 7 by itself
  // and then return to 3.
  kit::CurrentWorkArea = 3;
  kit::RunExitProcedures();
  EXPECT_EQ(kit::CurrentWorkArea, 3);
  for (const char* name : {"ASSET.IND", "MASTER.IND"}) {
    SCOPED_TRACE(name);
    // Byte 2 is the low byte of FirstRecNo, which follows the two bytes of the signature.
    EXPECT_EQ(ReadFileBytes(Path(name))[2], 99);
  }
  ExpectClosed(1, 1);
  ExpectClosed(7, 1);
  EXPECT_EQ(kit::ExitProcedureChain, nullptr);
}

int programExit = 0;
// Changes the header in memory only, then causes an error with halting on. Area 1's index is still
// open at that moment, so 42 can reach the file only through the closing at program end.
void ProgramThatFails() {
  idx::SlotOf(1, 1)->HeaderCopy.FirstRecNo = 42;
  idx::SlotOf(1, 1)->HeaderDirty = true;
  kit::ErrorHaltOn();
  kit::CurrentWorkArea = 2;
  idx::FIND("X");  // no data file in area 2: 215, and the program ends
}

TEST_F(IndexOpenTest, AFatalErrorEndsTheProgramAndTheIndexesAreClosed) {
  OpenBalanced(1, "ASSET", {"B", "A"});
  std::ofstream(Path("keys.txt")).flush();  // RunProgram runs headless: an empty key script, no terminal
  const kit::testing::ScopedEnv keys("FA_KEYS", "keys.txt");
  // An array, because argv needs writable characters and a string literal is constant.
  char name[] = "test";
  char* argv[] = {name};
  programExit = kit::RunConsoleProgram(1, argv, ProgramThatFails);
  // The code of the fatal error becomes the program's exit code.
  EXPECT_EQ(programExit, kit::kNoDatabase);
  EXPECT_EQ(ReadFileBytes(Path("ASSET.IND"))[2], 42);
  ExpectClosed(1, 1);
}

}  // namespace
}  // namespace idxtest
