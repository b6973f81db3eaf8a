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
  // Steps 1 and 2.
  kit::EJECT();
  kit::ClearScreen();
  // Step 3: the whole company rolled first, the configuration record last.
  if (YearEndRun()) {
    RollOverRemainingRecords();
    kit::Select(kConfigWorkArea);
    common::ConfigBuffer.FiscalYearEnd = AdvancedYearEnd(common::ConfigBuffer.FiscalYearEnd);
    kit::Replace();
  }
  // Steps 4 to 6.
  kit::CloseDatabases();
  kit::SetTextBackground(0);
  kit::SetTextColor(7);
  kit::ClearScreen();
  kit::HaltProgram(0);
}

}  // namespace assetreport
