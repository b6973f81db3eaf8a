#include "assetreport/finish_report.h"

#include "assetreport/company_files.h"
#include "assetreport/year_end.h"
#include "common/company_records.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/program.h"
#include "kit/print/printer.h"

namespace assetreport {

void FinishReport() {
  kit::EJECT();
  kit::ClearScreen();
  // At the fiscal year end the whole company is rolled first and the
  // configuration record last, so an interrupted run leaves the year open.
  if (YearEndRun()) {
    RollOverRemainingRecords();
    kit::Select(kConfigWorkArea);
    common::ConfigBuffer.FiscalYearEnd = AdvancedYearEnd(common::ConfigBuffer.FiscalYearEnd);
    kit::Replace();
  }
  kit::CloseDatabases();
  kit::SetTextBackground(0);
  kit::SetTextColor(7);
  kit::ClearScreen();
  kit::HaltProgram(0);
}

}  // namespace assetreport
