#include "deprreport/report_main.h"

#include "assetreports_shared/report_start.h"
#include "common/program_start.h"
#include "deprreport/finish_report.h"
#include "deprreport/report_walk.h"
#include "deprreport/selection_dialogue.h"
#include "kit/console/screen.h"
#include "kit/error/program.h"

namespace deprreport {
namespace {

// Select 0: the lowest free work area, which the asset file takes over
// later; common::ConfigBuffer keeps the company's values after that.
constexpr int kLowestFreeWorkArea = 0;

}  // namespace

void ReportMain() {
  common::StartProgramUnits();
  kit::ClearScreen();
  SetupReport();
  PrintReport();
  // PrintReport ends the program itself; these only stand guard.
  FinishReport();
  kit::HaltProgram(0);
}

void SetupReport() {
  assetreports_shared::OpenCompanyRecord(kLowestFreeWorkArea);
  assetreports_shared::PrepareSelection();
  AskSelection();
  StartPrinting();
}

}  // namespace deprreport
