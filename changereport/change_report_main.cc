/*
 * Runs the report from start-up to finish, one section after another. OldFileOpen, tested after
 * each opening call, decides whether that section is compared.
 */
#include "changereport/change_report_main.h"

#include "changereport/asset_comparison.h"
#include "changereport/change_page.h"
#include "changereport/config_comparison.h"
#include "changereport/file_pairs.h"
#include "changereport/finish_change_report.h"
#include "changereport/master_comparison.h"
#include "changereport/report_setup.h"
#include "common/program_start.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"

namespace changereport {

void ChangeReportMain() {
  common::StartProgramUnits();
  kit::ClearScreen();
  SetupChangeReport();

  ChangesPrinted = false;
  OpenOldConfig();
  if (OldFileOpen) {
    CompareConfig();
    // Cleared so that this section's result cannot count as the next one's.
    OldFileOpen = false;
  }

  ChangesPrinted = false;
  OpenMasterPair();
  if (OldFileOpen) {
    CompareMaster();
    OldFileOpen = false;
  }
  kit::CloseDatabases();

  ChangesPrinted = false;
  OpenAssetPair();
  if (OldFileOpen) CompareAssets();

  // Comes last because the comparisons still need the old copies that it erases.
  FinishChangeReport(OldCopies::kErase);
}

}  // namespace changereport
