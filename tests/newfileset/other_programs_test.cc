// A company set up by the new file set, taken through the report programs:
// its empty files get their indexes and print the empty reports, and a
// year-end run advances its fiscal year end.
#include <gtest/gtest.h>

#include <string>

#include "kit/files/files.h"
#include "newfileset/support/file_set_fixture.h"
#include "support/company_fixture.h"
#include "support/printed_pages.h"
#include "support/run_command.h"

namespace newfileset::testing {
namespace {

using assetreport::testing::AllAssetsKeys;
using common::testing::ReadStored;
using assetreport::testing::ReportRun;
using common::testing::StoredFile;

class OtherProgramsTest : public FileSetTest {
 protected:
  // Company 3: "New Co", Nmast Nasst Nhist, fiscal year end 06/30/09.
  void SetUp() override {
    FileSetTest::SetUp();
    const FileSetRun run = RunFileSet(FormKeys() + "N");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  }
};

TEST_F(OtherProgramsTest, AssetReportIndexesTheEmptyFilesAndPrintsTheEmptyReport) {
  for (const char* choice : {"C", "H"}) {
    SCOPED_TRACE(choice);
    const ReportRun run = Run(AllAssetsKeys(choice, "053109"), {"3"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    assetreport::testing::ExpectPages(assetreport::testing::ExpectedPages("empty_selection"),
                                      assetreport::testing::PrintedPages(run.printed));
  }
  for (const char* index : {"NMAST.IND", "NASST.IND", "NHIST.IND"}) EXPECT_TRUE(kit::FileExists(index)) << index;
}

TEST_F(OtherProgramsTest, YearEndRunAdvancesTheNewCompanysFiscalYearEnd) {
  const StoredFile before = ReadStored("CONFIG.DBF");
  const ReportRun run = Run(AllAssetsKeys("C", "063009"), {"3"});
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  const StoredFile after = ReadStored("CONFIG.DBF");
  ASSERT_EQ(after.records.size(), 3u);
  EXPECT_EQ(after.Field(2, "FYEND"), "20100630");
  EXPECT_EQ(after.Without(2, {"FYEND"}), before.Without(2, {"FYEND"}));
  EXPECT_EQ(after.records[0], before.records[0]);
  EXPECT_EQ(after.records[1], before.records[1]);
}

TEST_F(OtherProgramsTest, DepreciatedReportPrintsItsNoAssetsPage) {
  UseProgram(kit::testing::BuiltProgram("deprreport/deprreport"));
  const ReportRun run = Run(AllAssetsKeys("C", "053109"), {"3"});
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  common::testing::ExpectPages(common::testing::ExpectedPages("deprreport", "no_assets"),
                               common::testing::PrintedPages(run.printed));
}

// No old copies exist yet: three pages, each saying its section has no
// changes, under the new company's name centred in 80 columns.
TEST_F(OtherProgramsTest, ChangeReportPrintsNoChangesForEachSection) {
  UseProgram(kit::testing::BuiltProgram("changereport/changereport"));
  const ReportRun run = Run("063009{Enter}", {"3"});
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  const std::vector<std::string> pages = common::testing::PrintedPages(run.printed);
  ASSERT_EQ(pages.size(), 3u);
  const char* texts[] = {"No Changes to Configuration File", "No Changes to Master File", "No Changes to Assets File"};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_EQ(pages[page].substr(0, pages[page].find('\n')), std::string(28, ' ') + "Change Report for New Co");
    EXPECT_NE(pages[page].find("\n" + std::string(texts[page]) + "\n"), std::string::npos) << pages[page];
  }
}

}  // namespace
}  // namespace newfileset::testing
