// The change report's start-up: colours, CONFIG.DBF and the company's
// record, the report date, the kit switches and the printer page.
#ifndef CHANGEREPORT_REPORT_SETUP_H_
#define CHANGEREPORT_REPORT_SETUP_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace changereport {

// The program's nine colours, filled once by SetupChangeReport. Only
// entries 2 (prompt foreground), 6 (prompt and field background) and 4
// (field foreground) are read.
//   entry   0  1  2   3  4   5  6   7  8
//   colour  1  7  14  6  11  5  0   2  12
//   mono    0  7  0   0  0   7  15  0  15
// Entry 2 of the monochrome row is 0, not 15: with 15 the report-date
// prompt would be written white on white. As 0 it is dark on light, like
// its field.
inline constexpr int kColorTableSize = 9;
extern std::array<int, kColorTableSize> ColorTable;  // written by SetupChangeReport only

// The company's state, set by SetupChangeReport.
extern std::int16_t CompanyRecordNo;  // parameter 1: the record in CONFIG.DBF
extern std::string MasterName;        // MasterFileName without trailing blanks
extern std::string AssetName;         // AssetFileName without trailing blanks
extern std::string ReportDate;        // the date entered, printed on every heading

// Fills ColorTable, opens CONFIG.DBF in work area 1 (halting on) on the
// record that parameter 1 names, takes the company's file names from it,
// asks for the report date at (5, 10) until it is a calendar date (an
// empty entry is asked again, with no message), leaves the cursor at
// (1, 12) for the indexing lines, sets the kit switches (deleted records
// hidden) and starts an empty 132 x 66 page.
// Ends the program: with a message and exit code 0 when CONFIG.DBF is
// missing or no parameter was given; through the kit's error window when
// CONFIG.DBF does not open (216 for another structure) or the parameter is
// no record number of it (212), before the date is asked.
void SetupChangeReport();

}  // namespace changereport

#endif  // CHANGEREPORT_REPORT_SETUP_H_
