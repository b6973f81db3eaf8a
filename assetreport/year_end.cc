#include "assetreport/year_end.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "assetreport/company_files.h"
#include "assetreport/selection_filter.h"
#include "common/company_records.h"
#include "kit/base/dates.h"
#include "kit/base/text.h"
#include "kit/dbf/work_area.h"
#include "kit/files/files.h"

namespace assetreport {
namespace {

constexpr int kOtherFileWorkArea = 3;

// The buffer of the other file of the pair, bound to area 3 in year-end
// runs; common::AssetBuffer stays with the walk in area 1.
common::AssetRecord OtherFileBuffer;

// Per record number of area 1: rolled over in this run.
std::vector<bool> RolledRecords;
bool OtherFileOpen = false;

void RollOver(common::AssetRecord& asset) {
  asset.LastYrDep = asset.YtdDep;
  asset.YtdDep = 0;
  kit::Replace();
}

std::string OtherFileName() {
  return kit::UpperStr(FileChoice) == "H" ? kit::RTrim(common::ConfigBuffer.AssetFileName) : HistoryName;
}

}  // namespace

bool YearEndRun() { return AsOfDate == common::ConfigBuffer.FiscalYearEnd; }

void PrepareYearEnd() {
  RolledRecords.clear();
  OtherFileOpen = false;
  if (!YearEndRun()) return;
  kit::Select(kAssetWorkArea);
  RolledRecords.assign(static_cast<std::size_t>(kit::RecCount()) + 1, false);
  const std::string reported = kit::DbfName();
  const std::string other = OtherFileName();
  if (common::IsPlainFileName(other) && kit::FileExists(other + ".DBF") &&
      kit::ExpandPath(kit::ResolveFileName(other + ".DBF")) != reported) {
    kit::Select(kOtherFileWorkArea);
    kit::USE(other, OtherFileBuffer, common::kAssetRecordSize);
    OtherFileOpen = true;
  }
  kit::Select(kAssetWorkArea);
}

void RollOverPrintedAsset() {
  if (AsOfDate != YearEndDate) return;
  const std::int32_t recNo = kit::RecNo();
  RollOver(common::AssetBuffer);
  if (recNo >= 0 && static_cast<std::size_t>(recNo) < RolledRecords.size()) {
    RolledRecords[static_cast<std::size_t>(recNo)] = true;
  }
}

void RollOverRemainingRecords() {
  kit::Select(kAssetWorkArea);
  const std::int32_t count = kit::RecCount();
  for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
    const auto at = static_cast<std::size_t>(recNo);
    if (at < RolledRecords.size() && RolledRecords[at]) continue;
    kit::GO(recNo);
    RollOver(common::AssetBuffer);
  }
  if (OtherFileOpen) {
    kit::Select(kOtherFileWorkArea);
    const std::int32_t otherCount = kit::RecCount();
    for (std::int32_t recNo = 1; recNo <= otherCount; ++recNo) {
      kit::GO(recNo);
      RollOver(OtherFileBuffer);
    }
  }
  kit::Select(kAssetWorkArea);
}

std::string AdvancedYearEnd(std::string_view yearEnd) {
  const std::optional<kit::CivilDate> date = kit::DateTextToDate(yearEnd);
  if (!date) return std::string(yearEnd);
  const int year = date->year + 1;
  return kit::FormatDateText({year, date->month, std::min(date->day, kit::DaysInMonth(year, date->month))});
}

}  // namespace assetreport
