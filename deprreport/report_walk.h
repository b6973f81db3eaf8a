// The depreciated asset report's walk: the screen while printing, and
// PrintReport, which walks work area 1 in key order (Account, then
// AssetNo) and prints every asset that MatchesSelection lets through.
#ifndef DEPRREPORT_REPORT_WALK_H_
#define DEPRREPORT_REPORT_WALK_H_

namespace deprreport {

// The end of SetupReport: the report state reset (LineNo 60, so the first
// printed asset starts a page; no asset printed yet), the screen cleared
// in the printing colours, "Searching...Please Wait...;Press F10 to abort
// Printing..." left in a message box and the progress window (rows 15 to
// 17) started over area 1.
void StartPrinting();

// Prints the selected assets (F10 polled once per printed asset ends the
// run through FinishReport), an account break as the account changes and
// a page before an asset whenever LineNo is above 55. Writes no record.
// Ends in PrintGrandTotals. Never returns.
[[noreturn]] void PrintReport();

}  // namespace deprreport

#endif  // DEPRREPORT_REPORT_WALK_H_
