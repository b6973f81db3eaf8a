/*
 * Prints the asset part of the change report by handing CompareSection a relation between the two
 * files and one printer for each outcome: matched pair, current file only, old copy only. The
 * printers take no arguments and read common::AssetBuffer and common::OldAssetBuffer, so the
 * records to print must already be in those buffers when they run. Matched pairs are compared
 * field by field, while records on one side only share a single table of labels and formatters.
 */
#include "changereport/asset_comparison.h"

#include <string>

#include "changereport/file_pairs.h"
#include "changereport/line_forms.h"
#include "changereport/section_walk.h"
#include "changereport/value_text.h"
#include "common/company_records.h"
#include "kit/base/text.h"

namespace changereport {

namespace {

using common::AssetRecord;
constexpr ChangeSection kSection = ChangeSection::kAssets;

// Old-only value columns: the label's length + 1, and 14 for "Other Info: ".
constexpr OneSidedLine<AssetRecord> kOneSidedAssetLines[] = {
    {"Descr: ", 8, [](const AssetRecord& r) { return r.Description; }},
    {"Serial#: ", 10, [](const AssetRecord& r) { return r.SerialNo; }},
    {"Location: ", 11, [](const AssetRecord& r) { return r.Location; }},
    {"Other Info: ", 14, [](const AssetRecord& r) { return r.OtherInfo; }},
    {"Units: ", 8, [](const AssetRecord& r) { return IntegerText(r.Units, 7); }},
    {"Used Units: ", 13, [](const AssetRecord& r) { return IntegerText(r.UsedUnits, 7); }},
    {"Cost: ", 7, [](const AssetRecord& r) { return AmountText(r.Cost); }},
    {"Purch Date: ", 13, [](const AssetRecord& r) { return r.PurchaseDate; }},
    {"Resid Value: ", 14, [](const AssetRecord& r) { return AmountText(r.ResidualValue); }},
    {"Book Value: ", 13, [](const AssetRecord& r) { return AmountText(r.BookValue); }},
    {"Last Dep Date: ", 16, [](const AssetRecord& r) { return r.LastDepDate; }},
    {"YTD Dep: ", 10, [](const AssetRecord& r) { return AmountText(r.YtdDep); }},
    {"Last Yr Dep: ", 14, [](const AssetRecord& r) { return AmountText(r.LastYrDep); }},
    {"Rem Periods: ", 14, [](const AssetRecord& r) { return IntegerText(r.RemainingPeriods, 3); }},
};

// Built from the old buffer alone, so it serves both matched pairs and old-only records; an
// account whose capitals changed is shown in its old form.
std::string OldAssetHeader() {
  return "Changed Account: " + common::OldAssetBuffer.Account + " " + common::OldAssetBuffer.AssetNo;
}

// Compares the values before formatting them, so equal amounts print nothing.
void CompareAmount(ChangedFields& fields, std::string_view label, double oldValue, double newValue) {
  if (oldValue != newValue) fields.OneLine(label, AmountText(oldValue), AmountText(newValue));
}

// The width applies to both halves: 7 for the unit counts, 3 for the remaining periods.
void CompareCount(ChangedFields& fields, std::string_view label, std::int32_t oldValue, std::int32_t newValue,
                  int width) {
  if (oldValue != newValue) fields.OneLine(label, IntegerText(oldValue, width), IntegerText(newValue, width));
}

// The order of the calls is the order of the lines on the report. All of them go through one
// ChangedFields object, which carries the section and the record's header.
void PrintChangedAsset() {
  const AssetRecord& old = common::OldAssetBuffer;
  const AssetRecord& now = common::AssetBuffer;
  ChangedFields fields(kSection, OldAssetHeader());
  fields.CompareText("Description:", old.Description, now.Description);
  // The test uses the stored texts and trimming touches only what is printed: an old "A1" against
  // a new "A1" with two trailing blanks is reported, though both halves read A1.
  if (old.SerialNo != now.SerialNo) fields.OneLine("Serial No: ", old.SerialNo, kit::RTrim(now.SerialNo));
  if (old.Location != now.Location) fields.OneLine("Location: ", old.Location, kit::RTrim(now.Location));
  if (old.OtherInfo != now.OtherInfo) {
    fields.OneLine("Other Info: ", kit::RTrim(old.OtherInfo), kit::RTrim(now.OtherInfo));
  }
  CompareCount(fields, "Units: ", old.Units, now.Units, 7);
  CompareCount(fields, "Used Units: ", old.UsedUnits, now.UsedUnits, 7);
  if (old.PurchaseDate != now.PurchaseDate) {
    fields.OneLine("Purchase Date: ", old.PurchaseDate, kit::RTrim(now.PurchaseDate));
  }
  CompareAmount(fields, "Cost: ", old.Cost, now.Cost);
  CompareAmount(fields, "Residual Value: ", old.ResidualValue, now.ResidualValue);
  CompareAmount(fields, "Book Value: ", old.BookValue, now.BookValue);
  if (old.LastDepDate != now.LastDepDate) fields.OneLine("Last Dep. Date: ", old.LastDepDate, now.LastDepDate);
  CompareAmount(fields, "YTD Dep: ", old.YtdDep, now.YtdDep);
  CompareAmount(fields, "Last Yr Dep: ", old.LastYrDep, now.LastYrDep);
  CompareCount(fields, "Remaining Periods: ", old.RemainingPeriods, now.RemainingPeriods, 3);
}

// Account and asset number come first because kOneSidedAssetLines leaves them out.
void PrintNewAsset() {
  const AssetRecord& now = common::AssetBuffer;
  NewOnlyLine(kSection, "Account: ", now.Account);
  NewOnlyLine(kSection, "Asset No.: ", now.AssetNo);
  PrintNewOnlyLines(kSection, kOneSidedAssetLines, now);
}

void PrintOldAsset() {
  const AssetRecord& old = common::OldAssetBuffer;
  // A fresh false flag for each record makes PrintChangedHeader print without waiting for a
  // differing field.
  bool recordHeaderPrinted = false;
  PrintChangedHeader(recordHeaderPrinted, kSection, OldAssetHeader());
  OldOnlyLine(kSection, old.Account, 5, old.AssetNo);
  PrintOldOnlyLines(kSection, kOneSidedAssetLines, old);
}

}  // namespace

void CompareAssets() {
  // The three printers have the same signature, so the compiler would not notice if their order
  // changed: changed, new, old.
  CompareSection({kSection, RelateOldAsset, PrintChangedAsset, PrintNewAsset, PrintOldAsset});
}

}  // namespace changereport
