// The report walk: the screen while printing, and PrintReport, which walks
// work area 1 in key order (Account, then AssetNo) and prints every asset
// that MatchesSelection lets through.
#ifndef ASSETREPORT_REPORT_WALK_H_
#define ASSETREPORT_REPORT_WALK_H_

namespace assetreport {

// The end of SetupReport: the report state reset (LineNo 60, so the first
// printed asset starts a page), the screen cleared in the printing colours,
// "Press F10 to abort Printing...." left in a message box and the progress
// window started over area 1. A year-end run opens the other file of the
// pair and writes its journal first (PrepareYearEnd).
void StartPrinting();

// Prints the selected assets (F10 polled once per printed asset ends the
// run through FinishReport), closing groups and accounts as they change and
// starting a page before an asset whenever LineNo is above 55; each printed
// asset is rolled over at the fiscal year end. Ends in PrintGrandTotals.
// Never returns.
[[noreturn]] void PrintReport();

}  // namespace assetreport

#endif  // ASSETREPORT_REPORT_WALK_H_
