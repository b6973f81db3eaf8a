/*
 * Brings the program to the state the entry form needs: colours chosen, CONFIG.DBF on its first
 * record, three templates open and the function keys bound. The order matters, because
 * OpenTemplateFiles takes its names from common::ConfigBuffer, which must already hold the first
 * company's record. OpenTemplate handles one file and ends the program when that file cannot be
 * used.
 */
#include "newfileset/file_set_start.h"

#include <string_view>

#include "common/check_corrupt.h"
#include "common/company_records.h"
#include "common/program_end.h"
#include "index/index_unit.h"
#include "kit/base/scoped_value.h"
#include "kit/base/text.h"
#include "kit/console/bios.h"
#include "kit/console/keyboard.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"
#include "kit/ui/data_entry.h"
#include "newfileset/create_file_set.h"
#include "newfileset/new_file_set_main.h"

namespace newfileset {

std::array<int, kColorTableSize> ColorTable{};
std::string TemplateMasterName;
std::string TemplateAssetName;
std::string TemplateHistoryName;

namespace {

constexpr std::array<int, kColorTableSize> kColourScreenRow = {1, 7, 14, 6, 11, 5, 0, 2, 12};
constexpr std::array<int, kColorTableSize> kMonochromeRow = {0, 7, 15, 0, 0, 7, 0, 0, 15};

void OpenTemplate(int area, const std::string& name, kit::RecordBuffer& buffer, int bufferSize,
                  std::string_view label) {
  // The name is judged before ".DBF" is added, so a value that is no plain name is not looked up
  // on disk.
  if (!common::IsPlainFileName(name) || !kit::FileExists(name + ".DBF")) {
    common::EndWithMessage("First Company's " + std::string(label) + " File " + name + ".DBF Not Found...Press ESC",
                   kit::kIoFileNotFound);
  }
  kit::Select(area);
  kit::USE(name, buffer, bufferSize);
  common::CheckCorrupt("dbf", label);
  // A template that does not open would fail only at its CopyStruTo, after
  // the files before it were made.
  if (kit::ErrorCode != 0) kit::FatalError();
}

}  // namespace

void SetupNewFileSet() {
  ColorTable = kit::IsColorScreen() ? kColourScreenRow : kMonochromeRow;
  kit::SetColors(ColorTable[1], ColorTable[0], ColorTable[4], ColorTable[0]);
  if (!kit::FileExists("CONFIG.DBF")) common::EndWithMessage("CONFIG File Not Found...Press ESC");
  kit::Select(kConfigWorkArea);
  kit::USE(common::kConfigFileName, common::ConfigBuffer, common::kConfigRecordSize);
  // The deleted switch is still off: record 1 even when it is flagged deleted.
  kit::GoTop();
  kit::SetDeletedOn();
  OpenTemplateFiles();
  kit::ClearDbfSwitch();
  idx::IndexProgressOff();
  kit::AllowAllChars();
  // Bound last, so that F9 cannot reach CreateFileSet before the templates are open.
  kit::SetKeyProc(kit::kScanF3, QuitNewFileSet);
  kit::SetKeyProc(kit::kScanF9, CreateFileSet);
}

void OpenTemplateFiles() {
  // With halting off, a failed USE returns here with kit::ErrorCode set, so CheckCorrupt runs
  // before OpenTemplate decides. The former value comes back when the function is left.
  const kit::ScopedValue<bool> haltingOff(kit::HaltOnError, false);
  // The fields are padded with blanks: without RTrim, "ACME    " would be looked for as "ACME
  // .DBF".
  TemplateMasterName = kit::RTrim(common::ConfigBuffer.MasterFileName);
  TemplateAssetName = kit::RTrim(common::ConfigBuffer.AssetFileName);
  TemplateHistoryName = kit::RTrim(common::ConfigBuffer.HistoryFileName);
  OpenTemplate(kAssetTemplateArea, TemplateAssetName, common::AssetBuffer, common::kAssetRecordSize, "Assets");
  OpenTemplate(kMasterTemplateArea, TemplateMasterName, common::MasterBuffer, common::kMasterRecordSize, "Master");
  OpenTemplate(kHistoryTemplateArea, TemplateHistoryName, common::AssetBuffer, common::kAssetRecordSize, "History");
}

}  // namespace newfileset
