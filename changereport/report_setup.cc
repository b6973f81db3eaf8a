/*
 * Prepares the state that the later sections read: colours, the company's record and file names,
 * the report date, the kit switches and an empty page. The checks run from the cheapest up, so a
 * missing file or parameter ends the program before the user is asked for anything. CONFIG.DBF
 * stays open in its area for the configuration section.
 */
#include "changereport/report_setup.h"

#include "changereport/file_pairs.h"
#include "common/company_records.h"
#include "common/program_end.h"
#include "index/index_unit.h"
#include "kit/base/dates.h"
#include "kit/base/text.h"
#include "kit/console/bios.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/print/page_image.h"
#include "kit/ui/data_entry.h"

namespace changereport {

std::array<int, kColorTableSize> ColorTable{};
std::int16_t CompanyRecordNo = 0;
std::string MasterName;
std::string AssetName;
std::string ReportDate;

namespace {

constexpr std::array<int, kColorTableSize> kColourScreenRow = {1, 7, 14, 6, 11, 5, 0, 2, 12};
constexpr std::array<int, kColorTableSize> kMonochromeRow = {0, 7, 0, 0, 0, 7, 15, 0, 15};

constexpr int kDateColumn = 5;
constexpr int kDateRow = 10;
constexpr int kDateWidth = 8;
constexpr int kIndexingLinesRow = 12;

// GO must come before the names are read, because it brings the company's record into
// ConfigBuffer. The trailing blanks go because extensions are appended later: "ASSETS  " would
// otherwise give "ASSETS  .DBF".
void TakeCompanyRecord() {
  CompanyRecordNo = kit::TextToInteger(kit::CommandLineParameter(1));
  kit::GO(CompanyRecordNo);
  MasterName = kit::RTrim(common::ConfigBuffer.MasterFileName);
  AssetName = kit::RTrim(common::ConfigBuffer.AssetFileName);
}

// Clearing inside the loop makes each new attempt start empty instead of showing the rejected
// entry.
void AskReportDate() {
  do {
    ReportDate.clear();
    kit::SayGet(kDateColumn, kDateRow, "Enter Report Date: ", ReportDate, kit::kFieldDate, kDateWidth, 0);
    kit::ReadGets();
  } while (!kit::ValidDate(ReportDate));
}

}  // namespace

void SetupChangeReport() {
  ColorTable = kit::IsColorScreen() ? kColourScreenRow : kMonochromeRow;
  kit::ClearScreen();
  if (!kit::FileExists("CONFIG.DBF")) common::EndWithMessage("CONFIG File Not Found...Press ESC");
  // Halting is on: a CONFIG.DBF that does not open, or a parameter that is
  // no record number of it, ends the program in the kit's error window.
  kit::Select(kConfigWorkArea);
  kit::USE(common::kConfigFileName, common::ConfigBuffer, common::kConfigRecordSize);
  const int parameterCount = kit::CommandLineParameterCount();
  kit::ClearScreen();
  if (parameterCount <= 0) common::EndWithMessage("Please run program from the menu.....Press Esc");
  TakeCompanyRecord();

  // On a colour screen this gives prompt 14 on 0 and field 11 on 0; on monochrome both are 0 on
  // 15.
  kit::SetColors(ColorTable[2], ColorTable[6], ColorTable[4], ColorTable[6]);
  kit::ClearScreen();
  AskReportDate();
  // Writes no text; it only places the cursor where the indexing lines will appear.
  kit::Say(1, kIndexingLinesRow, "");

  kit::ClearDbfSwitch();
  kit::SetDeletedOn();
  idx::IndexProgressOff();
  kit::AllowAllChars();
  kit::SetPageSize(kit::kDefaultPageColumns, kit::kDefaultPageRows);
  kit::ClearPage();
  // The open functions set this to true but leave it alone when the old copy is absent, so it has
  // to start false.
  OldFileOpen = false;
}

}  // namespace changereport
