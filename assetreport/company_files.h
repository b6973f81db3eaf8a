// The fixed asset report's files: the company's files as both asset
// reports open them (assetreports_shared/company_files.h), CONFIG.DBF kept
// open in work area 4, and the relation that keeps the master file on the
// account of the current asset.
//
// Work areas: 1 the asset or history file (common::AssetBuffer), 2 the
// master file (common::MasterBuffer), 4 CONFIG.DBF (common::ConfigBuffer).
#ifndef ASSETREPORT_COMPANY_FILES_H_
#define ASSETREPORT_COMPANY_FILES_H_

#include <string>

#include "assetreports_shared/company_files.h"

namespace assetreport {

using assetreports_shared::kAssetWorkArea;
using assetreports_shared::kMasterWorkArea;
inline constexpr int kConfigWorkArea = 4;

// The company's state both reports keep, and this report's YearEndDate.
using assetreports_shared::AssetName;
using assetreports_shared::CompanyRecordNo;
using assetreports_shared::FileChoice;
using assetreports_shared::HistoryName;
using assetreports_shared::MasterName;
extern std::string YearEndDate;  // FiscalYearEnd, copied by every RelateMaster

// Opens the master file in area 2 and, by FileChoice, the asset or the
// history file in area 1, each with its index (built first when missing,
// its line after an empty line; the asset file's from the top of the
// screen), and installs RelateMaster on area 1. Returns with halting on
// and area 1 current on its first visible asset in key order. Ends the
// program as assetreports_shared::OpenMasterFile and OpenAssetFile say.
void OpenAssetFiles();

// The relation of area 1: area 2 on the master record of the asset's
// account (the blank record when there is none), YearEndDate refreshed.
void RelateMaster();

}  // namespace assetreport

#endif  // ASSETREPORT_COMPANY_FILES_H_
