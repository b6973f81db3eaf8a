// The selection dialogue on the "selection" screen: current or history
// file, the "As of" date, all assets or a range of one account's asset
// numbers, and the optional narrowing values. Each question is asked again
// until its answer is one of the offered letters (either case).
//
// Layout (column, row; each field follows its prompt directly):
//   20, 4   "F I X E D   A S S E T S   R E P O R T" (standard output)
//   9, 6    "Do you want the current file or the history file? C/H "  text 2
//   9, 7    "Enter "As of"  Date: "                                   date, required
//   9, 21   ""As Of" date is the date depreciation was last calculated"
//   9, 8    "Do you want a range of assets or all assets? (R/A) "     text 2
//   9, 21   "You can narrow the selection of assets to print" + 10 blanks
//   9, 9    "Enter Asset Account: "                                   text 3
//   9, 10   "Enter Starting Asset Number: "                           text 6
//   9, 11   "Enter Ending Asset Number: "                             text 6
//   9, 13   "Do you want to narrow selection further? Y/N "           text 2
//   11, 14  "Serial No.: "        text 25      11, 15  "Location: "   text 25
//   11, 16  "Other Info: "        text 25      26, 17  "Purchase Date: "  date
//   28, 18  "Purchase Amount: "   real 12.2    23, 19  "Book Value: "     real 12.2
#ifndef ASSETREPORT_SELECTION_DIALOGUE_H_
#define ASSETREPORT_SELECTION_DIALOGUE_H_

namespace assetreport {

// The second half of SetupReport: asks the questions above, opens the
// company's files (OpenAssetFiles) right after the current-or-history
// answer and fills the selection state (assetreport/selection_filter.h).
// For a range, InAssetRange becomes the filter of area 1. Returns with area
// 1 current on the first record of the walk.
void AskSelection();

// Asks the six narrowing values (rows 14 to 19) and sets NarrowCriteria
// to the digits of those filled in: "1" serial number, "2" location, "3"
// other information (each not blank), "4" purchase date (not the blank
// date), "5" cost, "6" book value (each not 0).
void AskNarrowing();

}  // namespace assetreport

#endif  // ASSETREPORT_SELECTION_DIALOGUE_H_
