#include "kit/dbf/work_area.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kit/dbf/dbf_file.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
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
using testing::ReadFileBytes;
using testing::ScopedEnv;

class WorkAreaTest : public testing::WorkAreaTest {
 protected:
  void MakeItems() {
    MakeDbf("ITEMS.DBF", kItemFields,
            {ItemRecord("alpha", "12.50", "7", "19991231", 'T', "3"),
             ItemRecord("beta", "-3.25", "-1", "", 'F', "", '*'),
             ItemRecord("gamma", "0.10", "42", "20080630", 'y')});
  }
  void UseItems(int area = 1) {
    Select(area);
    USE("items", item_, kItemSize);
    ASSERT_EQ(ErrorCode, 0) << ErrorText;
  }
  void ExpectBlank() {
    EXPECT_EQ(item_.name, std::string(10, ' '));
    EXPECT_EQ(item_.amount, 0);
    EXPECT_EQ(item_.count, 0);
    EXPECT_EQ(item_.born, "  /  /  ");
    EXPECT_FALSE(item_.ok);
    EXPECT_EQ(item_.note, 0);
    EXPECT_FALSE(item_.Deleted);
  }
  // Every slot of the buffer, "|" between them.
  std::string Shown() const {
    std::ostringstream text;
    text << item_.name << '|' << item_.amount << '|' << item_.count << '|' << item_.born << '|' << item_.ok << '|'
         << item_.note;
    return text.str();
  }
  ItemBuffer item_;
};

TEST_F(WorkAreaTest, UseFillsRecordOneAndNaturalOrderMovesBothWays) {
  MakeItems();
  UseItems();
  EXPECT_EQ(item_.name, "alpha     ");
  EXPECT_EQ(item_.amount, 12.5);
  EXPECT_EQ(item_.count, 7);
  // With COUNTRY unset the stored 19991231 is shown as month, day and two-digit year.
  EXPECT_EQ(item_.born, "12/31/99");
  EXPECT_TRUE(item_.ok);
  EXPECT_EQ(item_.note, 3);
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(RecCount(), 3);
  EXPECT_EQ(DbfName(), dir_.Path() + "/ITEMS.DBF");

  SKIP();
  EXPECT_EQ(RecNo(), 2);
  EXPECT_TRUE(item_.Deleted);  // the deleted switch is off
  EXPECT_EQ(item_.born, "  /  /  ");
  // From record 2 two steps reach position 4, one past the last of the 3 records; that number
  // stands for the end.
  SKIP(2);
  EXPECT_TRUE(dEOF());
  EXPECT_EQ(RecNo(), 4);
  ExpectBlank();
  SKIP();  // a forward step from the end stays there
  EXPECT_EQ(RecNo(), 4);
  SKIP(-1);
  EXPECT_EQ(RecNo(), 3);
  EXPECT_EQ(item_.name, "gamma     ");
  EXPECT_FALSE(dEOF());

  GO(1);
  SKIP(-1);  // back before the first: the first, with the begin flag
  EXPECT_EQ(RecNo(), 1);
  EXPECT_TRUE(dBOF());
  SKIP(0);
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(ErrorCode, 0);
}

// A file of several read windows (kit/files/read_block.h): walked forward,
// back and at random, every record comes whole, whatever window it
// starts in or runs over.
TEST_F(WorkAreaTest, EveryRecordOfALargeFileReadsWholeInAnyOrder) {
  constexpr int kRecords = 8000;  // 47-byte records: about 3 largest windows
  const auto nameOf = [](int r) { return std::to_string(r) + "th"; };
  std::vector<std::string> records;
  for (int r = 1; r <= kRecords; ++r) {
    records.push_back(ItemRecord(nameOf(r), std::to_string(r) + ".25", std::to_string(r % 1000),
                                 r % 2 ? "20080630" : "", r % 3 ? 'T' : 'F', std::to_string(r)));
  }
  MakeDbf("ITEMS.DBF", kItemFields, records);
  UseItems();
  const auto expectRecord = [&](int r) {
    ASSERT_EQ(RecNo(), r);
    ASSERT_EQ(item_.name, ItemRecord(nameOf(r), "", "", "").substr(1, 10)) << r;
    ASSERT_EQ(item_.amount, r + 0.25) << r;
    ASSERT_EQ(item_.count, r % 1000) << r;
    ASSERT_EQ(item_.born, r % 2 ? "06/30/08" : "  /  /  ") << r;
    ASSERT_EQ(item_.ok, r % 3 != 0) << r;
    ASSERT_EQ(item_.note, r) << r;
  };
  int r = 1;
  for (GoTop(); !dEOF(); SKIP(), ++r) expectRecord(r);
  EXPECT_EQ(r, kRecords + 1);
  for (GO(kRecords), r = kRecords; !dBOF(); SKIP(-1), --r) expectRecord(r);
  EXPECT_EQ(r, 0);
  for (const int recNo : {5000, 17, 7999, 2790, 2791, 1, 8000, 4444}) {
    GO(recNo);
    expectRecord(recNo);
  }
  EXPECT_EQ(ErrorCode, 0) << ErrorText;
}

