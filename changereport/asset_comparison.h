// The asset section: the company's asset file against its old copy
// chgdasst, paired by common::AssetKey (the account in capitals, the asset
// number as stored).
//
// Changed fields of a matched pair (old value, new value), after the
// header "Changed Account: " + old Account + " " + old AssetNo:
//   Description        two-line  "Description:"        text / trimmed
//   SerialNo           one-line  "Serial No: "         text / trimmed
//   Location           one-line  "Location: "          text / trimmed
//   OtherInfo          one-line  "Other Info: "        trimmed / trimmed
//   Units, UsedUnits   one-line  "Units: ", "Used Units: "   7 wide
//   PurchaseDate       one-line  "Purchase Date: "     date / trimmed
//   Cost, ResidualValue, BookValue   one-line  "Cost: ", "Residual Value: ",
//                      "Book Value: "                  amounts
//   LastDepDate        one-line  "Last Dep. Date: "    date / date
//   YtdDep, LastYrDep  one-line  "YTD Dep: ", "Last Yr Dep: "   amounts
//   RemainingPeriods   one-line  "Remaining Periods: " 3 wide
// Texts and dates differ when the stored texts differ (case and trailing
// blanks count), numbers when their values differ (amounts exactly).
// Records on one side only are listed with the short labels of
// kOneSidedAssetLines (asset_comparison.cc).
#ifndef CHANGEREPORT_ASSET_COMPARISON_H_
#define CHANGEREPORT_ASSET_COMPARISON_H_

namespace changereport {

// changereport/section_walk.h's CompareSection for the asset section.
void CompareAssets();

}  // namespace changereport

#endif  // CHANGEREPORT_ASSET_COMPARISON_H_
