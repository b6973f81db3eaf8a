#include "assetreports_shared/page_layout.h"

#include <algorithm>

#include "common/company_records.h"
#include "common/report_text.h"
#include "kit/base/dates.h"
#include "kit/base/text.h"
#include "kit/print/page_image.h"
#include "kit/print/printer.h"

namespace assetreports_shared {

std::int16_t LineNo = 60;
std::string CurrentAccount;
double AccountCost = 0, AccountBook = 0;
double GrandCost = 0, GrandBook = 0;

namespace {

constexpr int kPageWidth = kit::kDefaultPageColumns;
constexpr std::int16_t kRowAfterHeading = 11;
constexpr int kAmountWidth = 12;
constexpr int kAssetNoColumn = 5;
constexpr int kTextColumn = 13;
constexpr int kDateColumn = 70;
constexpr int kAccountColumn = 1;
constexpr int kAccountNameColumn = 5;

// Row comes before column here, while kit::AtPrint takes the column first.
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

}  // namespace

void ResetReportState() {
  AccountCost = AccountBook = GrandCost = GrandBook = 0;
  CurrentAccount.clear();
  LineNo = 60;
}

// PrintPage must come before ClearPage, or the finished page's contents would be lost.
void StartPage(std::string_view title) {
  // The page just finished goes to the printer.
  kit::PrintPage();
  kit::ClearPage();
  WriteCentred(1, std::string(title) + kit::RTrim(common::ConfigBuffer.Company));
  WriteCentred(2, kit::Today());
  const std::string rule(kPageWidth, '=');
  kit::AtPrint(1, 4, rule);
  for (const HeadingText& heading : kHeadingTexts) kit::AtPrint(heading.column, heading.row, heading.text);
  kit::AtPrint(1, 8, rule);
  LineNo = kRowAfterHeading;
}

void WriteAssetRows() {
  const common::AssetRecord& asset = common::AssetBuffer;
  ++LineNo;
  kit::AtPrint(kAssetNoColumn, LineNo, asset.AssetNo);
  kit::AtPrint(kTextColumn, LineNo, asset.Description);
  // One row for each of the three texts that is not blank.
  for (const std::string* text : {&asset.SerialNo, &asset.Location, &asset.OtherInfo}) {
    if (std::all_of(text->begin(), text->end(), [](char c) { return c == ' '; })) continue;  // blank
    kit::AtPrint(kTextColumn, LineNo + 1, *text);
    ++LineNo;
  }
  // The amounts and the purchase date stand on the last text row.
  WriteAmount(kBookColumn, LineNo, "", asset.BookValue);
  WriteAmount(kCostColumn, LineNo, "", asset.Cost);
  kit::AtPrint(kDateColumn, LineNo, asset.PurchaseDate);
  AccountBook += asset.BookValue;
  AccountCost += asset.Cost;
  ++LineNo;
}

void WriteAmount(int column, int row, std::string_view prefix, double amount) {
  std::string text;
  common::MoneyToStr(amount, text);
  // Inserted before justifying, so the prefix counts towards the 12 columns and stays next to the
  // figure.
  text.insert(0, prefix);
  common::Justify('R', kAmountWidth, text);
  kit::AtPrint(column, row, text);
}

// The master area must already stand on this asset's account, since the name comes from
// MasterBuffer.
void WriteAccountHeading() {
  CurrentAccount = common::AssetBuffer.Account;
  kit::AtPrint(kAccountColumn, LineNo, CurrentAccount);
  kit::AtPrint(kAccountNameColumn, LineNo, common::MasterBuffer.Description);
  ++LineNo;
}

// Call this for the last account before WriteGrandTotals, or its sums are missing there. LineNo
// stays put, so the caller must advance it.
void WriteAccountSubtotal(std::string_view prefix) {
  WriteAmount(kBookColumn, LineNo, prefix, AccountBook);
  WriteAmount(kCostColumn, LineNo, prefix, AccountCost);
  GrandBook += AccountBook;
  GrandCost += AccountCost;
  AccountCost = 0;
  AccountBook = 0;
}

void WriteGrandTotals(std::string_view prefix) {
  WriteAmount(kBookColumn, LineNo, prefix, GrandBook);
  WriteAmount(kCostColumn, LineNo, prefix, GrandCost);
}

}  // namespace assetreports_shared
