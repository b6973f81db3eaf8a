// The first half of the fixed asset report's start-up: the start-up both
// asset reports share (assetreports_shared/report_start.h) with CONFIG.DBF
// in work area 4, and an unfinished year-end run put back.
#ifndef ASSETREPORT_REPORT_START_H_
#define ASSETREPORT_REPORT_START_H_

namespace assetreport {

// Fills the colour table, configures the message box and the 132 x 66
// page, opens CONFIG.DBF in work area 4 (halting on) on the record that
// parameter 1 names, takes the company's file names from it, sets the kit
// switches and shows the "selection" screen with the dialogue's colours
// set. An unfinished year-end run of the company is put back first
// (PutBackUnfinishedYearEnd).
// Ends the program: with a message and exit code 0 when CONFIG.DBF is
// missing or no parameter was given; through the kit's error window when
// CONFIG.DBF does not open (216 for a buffer mismatch) or the parameter is
// not a record number of it (212); with kJournalRefusedExitCode when a
// year-end journal left behind is refused.
void StartReport();

}  // namespace assetreport

#endif  // ASSETREPORT_REPORT_START_H_
