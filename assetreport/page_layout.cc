#include "assetreport/page_layout.h"

#include "assetreport/finish_report.h"
#include "common/company_records.h"
#include "kit/print/page_image.h"

namespace assetreport {

std::string CurrentGroup;
bool GroupContinues = false;
double GroupCost = 0, GroupBook = 0;

namespace {

using assetreports_shared::kBookColumn;
using assetreports_shared::kCostColumn;
using assetreports_shared::WriteAccountHeading;
using assetreports_shared::WriteAmount;

constexpr int kPageRows = kit::kDefaultPageRows;

void WriteGroupSubtotal() {
  ++LineNo;
  WriteAmount(kBookColumn, LineNo, "", GroupBook);
  WriteAmount(kCostColumn, LineNo, "", GroupCost);
  ++LineNo;
  GroupContinues = false;
}

// The last row the closing rows of PrintGrandTotals take from LineNo.
int LastClosingRow() {
  int row = LineNo;
  if (GroupContinues) row += 2;
  row += CurrentAccount.empty() ? 2 : 4;
  return row + 1;
}

}  // namespace

void PrintPageHeading() { assetreports_shared::StartPage("Fixed Asset Report for "); }

void PrintAssetRows() {
  assetreports_shared::WriteAssetRows();
  GroupBook += common::AssetBuffer.BookValue;
  GroupCost += common::AssetBuffer.Cost;
}

void EndAssetGroup(const std::string& newGroup) {
  if (GroupContinues) WriteGroupSubtotal();
  GroupCost = 0;
  GroupBook = 0;
  CurrentGroup = newGroup;
}

void AccountBreak() {
  ++LineNo;
  // The first account of the run has no subtotal before its heading.
  if (!CurrentAccount.empty()) {
    assetreports_shared::WriteAccountSubtotal("*");
    LineNo += 2;
  }
  WriteAccountHeading();
}

void PrintGrandTotals() {
  // The closing rows stay together: when the last of them would fall off
  // the page, they all go to a new one.
  if (LastClosingRow() > kPageRows) PrintPageHeading();
  if (GroupContinues) WriteGroupSubtotal();
  // The heading written here is that of the blank end record.
  AccountBreak();
  ++LineNo;
  assetreports_shared::WriteGrandTotals("**");
  FinishReport();
}

}  // namespace assetreport
