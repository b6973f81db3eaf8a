#include "assetreports_shared/company_files.h"

#include <string_view>

#include "assetreports_shared/report_start.h"
#include "common/check_corrupt.h"
#include "common/company_records.h"
#include "common/key_makers.h"
#include "common/program_end.h"
#include "index/index_build.h"
#include "index/index_open.h"
#include "index/key_search.h"
#include "kit/base/text.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"
#include "kit/ui/busy_indicator.h"

namespace assetreports_shared {

std::int16_t CompanyRecordNo = 0;
std::string MasterName;
std::string AssetName;
std::string HistoryName;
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

void WriteIndexingLine(IndexingLine line, std::string_view text) {
  if (line == IndexingLine::kFromTopAfterBlankLine) kit::MoveCursor(1, 1);
  if (line != IndexingLine::kAtCursor) kit::WriteStandardOutputLine("");
  kit::WriteStandardOutputLine(text);
}

// Opens name in the current area with buffer, then its index (built first
// when the .IND file is missing), each followed by the corrupt-file check.
void OpenWithIndex(const std::string& name, kit::RecordBuffer& buffer, int bufferSize, kit::KeyMaker keyMaker,
                   std::string_view label, IndexingLine line, std::string_view lineText) {
  kit::USE(name, buffer, bufferSize);
  common::CheckCorrupt("dbf", label);
  EndOnOpenFailure();
  const std::string indexName = name + ".IND";
  if (!kit::FileExists(indexName)) {
    kit::BusyIndicatorOn();
    WriteIndexingLine(line, lineText);
    idx::Index_On(keyMaker, indexName);
    kit::BusyIndicatorOff();
    EndOnOpenFailure();
  }
  idx::Set_Index_To(keyMaker, indexName, 1);
  common::CheckCorrupt("", label);
  EndOnOpenFailure();
}

}  // namespace

void OpenMasterFile(IndexingLine line) {
  if (!DataFileFound(MasterName)) common::EndWithMessage("Fixed Assets Master Not Found...Press ESC");
  kit::Select(kMasterWorkArea);
  OpenWithIndex(MasterName, common::MasterBuffer, common::kMasterRecordSize, common::MasterKey, "Master", line,
                "Indexing Fixed Asset MASTER...");
}

void OpenAssetFile(IndexingLine line) {
  if (!DataFileFound(AssetName)) common::EndWithMessage("File Not Found...Press ESC");
  kit::Select(kAssetWorkArea);
  OpenWithIndex(AssetName, common::AssetBuffer, common::kAssetRecordSize, common::AssetKey, "Assets", line,
                "Indexing File...");
}

void RelateAssetsToMaster(void (*relation)()) {
  kit::Set_Relation_To(relation);
  common::CheckCorrupt("", "Master");
  EndOnOpenFailure();
}

void UseHistoryWhenChosen() {
  if (kit::UpperStr(FileChoice) == "H") AssetName = HistoryName;
}

void FindAssetMaster() {
  kit::Select(kMasterWorkArea);
  idx::FIND(kit::UpperStr(common::AssetBuffer.Account));
}

}  // namespace assetreports_shared
