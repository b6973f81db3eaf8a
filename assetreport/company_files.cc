#include "assetreport/company_files.h"

#include <string_view>

#include "assetreport/report_start.h"
#include "common/check_corrupt.h"
#include "common/company_records.h"
#include "common/key_makers.h"
#include "index/index_build.h"
#include "index/index_open.h"
#include "index/key_search.h"
#include "kit/base/scoped_value.h"
#include "kit/base/text.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"
#include "kit/ui/busy_indicator.h"

namespace assetreport {

std::int16_t CompanyRecordNo = 0;
std::string MasterName;
std::string AssetName;
std::string HistoryName;
std::string YearEndDate;
std::string FileChoice;

namespace {

// A name from CONFIG.DBF becomes a path only when it is a plain file name;
// any other name counts as a file that is not there.
bool DataFileFound(const std::string& name) {
  return common::IsPlainFileName(name) && kit::FileExists(name + ".DBF");
}

// With halting off a failed open only sets the error state; going on would
// print from an area without its file or its order.
void EndOnOpenFailure() {
  if (kit::ErrorCode != 0) kit::FatalError();
}

// Opens name in the current area with buffer, then its index (built first
// when the .IND file is missing), each followed by the corrupt-file check.
void OpenWithIndex(const std::string& name, kit::RecordBuffer& buffer, int bufferSize, kit::KeyMaker keyMaker,
                   std::string_view label, std::string_view buildLine, bool buildFromTop) {
  kit::USE(name, buffer, bufferSize);
  common::CheckCorrupt("dbf", label);
  EndOnOpenFailure();
  const std::string indexName = name + ".IND";
  if (!kit::FileExists(indexName)) {
    kit::BusyIndicatorOn();
    if (buildFromTop) kit::MoveCursor(1, 1);
    kit::WriteStandardOutputLine("");
    kit::WriteStandardOutputLine(buildLine);
    idx::Index_On(keyMaker, indexName);
    kit::BusyIndicatorOff();
    EndOnOpenFailure();
  }
  idx::Set_Index_To(keyMaker, indexName, 1);
  common::CheckCorrupt("", label);
  EndOnOpenFailure();
}

}  // namespace

void OpenAssetFiles() {
  // Halting off while the files open, on again afterwards.
  const kit::ScopedValue<bool> haltingOff(kit::HaltOnError, false);
  if (!DataFileFound(MasterName)) EndWithMessage("Fixed Assets Master Not Found...Press ESC");
  kit::Select(kMasterWorkArea);
  OpenWithIndex(MasterName, common::MasterBuffer, common::kMasterRecordSize, common::MasterKey, "Master",
                "Indexing Fixed Asset MASTER...", false);
  // The asset or history file, labelled "Assets" either way.
  if (kit::UpperStr(FileChoice) == "H") AssetName = HistoryName;
  if (!DataFileFound(AssetName)) EndWithMessage("File Not Found...Press ESC");
  kit::Select(kAssetWorkArea);
  OpenWithIndex(AssetName, common::AssetBuffer, common::kAssetRecordSize, common::AssetKey, "Assets",
                "Indexing File...", true);
  kit::Set_Relation_To(RelateMaster);
  // Installing the relation runs its FIND on the master index, still with
  // halting off.
  common::CheckCorrupt("", "Master");
  EndOnOpenFailure();
}

void RelateMaster() {
  kit::Select(kMasterWorkArea);
  idx::FIND(kit::UpperStr(common::AssetBuffer.Account));
  YearEndDate = common::ConfigBuffer.FiscalYearEnd;
}

}  // namespace assetreport
