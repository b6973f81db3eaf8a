// The entry form over the "QB731" screen: one pass takes a new company's
// name, its three file names, its fiscal year end and its password,
// creates the set and asks whether to set up another.
//
// Fields (no prompts of their own: the labels are part of QB731):
//   variable         column  row  kind  width  picture
//   FormCompany      29      8    text  40
//   FormMasterName   40      11   text  8      "A|||||||"
//   FormAssetName    34      12   text  8      "A|||||||"
//   FormHistoryName  34      13   text  8      "A|||||||"
//   FormYearEnd      32      15   date  8
//   FormPassword     25      16   text  8      masked while typed
// "A" takes a letter and makes it a capital, "|" a letter or digit as
// typed. The password field is as wide as CONFIG.DBF's field, so nothing
// typed is dropped; it is never shown.
#ifndef NEWFILESET_ENTRY_FORM_H_
#define NEWFILESET_ENTRY_FORM_H_

#include <string>

namespace newfileset {

// The form's variables, as its fields leave them (text at full width).
extern std::string FormCompany;
extern std::string FormMasterName;
extern std::string FormAssetName;
extern std::string FormHistoryName;
extern std::string FormYearEnd;  // in the kit's date format
extern std::string FormPassword;

// The user has answered N to the closing question.
extern bool FileSetDone;

// One pass: the three help lines (rows 20 to 22 from column 20), the six
// fields empty, then the form until the set is made (CreateFileSet, run
// by the form's end or by F9; a refused entry brings the form back with
// its values kept), then "Success..Do you want to create another? Y/N"
// (Y or N in either case): N sets FileSetDone. Message boxes stand from
// row 5 with a double frame.
void EnterNewFileSet();

}  // namespace newfileset

#endif  // NEWFILESET_ENTRY_FORM_H_
