// The walk of the asset and master sections: which records pair up, which
// are listed on one side only, the count line, and the page breaks.
#include "changereport/section_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "changereport/support/change_fixture.h"

namespace changereport::testing {
namespace {

using common::testing::ExpectPages;
using common::testing::PrintedPages;

class SectionWalkTest : public ChangeReportTest {
 protected:
  void SetUp() override {
    ChangeReportTest::SetUp();
    WriteConfig(StandardCompanies());
    WriteMaster("TMAST", StandardMaster());
  }

  // Writes TASST and its old copy and runs the report for company 1.
  void ExpectAssetPages(const std::vector<AssetRow>& current, const std::vector<AssetRow>& old,
                        const std::string& pages) {
    WriteAssets("TASST", current);
    WriteAssets("chgdasst", old);
    const ReportRun run = RunReport();
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectPages(ChangePages(pages), PrintedPages(run.printed));
    ExpectNoOldCopyLeft();
  }
};

AssetRow Deleted(AssetRow row) {
  row.deleted = true;
  return row;
}

AssetRow WithUnits(AssetRow row, std::int32_t units) {
  row.units = units;
  return row;
}

// The account is compared in capitals, the asset number as stored. Each
// old record pairs with one current record at most, in index order, also
// where either file holds a key twice. A current record flagged deleted
// takes no part, so its old partner has none.
TEST_F(SectionWalkTest, RecordsPairByKeyOncePerOldRecord) {
  ExpectAssetPages(
      {WithUnits(Asset("ab", "   12 ", "Case account"), 1), Asset("10", "   12a", "Case number"),
       Asset("20", "   30 ", "First"), Asset("20", "   30 ", "Second"), Asset("20", "   40 ", "One"),
       Asset("20", "   40 ", "Two"), Deleted(Asset("30", "   50 ", "Gone"))},
      {Asset("20", "   40 ", "One"), Asset("20", "   40 ", "Two"), WithUnits(Asset("AB", "   12 ", "Case account"), 2),
       Asset("10", "   12A", "Case number"), Asset("20", "   30 ", "First"), Asset("30", "   50 ", "Gone")},
      "pairing");
}

// Counts differ only because the old copy holds a record flagged deleted.
TEST_F(SectionWalkTest, CountLineAloneIsNoChange) {
  const std::vector<AssetRow> current = {Asset("10", "    1 ", "Desk"), Asset("10", "    2 ", "Chair")};
  std::vector<AssetRow> old = current;
  old.push_back(Deleted(Asset("10", "    3 ", "Lamp")));
  ExpectAssetPages(current, old, "count_line_only");
}

// A record header on row 57 is followed by its first change on row 8 of
// the next page; a two-line change begun on row 57 ends on row 58.
TEST_F(SectionWalkTest, PageBreaksKeepTheRowsOfEachForm) {
  AssetRow m1 = Asset("10", "    3 ", "Seven changes");
  AssetRow m2 = Asset("10", "    4 ", "Eight changes");
  AssetRow m3 = Asset("10", "    7 ", "Two changes");
  AssetRow o1 = m1, o2 = m2, o3 = m3;
  o1.serialNo = "S-1";
  o1.location = "Hall";
  o1.otherInfo = "Note";
  o1.units = 3;
  o1.usedUnits = 2;
  o1.purchaseDate = {2006, 12, 31};
  o1.cost = 99.99;
  o2.units = 4;
  o2.usedUnits = 1;
  o2.purchaseDate = {2006, 1, 1};
  o2.cost = 120.00;
  o2.residualValue = 5.00;
  o2.bookValue = 80.00;
  o2.lastDepDate = {2008, 4, 30};
  o2.ytdDep = 10.00;
  o3.description = "Two old changes";
  o3.units = 9;
  ExpectAssetPages({Asset("10", "    1 ", "New one"), Asset("10", "    2 ", "New two"), m1, m2,
                    Asset("10", "    5 ", "New five"), Asset("10", "    6 ", "New six"), m3},
                   {o3, o2, o1, Asset("10", "    8 ", "Old eight")}, "page_breaks");
}

}  // namespace
}  // namespace changereport::testing
