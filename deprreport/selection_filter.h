// The depreciated asset report's selection test.
#ifndef DEPRREPORT_SELECTION_FILTER_H_
#define DEPRREPORT_SELECTION_FILTER_H_

namespace deprreport {

// True when the asset in common::AssetBuffer is fully depreciated (its
// RemainingPeriods 0 or less, and the DeprType of its master record, which
// RelateAssetMaster placed, is not "0"; a missing master record gives a
// blank type, which passes) and passes the narrowing values
// (assetreports_shared::PassesNarrowing); or when SelectionEnd is set.
bool MatchesSelection();

}  // namespace deprreport

#endif  // DEPRREPORT_SELECTION_FILTER_H_
