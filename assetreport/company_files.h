// The company's files: the names taken from its configuration record, the
// opening of the master file and the asset (or history) file with their
// indexes, and the relation that keeps the master file on the account of
// the current asset.
//
// Work areas: 1 the asset or history file (common::AssetBuffer), 2 the
// master file (common::MasterBuffer), 4 CONFIG.DBF (common::ConfigBuffer).
// Index files are the data file's name with ".IND", built with
// common::MasterKey and common::AssetKey; no index option is ever passed.
#ifndef ASSETREPORT_COMPANY_FILES_H_
#define ASSETREPORT_COMPANY_FILES_H_

#include <cstdint>
#include <string>

namespace assetreport {

inline constexpr int kAssetWorkArea = 1;
inline constexpr int kMasterWorkArea = 2;
inline constexpr int kConfigWorkArea = 4;

// The company's state, set by StartReport (and AssetName by OpenAssetFiles).
extern std::int16_t CompanyRecordNo;  // parameter 1: the record in CONFIG.DBF
extern std::string MasterName;        // MasterFileName without trailing blanks
extern std::string AssetName;         // AssetFileName, or HistoryName once H is chosen
extern std::string HistoryName;       // HistoryFileName without trailing blanks
extern std::string YearEndDate;       // FiscalYearEnd, copied by every RelateMaster
extern std::string FileChoice;        // "C" or "H" (either case), set by the dialogue

// Opens the master file in area 2 and, by FileChoice, the asset or the
// history file in area 1, each with halting off: a missing .IND file is
// built first (with a line on the screen and the busy indicator), then the
// index is opened; RelateMaster is installed on area 1. Returns with
// halting on and area 1 current on its first visible asset in key order.
// Ends the program:
//   - a file name that is not plain (common::IsPlainFileName) or whose .DBF
//     is missing: "Fixed Assets Master Not Found...Press ESC" or "File Not
//     Found...Press ESC", exit code 0;
//   - a corrupt index (code 222): common::CheckCorrupt's message, exit 0;
//   - any other failure of an open or a build: the kit's error window with
//     its code, so that no report is printed from a file that is not open
//     or not in key order.
void OpenAssetFiles();

// The relation of area 1: area 2 on the master record of the asset's
// account (the blank record when there is none), YearEndDate refreshed.
void RelateMaster();

}  // namespace assetreport

#endif  // ASSETREPORT_COMPANY_FILES_H_
