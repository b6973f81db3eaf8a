/*
 * Takes a report from program start to the point where its dialogue can begin, in two calls whose
 * order matters. OpenCompanyRecord chooses the colours and sets up the message box before the
 * first check that can end the program with a message, then moves to the company's record, which
 * fills common::ConfigBuffer. PrepareSelection reads the file names from that buffer and the
 * colours from ColorTable, so it has to run second.
 */
#include "assetreports_shared/report_start.h"

#include "assetreports_shared/company_files.h"
#include "common/company_records.h"
#include "common/program_end.h"
#include "index/index_unit.h"
#include "kit/base/text.h"
#include "kit/console/bios.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/print/page_image.h"
#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"
#include "screens/sqz_loader.h"

namespace assetreports_shared {

std::array<int, kColorTableSize> ColorTable{};

namespace {

constexpr std::array<int, kColorTableSize> kColourScreenRow = {7, 1, 14, 6, 11, 5, 0, 2, 12};
constexpr std::array<int, kColorTableSize> kMonochromeRow = {0, 7, 15, 0, 0, 7, 15, 0, 15};

constexpr int kMessageBoxTopRow = 4;
constexpr int kMessageBoxFrameStyle = 3;

}  // namespace

void OpenCompanyRecord(int configWorkArea) {
  // Comes before all screen work: the table holds only zeros until now, and the message box and
  // background take their colours from it.
  ColorTable = kit::IsColorScreen() ? kColourScreenRow : kMonochromeRow;
  // The look of every message box.
  kit::SetMessageBoxColors(ColorTable[2], ColorTable[3], ColorTable[2], ColorTable[3]);
  kit::SetMessageBoxFrame(kMessageBoxTopRow, kMessageBoxFrameStyle, "");
  kit::SetPageSize(kit::kDefaultPageColumns, kit::kDefaultPageRows);
  kit::ClearPage();
  kit::CtrlBreakCheck = false;
  kit::SetTextBackground(ColorTable[1]);
  kit::ClearScreen();
  // Tested before USE so that a missing file gives this plain message and not the error window.
  if (!kit::FileExists("CONFIG.DBF")) common::EndWithMessage("CONFIG File Not Found...Press ESC");
  // Halting is on, so a failure ends the program in the error window.
  kit::Select(configWorkArea);
  kit::USE(common::kConfigFileName, common::ConfigBuffer, common::kConfigRecordSize);
  const int parameterCount = kit::CommandLineParameterCount();
  kit::ClearScreen();
  // A parameter that is no record number of CONFIG.DBF makes GO fail.
  if (parameterCount <= 0) common::EndWithMessage("Please run program from the menu.....Press Esc");
  CompanyRecordNo = kit::TextToInteger(kit::CommandLineParameter(1));
  kit::GO(CompanyRecordNo);
}

void PrepareSelection() {
  MasterName = kit::RTrim(common::ConfigBuffer.MasterFileName);
  AssetName = kit::RTrim(common::ConfigBuffer.AssetFileName);
  HistoryName = kit::RTrim(common::ConfigBuffer.HistoryFileName);
  kit::SetDeletedOn();
  idx::IndexProgressOff();
  kit::AllowAllChars();
  kit::ClearScreen();
  // AskFileChoice shows FileChoice in its answer field, so clearing it makes the first question
  // start blank.
  FileChoice.clear();
  screens::LoadSQZ("selection");
  // The dialogue's prompts and fields in the message-box colours.
  kit::SetColors(ColorTable[2], ColorTable[3], ColorTable[2], ColorTable[3]);
}

}  // namespace assetreports_shared
