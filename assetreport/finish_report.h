// FinishReport: the one end of every run that gets past the dialogue, at
// the end of the report and on F10.
#ifndef ASSETREPORT_FINISH_REPORT_H_
#define ASSETREPORT_FINISH_REPORT_H_

namespace assetreport {

// Prints the page in progress (a form feed when there is none); at the
// fiscal year end rolls every record not rolled yet and then advances
// FiscalYearEnd by one year in CONFIG.DBF (CloseFiscalYear,
// assetreport/year_end.h); closes every work area, leaves the screen light
// grey on black and ends the program with exit code 0. A failing write
// ends it through the kit's error window instead, the year-end run undone.
// Never returns.
[[noreturn]] void FinishReport();

}  // namespace assetreport

#endif  // ASSETREPORT_FINISH_REPORT_H_
