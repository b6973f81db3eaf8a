// FinishReport: the one end of every run of the depreciated asset report
// that gets past the dialogue, at the end of the report and on F10.
#ifndef DEPRREPORT_FINISH_REPORT_H_
#define DEPRREPORT_FINISH_REPORT_H_

namespace deprreport {

// Prints the page in progress (a form feed when there is none), closes
// every work area without writing anything back, leaves the screen light
// grey on black and ends the program with exit code 0. Never returns.
[[noreturn]] void FinishReport();

}  // namespace deprreport

#endif  // DEPRREPORT_FINISH_REPORT_H_
