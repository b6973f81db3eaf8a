#include "changereport/file_pairs.h"

#include <string>
#include <string_view>

#include "changereport/change_page.h"
#include "changereport/finish_change_report.h"
#include "changereport/report_setup.h"
#include "common/check_corrupt.h"
#include "common/company_records.h"
#include "common/key_makers.h"
#include "index/index_build.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/key_search.h"
#include "kit/base/scoped_value.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"
#include "kit/ui/busy_indicator.h"
#include "kit/ui/message_box.h"

namespace changereport {

bool OldFileOpen = false;
bool OldPartnerFound = false;

namespace {

// A data file opened with its index.
struct IndexedFile {
  std::string name;  // opened as (".DBF" added)
  kit::RecordBuffer& buffer;
  int bufferSize;
  std::string_view label;  // names the file in the corrupt-file message
  std::string indexName;   // tested and built as
  std::string indexOpenName;
  kit::KeyMaker keyMaker;
  std::string_view indexingLine;
};

// The index is tested and built as name + ".IND", and opened as name +
// openExtension.
IndexedFile Indexed(const std::string& name, kit::RecordBuffer& buffer, int bufferSize, std::string_view label,
                    std::string_view openExtension, kit::KeyMaker keyMaker, std::string_view indexingLine) {
  return {name, buffer, bufferSize, label, name + ".IND", name + std::string(openExtension), keyMaker, indexingLine};
}

struct FilePair {
  ChangeSection section;
  std::string currentTestedName;
  std::string_view currentMissing;  // the message when the current file is missing
  IndexedFile current;
  std::string oldTestedName;
  IndexedFile old;
};

// Opens file in the current area, then its index (built first when the
// .IND file is missing), each followed by the corrupt-file check.
void OpenWithIndex(const IndexedFile& file) {
  kit::USE(file.name, file.buffer, file.bufferSize);
  common::CheckCorrupt("dbf", file.label);
  if (!kit::FileExists(file.indexName)) {
    kit::BusyIndicatorOn();
    kit::WriteStandardOutputLine(file.indexingLine);
    idx::Index_On(file.keyMaker, file.indexName);
    kit::BusyIndicatorOff();
  }
  idx::Set_Index_To(file.keyMaker, file.indexOpenName, 1);
  common::CheckCorrupt("", file.label);
}

void OpenPair(const FilePair& pair) {
  const kit::ScopedValue<bool> haltingOff(kit::HaltOnError, false);
  // A name from CONFIG.DBF becomes a path only when it is a plain file
  // name; any other name counts as a file that is not there.
  if (!common::IsPlainFileName(pair.current.name) || !kit::FileExists(pair.currentTestedName)) {
    kit::MessageBox(pair.currentMissing, kit::kEscOnly);
    // The sections not compared keep their old copies for a later run.
    FinishChangeReport(OldCopies::kKeep);
  }
  kit::Select(kCurrentFileWorkArea);
  OpenWithIndex(pair.current);
  if (!kit::FileExists(pair.oldTestedName)) {
    PrintNoChanges(pair.section);
    return;
  }
  kit::Select(kOldCopyWorkArea);
  OpenWithIndex(pair.old);
  OldFileOpen = true;
}

}  // namespace

void OpenOldConfig() {
  if (kit::FileExists(common::kOldConfigFileName)) {
    OldFileOpen = true;
    kit::Select(kOldCopyWorkArea);
    kit::USE("ChConfig", common::OldConfigBuffer, common::kConfigRecordSize);
  } else {
    PrintNoChanges(ChangeSection::kConfiguration);
  }
}

void OpenMasterPair() {
  const std::string old(common::kOldMasterFileName);
  constexpr std::string_view kLine = "Indexing Fixed Asset MASTER...";
  OpenPair({ChangeSection::kMaster, MasterName + ".dbf", "Fixed Assets Master Not Found...Press ESC",
            Indexed(MasterName, common::MasterBuffer, common::kMasterRecordSize, "Master", ".Ind", common::MasterKey,
                    kLine),
            old + ".DBF",
            Indexed(old, common::OldMasterBuffer, common::kMasterRecordSize, "Changed Master", ".IND",
                    common::OldMasterKey, kLine)});
}

void OpenAssetPair() {
  const std::string old(common::kOldAssetFileName);
  constexpr std::string_view kLine = "Indexing File...";
  OpenPair({ChangeSection::kAssets, AssetName + ".DBF", "Asset File Not Found...Press ESC",
            Indexed(AssetName, common::AssetBuffer, common::kAssetRecordSize, "Assets", ".IND", common::AssetKey,
                    kLine),
            old + ".DBF",
            Indexed(old, common::OldAssetBuffer, common::kAssetRecordSize, "Changed Assets", ".IND",
                    common::OldAssetKey, kLine)});
}

void RelateOldAsset() {
  kit::Select(kOldCopyWorkArea);
  idx::FIND(common::AssetKey());
  OldPartnerFound = idx::IndexFound;
}

void RelateOldMaster() {
  kit::Select(kOldCopyWorkArea);
  idx::FIND(common::MasterKey());
  OldPartnerFound = idx::IndexFound;
}

}  // namespace changereport