// A move puts every value of the record into the buffer, also where the
// record's bytes are those of the record before.
TEST_F(WorkAreaTest, EveryMoveFillsEverySlotWhateverTheProgramChanged) {
  MakeDbf("ITEMS.DBF", kItemFields,
          {ItemRecord("same", "12.50", "7", "19991231", 'T', "3"), ItemRecord("same", "12.50", "7", "19991231", 'T', "3"),
           ItemRecord("other", "12.50", "7", "19991231", 'T', "3")});
  UseItems();
  item_ = ItemBuffer{};
  item_.name = "changed";
  item_.amount = 1;
  item_.born = "01/01/01";
  item_.ok = false;
  SKIP();
  EXPECT_EQ(Shown(), "same      |12.5|7|12/31/99|1|3");

  item_.amount = 1.006;  // written as 1.01
  item_.born = "        ";  // written as no date
  Replace();
  SKIP(0);
  EXPECT_EQ(item_.amount, 1.01) << "the record as written, not as the buffer held it";
  EXPECT_EQ(item_.born, "  /  /  ");
  SKIP();
  EXPECT_EQ(Shown(), "other     |12.5|7|12/31/99|1|3");
}

TEST_F(WorkAreaTest, DatesTakeTheCountrysFormatAsItWasAtUse) {
  MakeItems();
  UseItems();
  {
    ScopedEnv german("COUNTRY", "49");
    SKIP(2);
    EXPECT_EQ(item_.born, "06/30/08") << "the area keeps the format of its USE";
    UseItems();
    EXPECT_EQ(item_.born, "31.12.99");
    SKIP();
    EXPECT_EQ(item_.born, "  .  .  ");
  }
}

// With the deleted switch on and alpha filtered out, only record 3 remains visible. The test also
// shows that GO and RecCount ignore both ways of hiding a record.
TEST_F(WorkAreaTest, DeletedSwitchAndFilterHideRecordsFromGoTopAndSkipOnly) {
  MakeItems();
  UseItems();
  SetDeletedOn();
  SKIP();
  EXPECT_EQ(RecNo(), 3);  // record 2 is flagged deleted
  SKIP(-1);
  EXPECT_EQ(RecNo(), 1);
  GO(2);  // GO does not look
  EXPECT_EQ(RecNo(), 2);
  EXPECT_FALSE(RecordVisible());

  // A static pointer lets the filter reach the buffer without a capture; it is set again on each
  // run because the fixture object is new for each test.
  static ItemBuffer* seen;
  seen = &item_;
  Set_Filter_To([] { return seen->count != 7; });
  GoTop();
  EXPECT_EQ(RecNo(), 3);
  // Records 2 and 1 are both hidden, so the step back finds nothing, returns to record 3 and sets
  // the begin flag.
  SKIP(-1);
  EXPECT_EQ(RecNo(), 3);
  EXPECT_TRUE(dBOF());
  Set_Filter_To([] { return false; });
  GoTop();
  EXPECT_TRUE(dEOF());
  EXPECT_EQ(RecNo(), 4);
  EXPECT_EQ(RecCount(), 3);  // every record counts
  SetDeletedOff();
  EXPECT_FALSE(DeletedSwitchOn());
  SetDeletedOn();
  ClearDbfSwitch();
  EXPECT_FALSE(DeletedSwitchOn());
}

