// The change report's main procedure.
#ifndef CHANGEREPORT_CHANGE_REPORT_MAIN_H_
#define CHANGEREPORT_CHANGE_REPORT_MAIN_H_

namespace changereport {

// The units in the system's order, SetupChangeReport, then the three
// sections in order (configuration, master file, asset file), each from a
// new page, and FinishChangeReport, which erases the old copies and ends
// the program with exit code 0. A run that stops earlier (a message box,
// a corrupt index, the kit's error window) leaves every file as it found
// it.
void ChangeReportMain();

}  // namespace changereport

#endif  // CHANGEREPORT_CHANGE_REPORT_MAIN_H_
