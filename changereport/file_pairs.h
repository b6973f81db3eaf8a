// The files of the three sections, opened a pair at a time: CONFIG.DBF
// (area 1) with the old configuration file ChConfig.dbf (area 2, no index),
// then the master file and then the asset file (area 3) each with its old
// copy, chgdmst or chgdasst (area 2), all four with their indexes. The
// relation procedures pair a current record with its old copy by key.
//
//   file          tested as             index (tested, built / opened as)
//   master file   MasterName + ".dbf"   MasterName + ".IND" / + ".Ind"
//   old master    "chgdmst.DBF"         "chgdmst.IND"
//   asset file    AssetName + ".DBF"    AssetName + ".IND"
//   old assets    "chgdasst.DBF"        "chgdasst.IND"
// Names are matched without regard to case (kit/files.h), so the spellings
// of one file name the same file.
#ifndef CHANGEREPORT_FILE_PAIRS_H_
#define CHANGEREPORT_FILE_PAIRS_H_

namespace changereport {

inline constexpr int kConfigWorkArea = 1;
inline constexpr int kOldCopyWorkArea = 2;
inline constexpr int kCurrentFileWorkArea = 3;

extern bool OldFileOpen;      // the old copy of the section about to be compared is open
extern bool OldPartnerFound;  // the current record of area 3 has an old partner (the relations)

// Opens ChConfig.dbf in area 2 with halting on (216 for another structure
// ends the program) and sets OldFileOpen; without the file, the page that
// says the configuration has no changes.
void OpenOldConfig();

// Each opens the current file in area 3 and, when it exists, its old copy
// in area 2, with halting off; a missing .IND file is built first (the
// indexing line written at the cursor, the busy indicator turning), then
// the index is opened. With the old copy open, OldFileOpen is set and area
// 2 is current; without it, the section's "No Changes" page. Halting is on
// again afterwards.
// Ends the program:
//   - the current file missing (or its name from CONFIG.DBF not a plain
//     name): "Fixed Assets Master Not Found...Press ESC" or "Asset File Not
//     Found...Press ESC", then the page in progress is printed and the run
//     ends with exit code 0, every old copy kept;
//   - a corrupt index (code 222) of either file: common::CheckCorrupt's
//     message with the label "Master", "Changed Master", "Assets" or
//     "Changed Assets", exit code 0, nothing more printed.
// Other failures of these opens are left in the error state; the first kit
// operation on the file that failed then ends the program in the kit's
// error window.
void OpenMasterPair();
void OpenAssetPair();

// Relations of area 3: area 2 on the first old record with the current
// record's key (common::AssetKey, common::MasterKey) that is visible
// (not flagged deleted, not matched yet), and OldPartnerFound telling
// whether there is one; without one, area 2 stands at its end.
void RelateOldAsset();
void RelateOldMaster();

}  // namespace changereport

#endif  // CHANGEREPORT_FILE_PAIRS_H_
