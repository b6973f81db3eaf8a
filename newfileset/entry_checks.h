// The checks an entry of the form must pass before anything is created:
// a company name, three file names that are usable, different from each
// other and taken by no company and no file, and a fiscal year end that is
// a date.
//
// Each refusal names the field by its label on the form and the reason,
// and ends "...Press ESC" (the box is closed with Esc):
//   "Company Name must not be blank"
//   F + " must not be blank"
//   F + " must be a letter followed by letters or digits"
//   F + " is a reserved name"      CONFIG, and CHCONFIG, CHGDMST, CHGDASST,
//                                  the old copies the change report erases
//   F + " is a device name"        CON PRN AUX NUL CLOCK$ COM1-9 LPT1-9
//   F + " is the same as " + G     G an earlier file name of the form
//   F + " is already used by another company"
//   F + " is taken: " + N + E + " already exists"   E one of .DBF .DBT .IND
//   "Fiscal Year End is not a valid date"
// where F is "Master File Name", "Asset File Name" or "History File Name".
// Names compare ignoring case, as the files they become are found.
#ifndef NEWFILESET_ENTRY_CHECKS_H_
#define NEWFILESET_ENTRY_CHECKS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace newfileset {

// The form's values, as the fields give them (trailing blanks kept).
struct FileSetEntry {
  std::string_view company;
  std::string_view masterName;
  std::string_view assetName;
  std::string_view historyName;
  std::string_view yearEnd;  // in the kit's date format
};

// The message (above) for the first refused field, in the form's order,
// or nullopt when the set may be created. namesInUse holds the file names
// of every company in CONFIG.DBF (trailing blanks do not count); files are
// looked for in the current directory.
std::optional<std::string> RefusalOf(const FileSetEntry& entry, const std::vector<std::string>& namesInUse);

}  // namespace newfileset

#endif  // NEWFILESET_ENTRY_CHECKS_H_
