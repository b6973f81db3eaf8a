#include "deprreport/page_layout.h"

#include "assetreports_shared/page_layout.h"
#include "common/company_records.h"
#include "deprreport/finish_report.h"
#include "kit/print/page_image.h"

namespace deprreport {

std::int32_t PrintedCount = 0;

namespace {

using assetreports_shared::AccountBook;
using assetreports_shared::AccountCost;
using assetreports_shared::CurrentAccount;
using assetreports_shared::GrandBook;
using assetreports_shared::GrandCost;
using assetreports_shared::kBookColumn;
using assetreports_shared::kCostColumn;
using assetreports_shared::LineNo;
using assetreports_shared::WriteAccountHeading;
using assetreports_shared::WriteAmount;

}  // namespace

void PrintPageHeading() { assetreports_shared::StartPage("Depreciated Asset Report for "); }

void AccountBreak() {
  // The first account of the run has no amounts beside its heading.
  if (CurrentAccount.empty()) {
    CurrentAccount = common::AssetBuffer.Account;
    WriteAccountHeading();
    ++LineNo;
    return;
  }
  WriteAmount(kBookColumn, LineNo, "", AccountBook);
  WriteAmount(kCostColumn, LineNo, "", AccountCost);
  GrandBook += AccountBook;
  GrandCost += AccountCost;
  CurrentAccount = common::AssetBuffer.Account;
  WriteAccountHeading();
  ++LineNo;
  AccountCost = 0;
  AccountBook = 0;
}

void PrintGrandTotals() {
  if (PrintedCount == 0) {
    kit::AtPrint(1, 1, "No Fully Depreciated Assets");
    FinishReport();
  }
  // The heading beside the last account's amounts is that of the blank end
  // record: blank unless the master file has an account of two blanks.
  AccountBreak();
  ++LineNo;
  WriteAmount(kBookColumn, LineNo, "", GrandBook);
  WriteAmount(kCostColumn, LineNo, "", GrandCost);
  FinishReport();
}

}  // namespace deprreport
