#include "assetreport/finish_report.h"

#include "assetreport/year_end.h"
#include "common/program_end.h"
#include "kit/console/screen.h"
#include "kit/print/printer.h"

namespace assetreport {

void FinishReport() {
  kit::EJECT();
  kit::ClearScreen();
  // The whole company rolled first, the configuration record last.
  if (YearEndRun()) CloseFiscalYear();
  common::EndProgram();
}

}  // namespace assetreport
