#include "assetreport/finish_report.h"

#include "assetreport/year_end.h"
#include "kit/printer.h"
#include "kit/program.h"
#include "kit/screen.h"
#include "kit/work_area.h"

namespace assetreport {

void FinishReport() {
  // Steps 1 and 2.
  kit::EJECT();
  kit::ClearScreen();
  // The whole company rolled first, the configuration record last.
  if (YearEndRun()) CloseFiscalYear();
  // Steps 4 to 6.
  kit::CloseDatabases();
  kit::SetTextBackground(0);
  kit::SetTextColor(7);
  kit::ClearScreen();
  kit::HaltProgram(0);
}

}  // namespace assetreport
