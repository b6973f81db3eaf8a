// The depreciated asset report's selection dialogue on the "selection"
// screen: the questions both asset reports ask (assetreports_shared/
// selection_dialogue.h) with this report's title, hint and narrowing
// fields:
//   16, 4   "D E P R E C I A T E D   A S S E T S   R E P O R T" (standard output)
//   9, 21   "You can narrow the selection of assets to print" + 15 blanks
//   11, 14  "Serial No.: "       text 25      11, 15  "Location: "         text 25
//   11, 16  "Other Info: "       text 25      11, 17  "Purchase Date: "    date
//   11, 18  "Purchase Amount: "  real 12.2
// The current-or-history answer keeps only its first character, so "CH"
// is taken as C. The "As of" date is asked for but takes no part in this
// report.
#ifndef DEPRREPORT_SELECTION_DIALOGUE_H_
#define DEPRREPORT_SELECTION_DIALOGUE_H_

namespace deprreport {

// The second half of SetupReport: asks the questions, opens the company's
// files (OpenAssetFiles) right after the current-or-history answer and
// fills the selection state (assetreports_shared/selection_filter.h). For
// a range, InAssetRange becomes the filter of area 1. Returns with area 1
// current on the first record of the walk.
void AskSelection();

// Asks the five narrowing values (rows 14 to 18) and sets NarrowCriteria
// to the digits "1" to "5" of those filled in.
void AskNarrowing();

}  // namespace deprreport

#endif  // DEPRREPORT_SELECTION_DIALOGUE_H_
