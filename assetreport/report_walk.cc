/*
 * Resets the report state, then walks the matching records, settling page, group and account
 * breaks before each asset's rows. F10 and the end of the file both lead to FinishReport.
 */
#include "assetreport/report_walk.h"

#include "assetreport/finish_report.h"
#include "assetreport/page_layout.h"
#include "assetreport/selection_filter.h"
#include "assetreport/year_end.h"
#include "assetreports_shared/report_walk.h"
#include "common/company_records.h"
#include "kit/dbf/work_area.h"

namespace assetreport {

void StartPrinting() {
  PrepareYearEnd();
  assetreports_shared::ResetReportState();
  GroupCost = GroupBook = 0;
  GroupContinues = false;
  assetreports_shared::ShowPrintingScreen("Press F10 to abort Printing....", 14);
}

void PrintReport() {
  using assetreports_shared::SkipFrom;
  assetreports_shared::SkipToMatch(SkipFrom::kCurrentRecord, MatchesSelection);
  while (!kit::dEOF()) {
    if (assetreports_shared::F10Pressed()) FinishReport();
    if (LineNo > kLastRowBeforeNewPage) PrintPageHeading();
    const std::string newGroup = common::AssetBuffer.AssetNo.substr(0, 5);
    if (newGroup != CurrentGroup) {
      // Runs before AccountBreak so that the group's subtotal lands above the account's "*" row.
      EndAssetGroup(newGroup);
    } else {
      GroupContinues = true;
    }
    if (common::AssetBuffer.Account != CurrentAccount) AccountBreak();
    PrintAssetRows();
    // Rolling over zeroes YtdDep in the buffer the rows are written from, so it follows the
    // printing.
    RollOverPrintedAsset();
    assetreports_shared::SkipToMatch(SkipFrom::kNextRecord, MatchesSelection);
  }
  PrintGrandTotals();
}

}  // namespace assetreport
