#include "assetreport/page_layout.h"

#include <string_view>

#include "assetreport/finish_report.h"
#include "common/company_records.h"
#include "common/report_text.h"
#include "kit/base/dates.h"
#include "kit/base/text.h"
#include "kit/print/page_image.h"
#include "kit/print/printer.h"

namespace assetreport {

std::int16_t LineNo = 60;
std::string CurrentAccount;
std::string CurrentGroup;
bool GroupContinues = false;
double AccountCost = 0, AccountBook = 0;
double GroupCost = 0, GroupBook = 0;
double GrandCost = 0, GrandBook = 0;

namespace {

constexpr int kPageWidth = kit::kDefaultPageColumns;
constexpr int kPageRows = kit::kDefaultPageRows;
constexpr std::int16_t kRowAfterHeading = 11;
constexpr int kAmountWidth = 12;
constexpr int kAssetNoColumn = 5;
constexpr int kTextColumn = 13;
constexpr int kCostColumn = 55;
constexpr int kDateColumn = 70;
constexpr int kBookColumn = 85;
constexpr int kAccountColumn = 1;
constexpr int kAccountNameColumn = 5;

struct HeadingText {
  int row;
  int column;
  std::string_view text;
};

// The fixed texts of the page heading; rows 1, 2, 4 and 8 are written apart.
constexpr HeadingText kHeadingTexts[] = {
    {5, 1, "------------Asset Account------------"},
    {6, 5, "Asset #"},
    {6, 22, "Description"},
    {6, 57, "Purchase  "},
    {6, 72, "Purchase"},
    {6, 85, "Book Value"},
    {7, 59, "Price"},
    {7, 74, "Date"},
};

void WriteCentred(int row, std::string text) {
  common::Justify('C', kPageWidth, text);
  kit::AtPrint(1, row, text);
}

// prefix and the amount with two decimals and thousands commas,
// right-aligned in 12 columns from column.
void WriteAmount(int column, int row, std::string_view prefix, double amount) {
  std::string text;
  common::MoneyToStr(amount, text);
  text.insert(0, prefix);
  common::Justify('R', kAmountWidth, text);
  kit::AtPrint(column, row, text);
}

void WriteGroupSubtotal() {
  ++LineNo;
  WriteAmount(kBookColumn, LineNo, "", GroupBook);
  WriteAmount(kCostColumn, LineNo, "", GroupCost);
  ++LineNo;
  GroupContinues = false;
}

void WriteAccountHeading() {
  kit::AtPrint(kAccountColumn, LineNo, CurrentAccount);
  kit::AtPrint(kAccountNameColumn, LineNo, common::MasterBuffer.Description);
}

// The last row the closing rows of PrintGrandTotals take from LineNo.
int LastClosingRow() {
  int row = LineNo;
  if (GroupContinues) row += 2;
  row += CurrentAccount.empty() ? 2 : 4;
  return row + 1;
}

}  // namespace

void PrintPageHeading() {
  // The page just finished goes to the printer.
  kit::PrintPage();
  kit::ClearPage();
  WriteCentred(1, "Fixed Asset Report for " + kit::RTrim(common::ConfigBuffer.Company));
  WriteCentred(2, kit::Today());
  const std::string rule(kPageWidth, '=');
  kit::AtPrint(1, 4, rule);
  for (const HeadingText& heading : kHeadingTexts) kit::AtPrint(heading.column, heading.row, heading.text);
  kit::AtPrint(1, 8, rule);
  LineNo = kRowAfterHeading;
}

void PrintAssetRows() {
  const common::AssetRecord& asset = common::AssetBuffer;
  ++LineNo;
  kit::AtPrint(kAssetNoColumn, LineNo, asset.AssetNo);
  kit::AtPrint(kTextColumn, LineNo, asset.Description);
  // One row for each of the three texts that is not blank.
  for (const std::string* text : {&asset.SerialNo, &asset.Location, &asset.OtherInfo}) {
    if (kit::RTrim(*text).empty()) continue;
    kit::AtPrint(kTextColumn, LineNo + 1, *text);
    ++LineNo;
  }
  // The amounts and the purchase date stand on the last text row.
  WriteAmount(kBookColumn, LineNo, "", asset.BookValue);
  WriteAmount(kCostColumn, LineNo, "", asset.Cost);
  kit::AtPrint(kDateColumn, LineNo, asset.PurchaseDate);
  AccountBook += asset.BookValue;
  GroupBook += asset.BookValue;
  AccountCost += asset.Cost;
  GroupCost += asset.Cost;
  ++LineNo;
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
  if (CurrentAccount.empty()) {
    CurrentAccount = common::AssetBuffer.Account;
    WriteAccountHeading();
    ++LineNo;
    return;
  }
  // The subtotal of the account just ended, then the new account's heading.
  WriteAmount(kBookColumn, LineNo, "*", AccountBook);
  WriteAmount(kCostColumn, LineNo, "*", AccountCost);
  GrandBook += AccountBook;
  GrandCost += AccountCost;
  CurrentAccount = common::AssetBuffer.Account;
  LineNo += 2;
  WriteAccountHeading();
  AccountCost = 0;
  AccountBook = 0;
  ++LineNo;
}

void PrintGrandTotals() {
  // The closing rows stay together: when the last of them would fall off
  // the page, they all go to a new one.
  if (LastClosingRow() > kPageRows) PrintPageHeading();
  if (GroupContinues) WriteGroupSubtotal();
  // The heading written here is that of the blank end record.
  AccountBreak();
  ++LineNo;
  WriteAmount(kBookColumn, LineNo, "**", GrandBook);
  WriteAmount(kCostColumn, LineNo, "**", GrandCost);
  FinishReport();
}

}  // namespace assetreport
