#include "assetreport/report_main.h"

#include "assetreport/finish_report.h"
#include "assetreport/report_start.h"
#include "assetreport/report_walk.h"
#include "assetreport/selection_dialogue.h"
#include "common/program_start.h"
#include "kit/error/program.h"

namespace assetreport {

void ReportMain() {
  common::StartProgramUnits();
  SetupReport();
  PrintReport();
  // PrintReport ends the program itself; these only stand guard.
  FinishReport();
  kit::HaltProgram(0);
}

void SetupReport() {
  StartReport();
  AskSelection();
  StartPrinting();
}

}  // namespace assetreport
