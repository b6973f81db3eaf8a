// The depreciated asset report's main block and its start-up routine. The
// report lists a company's fully depreciated assets (no remaining periods,
// an account whose depreciation type is not "0") with account and grand
// totals, and never writes to any file but the .IND files it builds when
// they are missing.
#ifndef DEPRREPORT_REPORT_MAIN_H_
#define DEPRREPORT_REPORT_MAIN_H_

namespace deprreport {

// The program: the units in the system's order, a clear screen,
// SetupReport, PrintReport; the run ends in FinishReport with exit code 0,
// or earlier with a message box (exit code 0) or the kit's error window
// (its error number).
void ReportMain();

// Start-up (CONFIG.DBF in the lowest free work area, 1), the selection
// dialogue and the start of printing. On return work area 1 is current and
// stands on the first record of the walk.
void SetupReport();

}  // namespace deprreport

#endif  // DEPRREPORT_REPORT_MAIN_H_
