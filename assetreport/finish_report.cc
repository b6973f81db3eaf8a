#include "assetreport/finish_report.h"

#include "assetreport/year_end.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/program.h"
#include "kit/print/printer.h"

namespace assetreport {

void FinishReport() {
  kit::EJECT();
  kit::ClearScreen();
  // The whole company rolled first, the configuration record last.
  if (YearEndRun()) CloseFiscalYear();
  kit::CloseDatabases();
  kit::SetTextBackground(0);
  kit::SetTextColor(7);
  kit::ClearScreen();
  kit::HaltProgram(0);
}

}  // namespace assetreport
