// The company's files as both asset reports open them: the names taken from
// the company's configuration record, and the master file and the asset
// (or history) file, each with its index.
//
// Work areas: 1 the asset or history file (common::AssetBuffer), 2 the
// master file (common::MasterBuffer). Index files are the data file's name
// with ".IND", built with common::MasterKey and common::AssetKey; no index
// option is ever passed.
#ifndef ASSETREPORTS_SHARED_COMPANY_FILES_H_
#define ASSETREPORTS_SHARED_COMPANY_FILES_H_

#include <cstdint>
#include <string>

namespace assetreports_shared {

inline constexpr int kAssetWorkArea = 1;
inline constexpr int kMasterWorkArea = 2;

// The company's state, set at start-up (OpenCompanyRecord,
// PrepareSelection) and by the dialogue (FileChoice, UseHistoryWhenChosen).
extern std::int16_t CompanyRecordNo;  // parameter 1: the record in CONFIG.DBF
extern std::string MasterName;        // MasterFileName without trailing blanks
extern std::string AssetName;         // AssetFileName, or HistoryName once H is chosen
extern std::string HistoryName;       // HistoryFileName without trailing blanks
extern std::string FileChoice;        // the current-or-history answer, "C" or "H" in either case

// Where the line that announces an index build goes.
enum class IndexingLine {
  kAtCursor,              // wherever the cursor stands
  kAfterBlankLine,        // an empty line first
  kFromTopAfterBlankLine  // the cursor to column 1, row 1, then an empty line
};

// Both open their file with halting off (the caller switches it off): a
// missing .IND file is built first (its line on the screen, the busy
// indicator turning), then the index is opened as order 1.
// They end the program:
//   - a file name that is not plain (common::IsPlainFileName) or whose .DBF
//     is missing: their message box, exit code 0;
//   - a corrupt index (code 222): common::CheckCorrupt's message, exit 0;
//   - any other failure of an open or a build: the kit's error window with
//     its code, so that no report is printed from a file that is not open
//     or not in key order.
// The master file MasterName in area 2, "Fixed Assets Master Not
// Found...Press ESC" when missing.
void OpenMasterFile(IndexingLine line);
// The asset (or history) file AssetName in area 1, "File Not Found...Press
// ESC" when missing, labelled "Assets" either way. Area 1 is current after.
void OpenAssetFile(IndexingLine line);

// Installs relation on area 1, with halting off like the opens: the
// relation's first FIND reads the master index, so a corrupt or stale one
// ends the program as at its open. Area 1 is current after.
void RelateAssetsToMaster(void (*relation)());

// AssetName := HistoryName when FileChoice is "H" in either case.
void UseHistoryWhenChosen();

// The core of both relations of area 1: area 2 on the master record of the
// asset's account (FIND of the upper-cased Account), the blank record when
// there is none.
void FindAssetMaster();

}  // namespace assetreports_shared

#endif  // ASSETREPORTS_SHARED_COMPANY_FILES_H_
