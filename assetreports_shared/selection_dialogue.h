// The questions both asset reports ask on the "selection" screen: current
// or history file, the "As of" date, all assets or a range of one
// account's asset numbers, and the narrowing values they share. Each
// question is asked again until its answer is one of the offered letters
// (either case). Every prompt is written at its column and row and its
// entry field follows it directly.
//
// Layout (column, row):
//   title   4     written on standard output; each program gives its own
//   9, 6    "Do you want the current file or the history file? C/H "  text 2
//   9, 7    "Enter "As of"  Date: "                                   date, required
//   9, 21   ""As Of" date is the date depreciation was last calculated"
//   9, 8    "Do you want a range of assets or all assets? (R/A) "     text 2
//   9, 21   each program's narrowing hint, over the "As Of" text
//   9, 9    "Enter Asset Account: "                                   text 3
//   9, 10   "Enter Starting Asset Number: "                           text 6
//   9, 11   "Enter Ending Asset Number: "                             text 6
//   9, 13   "Do you want to narrow selection further? Y/N "           text 2
//   rows 14 to 18, at each program's columns: "Serial No.: ", "Location: ",
//   "Other Info: " (text 25 each), "Purchase Date: " (date), "Purchase
//   Amount: " (real 12.2)
#ifndef ASSETREPORTS_SHARED_SELECTION_DIALOGUE_H_
#define ASSETREPORTS_SHARED_SELECTION_DIALOGUE_H_

#include <string>
#include <string_view>

namespace assetreports_shared {

// What FileChoice keeps of the answer, trailing blanks removed.
enum class FileAnswer {
  kWhole,          // "CH" is refused
  kFirstCharacter  // "CH" is taken as C
};

// Writes title at titleColumn, row 4 and asks the current-or-history
// question into FileChoice, both again until FileChoice, upper-cased, is C
// or H.
void AskFileChoice(int titleColumn, std::string_view title, FileAnswer kept);

// Empties the answers of the range, asks the "As of" date into AsOfDate
// (a valid date is required) and then waits for one more key press.
void AskAsOfDate();

// Asks for a range or all assets, with narrowHint on row 21. All: no
// narrowing. A range: its account and bounds (RangeAccount, StartAssetNo,
// EndAssetNo), InAssetRange installed as the filter of area 1 and area 1
// on its first record, then the narrow-further question; Y calls
// askNarrowing, N leaves NarrowCriteria empty.
void AskRangeOrAll(std::string_view narrowHint, void (*askNarrowing)());

// The columns of the five shared narrowing prompts, rows 14 to 18.
struct NarrowingColumns {
  int serialNo;
  int location;
  int otherInfo;
  int purchaseDate;
  int cost;
};

// Empties the narrowing values "1" to "5" and registers their fields; the
// caller adds any field of its own and runs ReadGets.
void SayNarrowingFields(const NarrowingColumns& columns);

// The digits "1" to "5" of the narrowing values filled in, in order: the
// three texts not blank, the date not the blank date, the cost not 0.
std::string FilledNarrowingDigits();

}  // namespace assetreports_shared

#endif  // ASSETREPORTS_SHARED_SELECTION_DIALOGUE_H_
