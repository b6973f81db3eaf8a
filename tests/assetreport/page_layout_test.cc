// The printed report, compared page for page with pages written by hand:
// page heading, asset rows, group, account and grand-total rows, and where
// the pages break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetreport/support/report_fixture.h"

namespace assetreport::testing {
namespace {

class PageLayoutTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    WriteStandardCompany();
  }
};

struct WholeReport {
  const char* name;
  std::vector<std::string> parameters;
  std::string keys;
  const char* pages;
};

// Rows the cases show: groups of one asset and of two (with a subtotal),
// a group change and an account change at the same asset (the group's row
// first), assets of two and of five rows, an account missing from the
// master file (blank description), the last group closed before the last
// account, amounts wider than 12 columns (detail, "*" and "**"), and a
// group that runs on across an account change.
TEST_F(PageLayoutTest, WholeReportsMatchTheirPages) {
  const WholeReport cases[] = {
      {"all assets of the current file", {"1"}, AllAssetsKeys("C"), "all_assets"},
      {"all assets of the history file, chosen with a small h", {"1"}, AllAssetsKeys("h"), "history"},
      {"amounts wider than their columns, a group across accounts", {"2"}, AllAssetsKeys("C"), "big_amounts"},
      {"a range without narrowing", {"1"}, "C{Enter}053108{Enter}xR{Enter}10{Enter}101{Enter}103{Enter}N{Enter}",
       "range"},
      {"a range that selects nothing", {"1"}, "C{Enter}053108{Enter}xR{Enter}99{Enter}1{Enter}999{Enter}N{Enter}",
       "empty_selection"},
  };
  for (const WholeReport& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportRun run = Run(c.keys, c.parameters);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectPages(ExpectedPages(c.pages), PrintedPages(run.printed));
  }
}

}  // namespace
}  // namespace assetreport::testing
