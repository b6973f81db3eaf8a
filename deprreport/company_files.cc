/*
 * Opens the report's files in a fixed order and links them through RelateAssetMaster.
 */
#include "deprreport/company_files.h"

#include "assetreports_shared/company_files.h"
#include "kit/base/scoped_value.h"
#include "kit/error/error_state.h"

namespace deprreport {

void OpenAssetFiles() {
  using assetreports_shared::IndexingLine;
  // Halting off while the files open, on again afterwards.
  const kit::ScopedValue<bool> haltingOff(kit::HaltOnError, false);
  // The choice of history file must come before OpenAssetFile.
  assetreports_shared::UseHistoryWhenChosen();
  assetreports_shared::OpenMasterFile(IndexingLine::kAtCursor);
  assetreports_shared::OpenAssetFile(IndexingLine::kAtCursor);
  // The relation comes last, once both files it links are open.
  assetreports_shared::RelateAssetsToMaster(RelateAssetMaster);
}

void RelateAssetMaster() { assetreports_shared::FindAssetMaster(); }

}  // namespace deprreport
