// A journal left behind by an unfinished year-end run is checked before it
// is applied: one that cannot be trusted, or that does not fit the files
// as they are now, is named with what was found, and the program stops
// without writing anything.
#include "assetreport/year_end_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assetreport/support/year_end_fixture.h"
#include "common/company_records.h"
#include "kit/error/error_state.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "support/test_dir.h"

namespace assetreport::testing {
namespace {

namespace fs = std::filesystem;

class YearEndJournalTest : public YearEndRunTest {
 protected:
  static std::vector<std::uint8_t> Journal() { return kit::testing::ReadFileBytes("YEAREND~.JNL"); }
  static void WriteJournal(const std::vector<std::uint8_t>& bytes) {
    kit::testing::WriteFileBytes("YEAREND~.JNL", bytes);
  }

  // The folder without what a run writes besides the company's files.
  static Folder CompanyFolder() {
    Folder folder = SaveFolder();
    for (const char* runFile : {"keys.txt", "screen.txt", "PRINTER.TXT"}) folder.erase(runFile);
    return folder;
  }
};

// Another program adds a record through its own work area: same file, one
// record more.
template <typename Record>
void AppendRecord(const std::string& file, Record& buffer, int bufferSize) {
  kit::InitCoreUnit();
  kit::ResetWorkAreas();
  kit::ErrorHaltOff();
  kit::Select(1);
  kit::USE(file, buffer, bufferSize);
  kit::Append();
  EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  kit::CloseDatabases();
  kit::ResetErrorState();
}

void AppendHistoryRecord() { AppendRecord("THIST", common::AssetBuffer, common::kAssetRecordSize); }

TEST_F(YearEndJournalTest, JournalThatCannotBeAppliedIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::function<std::string()> damage;  // returns what the program must say it found
    std::string company;
  };
  const Case cases[] = {
      {"cut short",
       [] {
         std::vector<std::uint8_t> bytes = Journal();
         const std::size_t size = bytes.size();
         bytes.resize(size - 7);
         WriteJournal(bytes);
         return "is cut short (" + std::to_string(size - 7) + " of " + std::to_string(size) + " bytes)";
       },
       "1"},
      {"cut short inside its header",
       [] {
         std::vector<std::uint8_t> bytes = Journal();
         bytes.resize(10);
         WriteJournal(bytes);
         return std::string("is cut short (10 of 21 bytes)");
       },
       "1"},
      {"a byte changed",
       [] {
         std::vector<std::uint8_t> bytes = Journal();
         bytes[bytes.size() / 2] ^= 0x01;
         WriteJournal(bytes);
         return std::string("is damaged (its checksum does not match)");
       },
       "1"},
      {"no journal at all",
       [] {
         WriteJournal(kit::testing::Bytes("a note someone saved under this name\r\n"));
         return std::string("is not a year-end journal");
       },
       "1"},
      {"another company's (the same files)", [] { return std::string("is company 1's, not company 3's"); }, "3"},
      {"a record added since",
       [] {
         AppendHistoryRecord();
         return std::string("names THIST.DBF of 2 records, which has 3 now");
       },
       "1"},
      {"the file replaced by a copy",
       [] {
         fs::copy_file("TASST.DBF", "TASST.NEW");
         fs::rename("TASST.NEW", "TASST.DBF");
         return std::string("names TASST.DBF, which is another file now");
       },
       "1"},
      {"the file gone",
       [] {
         fs::remove("THIST.DBF");
         return std::string("names THIST.DBF, which is not there");
       },
       "1"},
  };
  const Folder initial = SaveFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreFolder(initial);
    LeaveUnfinishedRun();
    const std::string found = c.damage();
    const Folder left = CompanyFolder();
    const ReportRun run = Run("{Dump}x{Dump}{Esc}", {c.company});
    EXPECT_EQ(run.exitCode, 1) << run.errorOutput;
    ASSERT_GE(run.dumps.size(), 2u);
    for (const ScreenDump& dump : {run.dumps[0], run.dumps[1]}) {  // the box waits for Esc alone
      EXPECT_TRUE(DumpShows(dump, "Year-end journal YEAREND~.JNL " + found + "."));
      EXPECT_TRUE(DumpShows(dump, "It was not applied, and nothing was written...Press Esc"));
    }
    EXPECT_EQ(run.printed, "");
    EXPECT_TRUE(CompanyFolder() == left) << "a file was written";
  }
}

// A company set up since (the new file set appends to CONFIG.DBF) leaves
// the journal's own record where it was: the files are put back all the
// same, and the re-run closes the year.
TEST_F(YearEndJournalTest, CompanyAddedSinceDoesNotStandInTheWay) {
  const std::vector<std::vector<std::uint8_t>> before = CompanyFiles();
  LeaveUnfinishedRun();
  AppendRecord("CONFIG", common::ConfigBuffer, common::kConfigRecordSize);
  std::vector<std::uint8_t> grownConfig = kit::testing::ReadFileBytes("CONFIG.DBF");
  const ReportRun run = Run("{Dump}{Esc}" + AllAssetsKeys("C", "053108"), {"1"});
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_FALSE(run.dumps.empty());
  EXPECT_TRUE(DumpShows(run.dumps[0], "The year-end run for 06/30/08 did not finish."));
  EXPECT_FALSE(fs::exists("YEAREND~.JNL"));
  EXPECT_TRUE(kit::testing::ReadFileBytes("TASST.DBF") == before[1]);
  EXPECT_TRUE(kit::testing::ReadFileBytes("THIST.DBF") == before[2]);
  // CONFIG.DBF keeps the new company; its own record and header date are
  // as before the stopped run.
  std::vector<std::uint8_t> config = kit::testing::ReadFileBytes("CONFIG.DBF");
  ASSERT_EQ(config.size(), grownConfig.size());
  std::copy(before[0].begin() + 1, before[0].begin() + 4, grownConfig.begin() + 1);
  EXPECT_TRUE(config == grownConfig);
}

}  // namespace
}  // namespace assetreport::testing
