// The year-end rollover: a run whose "As of" date equals the fiscal year
// end rolls every record of the company's asset and history files exactly
// once, and only then moves the fiscal year end on by a year.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetreport/support/report_fixture.h"
#include "kit/dbf/dbf_file.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"

namespace assetreport::testing {
namespace {

class YearEndTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    WriteStandardCompany();
  }
};

double Amount(const std::string& stored) { return std::stod(stored); }

// Every record of after has last year's depreciation where before had
// this year's, this year's 0, and every other byte as before.
void ExpectRolled(const StoredFile& before, const StoredFile& after, const char* file) {
  SCOPED_TRACE(file);
  ASSERT_EQ(after.records.size(), before.records.size());
  for (std::size_t record = 0; record < before.records.size(); ++record) {
    SCOPED_TRACE("record " + std::to_string(record + 1));
    EXPECT_EQ(after.Field(record, "LASTYRDEP"), before.Field(record, "YTDDEP"));
    EXPECT_EQ(Amount(after.Field(record, "YTDDEP")), 0.0);
    EXPECT_EQ(after.Without(record, {"YTDDEP", "LASTYRDEP"}), before.Without(record, {"YTDDEP", "LASTYRDEP"}));
  }
}

void ExpectUnchanged(const StoredFile& before, const StoredFile& after, const char* file) {
  SCOPED_TRACE(file);
  EXPECT_EQ(after.records, before.records);
}

struct Snapshot {
  StoredFile config, assets, history;
};

Snapshot TakeSnapshot() { return {ReadStored("CONFIG.DBF"), ReadStored("TASST.DBF"), ReadStored("THIST.DBF")}; }

// The configuration record company (1-based) holds yearEnd (YYYYMMDD);
// every other byte of the file is as before.
void ExpectYearEnd(const StoredFile& before, const StoredFile& after, std::size_t company, const std::string& yearEnd) {
  ASSERT_EQ(after.records.size(), before.records.size());
  EXPECT_EQ(after.Field(company - 1, "FYEND"), yearEnd);
  for (std::size_t record = 0; record < before.records.size(); ++record) {
    EXPECT_EQ(after.Without(record, {"FYEND"}), before.Without(record, {"FYEND"}));
    if (record != company - 1) {
      EXPECT_EQ(after.records[record], before.records[record]);
    }
  }
}

TEST_F(YearEndTest, EveryRecordOfBothFilesIsRolledOnceThenTheYearMovesOn) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      // Outside the range, flagged deleted, and the whole history file: rolled all the same.
      {"a range of one asset", "C{Enter}063008{Enter}xR{Enter}10{Enter}101{Enter}101{Enter}N{Enter}", {"  101 "}},
      {"narrowing that rejects assets before and after the printed one",
       "C{Enter}063008{Enter}xR{Enter}10{Enter}1{Enter}999{Enter}Y{Enter}{Enter}{Enter}{Enter}030106{Enter}"
       "{Enter}{Enter}",
       {"  102A"}},
      {"F10 before the first asset", AllAssetsKeys("C", "063008") + "{F10}", {}},
      {"F10 after two assets", AllAssetsKeys("C", "063008") + "{Idle 2}{F10}", {"  101 ", "  102A"}},
      {"the history file reported, the asset file rolled too", AllAssetsKeys("H", "063008"), {"  090 ", "  300 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const Snapshot before = TakeSnapshot();
    const ReportRun run = Run(c.keys);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(PrintedAssetNumbers(PrintedPages(run.printed == "\f" ? "" : run.printed)), c.printed);
    const Snapshot after = TakeSnapshot();
    ExpectRolled(before.assets, after.assets, "TASST");
    ExpectRolled(before.history, after.history, "THIST");
    ExpectYearEnd(before.config, after.config, 1, "20090630");

    // The same "As of" date is no longer the fiscal year end: nothing more is written.
    ASSERT_EQ(Run(AllAssetsKeys("C", "063008")).exitCode, 0);
    const Snapshot again = TakeSnapshot();
    ExpectUnchanged(after.assets, again.assets, "TASST");
    ExpectUnchanged(after.history, again.history, "THIST");
    ExpectUnchanged(after.config, again.config, "CONFIG");
  }
}

TEST_F(YearEndTest, FiscalYearEndAdvancesByOneCalendarYear) {
  struct Case {
    const char* name;
    std::string company;
    std::string asOf;  // as typed
    kit::testing::EnvChanges env;
    std::string yearEndAfter;  // stored
  };
  const Case cases[] = {
      {"06/30/08 becomes 06/30/09", "1", "063008", {}, "20090630"},
      {"12/31/99 becomes 12/31/00 in the next century", "2", "123199", {}, "20001231"},
      {"02/29/08 becomes the last day of February 2009", "3", "022908", {}, "20090228"},
      {"a year-first date format (country 81)", "1", "080630", {{"COUNTRY", "81"}}, "20090630"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const StoredFile before = ReadStored("CONFIG.DBF");
    const ReportRun run = Run(AllAssetsKeys("C", c.asOf), {c.company}, c.env);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectYearEnd(before, ReadStored("CONFIG.DBF"), static_cast<std::size_t>(std::stoi(c.company)), c.yearEndAfter);
  }
}

TEST_F(YearEndTest, CompaniesWithoutAHistoryFileOfTheirOwnAreRolledOnce) {
  struct Case {
    const char* name;
    const char* company;
    const char* asOf;
    const char* file;
  };
  const Case cases[] = {
      {"no history file", "2", "123199", "BASST.DBF"},
      {"the history file named is the asset file", "6", "063008", "TASST.DBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoredFile before = ReadStored(c.file);
    const ReportRun run = Run(AllAssetsKeys("C", c.asOf), {c.company});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectRolled(before, ReadStored(c.file), c.file);
  }
}

// The other file of the pair is opened before anything is written: when it
// does not open, the run ends in the kit's error window with every file as
// it was.
TEST_F(YearEndTest, OtherFileThatDoesNotOpenStopsTheRunBeforeAnyWrite) {
  std::filesystem::remove("THIST.DBF");
  std::filesystem::remove("THIST.DBT");
  kit::ErrorHaltOff();
  kit::KitOperation([] { kit::DbfFile::CreateEmpty("THIST.DBF", {{"ACCOUNT", 'C', 2, 0, 0}}); });
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  kit::ResetErrorState();
  const StoredFile config = ReadStored("CONFIG.DBF");
  const StoredFile assets = ReadStored("TASST.DBF");
  const ReportRun run = Run(AllAssetsKeys("C", "063008"));
  EXPECT_EQ(run.exitCode, kit::kSizeMismatch);
  EXPECT_EQ(run.printed, "");
  ExpectUnchanged(assets, ReadStored("TASST.DBF"), "TASST");
  ExpectUnchanged(config, ReadStored("CONFIG.DBF"), "CONFIG");
}

TEST_F(YearEndTest, DayBeforeTheFiscalYearEndWritesNothing) {
  const Snapshot before = TakeSnapshot();
  const ReportRun run = Run(AllAssetsKeys("C", "062908"));
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  const Snapshot after = TakeSnapshot();
  ExpectUnchanged(before.assets, after.assets, "TASST");
  ExpectUnchanged(before.history, after.history, "THIST");
  ExpectUnchanged(before.config, after.config, "CONFIG");
}

}  // namespace
}  // namespace assetreport::testing
