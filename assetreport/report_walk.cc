#include "assetreport/report_walk.h"

#include "assetreport/finish_report.h"
#include "assetreport/page_layout.h"
#include "assetreport/report_start.h"
#include "assetreport/selection_filter.h"
#include "assetreport/year_end.h"
#include "common/company_records.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"
#include "kit/ui/progress_scale.h"

namespace assetreport {
namespace {

constexpr int kScaleFrameStyle = 2;

// On to the next record that matches, or to the end of the file; with
// moveFirst the current record does not count.
void SkipToMatch(bool moveFirst) {
  SelectionEnd = false;
  if (!moveFirst && MatchesSelection()) return;
  do {
    if (kit::dEOF()) {
      SelectionEnd = true;
    } else {
      kit::SKIP(1);
    }
  } while (!MatchesSelection());
}

void PollForF10() {
  if (!kit::KeyReady()) return;
  const kit::KeyPress key = kit::ReadKeyPress();
  if (key.ch == 0 && key.scan == kit::kScanF10) FinishReport();
}

}  // namespace

void StartPrinting() {
  PrepareYearEnd();
  AccountCost = AccountBook = GrandCost = GrandBook = GroupCost = GroupBook = 0;
  CurrentAccount.clear();
  LineNo = 60;
  GroupContinues = false;
  kit::SetColors(ColorTable[0], ColorTable[1], ColorTable[4], ColorTable[1]);
  kit::SetTextBackground(ColorTable[1]);
  kit::ClearScreen();
  // The box stays while printing goes on.
  kit::MessageBox("Press F10 to abort Printing....", kit::kNoWait);
  // The scale follows the current work area, 1: the asset file.
  kit::SetScaleColors(ColorTable[0], ColorTable[1], ColorTable[2], ColorTable[6]);
  kit::SetScaleWindow(10, 14, 70, 16, kScaleFrameStyle, "WITHSCALE");
  kit::StartScale();
}

void PrintReport() {
  SkipToMatch(false);
  while (!kit::dEOF()) {
    PollForF10();
    if (LineNo > kLastRowBeforeNewPage) PrintPageHeading();
    const std::string newGroup = common::AssetBuffer.AssetNo.substr(0, 5);
    if (newGroup != CurrentGroup) {
      EndAssetGroup(newGroup);
    } else {
      GroupContinues = true;
    }
    if (common::AssetBuffer.Account != CurrentAccount) AccountBreak();
    PrintAssetRows();
    RollOverPrintedAsset();
    SkipToMatch(true);
  }
  PrintGrandTotals();
}

}  // namespace assetreport
