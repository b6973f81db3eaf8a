// The end of every run that gets past the start-up.
#ifndef CHANGEREPORT_FINISH_CHANGE_REPORT_H_
#define CHANGEREPORT_FINISH_CHANGE_REPORT_H_

namespace changereport {

enum class OldCopies { kErase, kKeep };

// With halting on: prints the page in progress; with kErase erases each
// old copy that exists ("Chgdasst.dbf", "chgdasst.dbt", "chgdasst.ind",
// "ChgdMst.dbf", "ChgdMst.ind", "ChConfig.dbf", in that order); closes
// every work area, leaves the screen light grey on black and ends the
// program with exit code 0. A failing print or erase ends it through the
// kit's error window with the kit's error number instead (the copies after
// a failed one stay). Never returns.
[[noreturn]] void FinishChangeReport(OldCopies oldCopies);

}  // namespace changereport

#endif  // CHANGEREPORT_FINISH_CHANGE_REPORT_H_
