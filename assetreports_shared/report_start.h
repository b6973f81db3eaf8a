// The start-up both asset reports share: colours, the look of the message
// box, the printer page, the company's configuration record, the kit
// switches and the background screen of the dialogue.
#ifndef ASSETREPORTS_SHARED_REPORT_START_H_
#define ASSETREPORTS_SHARED_REPORT_START_H_

#include <array>
#include <string_view>

namespace assetreports_shared {

// The nine colours of both asset reports, filled once by OpenCompanyRecord:
//   entry  colour  mono  use
//   0      7       0     prompts while printing; progress-window frame
//   1      1       7     screen background; prompt and field background
//                        while printing; progress-window frame background
//   2      14      15    message box; dialogue prompts and fields; bar
//   3      6       0     background of the message box and the dialogue
//   4      11      0     fields while printing
//   5      5       7     not used
//   6      0       15    progress-bar background
//   7      2       0     not used
//   8      12      15    not used
inline constexpr int kColorTableSize = 9;
extern std::array<int, kColorTableSize> ColorTable;  // written by OpenCompanyRecord only

// Fills ColorTable, configures the message box and the 132 x 66 page, opens
// CONFIG.DBF (halting on) in configWorkArea (0: the lowest free area) and
// goes to the record that parameter 1 names (CompanyRecordNo).
// Ends the program: with a message and exit code 0 when CONFIG.DBF is
// missing or no parameter was given; through the kit's error window when
// CONFIG.DBF does not open (216 for a buffer mismatch) or the parameter is
// not a record number of it (212).
void OpenCompanyRecord(int configWorkArea);

// Takes the company's file names from common::ConfigBuffer, sets the kit
// switches (deleted records hidden, no index progress text, every
// character accepted), empties FileChoice and shows the "selection" screen
// with the dialogue's colours set.
void PrepareSelection();

}  // namespace assetreports_shared

#endif  // ASSETREPORTS_SHARED_REPORT_START_H_
