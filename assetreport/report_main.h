// The fixed asset report's main block and its start-up routine.
#ifndef ASSETREPORT_REPORT_MAIN_H_
#define ASSETREPORT_REPORT_MAIN_H_

namespace assetreport {

// The program: the units in the system's order, SetupReport, PrintReport;
// the run ends in FinishReport with exit code 0, or earlier with a message
// box (exit code 0) or the kit's error window (its error number).
void ReportMain();

// Start-up, the selection dialogue and the start of printing. On return
// work area 1 is current and stands on the first record of the walk.
void SetupReport();

}  // namespace assetreport

#endif  // ASSETREPORT_REPORT_MAIN_H_
