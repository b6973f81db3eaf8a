#include "assetreport/report_start.h"

#include "assetreport/company_files.h"
#include "assetreport/year_end.h"
#include "common/company_records.h"
#include "index/index_unit.h"
#include "kit/bios.h"
#include "kit/data_entry.h"
#include "kit/files.h"
#include "kit/keyboard.h"
#include "kit/message_box.h"
#include "kit/page_image.h"
#include "kit/program.h"
#include "kit/screen.h"
#include "kit/text.h"
#include "kit/work_area.h"
#include "screens/sqz_loader.h"

namespace assetreport {

std::array<int, kColorTableSize> ColorTable{};

namespace {

constexpr std::array<int, kColorTableSize> kColourScreenRow = {7, 1, 14, 6, 11, 5, 0, 2, 12};
constexpr std::array<int, kColorTableSize> kMonochromeRow = {0, 7, 15, 0, 0, 7, 15, 0, 15};

constexpr int kMessageBoxTopRow = 4;
constexpr int kMessageBoxFrameStyle = 3;

}  // namespace

void EndWithMessage(std::string_view text) {
  kit::MessageBox(text, kit::kEscOnly);
  kit::HaltProgram(0);
}

void StartReport() {
  // Step 1: colours.
  ColorTable = kit::IsColorScreen() ? kColourScreenRow : kMonochromeRow;
  // Step 2: the look of every message box.
  kit::SetMessageBoxColors(ColorTable[2], ColorTable[3], ColorTable[2], ColorTable[3]);
  kit::SetMessageBoxFrame(kMessageBoxTopRow, kMessageBoxFrameStyle, "");
  // Step 3: the printer page.
  kit::SetPageSize(kit::kDefaultPageColumns, kit::kDefaultPageRows);
  kit::ClearPage();
  // Step 4.
  kit::CtrlBreakCheck = false;
  // Step 5.
  kit::SetTextBackground(ColorTable[1]);
  kit::ClearScreen();
  // Step 6.
  if (!kit::FileExists("CONFIG.DBF")) EndWithMessage("CONFIG File Not Found...Press ESC");
  // Step 7: halting is on, so a failure ends the program in the error window.
  kit::Select(kConfigWorkArea);
  kit::USE(common::kConfigFileName, common::ConfigBuffer, common::kConfigRecordSize);
  // Step 8.
  const int parameterCount = kit::CommandLineParameterCount();
  kit::ClearScreen();
  // Step 9: a parameter that is no record number of CONFIG.DBF makes GO fail.
  if (parameterCount <= 0) EndWithMessage("Please run program from the menu.....Press Esc");
  CompanyRecordNo = kit::TextToInteger(kit::CommandLineParameter(1));
  kit::GO(CompanyRecordNo);
  // An unfinished year-end run is undone first; the record is read anew.
  if (PutBackUnfinishedYearEnd()) kit::GO(CompanyRecordNo);
  MasterName = kit::RTrim(common::ConfigBuffer.MasterFileName);
  AssetName = kit::RTrim(common::ConfigBuffer.AssetFileName);
  HistoryName = kit::RTrim(common::ConfigBuffer.HistoryFileName);
  // Step 10.
  kit::SetDeletedOn();
  idx::IndexProgressOff();
  kit::AllowAllChars();
  kit::ClearScreen();
  // Step 11.
  FileChoice.clear();
  // Step 12.
  screens::LoadSQZ("selection");
  // Step 13: the dialogue's prompts and fields in the message-box colours.
  kit::SetColors(ColorTable[2], ColorTable[3], ColorTable[2], ColorTable[3]);
}

}  // namespace assetreport
