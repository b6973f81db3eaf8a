/*
 * Keeps the report's vertical position and turns its pages. ReportLine is the row to print on
 * next: a caller prints there, then calls NextChangeLine, which moves down and opens a new headed
 * page at the limit. ChangesPrinted records that such an advance took place.
 */
#include "changereport/change_page.h"

#include <string>

#include "changereport/report_setup.h"
#include "common/company_records.h"
#include "common/report_text.h"
#include "kit/base/text.h"
#include "kit/print/page_image.h"
#include "kit/print/printer.h"

namespace changereport {

std::int16_t ReportLine = 8;
bool ChangesPrinted = false;

namespace {

constexpr int kHeadingWidth = 80;
constexpr std::int16_t kFirstReportRow = 8;
constexpr std::int16_t kLastRowBeforeBreak = 57;
constexpr std::string_view kHalvesRow =
    "-----------------Old File-------------- ---------------New File---------------";

// Takes its own copy of the text because Justify changes it in place.
void WriteCentred(int row, std::string text) {
  common::Justify('C', kHeadingWidth, text);
  kit::AtPrint(1, row, text);
}

}  // namespace

std::string_view SectionName(ChangeSection section) {
  switch (section) {
    case ChangeSection::kAssets: return "Assets File";
    case ChangeSection::kMaster: return "Master File";
    case ChangeSection::kConfiguration: return "Configuration File";
  }
  // Reached only by a value outside the enumeration, which gets an empty name.
  return {};
}

void PrintChangeHeading(std::string_view sectionName) {
  // The finished page must go out before ClearPage, or its lines would be lost.
  kit::PrintPage();
  kit::ClearPage();
  WriteCentred(1, "Change Report for " + kit::RTrim(common::ConfigBuffer.Company));
  WriteCentred(2, std::string(sectionName));
  WriteCentred(3, ReportDate);
  const std::string rule(kHeadingWidth, '=');
  kit::AtPrint(1, 4, rule);
  kit::AtPrint(1, 5, kHalvesRow);
  kit::AtPrint(1, 6, rule);
  ReportLine = kFirstReportRow;
}

void PrintNoChanges(ChangeSection section) {
  PrintChangeHeading(SectionName(section));
  kit::AtPrint(1, ReportLine, "No Changes to " + std::string(SectionName(section)));
  ChangesPrinted = false;
}

void NextChangeLine(ChangeSection section) {
  ++ReportLine;
  ChangesPrinted = true;
  // From row 56 the advance gives 57 and stays on the page; from 57 it gives 58, and the heading
  // sets the row back to 8.
  if (ReportLine > kLastRowBeforeBreak) PrintChangeHeading(SectionName(section));
}

// The caller owns the flag and keeps one per record, so repeated calls print the header once.
void PrintChangedHeader(bool& printed, ChangeSection section, std::string_view text) {
  if (printed) return;
  kit::AtPrint(kOldHalfColumn, ReportLine, text);
  NextChangeLine(section);
  printed = true;
}

}  // namespace changereport