TEST_F(WorkAreaTest, EmptyFileStandsOnTheBlankRecord) {
  MakeDbf("EMPTY.DBF", kItemFields, {});
  // Stale values go in first, so that ExpectBlank proves USE itself cleared the buffer.
  item_.name = "left over";
  item_.count = 9;
  Select(1);
  USE("EMPTY", item_, kItemSize);
  ExpectBlank();
  // With no records the end position is 0 + 1, and the begin and end flags are both set.
  EXPECT_EQ(RecNo(), 1);
  EXPECT_TRUE(dEOF());
  EXPECT_TRUE(dBOF());
  GoTop();
  EXPECT_TRUE(dEOF());
  EXPECT_EQ(ErrorCode, 0);
  // Moving on an empty file is no error, but writing is: Replace needs a current record and the
  // blank one does not count.
  SKIP(-1);
  EXPECT_TRUE(dEOF());
  Replace();
  EXPECT_EQ(ErrorCode, kBadRecordNumber);
  GO(1);
  EXPECT_EQ(ErrorCode, kBadRecordNumber);
}

// The error paths follow.
TEST_F(WorkAreaTest, ErrorCodesAndTexts) {
  MakeItems();
  UseItems(3);
  const std::string file = dir_.Path() + "/ITEMS.DBF";
  // The operations are plain function pointers, so the lambdas capture nothing and work through
  // the current area. Errors about a file name its path, while errors about an area give its
  // number.
  struct Case { const char* name; void (*operation)(); std::uint16_t code; std::string text; };
  const Case kCases[] = {
      {"GO 0", [] { GO(0); }, kBadRecordNumber, "Invalid record number 0: " + file + " [GO]"},
      {"GO past the end", [] { GO(4); }, kBadRecordNumber, "Invalid record number 4: " + file + " [GO]"},
      {"GoToRecord 0", [] { GoToRecord(0); }, kBadRecordNumber, "Invalid record number 0: " + file + " [GoToRecord]"},
      {"Replace at the end", [] { GoToRecord(9); Replace(); }, kBadRecordNumber, "No current record: " + file + " [Replace]"},
      {"DeleteRec at the end", [] { GoToRecord(9); DeleteRec(); }, kBadRecordNumber, "No current record: " + file + " [DeleteRec]"},
      {"Select 36", [] { Select(36); }, kNoDatabase, "Invalid work area [Select]  WorkArea = 36"},
      {"Select -1", [] { Select(-1); }, kNoDatabase, "Invalid work area [Select]  WorkArea = -1"},
      {"RecNo without a file", [] { Select(5); EXPECT_EQ(RecNo(), 0); }, kNoDatabase, "No database in use [RecNo]  WorkArea = 5"},
      {"RecCount without a file", [] { Select(5); EXPECT_EQ(RecCount(), 0); }, kNoDatabase,
       "No database in use [RecCount]  WorkArea = 5"},
      {"CopyStruTo without a file", [] { Select(7); CopyStruTo("X"); }, kNoDatabase,
       "No database in use [CopyStruTo]  WorkArea = 7"},
      {"GoTop without a file", [] { Select(8); GoTop(); }, kNoDatabase, "No database in use [GoTop]  WorkArea = 8"},
      {"SKIP without a file", [] { Select(8); SKIP(); }, kNoDatabase, "No database in use [SKIP]  WorkArea = 8"},
      {"Append without a file", [] { Select(8); Append(); }, kNoDatabase, "No database in use [Append]  WorkArea = 8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Some cases leave another area current, and an old code could pass for the expected one, so
    // each case starts again from area 3 with the code cleared.
    Select(3);
    ClearErrorCode();
    c.operation();
    EXPECT_EQ(ErrorCode, c.code);
    EXPECT_EQ(ErrorText, c.text);
  }
  Select(3);
  // GoToRecord(9) in the Replace and DeleteRec cases went to the end, position 3 + 1; GO(4) was
  // refused, although that is the same position.
  EXPECT_EQ(RecNo(), 4);  // the area kept its file and its place
}

TEST_F(WorkAreaTest, AnUnreadableRecordLeavesTheBufferAsItWas) {
  MakeDbf("ITEMS.DBF", kItemFields,
          {ItemRecord("good", "12.50", "7", "19991231", 'T', "3"), ItemRecord("bad", "1.00", "x7", "20080630", 'F', "4")});
  UseItems();
  GO(2);
  EXPECT_EQ(ErrorCode, kDbfCorrupt);
  EXPECT_EQ(ErrorText, "Database file corrupted (record 2 field CNT holds '   x7'): " + dir_.Path() + "/ITEMS.DBF");
  EXPECT_EQ(item_.name, "good      ");
  EXPECT_EQ(item_.amount, 12.5);
  EXPECT_EQ(item_.born, "12/31/99");
  SKIP(0);  // the area still stands on record 1, as read
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(item_.note, 3);
}

// Each failing USE runs with no clearing in between, because USE resets ErrorCode itself. The
// first one starts with a file open in the area, which shows that the old file is closed before
// the new one is checked.
TEST_F(WorkAreaTest, UseFailuresLeaveTheAreaEmpty) {
  MakeItems();
  const std::string file = dir_.Path() + "/ITEMS.DBF";
  struct WrongSlots : RecordBuffer {  // 38 bytes, but a date where a real stands
    std::string name, born, born2;
    std::int32_t a = 0, b = 0;
    bool ok = false;
    std::vector<BufferSlot> Slots() override {
      return {TextField(name, 10), DateField(born), IntegerField(a), DateField(born2), LogicalField(ok),
              IntegerField(b)};
    }
  } wrong;
  UseItems();
  USE("ITEMS", item_, kItemSize - 1);
  EXPECT_EQ(ErrorCode, kSizeMismatch);
  EXPECT_EQ(ErrorText, "Database record/buffer size mismatch: " + file);
  EXPECT_TRUE(DbfName().empty());  // the area was closed first and stays empty
  // The size argument is right this time, so the mismatch comes from comparing the buffer's slots
  // with the file's fields.
  USE("ITEMS", wrong, kItemSize);
  EXPECT_EQ(ErrorCode, kSizeMismatch);
  USE("NOFILE", item_, kItemSize);
  EXPECT_EQ(ErrorCode, kIoFileNotFound);
  EXPECT_EQ(ErrorText, "Unable to open database file: " + dir_.Path() + "/NOFILE.DBF");
  testing::WriteFileBytes("BAD.DBF", testing::Bytes("\x30 not a data file at all, really not"));
  USE("BAD", item_, kItemSize);
  EXPECT_EQ(ErrorCode, kDbfCorrupt);
  EXPECT_TRUE(DbfName().empty());
  // The mode is a global shared with other file code, so USE and Replace must work under a foreign
  // value and leave it as they found it.
  FileOpenMode = 0x40;  // the engine's or the screen loader's mode: neither disturbs nor is disturbed
  USE("ITEMS", item_, kItemSize);  // USE clears ErrorCode
  EXPECT_EQ(ErrorCode, 0);
  Replace();
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(FileOpenMode, 0x40);
  FileOpenMode = 2;

  ErrorHaltOn();
  try {
    // With halting on, the error does not return: USE throws, and the error code becomes the
    // program's exit code. The next line is reached only if it did not throw.
    USE("NOFILE", item_, kItemSize);
    ADD_FAILURE() << "no halt";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.exitCode, kIoFileNotFound);
  }
}

