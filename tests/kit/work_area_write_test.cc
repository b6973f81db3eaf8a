// Replace, Append and DeleteRec: what reaches the file, byte for byte.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "kit/dbf/dbf_file.h"
#include "kit/dbf/dbf_format.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"
#include "kit/support/work_area_fixture.h"

namespace kit {
namespace {

using testing::Bytes;
using testing::ItemBuffer;
using testing::ItemRecord;
using testing::kItemFields;
using testing::kItemSize;
using testing::MakeDbf;
using testing::NameOnlyBuffer;
using testing::ReadFileBytes;

// A DBF file opens with a 32-byte header, one 32-byte descriptor for each of the six fields and a
// terminator byte, so the first record starts at offset 225.
constexpr std::size_t kHeaderBytes = 32 + 6 * 32 + 1;
// The leading 1 is the deletion flag; the widths of the six fields follow in file order. Inside a
// record of 45 bytes the name starts at 1, the amount at 11, the count at 21, the date at 26, the
// logical at 34 and the memo number at 35.
constexpr std::size_t kRecordBytes = 1 + 10 + 10 + 5 + 8 + 1 + 10;

// Stored texts no writer of ours would produce: leading zeros, a "y" for
// true, a date of another century.
const std::string kOddRecord = ItemRecord("odd", "0012.500", "007", "19991231", 'y', "3");

// Every test starts with area 1 selected, ITEMS.DBF in use with two records, and record 1 loaded
// into item_.
class WorkAreaWriteTest : public testing::WorkAreaTest {
 protected:
  void SetUp() override {
    testing::WorkAreaTest::SetUp();
    MakeDbf("ITEMS.DBF", kItemFields, {kOddRecord, ItemRecord("two", "1.00", "2", "20080630")});
    Select(1);
    USE("ITEMS", item_, kItemSize);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an area
    // that did not open.
    ASSERT_EQ(ErrorCode, 0) << ErrorText;
  }
  // Reads the record from disk and not through the work area, so a value that only reached the
  // buffer is not mistaken for a written one. Record numbers start at 1: Record(2) covers offsets
  // 270 to 314. The record must exist, as the range is not checked here.
  std::string Record(std::int32_t recNo) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes("ITEMS.DBF");
    const std::size_t at = kHeaderBytes + static_cast<std::size_t>(recNo - 1) * kRecordBytes;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + kRecordBytes));
  }
  // USE binds this buffer to the area: GO loads the current record into it, and Replace and Append
  // take the values to write from it.
  ItemBuffer item_;
};

TEST_F(WorkAreaWriteTest, UnchangedFieldsGoBackByteForByte) {
  const std::vector<std::uint8_t> before = ReadFileBytes("ITEMS.DBF");
  // Formatting the values afresh would change the odd texts, for instance the amount "  0012.500"
  // into "     12.50". Only fields whose value differs from the one loaded may be rewritten.
  Replace();
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  EXPECT_EQ(Record(1), kOddRecord);
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF"), before);  // the header's date was today already
}

TEST_F(WorkAreaWriteTest, ChangedFieldsAreFormattedIntoTheirFields) {
  item_.name = "short";         // filled up with blanks
  item_.amount = 99.999;        // rounded to the field's decimals
  item_.count = -42;
  item_.born = "12/31/00";      // near the stored 1999-12-31: 2000, not 1900
  item_.ok = false;
  item_.note = 12;
  Replace();
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  // Numbers are right-aligned and nothing separates the fields, so the count "  -42" runs straight
  // into the date "20001231".
  EXPECT_EQ(Record(1), " short         100.00  -4220001231F        12");

  GO(2);
  item_.born = "01/15/77";      // stored 2008: nearest is 1977
  Replace();
  EXPECT_EQ(Record(2).substr(26, 8), "19770115");
  item_.born = "  /  /  ";
  // This write also removes the stored date that served as the reference for the century, which
  // sets up the next case.
  Replace();
  EXPECT_EQ(Record(2).substr(26, 8), "        ");
  // 1977 lies 49 years before 2026 and 2077 lies 51 years after it, so the earlier century wins.
  item_.born = "01/15/77";      // no stored date left: nearest to today (2026)
  Replace();
  EXPECT_EQ(Record(2).substr(26, 8), "19770115");
}

