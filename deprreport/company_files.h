// The depreciated asset report's files: the company's files as both asset
// reports open them (assetreports_shared/company_files.h) and the relation
// that keeps the master file on the account of the current asset.
//
// Work areas: 1 the asset or history file (common::AssetBuffer), whose USE
// closes CONFIG.DBF, opened there at start-up; 2 the master file
// (common::MasterBuffer).
#ifndef DEPRREPORT_COMPANY_FILES_H_
#define DEPRREPORT_COMPANY_FILES_H_

namespace deprreport {

// Takes the history file when FileChoice is H, opens the master file in
// area 2 and then the asset or the history file in area 1, each with its
// index (built first when missing, its line written wherever the cursor
// stands), and installs RelateAssetMaster on area 1. Returns with halting
// on and area 1 current on its first visible asset in key order. Ends the
// program as assetreports_shared::OpenMasterFile and OpenAssetFile say.
void OpenAssetFiles();

// The relation of area 1: area 2 on the master record of the asset's
// account, the blank record (a blank DeprType) when there is none.
void RelateAssetMaster();

}  // namespace deprreport

#endif  // DEPRREPORT_COMPANY_FILES_H_