// Areas 1 and 2 are in use, so 0 selects 3. Once area 1 is closed it is the lowest free one again.
TEST_F(WorkAreaTest, SelectZeroTakesTheLowestFreeArea) {
  MakeItems();
  UseItems(1);
  UseItems(2);
  Select(0);
  EXPECT_EQ(CurrentWorkArea, 3);
  Select(1);
  USE("");
  Select(0);
  EXPECT_EQ(CurrentWorkArea, 1);
}

// Both areas fill the same buffer, so it holds the record of whichever area read last. Closing an
// area neither clears the buffer nor reloads it from the other area.
TEST_F(WorkAreaTest, OneBufferTwoAreasAndItOutlivesItsAreas) {
  MakeItems();
  MakeDbf("OTHER.DBF", kItemFields, {ItemRecord("other", "1.00", "1", "20010101")});
  Select(2);
  USE("ITEMS", item_, kItemSize);
  Select(4);
  USE("other", item_, kItemSize);
  EXPECT_EQ(item_.name, "other     ");
  Select(2);
  GO(3);
  EXPECT_EQ(item_.name, "gamma     ");
  Select(4);
  USE("");  // closing keeps the buffer's values
  EXPECT_EQ(item_.name, "gamma     ");
  EXPECT_EQ(item_.born, "06/30/08");
  Select(2);
  SKIP(-1);
  EXPECT_EQ(item_.name, "beta      ");
  // Area 2 was current before this call; closing all areas also makes area 1 current.
  CloseDatabases();
  EXPECT_EQ(item_.name, "beta      ");
  EXPECT_EQ(CurrentWorkArea, 1);
  Select(2);
  EXPECT_TRUE(DbfName().empty());
}