TEST_F(WorkAreaWriteTest, ValuesThatDoNotFitAreRefusedAndNothingIsWritten) {
  const std::vector<std::uint8_t> before = ReadFileBytes("ITEMS.DBF");
  struct Case { const char* name; void (*change)(ItemBuffer&); };
  // The amount would need 11 characters in a field of 10, the count 6 in a field of 5, and the
  // text has 12 for a field of 10.
  const Case kCases[] = {
      {"amount too wide", [](ItemBuffer& b) { b.amount = 12345678.0; }},
      {"count too wide", [](ItemBuffer& b) { b.count = 123456; }},
      {"text too long", [](ItemBuffer& b) { b.name = "eleven chars"; }},
      {"date that is none", [](ItemBuffer& b) { b.born = "02/30/08"; }},
      {"memo block below 0", [](ItemBuffer& b) { b.note = -1; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Reloading the record discards the bad value of the previous case, which would otherwise be
    // refused again and hide the result of this one.
    GO(1);
    c.change(item_);
    Replace();
    EXPECT_EQ(ErrorCode, kFieldValueUnfit);
    EXPECT_NE(ErrorText.find("Value does not fit field "), std::string::npos) << ErrorText;
    // The whole file is compared, so a refusal must come before the header's date is touched as
    // well.
    EXPECT_EQ(ReadFileBytes("ITEMS.DBF"), before);
  }
  GO(1);
  item_.amount = 1234567.0;  // exactly 10 characters with the decimals
  Replace();
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(Record(1).substr(11, 10), "1234567.00");
}

TEST_F(WorkAreaWriteTest, DeletionByteFollowsDeletedOnlyWhenChanged) {
  DeleteRec();
  EXPECT_TRUE(item_.Deleted);
  EXPECT_EQ(Record(1)[0], '*');
  item_.name = "not saved";  // DeleteRec writes the flag, not the buffer
  // The flag is already set, so this call shows that a repeated delete neither clears it nor
  // carries the unsaved name to disk.
  DeleteRec();
  EXPECT_EQ(Record(1).substr(1, 10), "odd       ");
  // Drops the unsaved name and loads Deleted as true, so the following Replace finds nothing
  // changed.
  GO(1);
  Replace();  // Deleted unchanged: the byte stays
  EXPECT_EQ(Record(1)[0], '*');
  item_.Deleted = false;
  Replace();
  EXPECT_EQ(Record(1), kOddRecord);
}

TEST_F(WorkAreaWriteTest, AppendWritesANewLastRecordAndKeepsTheHeaderRight) {
  GO(1);
  // Leaves item_.Deleted true in the buffer. Append must still write a blank flag, because the
  // program itself did not change Deleted after the record was flagged.
  DeleteRec();
  item_.name = "three";
  Append();  // unchanged fields from record 1; not born deleted
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  EXPECT_EQ(RecNo(), 3);
  EXPECT_EQ(RecCount(), 3);
  EXPECT_FALSE(item_.Deleted);
  // The flag and the five letters of "three" take the first 6 bytes; everything from there on is
  // the stored text of record 1, odd forms included.
  EXPECT_EQ(Record(3), " three" + kOddRecord.substr(6));
  std::vector<std::uint8_t> bytes = ReadFileBytes("ITEMS.DBF");
  // 225 + 3 * 45 + 1 = 361: the old end-of-file marker is overwritten by the new record and a
  // single new one follows it.
  EXPECT_EQ(bytes.size(), kHeaderBytes + 3 * kRecordBytes + 1);
  EXPECT_EQ(bytes.back(), kDbfEndOfFile);
  // Byte 4 is the low byte of the little-endian record count, which is enough for counts below
  // 256.
  EXPECT_EQ(bytes[4], 3);
  // Bytes 1 to 3 hold the date of last update as year less 1900, month and day, here 2026-12-21.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 1, bytes.begin() + 4)), (std::vector<std::uint8_t>{126, 12, 21}));

  // Record 99 is past the end of a file of three, which leaves a blank record in the buffer.
  GoToRecord(99);  // from the blank record: numbers and logicals are written out
  item_.name = "four";
  item_.Deleted = true;  // changed by the program: the new record is flagged
  Append();
  // The untouched amount, count and logical become 0.00, 0 and F, while the date and the memo
  // number stay blank.
  EXPECT_EQ(Record(4), "*four            0.00    0        F          ");
}

TEST_F(WorkAreaWriteTest, TwoAreasOnOneFileKeepEachOthersAppends) {
  ItemBuffer other;
  Select(2);
  USE("ITEMS", other, kItemSize);
  other.name = "from two";
  Append();
  Select(1);
  GO(2);
  item_.count = 5;
  // Area 1 was opened when the file held two records. Writing that count back would cut off the
  // record area 2 has just appended.
  Replace();  // a rewrite leaves the count on disk alone
  item_.name = "from one";
  Append();
  // The append has to go by the count after the other area's append; with area 1's count from
  // opening it would land on record 3 and overwrite "from two".
  EXPECT_EQ(RecNo(), 4);
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF")[4], 4);
  EXPECT_EQ(Record(3).substr(1, 10), "from two  ");
  EXPECT_EQ(Record(4).substr(1, 10), "from one  ");
}

// Every area reads what the process last wrote to the file, whoever wrote
// it, though each has read the records before.
TEST_F(WorkAreaWriteTest, ReadsSeeTheProcesssOwnWritesToTheFile) {
  ItemBuffer other;
  Select(2);
  USE("ITEMS", other, kItemSize);
  GO(2);
  Select(1);
  GO(2);
  item_.name = "replaced";
  Replace();
  Select(2);
  GO(2);
  EXPECT_EQ(other.name, "replaced  ") << "a Replace in another area";

  Select(1);
  item_.name = "appended";
  item_.amount = 4.5;
  Append();
  GO(1);
  GO(3);
  EXPECT_EQ(item_.name, "appended  ") << "an Append, then a read of the area";
  EXPECT_EQ(item_.amount, 4.5);

  KitOperation([] {  // as the year-end journal puts records back
    DbfFile file = DbfFile::Open("ITEMS.DBF");
    file.Write(1, Bytes(ItemRecord("restored", "1.00", "1", "")));
    file.Close();
  });
  Select(2);
  GO(1);
  EXPECT_EQ(other.name, "restored  ") << "a data file opened apart";

  RecordFile cut;
  ASSERT_EQ(cut.Open("ITEMS.DBF", 1), kIoOk);
  ASSERT_EQ(cut.Truncate(kHeaderBytes + kRecordBytes + 5), kIoOk);
  ASSERT_EQ(cut.Close(), kIoOk);
  GO(2);
  EXPECT_EQ(ErrorCode, kIoReadError) << "a file cut short inside record 2";
  EXPECT_EQ(ErrorText, "Error reading database file: " + dir_.Path() + "/ITEMS.DBF");
  GO(1);
  EXPECT_EQ(ErrorCode, 0) << ErrorText;
}

TEST_F(WorkAreaWriteTest, FurtherFieldsCarryTheirStoredBytes) {
  NameOnlyBuffer names;
  Select(2);
  USE("ITEMS", names, kItemSize);
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  // The buffer binds only the name by itself, so the other five of the six fields are held as raw
  // texts, padding included.
  ASSERT_EQ(names.rest.stored.size(), 5u);
  EXPECT_EQ(names.rest.stored[0], "  0012.500");
  EXPECT_EQ(names.rest.stored[4], "         3");  // the memo block number
  names.name = "renamed";
  Replace();
  EXPECT_EQ(Record(1), " renamed   " + kOddRecord.substr(11));
  Append();
  EXPECT_EQ(Record(3), Record(1));
  // Four texts are left for five fields, so the record can no longer be put together and Replace
  // refuses it.
  names.rest.stored.pop_back();
  Replace();
  EXPECT_EQ(ErrorCode, kFieldValueUnfit);
}

TEST_F(WorkAreaWriteTest, WriteFailureIsTheIoResultAndEndsTheProgramWithHaltingOn) {
  item_.count = 5;
  // The 0 is the number of writes let through first, so the very first write fails.
  InjectIoFault(IoOperation::kWrite, "ITEMS.DBF", 0, kIoWriteError);
  Replace();
  EXPECT_EQ(ErrorCode, kIoWriteError);
  EXPECT_EQ(ErrorText, "Error writing database file: " + dir_.Path() + "/ITEMS.DBF");
  EXPECT_EQ(Record(1), kOddRecord);
  ErrorHaltOn();
  // An injected fault fails one call and is then spent, so it has to be set again for the Append.
  InjectIoFault(IoOperation::kWrite, "ITEMS.DBF", 0, kIoWriteError);
  try {
    Append();
    // Without this the test would pass if Append returned normally with halting on.
    ADD_FAILURE() << "no halt";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.exitCode, kIoWriteError);
  }
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF").size(), kHeaderBytes + 2 * kRecordBytes + 1);
}

TEST_F(WorkAreaWriteTest, CommitDbfFlushesTheAreasFileAndReportsAFailure) {
  CommitDbf();
  EXPECT_EQ(ErrorCode, 0) << ErrorText;
  InjectIoFault(IoOperation::kCommit, "ITEMS.DBF", 0, kIoWriteError);
  CommitDbf();
  EXPECT_EQ(ErrorCode, kIoWriteError);
  EXPECT_EQ(ErrorText, "Error writing database file: " + dir_.Path() + "/ITEMS.DBF");
  Select(2);
  CommitDbf();
  EXPECT_EQ(ErrorCode, kNoDatabase);
}

// Putting a file back as it was includes the header's date, which every
// write sets to today.
TEST_F(WorkAreaWriteTest, HeaderDateOfLastUpdateCanBeWrittenBack) {
  const std::vector<std::uint8_t> before = ReadFileBytes("ITEMS.DBF");
  // Works on DbfFile directly, beneath the work areas; the outcome is read from ErrorCode
  // afterwards, as with the work area calls.
  KitOperation([] {
    DbfFile file = DbfFile::Open("ITEMS.DBF");
    file.WriteLastUpdate({1999, 12, 31});
    EXPECT_EQ(file.Header().lastUpdate, (CivilDate{1999, 12, 31}));
    file.Close();
  });
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  std::vector<std::uint8_t> expected = before;
  // The year is stored less 1900, so 1999 becomes 99; no other byte of the file may differ.
  expected[1] = 99;
  expected[2] = 12;
  expected[3] = 31;
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF"), expected);
  // Even a Replace without a changed field stamps the header's date, and that alone brings the
  // file back to its first state.
  Replace();  // today's date again
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF"), before);
}

// A limit on the size of files this process writes, as a full disk sets
// one: a write across it is cut short and the next fails.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error instead,
    // so this must come before the limit is lowered.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit, but could not restore a lowered hard limit.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back first, so that the signal regains its old handling only when the low limit
  // no longer applies.
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  // A copy would restore the limit a second time, possibly while the original is still meant to
  // hold it down.
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

TEST_F(WorkAreaWriteTest, FailedAppendLeavesTheFileByteForByteAsItWas) {
  const std::vector<std::uint8_t> before = ReadFileBytes("ITEMS.DBF");
  item_.name = "new";
  // The record and its end-of-file marker reach the file, the header's
  // count and date do not.
  InjectIoFault(IoOperation::kWrite, "ITEMS.DBF", 1, kIoWriteError);
  Append();
  EXPECT_EQ(ErrorCode, kIoWriteError);
  // The append must both cut off the added bytes and put back the old end-of-file marker, which
  // the new record's first byte had replaced.
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF"), before);
  // The file may not grow past the first bytes of the new record.
  {
    // The limit is 316 + 10 = 326 bytes and the new record starts at 315, so its flag and name fit
    // and the rest does not. The block is kept short because the limit holds for the whole
    // process.
    const ScopedFileSizeLimit fullDisk(before.size() + 10);
    Append();
  }
  EXPECT_NE(ErrorCode, 0);
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF"), before);
  EXPECT_EQ(RecCount(), 2);
  // The buffer still holds "new" after two failures, and the same call now succeeds: a failed
  // append leaves the area usable.
  Append();
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  EXPECT_EQ(RecCount(), 3);
  EXPECT_EQ(Record(3).substr(0, 11), " new       ");
  EXPECT_EQ(ReadFileBytes("ITEMS.DBF").size(), kHeaderBytes + 3 * kRecordBytes + 1);
}

// The company records of the system with file structures that fit them;
// the year-end rollover rewrites YtdDep and LastYrDep and nothing else.
struct AssetRecord : RecordBuffer {
  std::string Account, AssetNo, Description, SerialNo, Location, OtherInfo;
  std::int32_t Units = 0, UsedUnits = 0, RemainingPeriods = 0;
  std::string PurchaseDate, LastDepDate;
  double Cost = 0, ResidualValue = 0, BookValue = 0, YtdDep = 0, LastYrDep = 0;
  // These keep fields the program does not interpret. The numbers are not field counts: Unread1
  // takes just NOTES, and Unread2 takes TAG, DISPOSED and TAXED.
  FurtherFields Unread1{4}, Unread2{23};
  // Slots are matched to the file's fields by position, not by name, so this order must follow the
  // file and not the declarations: RemainingPeriods stands after Unread1 as REMAINING stands after
  // NOTES.
  std::vector<BufferSlot> Slots() override {
    return {TextField(Account, 2),  TextField(AssetNo, 6),   TextField(Description, 30), TextField(SerialNo, 25),
            TextField(Location, 25), TextField(OtherInfo, 25), IntegerField(Units),       IntegerField(UsedUnits),
            DateField(PurchaseDate), RealField(Cost),         RealField(ResidualValue),   RealField(BookValue),
            DateField(LastDepDate),  RealField(YtdDep),       RealField(LastYrDep),       FurtherField(Unread1),
            IntegerField(RemainingPeriods), FurtherField(Unread2)};
  }
};
struct ConfigRecord : RecordBuffer {
  std::string Company, MasterFileName, AssetFileName, HistoryFileName, FiscalYearEnd, Password;
  std::vector<BufferSlot> Slots() override {
    return {TextField(Company, 40), TextField(MasterFileName, 8), TextField(AssetFileName, 8),
            TextField(HistoryFileName, 8), DateField(FiscalYearEnd), TextField(Password, 8)};
  }
};
struct MasterRecord : RecordBuffer {
  std::string Account, Description, DeprType;
  std::int32_t Period = 0, LifeOfAsset = 0, WhenToStartDep = 0;
  FurtherFields Unread{2};
  // The closing slot covers both logical fields, FLAG and FLAG2.
  std::vector<BufferSlot> Slots() override {
    return {TextField(Account, 2),  TextField(Description, 25), TextField(DeprType, 1), IntegerField(Period),
            IntegerField(LifeOfAsset), IntegerField(WhenToStartDep), FurtherField(Unread)};
  }
};

TEST_F(WorkAreaWriteTest, CompanyRecordsBindAndTheRolloverTouchesOnlyItsFields) {
  const std::vector<DbfField> assetFields = {
      {"ACCOUNT", 'C', 2, 0, 0},  {"ASSETNO", 'C', 6, 0, 0},   {"DESCR", 'C', 30, 0, 0},  {"SERIALNO", 'C', 25, 0, 0},
      {"LOCATION", 'C', 25, 0, 0}, {"OTHERINFO", 'C', 25, 0, 0}, {"UNITS", 'N', 6, 0, 0},  {"USEDUNITS", 'N', 6, 0, 0},
      {"PURCHDATE", 'D', 8, 0, 0}, {"COST", 'N', 12, 2, 0},     {"RESIDUAL", 'N', 12, 2, 0}, {"BOOKVALUE", 'N', 12, 2, 0},
      {"LASTDEP", 'D', 8, 0, 0},   {"YTDDEP", 'N', 12, 2, 0},   {"LASTYRDEP", 'N', 12, 2, 0}, {"NOTES", 'M', 10, 0, 0},
      {"REMAINING", 'N', 4, 0, 0}, {"TAG", 'C', 10, 0, 0},      {"DISPOSED", 'D', 8, 0, 0},  {"TAXED", 'L', 1, 0, 0}};
  // The numbers are padded unevenly and with differing decimals, so that any field reformatted
  // without need shows up as a difference.
  const std::string stored = std::string(" 01  123A") + std::string(30 + 25 * 3, 'x') + "     2     0" + "19990115" +
                             "    10000.00" + "     1000.0 " + "   5400.000 " + "20261130" + "  1200.00   " +
                             "      900.00" + "        17" + "  12" + "OLD TAG   " + "        " + "?";
  MakeDbf("ASSETS.DBF", assetFields, {stored});
  // CONFIG and MASTER get no records, as only the binding of their buffers to the file structure
  // is tested.
  MakeDbf("CONFIG.DBF", {{"COMPANY", 'C', 40, 0, 0}, {"MASTER", 'C', 8, 0, 0}, {"ASSETS", 'C', 8, 0, 0},
                         {"HISTORY", 'C', 8, 0, 0}, {"FYEND", 'D', 8, 0, 0}, {"PASSWORD", 'C', 8, 0, 0}}, {});
  MakeDbf("MASTER.DBF", {{"ACCOUNT", 'C', 2, 0, 0}, {"DESCR", 'C', 25, 0, 0}, {"DEPRTYPE", 'C', 1, 0, 0},
                         {"PERIOD", 'N', 3, 0, 0}, {"LIFE", 'N', 3, 0, 0}, {"START", 'N', 3, 0, 0},
                         {"FLAG", 'L', 1, 0, 0}, {"FLAG2", 'L', 1, 0, 0}}, {});
  ConfigRecord config;
  MasterRecord master;
  AssetRecord asset;
  Select(4);
  USE("CONFIG", config, 89);
  EXPECT_EQ(ErrorCode, 0) << ErrorText;
  Select(2);
  USE("MASTER", master, 46);
  EXPECT_EQ(ErrorCode, 0) << ErrorText;
  Select(1);
  USE("ASSETS", asset, 211);
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  EXPECT_EQ(asset.AssetNo, "  123A");
  EXPECT_EQ(asset.BookValue, 5400.0);
  EXPECT_EQ(asset.RemainingPeriods, 12);
  EXPECT_EQ(asset.Unread1.stored, (std::vector<std::string>{"        17"}));

  // Must come before YtdDep is cleared, or last year's 1200.00 would be lost.
  asset.LastYrDep = asset.YtdDep;
  asset.YtdDep = 0;
  Replace();
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  // Offset 178 of YTDDEP: the flag and the widths of all fields before it, with 36 for the three
  // amounts of 12.
  const std::size_t ytd = 1 + 2 + 6 + 30 + 75 + 6 + 6 + 8 + 36 + 8;
  std::string expected = stored;
  // YTDDEP and LASTYRDEP are neighbours of 12 characters each, so one replacement of 24 covers
  // both and shifts nothing behind them.
  expected.replace(ytd, 24, "        0.00     1200.00");
  const std::vector<std::uint8_t> bytes = ReadFileBytes("ASSETS.DBF");
  const std::size_t header = 32 + 20 * 32 + 1;
  EXPECT_EQ(std::string(bytes.begin() + header, bytes.begin() + header + static_cast<std::ptrdiff_t>(stored.size())),
            expected);
}

}  // namespace
}  // namespace kit
