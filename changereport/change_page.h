// The pages of the change report: the page heading, the row counter and
// its page break, the record header and the page that says a section has
// no changes. The line forms built on them are changereport/line_forms.h.
//
// Page heading (80 columns; row 7 stays empty, the first report line is 8):
//   row 1   "Change Report for " + Company (trailing blanks removed), centred
//   row 2   the section's name, centred
//   row 3   ReportDate, centred
//   row 4   80 "="
//   row 5   "-----------------Old File-------------- ---------------New File---------------"
//   row 6   80 "="
//
// Columns of the report lines: 1 to 44 the old copy's half, 45 the current
// file's half, 60 the values of records found only in the current file.
// Rows 8 to 58 carry report lines; a line advance past row 57 starts a new
// page, so rows 59 to 66 stay empty.
#ifndef CHANGEREPORT_CHANGE_PAGE_H_
#define CHANGEREPORT_CHANGE_PAGE_H_

#include <cstdint>
#include <string_view>

namespace changereport {

enum class ChangeSection : std::int16_t { kAssets = 1, kMaster = 2, kConfiguration = 3 };

inline constexpr int kOldHalfColumn = 1;
inline constexpr int kNewHalfColumn = 45;

// "Assets File", "Master File" or "Configuration File".
std::string_view SectionName(ChangeSection section);

// Report state, written only by the routines of this file and the line
// forms (and ChangesPrinted cleared by ChangeReportMain at each section).
extern std::int16_t ReportLine;  // page row of the next report line
extern bool ChangesPrinted;      // a line advance has happened in this section

// Sends the page in progress to the printer (nothing when there is none),
// starts an empty page and writes the heading for sectionName; ReportLine
// becomes 8.
void PrintChangeHeading(std::string_view sectionName);

// A new page that says the section has no changes ("No Changes to " + the
// section's name, on row 8); ChangesPrinted becomes false.
void PrintNoChanges(ChangeSection section);

// One row down; ChangesPrinted set; past row 57 a new page with the
// section's heading.
void NextChangeLine(ChangeSection section);

// The record's header line (text) and a line advance, unless printed is
// already true; printed is true afterwards.
void PrintChangedHeader(bool& printed, ChangeSection section, std::string_view text);

}  // namespace changereport

#endif  // CHANGEREPORT_CHANGE_PAGE_H_