namespace relation {
int calls = 0;
int areaSeen = 0;
ItemBuffer* buffer = nullptr;
std::string lastName;
// Notes what it saw, then disturbs the state a relation may disturb: the current area and the
// found flag. The test checks that the kit puts both back. The pointer is tested first because the
// slot can be null.
void Follow() {
  ++calls;
  areaSeen = CurrentWorkArea;
  lastName = buffer->name;
  Select(6);  // the relation moves elsewhere; the kit comes back
  if (IndexHookTable.IndexFound != nullptr) *IndexHookTable.IndexFound = false;
}
}  // namespace relation

TEST_F(WorkAreaTest, RelationRunsAfterEveryMoveAndComesBack) {
  MakeItems();
  UseItems(1);
  FakeIndex index;  // only to have an IndexFound in slot 17; area 9 has the index
  // The fake index belongs to area 9, so moves in area 1 must not reach its hooks; the empty call
  // log at the end confirms that.
  index.area = 9;
  testing::InstallFakeIndex(index);
  relation::buffer = &item_;
  relation::calls = 0;
  Set_Relation_To(relation::Follow);
  EXPECT_EQ(relation::calls, 1);  // at once
  // The moves run in this order and build on each other: SKIP expects beta because GoTop just went
  // to record 1, and Append writes the alpha values that the case before it left in the buffer.
  const struct { const char* name; void (*move)(); std::string name10; } kMoves[] = {
      {"GO", [] { GO(3); }, "gamma     "},
      {"GoTop", [] { GoTop(); }, "alpha     "},
      {"SKIP", [] { SKIP(); }, "beta      "},
      {"GoToRecord", [] { GoToRecord(9); }, std::string(10, ' ')},  // on the blank record too
      {"Replace", [] { GO(1); Replace(); }, "alpha     "},
      {"Append", [] { Append(); }, "alpha     "},
  };
  for (const auto& m : kMoves) {
    SCOPED_TRACE(m.name);
    // Follow clears this flag on each call, so it has to be set again before each move for the
    // check below to mean anything.
    index.found = true;
    const int before = relation::calls;
    m.move();
    EXPECT_EQ(ErrorCode, 0) << ErrorText;
    // The Replace case makes two moves, GO and Replace, so the count may rise by more than one.
    EXPECT_GE(relation::calls, before + 1);
    EXPECT_EQ(relation::areaSeen, 1);
    EXPECT_EQ(relation::lastName, m.name10);
    EXPECT_EQ(CurrentWorkArea, 1);
    EXPECT_TRUE(index.found);  // the relation's FIND result was not seen here
  }
  // Closing the area drops relation and filter.
  USE("ITEMS", item_, kItemSize);
  const int before = relation::calls;
  GoTop();
  SKIP();
  EXPECT_EQ(relation::calls, before);
  EXPECT_TRUE(index.calls.empty());
}

