// The new file set's start-up: its colours, CONFIG.DBF with the first
// company, that company's files as the templates of the new ones, the kit
// switches and the two function keys of the form.
//
// Work areas: 1 CONFIG.DBF (common::ConfigBuffer); 2 the first company's
// asset file and 4 its history file (both common::AssetBuffer); 3 its
// master file (common::MasterBuffer). Only the templates' structures are
// used; they stay open until the program ends.
#ifndef NEWFILESET_FILE_SET_START_H_
#define NEWFILESET_FILE_SET_START_H_

#include <array>
#include <string>

namespace newfileset {

inline constexpr int kConfigWorkArea = 1;
inline constexpr int kAssetTemplateArea = 2;
inline constexpr int kMasterTemplateArea = 3;
inline constexpr int kHistoryTemplateArea = 4;

// The program's nine colours, filled once by SetupNewFileSet:
//   entry  colour  mono  use
//   0      1       0     prompts and fields of the form
//   1      7       7     background of the form's prompts and fields;
//                        prompts at start-up
//   4      11      0     fields at start-up
//   6      0       0     background of the help lines (mono: black, so
//                        that they do not stand white on white)
//   8      12      15    the help lines
//   2, 3, 5, 7           not used (14 6 5 2 colour, 15 0 7 0 mono)
inline constexpr int kColorTableSize = 9;
extern std::array<int, kColorTableSize> ColorTable;  // written by SetupNewFileSet only

// MasterFileName, AssetFileName and HistoryFileName of CONFIG.DBF's first
// record without trailing blanks; set by OpenTemplateFiles.
extern std::string TemplateMasterName;
extern std::string TemplateAssetName;
extern std::string TemplateHistoryName;

// Fills ColorTable and the start-up colours, opens CONFIG.DBF in area 1
// (halting on) on its first record, the first company, turns the deleted
// switch on, opens the templates (OpenTemplateFiles), sets the kit
// switches and binds F3 to QuitNewFileSet and F9 to CreateFileSet.
// Ends the program: "CONFIG File Not Found...Press ESC" and exit code 0
// when CONFIG.DBF is missing; the kit's error window when it does not open
// (216 for fields that do not match the configuration record).
void SetupNewFileSet();

// Opens the first company's asset, master and history files in areas 2, 3
// and 4, with halting off meanwhile, and checks each with CheckCorrupt
// ("Assets", "Master", "History"), so that the form is shown only when
// every template is usable. Returns with halting on. Ends the program
// before anything is created:
//   - a name that is not plain (common::IsPlainFileName) or whose .DBF is
//     missing: "First Company's " + label + " File " + name + ".DBF Not
//     Found...Press ESC", then exit code 2 (file not found);
//   - any other failed open: the kit's error window with its code (216 for
//     a file whose fields do not match its record buffer).
void OpenTemplateFiles();

}  // namespace newfileset

#endif  // NEWFILESET_FILE_SET_START_H_
