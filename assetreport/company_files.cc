/*
 * Opens the master file, then the asset or history file, and ties them together so that the
 * relation on the asset area also refreshes YearEndDate.
 */
#include "assetreport/company_files.h"

#include "common/company_records.h"
#include "kit/base/scoped_value.h"
#include "kit/error/error_state.h"

namespace assetreport {

std::string YearEndDate;

void OpenAssetFiles() {
  using assetreports_shared::IndexingLine;
  // Halting off while the files open, on again afterwards.
  const kit::ScopedValue<bool> haltingOff(kit::HaltOnError, false);
  assetreports_shared::OpenMasterFile(IndexingLine::kAfterBlankLine);
  assetreports_shared::UseHistoryWhenChosen();
  assetreports_shared::OpenAssetFile(IndexingLine::kFromTopAfterBlankLine);
  assetreports_shared::RelateAssetsToMaster(RelateMaster);
}

void RelateMaster() {
  assetreports_shared::FindAssetMaster();
  // RollOverPrintedAsset compares AsOfDate with this copy, while YearEndRun reads ConfigBuffer
  // itself.
  YearEndDate = common::ConfigBuffer.FiscalYearEnd;
}

}  // namespace assetreport
