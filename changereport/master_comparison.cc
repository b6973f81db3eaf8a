/*
 * Supplies the master file's part of the shared section walk: the relation that finds the old
 * partner and three printers, for a pair, a new record and an old record. The printers take no
 * parameters and read common::MasterBuffer and common::OldMasterBuffer, so they depend on the walk
 * having placed areas 3 and 2 on the right records first.
 */
#include "changereport/master_comparison.h"

#include <string>

#include "changereport/file_pairs.h"
#include "changereport/line_forms.h"
#include "changereport/section_walk.h"
#include "changereport/value_text.h"
#include "common/company_records.h"

namespace changereport {

namespace {

using common::MasterRecord;
constexpr ChangeSection kSection = ChangeSection::kMaster;

// Old-only value columns: the label's length + 1.
constexpr OneSidedLine<MasterRecord> kOneSidedMasterLines[] = {
    {"Descr: ", 8, [](const MasterRecord& r) { return r.Description; }},
    {"Depr Type: ", 12, [](const MasterRecord& r) { return r.DeprType; }},
    {"Period: ", 9, [](const MasterRecord& r) { return IntegerText(r.Period, 2); }},
    {"Life of Asset: ", 16, [](const MasterRecord& r) { return IntegerText(r.LifeOfAsset, 2); }},
    {"When to Start Dep: ", 20, [](const MasterRecord& r) { return IntegerText(r.WhenToStartDep, 2); }},
};

std::string MasterHeader(const MasterRecord& reported) { return "Changed Account: " + reported.Account; }

// Compares the numbers, not their texts. A change from 5 to 12 prints " 5" and "12"; a three-digit
// value takes three columns.
void CompareCount(ChangedFields& fields, std::string_view label, std::int32_t oldValue, std::int32_t newValue) {
  if (oldValue != newValue) fields.TwoLine(label, IntegerText(oldValue, 2), IntegerText(newValue, 2));
}

// Valid only while both buffers hold a matched pair. Account is not compared: the key is in
// capitals, so "ab1" and "AB1" form a pair and that difference prints no line.
void PrintChangedMaster() {
  const MasterRecord& old = common::OldMasterBuffer;
  const MasterRecord& now = common::MasterBuffer;
  ChangedFields fields(kSection, MasterHeader(now));
  fields.CompareText("Description: ", old.Description, now.Description);
  fields.CompareText("Depr Type: ", old.DeprType, now.DeprType);
  CompareCount(fields, "Period: ", old.Period, now.Period);
  CompareCount(fields, "Life of Asset: ", old.LifeOfAsset, now.LifeOfAsset);
  CompareCount(fields, "When to Start Dep:", old.WhenToStartDep, now.WhenToStartDep);
}

// The Account line comes first and stands in for a header, since new records get none.
void PrintNewMaster() {
  NewOnlyLine(kSection, "Account: ", common::MasterBuffer.Account);
  PrintNewOnlyLines(kSection, kOneSidedMasterLines, common::MasterBuffer);
}

// The flag is local and starts false, so each old record gets its own header. Account then serves
// as a label without a value, giving a line with the account and the not-found text.
void PrintOldMaster() {
  const MasterRecord& old = common::OldMasterBuffer;
  bool recordHeaderPrinted = false;
  PrintChangedHeader(recordHeaderPrinted, kSection, MasterHeader(old));
  OldOnlyLine(kSection, old.Account);
  PrintOldOnlyLines(kSection, kOneSidedMasterLines, old);
}

}  // namespace

void CompareMaster() {
  CompareSection({kSection, RelateOldMaster, PrintChangedMaster, PrintNewMaster, PrintOldMaster});
}

}  // namespace changereport
