// The printed report, compared page for page with pages written by hand:
// page heading, asset rows, group, account and grand-total rows, and where
// the pages break.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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

AssetRow Plain(int number, char suffix = ' ') {
  char assetNo[8];
  std::snprintf(assetNo, sizeof assetNo, "%5d%c", number, suffix);
  return {"10", assetNo, "Item " + std::to_string(number), "", "", "", {2007, 1, 1}, 100.00, 50.00, 1.00, 2.00};
}

// Account 10 with assets 1 to count, each on two rows (an asset row and its
// blank row); LineNo is 13 + 2 x count after them.
std::vector<AssetRow> PlainAssets(int count) {
  std::vector<AssetRow> assets;
  for (int number = count; number >= 1; --number) assets.push_back(Plain(number));
  return assets;
}

TEST_F(PageLayoutTest, PagesBreakBeforeAnAssetBelowRow55AndKeepTheClosingRowsTogether) {
  struct Case {
    const char* name;
    std::vector<AssetRow> assets;
    const char* pages;
  };
  std::vector<AssetRow> at55 = PlainAssets(22);
  std::vector<AssetRow> at56 = PlainAssets(22);
  at56.back().serialNo = "S1";
  // A group of two brings LineNo to 55; the next asset, of another account,
  // follows the group's and the account's rows and ends on row 65.
  std::vector<AssetRow> closing = PlainAssets(19);
  closing.push_back(Plain(20, 'B'));
  closing.push_back(Plain(20, 'A'));
  closing.push_back({"20", "   30 ", "Crane", "CR-9", "Yard", "Leased", {2008, 2, 2}, 5000.00, 4000.00, 1.00, 2.00});
  const Case cases[] = {
      {"an asset that starts with LineNo at 55 stays on the page", at55, "break_at_55"},
      {"an asset that starts with LineNo at 56 starts a page", at56, "break_at_56"},
      {"closing rows that would pass row 66 all go to a new page", closing, "closing_rows_on_new_page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Dir() / "TASST.DBF");
    std::filesystem::remove(Dir() / "TASST.DBT");
    std::filesystem::remove(Dir() / "TASST.IND");
    WriteAssets("TASST", c.assets);
    const ReportRun run = Run(AllAssetsKeys());
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectPages(ExpectedPages(c.pages), PrintedPages(run.printed));
  }
}

}  // namespace
}  // namespace assetreport::testing
