// The selection: what the dialogue asked for, and the two tests that apply
// it: InAssetRange, the filter of work area 1 for a range, and
// MatchesSelection, the walk's test of the narrowing values.
#ifndef ASSETREPORT_SELECTION_FILTER_H_
#define ASSETREPORT_SELECTION_FILTER_H_

#include <string>

namespace assetreport {

// Selection state, written by the dialogue (AskSelection, AskNarrowing) and
// SelectionEnd by the walk.
extern std::string AsOfDate;            // the "As of" date in the kit's date format
extern std::string RangeAccount;        // upper-cased; a blank in front when shorter than 2
extern std::string StartAssetNo;        // right-aligned in 5 characters, then a blank
extern std::string EndAssetNo;          // likewise
extern std::string NarrowCriteria;      // digits "1" to "6" of the narrowing values filled in
extern std::string SerialNoWanted;      // 25 characters
extern std::string LocationWanted;      // 25 characters
extern std::string OtherInfoWanted;     // 25 characters
extern std::string PurchaseDateWanted;  // the blank date for none
extern double CostWanted;               // 0 for none
extern double BookValueWanted;          // 0 for none
extern bool SelectionEnd;               // the walk has reached the end of the file

// The filter of area 1 (common::AssetBuffer): Account equals RangeAccount
// and AssetNo lies between StartAssetNo and EndAssetNo, both included,
// compared by character codes as stored.
bool InAssetRange();

// True when the asset in common::AssetBuffer passes every narrowing value
// named in NarrowCriteria (texts compared whole, upper-cased, trailing
// blanks removed; the date as text; amounts exactly), or when SelectionEnd
// is set. Empty NarrowCriteria: every record matches.
bool MatchesSelection();

}  // namespace assetreport

#endif  // ASSETREPORT_SELECTION_FILTER_H_
