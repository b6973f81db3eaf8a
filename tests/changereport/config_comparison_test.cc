// The configuration section: the company's record against the old
// configuration file, which may hold other companies' records too.
#include "changereport/config_comparison.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "changereport/support/change_fixture.h"

namespace changereport::testing {
namespace {

using common::testing::ExpectPages;
using common::testing::PrintedPages;

// Each test writes an old configuration named ChConfig beside the standard company's files, runs
// the whole report and compares the printed pages with a named expected set.
class ConfigComparisonTest : public ChangeReportTest {
 protected:
  void SetUp() override {
    ChangeReportTest::SetUp();
    WriteStandardCompany();
  }
};

// The password is compared, but only its label is ever printed.
TEST_F(ConfigComparisonTest, ChangedPasswordShowsItsLabelAlone) {
  std::vector<CompanyRow> old = StandardCompanies();
  old[0].password = "newpw";
  WriteConfig(old, "ChConfig");
  const ReportRun run = RunReport();
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ExpectPages(ChangePages("config_password_only"), PrintedPages(run.printed));
  // The raw print output is searched, so a password would be caught even outside the text that the
  // page comparison looks at.
  EXPECT_EQ(run.printed.find("secret"), std::string::npos);
  EXPECT_EQ(run.printed.find("newpw"), std::string::npos);
}

TEST_F(ConfigComparisonTest, OldRecordsComparedWithTheCompany) {
  struct Case {
    const char* name;
    // Runs just before its own case's report, because the report before it has erased ChConfig.
    std::function<void()> writeOldConfig;
    // Counts companies from 1: "3" selects current[2] in the last case.
    std::string parameter;
    const char* pages;
  };
  const Case cases[] = {
      {"one record like the company's, CONFIG.DBF holding four",
       [] { WriteConfig({StandardCompanies()[0]}, "ChConfig"); }, "1", "config_one_equal_record"},
      {"several records: another company's changes are not this company's",
       [] {
         std::vector<CompanyRow> old = StandardCompanies();
         old[1].company = "Other Co";
         WriteConfig(old, "ChConfig");
       },
       "1", "config_other_company_changed"},
      {"several records: only the company's own is compared",
       [] {
         // Three of the old records differ, but with parameter "1" only the fiscal year end of
         // old[0] may be reported; the changes to old[1] and old[3] must stay out.
         std::vector<CompanyRow> old = StandardCompanies();
         old[0].fiscalYearEnd = {2007, 6, 30};
         old[1].company = "Other Co";
         old[3].assets = "TA";
         WriteConfig(old, "ChConfig");
       },
       "1", "config_own_record_changed"},
      {"one visible record is compared wherever it stands",
       [] {
         // Both records carry the company's name. The first is flagged deleted, so the comparison
         // must use the second, whose asset name is TAST.
         std::vector<CompanyRow> old = {StandardCompanies()[0], StandardCompanies()[0]};
         old[1].assets = "TAST";
         WriteConfig(old, "ChConfig");
         FlagDeleted("ChConfig.DBF", 0);
       },
       "1", "config_one_visible_record"},
      {"several records, none of them the company's",
       [] {
         // The old file stops at two records while company 3 is asked for, so nothing in it
         // matches. This case replaces CONFIG.DBF and the loop doesn't restore it, so a case added
         // after it would run against the changed file.
         WriteConfig({StandardCompanies()[0], StandardCompanies()[1]}, "ChConfig");
         std::vector<CompanyRow> current = StandardCompanies();
         current[2] = {"Third Co", "TMAST", "TASST", "THIST", {2008, 6, 30}};
         std::filesystem::remove("CONFIG.DBF");
         WriteConfig(current);
       },
       "3", "config_company_beyond_old_records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.writeOldConfig();
    const ReportRun run = RunReport(DateKeys(), {c.parameter});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectPages(ChangePages(c.pages), PrintedPages(run.printed));
    ExpectNoOldCopyLeft();
  }
}

}  // namespace
}  // namespace changereport::testing
