// The fixed asset report's selection dialogue on the "selection" screen:
// the questions both asset reports ask (assetreports_shared/
// selection_dialogue.h) with this report's title, hint and narrowing
// fields:
//   20, 4   "F I X E D   A S S E T S   R E P O R T" (standard output)
//   9, 21   "You can narrow the selection of assets to print" + 10 blanks
//   11, 14  "Serial No.: "        text 25      11, 15  "Location: "   text 25
//   11, 16  "Other Info: "        text 25      26, 17  "Purchase Date: "  date
//   28, 18  "Purchase Amount: "   real 12.2    23, 19  "Book Value: "     real 12.2
// A current-or-history answer of more than one letter is asked again.
#ifndef ASSETREPORT_SELECTION_DIALOGUE_H_
#define ASSETREPORT_SELECTION_DIALOGUE_H_

namespace assetreport {

// The second half of SetupReport: asks the questions, opens the company's
// files (OpenAssetFiles) right after the current-or-history answer and
// fills the selection state (assetreport/selection_filter.h). For a range,
// InAssetRange becomes the filter of area 1. Returns with area 1 current
// on the first record of the walk.
void AskSelection();

// Asks the six narrowing values (rows 14 to 19) and sets NarrowCriteria
// to the digits of those filled in: "1" to "5" as both reports give them,
// "6" book value (not 0).
void AskNarrowing();

}  // namespace assetreport

#endif  // ASSETREPORT_SELECTION_DIALOGUE_H_
