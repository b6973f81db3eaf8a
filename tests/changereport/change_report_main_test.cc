// Whole runs of the change report: the three sections in order, each from
// a new page, and the old copies erased at the end of a normal run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "changereport/support/change_fixture.h"

namespace changereport::testing {
namespace {

namespace fs = std::filesystem;
using common::testing::ExpectPages;
using common::testing::PrintedPages;

class ChangeReportMainTest : public ChangeReportTest {
 protected:
  void SetUp() override {
    ChangeReportTest::SetUp();
    WriteStandardCompany();
  }
};

TEST_F(ChangeReportMainTest, ChangesOfEverySectionArePrintedAndTheOldCopiesErased) {
  WriteStandardOldCopies();
  const ReportRun run = RunReport();
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ExpectPages(ChangePages("all_changes"), PrintedPages(run.printed));
  ExpectNoOldCopyLeft();
}

TEST_F(ChangeReportMainTest, WithoutOldCopiesEverySectionHasNoChanges) {
  const std::set<std::string> before = FileNames();
  const ReportRun run = RunReport();
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ExpectPages(ChangePages("no_old_copies"), PrintedPages(run.printed));
  // The current files are opened, their missing indexes built, before the
  // old copies are looked for; nothing is erased.
  std::set<std::string> expected = before;
  expected.insert({"TMAST.IND", "TASST.IND", "PRINTER.TXT", "keys.txt", "screen.txt"});
  EXPECT_EQ(FileNames(), expected);
}

TEST_F(ChangeReportMainTest, IdenticalCopiesPrintTheHeadingPageAndTheNoChangesPage) {
  fs::copy_file(Dir() / "TMAST.DBF", Dir() / "chgdmst.DBF");
  fs::copy_file(Dir() / "TASST.DBF", Dir() / "chgdasst.DBF");
  fs::copy_file(Dir() / "TASST.DBT", Dir() / "chgdasst.DBT");
  fs::copy_file(Dir() / "CONFIG.DBF", Dir() / "ChConfig.dbf");
  const ReportRun run = RunReport();
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ExpectPages(ChangePages("identical_copies"), PrintedPages(run.printed));
  ExpectNoOldCopyLeft();
}

}  // namespace
}  // namespace changereport::testing
