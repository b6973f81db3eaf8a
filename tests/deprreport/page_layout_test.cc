// The printed report, compared page for page with pages written by hand:
// page heading, asset rows, the account break on one row, the grand totals,
// the page of no assets, and where the pages break.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deprreport/support/report_fixture.h"

namespace deprreport::testing {
namespace {

struct WholeReport {
  const char* name;
  std::string keys;
  const char* pages;
};

// The standard company shows: accounts with one and with three printed
// assets, assets of two and of five rows, remaining periods 0 and below 0
// printed and 1 not, a type "0" account and a deleted asset passed over,
// an account missing from the master file (blank description), and the
// end record's blank heading beside the last account's amounts.
TEST_F(DeprReportTest, WholeReportsMatchTheirPages) {
  const WholeReport cases[] = {
      {"all assets of the current file", AllAssetsKeys("C"), "all_assets"},
      {"CH is taken as C", AllAssetsKeys("CH"), "all_assets"},
      {"all assets of the history file, chosen with a small h", AllAssetsKeys("h"), "history"},
      {"a range without narrowing", "C{Enter}053108{Enter}xR{Enter}10{Enter}101{Enter}103{Enter}N{Enter}", "range"},
      {"a range of the type-0 account prints no asset",
       "C{Enter}053108{Enter}xR{Enter}30{Enter}1{Enter}999{Enter}N{Enter}", "no_assets"},
      {"an asset with one period left is never printed, whatever the narrowing",
       "C{Enter}053108{Enter}xR{Enter}10{Enter}1{Enter}999{Enter}Y{Enter}{Enter}{Enter}{Enter}030206{Enter}"
       "{Enter}",
       "no_assets"},
  };
  for (const WholeReport& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportRun run = Run(c.keys);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectPages(ExpectedPages(c.pages), PrintedPages(run.printed));
  }
}

// The last account break stands on the kit's blank end record: the heading
// beside the last account's amounts is that of a blank account, and shows
// the description of a master record of two blanks when there is one.
TEST_F(DeprReportTest, LastAccountBreakShowsTheHeadingOfTheBlankEndRecord) {
  for (const char* file : {"DMAST.DBF", "DMAST.IND"}) std::filesystem::remove(Dir() / file);
  WriteMaster("DMAST", {{"10", "Land"}, {"20", "Buildings"}, {"30", "Vehicles", "0"}, {"40", "Tools"},
                        {"  ", "No account"}});
  const ReportRun run = Run(AllAssetsKeys());
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ExpectPages(ExpectedPages("end_record_heading"), PrintedPages(run.printed));
}

AssetRow Item(int number, const std::string& account = "10") {
  const std::string digits = std::to_string(number);
  const std::string assetNo = std::string(5 - digits.size(), ' ') + digits + " ";
  AssetRow item{account, assetNo, "Item " + std::to_string(number), "", "", "", {2007, 1, 1}, 100.00, 50.00};
  item.remainingPeriods = 0;
  return item;
}

// Items 1 to 21 of account 10, of two rows each but the first serialRows,
// which have a serial number too; then item 22 of account 20 with all
// three texts. With one serial row item 22 starts with LineNo at 55, with
// two at 56.
std::vector<AssetRow> Items(int serialRows) {
  std::vector<AssetRow> items;
  for (int number = 22; number >= 1; --number) {
    items.push_back(Item(number, number == 22 ? "20" : "10"));
    const std::string digits = std::to_string(number);
    if (number <= serialRows || number == 22) items.back().serialNo = "S" + digits;
  }
  items.front().location = "Yard";
  items.front().otherInfo = "Leased";
  return items;
}

TEST_F(DeprReportTest, PagesBreakBeforeAnAssetBelowRow55) {
  struct Case {
    const char* name;
    int serialRows;
    const char* pages;
  };
  const Case cases[] = {
      // Its account break on row 55, its rows down to 60, the grand totals
      // on row 63: the lowest they can stand.
      {"an asset that starts with LineNo at 55 stays on the page", 1, "break_at_55"},
      {"an asset that starts with LineNo at 56 starts a page", 2, "break_at_56"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {"DASST.DBF", "DASST.DBT", "DASST.IND"}) std::filesystem::remove(Dir() / file);
    WriteAssets("DASST", Items(c.serialRows));
    const ReportRun run = Run(AllAssetsKeys());
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectPages(ExpectedPages(c.pages), PrintedPages(run.printed));
  }
}

// The count of printed assets does not wrap: after 65,536 of them the
// report ends with its grand totals, not the page of no assets.
TEST_F(DeprReportTest, GrandTotalsFollow65536PrintedAssets) {
  constexpr int kAssets = 65536;
  std::vector<AssetRow> items;
  for (int number = 1; number <= kAssets; ++number) items.push_back(Item(number));
  for (const char* file : {"DASST.DBF", "DASST.DBT", "DASST.IND"}) std::filesystem::remove(Dir() / file);
  WriteAssets("DASST", items);
  const ReportRun run = Run(AllAssetsKeys());
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_EQ(run.printed.find("No Fully Depreciated Assets"), std::string::npos);
  const std::vector<std::string> pages = PrintedPages(run.printed);
  ASSERT_FALSE(pages.empty());
  EXPECT_NE(pages.back().find("6,553,600.00                  3,276,800.00"), std::string::npos) << pages.back();
}

}  // namespace
}  // namespace deprreport::testing