TEST_F(WorkAreaTest, EveryRecordReadCallsRecordHook) {
  MakeItems();
  UseItems();
  static int reads;
  reads = 0;
  // Installed only after the file is open, so the read done by USE is not counted.
  RecordHook = [] { ++reads; };
  SetDeletedOn();
  GoTop();
  EXPECT_EQ(reads, 1);
  SKIP();  // reads 2 (hidden) and 3
  EXPECT_EQ(reads, 3);
  SKIP();  // the blank record is no read
  EXPECT_EQ(reads, 3);
  // A direct move through the hook table is a read like any other.
  DbfHookTable.GoToRecord(2);
  EXPECT_EQ(reads, 4);
}

TEST_F(WorkAreaTest, HookTableSlotsServeTheCurrentArea) {
  MakeItems();
  UseItems(2);
  ASSERT_TRUE(DbfLinked);
  ClearErrorCode();
  DbfHookTable.GoToRecord(3);
  EXPECT_EQ(DbfHookTable.RecNo(), 3);
  EXPECT_EQ(DbfHookTable.RecCount(), 3);
  EXPECT_EQ(DbfHookTable.DbfName(), dir_.Path() + "/ITEMS.DBF");
  EXPECT_TRUE(DbfHookTable.RecordVisible());
  DbfHookTable.GoToRecord(50);  // past the end: the blank record, no error
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(DbfHookTable.RecNo(), 4);
  ExpectBlank();
  EXPECT_NE(DbfHookTable.BusyIndicatorTick, nullptr);
  EXPECT_NE(DbfHookTable.FatalError, nullptr);
  Select(5);
  EXPECT_EQ(DbfHookTable.DbfName(), "");
  // Setting up the core unit drops the link and setting up the work-area unit makes it again, so
  // the core unit has to come first.
  InitCoreUnit();
  EXPECT_FALSE(DbfLinked);
  InitWorkAreaUnit();
  EXPECT_TRUE(DbfLinked);
  EXPECT_EQ(DbfHookTable.GoToRecord, &GoToRecord);
}

TEST_F(WorkAreaTest, CopyStruToMakesAnEmptyCopyAndNeverReplacesAFile) {
  MakeItems();
  UseItems(2);
  // The trailing blanks are trimmed before the extension is added, which gives NEWITEMS.DBF.
  CopyStruTo("NEWITEMS  ");
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  ErrorHaltOff();
  KitOperation([] {
    DbfFile copy = DbfFile::Open("NEWITEMS.DBF");
    EXPECT_EQ(copy.RecordCount(), 0);
    // The count must hold before the loop, which would otherwise index past the end of a shorter
    // field list.
    ASSERT_EQ(copy.Header().fields.size(), kItemFields.size());
    for (std::size_t i = 0; i < kItemFields.size(); ++i) {
      EXPECT_EQ(copy.Header().fields[i].name, kItemFields[i].name);
      EXPECT_EQ(copy.Header().fields[i].type, kItemFields[i].type);
      EXPECT_EQ(copy.Header().fields[i].width, kItemFields[i].width);
      EXPECT_EQ(copy.Header().fields[i].decimals, kItemFields[i].decimals);
    }
    // The date is the fixture's fixed FA_TODAY, not the clock's.
    EXPECT_EQ(copy.Header().lastUpdate, (CivilDate{2026, 12, 21}));
  });
  EXPECT_EQ(ErrorCode, 0) << ErrorText;
  // The structure has a memo field, NOTE, so the copy comes with a memo file of its own.
  EXPECT_EQ(ReadFileBytes("NEWITEMS.DBT").size(), 512u);
  EXPECT_EQ(CurrentWorkArea, 2);
  EXPECT_EQ(RecNo(), 1);

  // The bytes are kept to prove that the refused copy left the existing file untouched, not merely
  // present.
  const std::vector<std::uint8_t> before = ReadFileBytes("ITEMS.DBF");
  CopyStruTo("items");
  EXPECT_EQ(ErrorCode, kIoAccessDenied);
  EXPECT_EQ(ErrorText, "File already exists: " + dir_.Path() + "/ITEMS.DBF [CopyStruTo]");
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF"), before);
  // A memo file of the new name stands in the way: nothing is created.
  testing::WriteFileBytes("LONE.DBT", testing::Bytes("keep me"));
  CopyStruTo("LONE");
  EXPECT_EQ(ErrorCode, kIoAccessDenied);
  EXPECT_FALSE(FileExists("LONE.DBF"));
  EXPECT_EQ(ReadFileBytes("LONE.DBT"), testing::Bytes("keep me"));
  CopyStruTo("   ");
  EXPECT_EQ(ErrorCode, kIoPathNotFound);
}

