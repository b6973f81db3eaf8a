#include "changereport/config_comparison.h"

#include <cstdint>
#include <string>

#include "changereport/file_pairs.h"
#include "changereport/line_forms.h"
#include "changereport/report_setup.h"
#include "common/company_records.h"
#include "kit/dbf/work_area.h"

namespace changereport {

namespace {

constexpr ChangeSection kSection = ChangeSection::kConfiguration;

void PrintChangedConfig() {
  const common::ConfigRecord& old = common::OldConfigBuffer;
  const common::ConfigRecord& now = common::ConfigBuffer;
  ChangedFields fields(kSection, "Changed company: " + now.Company);
  fields.CompareText("Company:", old.Company, now.Company);
  fields.CompareText("Master File Name:", old.MasterFileName, now.MasterFileName);
  fields.CompareText("Asset File Name:", old.AssetFileName, now.AssetFileName);
  fields.CompareText("History File Name:", old.HistoryFileName, now.HistoryFileName);
  fields.CompareText("Fiscal Year End:", old.FiscalYearEnd, now.FiscalYearEnd);
  if (old.Password != now.Password) fields.LabelOnly("Password:");
}

// True when the current area holds more than one visible record; the area
// is left at its end.
bool SeveralVisibleRecords() {
  int visible = 0;
  for (kit::GoTop(); !kit::dEOF() && visible < 2; kit::SKIP(1)) ++visible;
  return visible > 1;
}

}  // namespace

void CompareConfig() {
  PrintChangeHeading(SectionName(kSection));
  const std::int32_t oldCount = kit::RecCount();
  kit::Select(kConfigWorkArea);
  const std::int32_t newCount = kit::RecCount();
  kit::Select(kOldCopyWorkArea);
  if (oldCount != newCount) PrintCountLine(kSection, oldCount, newCount);

  // With several records the old file holds other companies too: only the
  // company's own record is an earlier version of its record.
  const bool onlyCompanyRecord = SeveralVisibleRecords();
  kit::GoTop();
  while (!kit::dEOF()) {
    if (!onlyCompanyRecord || kit::RecNo() == CompanyRecordNo) PrintChangedConfig();
    if (!kit::dEOF()) kit::SKIP(1);
  }

  if (!ChangesPrinted) PrintNoChanges(kSection);
  kit::USE("");
  kit::Select(kConfigWorkArea);
  kit::USE("");
}

}  // namespace changereport
