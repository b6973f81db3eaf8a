#include "changereport/finish_change_report.h"

#include <string_view>

#include "common/program_end.h"
#include "kit/console/screen.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"
#include "kit/print/printer.h"

namespace changereport {

namespace {

constexpr std::string_view kOldCopyFiles[] = {"Chgdasst.dbf", "chgdasst.dbt", "chgdasst.ind",
                                              "ChgdMst.dbf",  "ChgdMst.ind",  "ChConfig.dbf"};

}  // namespace

void FinishChangeReport(OldCopies oldCopies) {
  // Reached with halting off when a current file is missing; a failure here
  // must never end as a success.
  kit::ErrorHaltOn();
  kit::EJECT();
  kit::ClearScreen();
  if (oldCopies == OldCopies::kErase) {
    for (const std::string_view name : kOldCopyFiles) {
      if (kit::FileExists(name)) kit::EraseFile(name);
    }
  }
  common::EndProgram();
}

}  // namespace changereport
