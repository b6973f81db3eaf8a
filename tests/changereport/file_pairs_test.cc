// The file pairs of the sections: missing current files, corrupt and
// missing indexes, the old copies found whatever their case, and which
// files a run leaves behind.
#include "changereport/file_pairs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "changereport/support/change_fixture.h"
#include "kit/dbf/dbf_file.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "support/test_dir.h"

namespace changereport::testing {
namespace {

namespace fs = std::filesystem;
using kit::testing::DumpRow;
using kit::testing::DumpShows;
using common::testing::ExpectPages;
using common::testing::PrintedPages;

class FilePairsTest : public ChangeReportTest {
 protected:
  void SetUp() override {
    ChangeReportTest::SetUp();
    WriteStandardCompany();
    WriteStandardOldCopies();
  }
};

std::vector<std::string> FirstPages(std::vector<std::string> pages, std::size_t count) {
  pages.resize(count);
  return pages;
}

// The sections that were not compared keep their old copies, and so does
// the one that was: the next run reports them all.
TEST_F(FilePairsTest, MissingCurrentFileEndsTheRunKeepingEveryOldCopy) {
  struct Case {
    const char* name;
    std::vector<std::string> removed;
    std::string parameter;
    std::string message;
    std::size_t pagesOfAllChanges;  // the pages printed, as all_changes.txt begins; 0: not compared
  };
  const Case cases[] = {
      {"no master file", {"TMAST.DBF"}, "1", "Fixed Assets Master Not Found...Press ESC", 1},
      {"a master name that is no plain name", {}, "3", "Fixed Assets Master Not Found...Press ESC", 0},
      {"no asset file", {"TASST.DBF", "TASST.DBT"}, "1", "Asset File Not Found...Press ESC", 2},
      {"an asset name that is no plain name", {}, "4", "Asset File Not Found...Press ESC", 0},
  };
  // Both names that are not plain (./TMAST, sub/TA) would reach real files.
  fs::create_directory(Dir() / "sub");
  fs::copy_file(Dir() / "TASST.DBF", Dir() / "sub" / "TA.DBF");
  const FileContents oldCopies = OldCopyContents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path saved = Dir() / "saved";
    fs::create_directory(saved);
    for (const std::string& name : c.removed) fs::rename(Dir() / name, saved / name);
    const ReportRun run = RunReport(DateKeys() + "{Dump}x{Dump}{Esc}", {c.parameter});
    for (const std::string& name : c.removed) fs::rename(saved / name, Dir() / name);
    fs::remove(saved);
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    ASSERT_GE(run.dumps.size(), 2u);
    EXPECT_TRUE(DumpShows(run.dumps[0], c.message));
    EXPECT_TRUE(DumpShows(run.dumps[1], c.message)) << "the box waits for Esc alone";
    const std::vector<std::string> printed = PrintedPages(run.printed);
    if (c.pagesOfAllChanges > 0) ExpectPages(FirstPages(ChangePages("all_changes"), c.pagesOfAllChanges), printed);
    EXPECT_EQ(OldCopyContents(), oldCopies);
  }
}

// A run stopped by a corrupt index writes nothing to the old copies, so
// that the run after the index is deleted reports every change.
TEST_F(FilePairsTest, CorruptOldIndexLeavesTheOldCopiesAsTheyWere) {
  // An index built over TASST's four records does not fit chgdasst's five.
  const FileContents oldCopies = OldCopyContents();
  for (const auto& [name, bytes] : oldCopies) fs::remove(Dir() / name);
  ASSERT_EQ(RunReport().exitCode, 0);
  for (const auto& [name, bytes] : oldCopies) kit::testing::WriteFileBytes((Dir() / name).string(), bytes);
  fs::copy_file(Dir() / "TASST.IND", Dir() / "chgdasst.IND");
  fs::remove(Dir() / "TMAST.IND");
  fs::remove(Dir() / "TASST.IND");

  const ReportRun stopped = RunReport(DateKeys() + "{Dump}{Esc}");
  EXPECT_EQ(stopped.exitCode, 0) << stopped.errorOutput;
  ASSERT_EQ(stopped.dumps.size(), 2u);
  // 77 characters: the box wraps the last word onto a second line.
  EXPECT_TRUE(DumpShows(stopped.dumps[0], "Changed Assets index is corrupt.  Please delete and rerun program...Press"));
  EXPECT_TRUE(DumpShows(stopped.dumps[0], " Esc "));
  // Once the box is gone, the indexing lines stand from row 12 on: the
  // master file, its old copy, the asset file.
  EXPECT_EQ(DumpRow(stopped.dumps[1], 12), "Indexing Fixed Asset MASTER...");
  EXPECT_EQ(DumpRow(stopped.dumps[1], 13), "Indexing Fixed Asset MASTER...");
  EXPECT_EQ(DumpRow(stopped.dumps[1], 14), "Indexing File...");
  // The master section's page was still in progress.
  ExpectPages(FirstPages(ChangePages("all_changes"), 1), PrintedPages(stopped.printed));
  EXPECT_EQ(OldCopyContents(), oldCopies);

  fs::remove(Dir() / "chgdasst.IND");
  const ReportRun rerun = RunReport();
  ASSERT_EQ(rerun.exitCode, 0) << rerun.errorOutput;
  ExpectPages(ChangePages("all_changes"), PrintedPages(rerun.printed));
  ExpectNoOldCopyLeft();
}

TEST_F(FilePairsTest, OldCopiesAreFoundWhateverTheirCase) {
  const std::pair<const char*, const char*> renames[] = {
      {"ChConfig.DBF", "CHCONFIG.dbf"}, {"chgdmst.DBF", "ChgdMst.Dbf"},
      {"chgdasst.DBF", "CHGDASST.DBF"}, {"chgdasst.DBT", "ChgdAsst.dbt"}};
  for (const auto& [from, to] : renames) fs::rename(Dir() / from, Dir() / to);
  const ReportRun run = RunReport();
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ExpectPages(ChangePages("all_changes"), PrintedPages(run.printed));
  ExpectNoOldCopyLeft();
}

// ChConfig.dbf is opened with halting on; an old master copy that does not
// fit its buffer fails the first operation on it. Neither run erases
// anything.
TEST_F(FilePairsTest, OldCopyOfAnotherStructureEndsInTheErrorWindow) {
  struct Case {
    const char* file;
    int exitCode;
    std::string errorText;
    std::size_t pagesOfAllChanges;
  };
  const Case cases[] = {
      {"ChConfig.DBF", 216, "Database record/buffer size mismatch: ", 0},
      {"chgdmst.DBF", 215, "No database in use [RecCount]  WorkArea = 2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::rename(Dir() / c.file, Dir() / "saved.DBF");
    kit::ErrorHaltOff();
    kit::KitOperation([&] { kit::DbfFile::CreateEmpty(c.file, {{"COMPANY", 'C', 40, 0, 0}}); });
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    kit::ResetErrorState();
    const FileContents oldCopies = OldCopyContents();
    const ReportRun run = RunReport();
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.errorOutput.find(c.errorText), std::string::npos) << run.errorOutput;
    const std::vector<std::string> printed = PrintedPages(run.printed);
    if (c.pagesOfAllChanges == 0) {
      EXPECT_TRUE(printed.empty());
    } else {
      ExpectPages(FirstPages(ChangePages("all_changes"), c.pagesOfAllChanges), printed);
    }
    EXPECT_EQ(OldCopyContents(), oldCopies);
    fs::remove(Dir() / c.file);
    fs::rename(Dir() / "saved.DBF", Dir() / c.file);
  }
}

}  // namespace
}  // namespace changereport::testing
