// The fixed asset report's selection: what both asset reports ask for
// (assetreports_shared/selection_filter.h), this report's sixth narrowing
// value, and MatchesSelection, the walk's test of the narrowing values.
#ifndef ASSETREPORT_SELECTION_FILTER_H_
#define ASSETREPORT_SELECTION_FILTER_H_

#include "assetreports_shared/selection_filter.h"

namespace assetreport {

using assetreports_shared::AsOfDate;
using assetreports_shared::NarrowCriteria;
using assetreports_shared::SelectionEnd;
extern double BookValueWanted;  // "6": 0 for none

// True when the asset in common::AssetBuffer passes every narrowing value
// named in NarrowCriteria (assetreports_shared::PassesNarrowing, and the
// book value exactly), or when SelectionEnd is set. Empty NarrowCriteria:
// every record matches.
bool MatchesSelection();

}  // namespace assetreport

#endif  // ASSETREPORT_SELECTION_FILTER_H_