TEST_F(WorkAreaTest, ExitProcedureClosesKitAreasFirstWithHaltingOff) {
  MakeItems();
  // The areas are filled before the hooks below are installed, so the list records only the closes
  // made at exit.
  for (const int area : {1, 33, 34, 35}) UseItems(area);
  static std::vector<int> closed;
  static bool haltingWhileClosing;
  closed.clear();
  haltingWhileClosing = false;
  FakeIndex index;
  testing::InstallFakeIndex(index);
  // Every area has an index here, so that each close calls CloseIndexesHook.
  IndexHookTable.IndexActive = [] { return true; };
  IndexHookTable.CloseIndexesHook = [] {
    closed.push_back(CurrentWorkArea);
    // The flag only accumulates, so a single close with halting on is enough to fail the test.
    haltingWhileClosing = haltingWhileClosing || HaltOnError;
  };
  ErrorHaltOn();
  InitWorkAreaUnit();
  RunExitProcedures();
  // Areas 34 and 35 go first, then the others in ascending order; 33 is therefore treated as an
  // ordinary area.
  EXPECT_EQ(closed, (std::vector<int>{34, 35, 1, 33}));
  EXPECT_FALSE(haltingWhileClosing);
  // Halting was on before the exit procedures ran and must be on again after them.
  EXPECT_TRUE(HaltOnError);
  EXPECT_EQ(ExitProcedureChain, nullptr);
  Select(34);
  EXPECT_TRUE(DbfName().empty());
}

// Any error is fine, a crash or a hang is not: every byte of a small file
// set to values that break the format in different ways, then read
// through USE and a walk over all records.
TEST_F(WorkAreaTest, MutatedFilesNeverCrashTheReader) {
  MakeItems();
  const std::vector<std::uint8_t> good = ReadFileBytes("ITEMS.DBF");
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const std::uint8_t value : {0x00, 0x0D, 0x20, 0x2A, 0x39, 0x7F, 0xFF}) {
      // Each try starts from the good bytes, so exactly one position is altered at a time and a
      // failure message names the byte responsible.
      std::vector<std::uint8_t> bytes = good;
      bytes[at] = value;
      testing::WriteFileBytes("MUTANT.DBF", bytes);
      Select(1);
      USE("MUTANT", item_, kItemSize);
      if (ErrorCode != 0) {
        EXPECT_TRUE(DbfName().empty()) << "a failed USE leaves the area empty";
      }
      // A good file reaches the end in 3 steps. The limit of 10 bounds the walk when a changed
      // header claims far more records.
      for (int steps = 0; ErrorCode == 0 && !dEOF() && steps < 10; ++steps) SKIP();
      // Only the format's own errors: corrupt (218), or a size mismatch (216)
      // when a descriptor byte turned into another valid field, or a number
      // too large for its slot (224).
      EXPECT_TRUE(ErrorCode == 0 || ErrorCode == kSizeMismatch || ErrorCode == kDbfCorrupt || ErrorCode == kFieldValueUnfit)
          << "byte " << at << " = " << int(value) << ": " << ErrorCode << " " << ErrorText;
    }
  }
  USE("");
  std::vector<std::uint8_t> cut = good;
  // Takes one more byte off the end each turn, until a single byte is left.
  while (cut.size() > 1) {
    cut.pop_back();
    testing::WriteFileBytes("MUTANT.DBF", cut);
    USE("MUTANT", item_, kItemSize);
    if (ErrorCode == 0) GoTop();
    EXPECT_TRUE(ErrorCode == 0 || ErrorCode == kDbfCorrupt) << cut.size() << ": " << ErrorText;
    // The test runs both ways: losing the last byte must still open, and losing two or more must
    // fail.
    EXPECT_EQ(ErrorCode == 0, cut.size() >= good.size() - 1) << cut.size();  // only the marker may go
  }
}

}  // namespace
}  // namespace kit
