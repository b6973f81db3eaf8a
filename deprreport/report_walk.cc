/*
 * Prints the matching assets in one pass, with shared routines doing the skipping, row writing and
 * line counting. StartPrinting has to run before PrintReport, whose page test and PrintedCount
 * build on the state it resets.
 */
#include "deprreport/report_walk.h"

#include "assetreports_shared/page_layout.h"
#include "assetreports_shared/report_walk.h"
#include "common/company_records.h"
#include "deprreport/finish_report.h"
#include "deprreport/page_layout.h"
#include "deprreport/selection_filter.h"
#include "kit/dbf/work_area.h"

namespace deprreport {

void StartPrinting() {
  assetreports_shared::ResetReportState();
  PrintedCount = 0;
  assetreports_shared::ShowPrintingScreen("Searching...Please Wait...;Press F10 to abort Printing...", 15);
}

void PrintReport() {
  using assetreports_shared::SkipFrom;
  assetreports_shared::SkipToMatch(SkipFrom::kCurrentRecord, MatchesSelection);
  // The filter also accepts the end of the file, so SkipToMatch stops there and this test ends the
  // loop.
  while (!kit::dEOF()) {
    if (assetreports_shared::F10Pressed()) FinishReport();
    if (assetreports_shared::LineNo > assetreports_shared::kLastRowBeforeNewPage) PrintPageHeading();
    if (common::AssetBuffer.Account != assetreports_shared::CurrentAccount) AccountBreak();
    ++PrintedCount;
    assetreports_shared::WriteAssetRows();
    assetreports_shared::SkipToMatch(SkipFrom::kNextRecord, MatchesSelection);
  }
  PrintGrandTotals();
}

}  // namespace deprreport
