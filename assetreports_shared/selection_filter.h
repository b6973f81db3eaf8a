// The selection both asset reports ask for, and the tests that apply it:
// InAssetRange, the filter of work area 1 for a range, and the narrowing
// tests 1 to 5 that each program's MatchesSelection runs.
#ifndef ASSETREPORTS_SHARED_SELECTION_FILTER_H_
#define ASSETREPORTS_SHARED_SELECTION_FILTER_H_

#include <string>

namespace assetreports_shared {

// Selection state, written by the dialogue and SelectionEnd by the walk.
extern std::string AsOfDate;            // the "As of" date in the kit's date format
extern std::string RangeAccount;        // upper-cased; a blank in front when shorter than 2
extern std::string StartAssetNo;        // right-aligned in 5 characters, then a blank
extern std::string EndAssetNo;          // likewise
extern std::string NarrowCriteria;      // digits of the narrowing values filled in
extern std::string SerialNoWanted;      // "1": 25 characters
extern std::string LocationWanted;      // "2": 25 characters
extern std::string OtherInfoWanted;     // "3": 25 characters
extern std::string PurchaseDateWanted;  // "4": the blank date for none
extern double CostWanted;               // "5": 0 for none
extern bool SelectionEnd;               // the walk has reached the end of the file

// The filter of area 1 (common::AssetBuffer): Account equals RangeAccount
// and AssetNo lies between StartAssetNo and EndAssetNo, both included,
// compared by character codes as stored.
bool InAssetRange();

// True when NarrowCriteria holds criterion's digit.
bool NarrowingNamed(char criterion);

// True when the asset in common::AssetBuffer passes the narrowing values
// "1" to "5" that NarrowCriteria names: serial number, location and other
// information compared whole, upper-cased, trailing blanks removed; the
// purchase date as text; the cost exactly. A value left empty, blank or 0
// is no criterion.
bool PassesNarrowing();

}  // namespace assetreports_shared

#endif  // ASSETREPORTS_SHARED_SELECTION_FILTER_H_
