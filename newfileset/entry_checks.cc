/*
 * Decides whether the entry for a new company can be accepted, and answers with a refusal text or
 * with nothing. RefusalOf takes the company name, the three file names and the date in turn and
 * stops at the first failure, so the user gets one message at a time. FileNameRefusal runs the
 * tests on the name itself first, then compares it with other names, and asks the file system
 * last. Nothing is created or changed here.
 */
#include "newfileset/entry_checks.h"

#include <algorithm>
#include <array>

#include "kit/base/dates.h"
#include "kit/base/text.h"
#include "kit/files/files.h"

namespace newfileset {
namespace {

// Written in capitals, because the name is turned to upper case before it is looked up.
constexpr std::array<std::string_view, 4> kReservedNames = {"CONFIG", "CHCONFIG", "CHGDMST", "CHGDASST"};
constexpr std::array<std::string_view, 5> kDeviceNames = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
constexpr std::array<std::string_view, 3> kCompanyFileExtensions = {".DBF", ".DBT", ".IND"};

struct FileNameField {
  std::string_view label;
  std::string name;  // without trailing blanks
};

std::string Refused(std::string_view label, std::string_view reason) {
  return std::string(label) + " " + std::string(reason) + "...Press ESC";
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The picture lets a blank stand between characters typed apart; a file
// name has none.
bool HasFileNameShape(std::string_view name) {
  // The empty test comes first because front() must not be called on an empty view.
  return !name.empty() && IsLetter(name.front()) &&
         std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c); });
}

bool IsDeviceName(const std::string& upper) {
  if (std::find(kDeviceNames.begin(), kDeviceNames.end(), upper) != kDeviceNames.end()) return true;
  // Refuses COM1 to COM9 and LPT1 to LPT9. The length test also guards upper[3], and it lets a
  // longer name such as COM10 through.
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

bool SameName(std::string_view a, std::string_view b) { return kit::UpperStr(a) == kit::UpperStr(b); }

std::optional<std::string> FileNameRefusal(const FileNameField& field, const std::vector<FileNameField>& earlier,
                                           const std::vector<std::string>& namesInUse) {
  const std::string& name = field.name;
  if (name.empty()) return Refused(field.label, "must not be blank");
  if (!HasFileNameShape(name)) return Refused(field.label, "must be a letter followed by letters or digits");
  const std::string upper = kit::UpperStr(name);
  if (std::find(kReservedNames.begin(), kReservedNames.end(), upper) != kReservedNames.end()) {
    return Refused(field.label, "is a reserved name");
  }
  // DOS and Windows can take such a name for the device even with an extension, so AUX.DBF would
  // not be an ordinary file.
  if (IsDeviceName(upper)) return Refused(field.label, "is a device name");
  // The message names the earlier field: a history name equal to the master name gives "History
  // File Name is the same as Master File Name...Press ESC".
  for (const FileNameField& other : earlier) {
    if (SameName(name, other.name)) return Refused(field.label, "is the same as " + std::string(other.label));
  }
  for (const std::string& used : namesInUse) {
    // name has already lost its trailing blanks, so the used one must lose them too, or equal
    // names could pass as different.
    if (SameName(name, kit::RTrim(used))) return Refused(field.label, "is already used by another company");
  }
  // One file with any of these extensions is enough to refuse the name, even a .DBT without its
  // .DBF. PassFiles (create_file_set.cc) relies on this: after a failed creation it removes files
  // by name, which must not hit one that stood there before.
  for (const std::string_view extension : kCompanyFileExtensions) {
    const std::string file = name + std::string(extension);
    if (kit::FileExists(file)) return Refused(field.label, "is taken: " + file + " already exists");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusalOf(const FileSetEntry& entry, const std::vector<std::string>& namesInUse) {
  if (kit::RTrim(entry.company).empty()) return Refused("Company Name", "must not be blank");
  std::vector<FileNameField> checked;
  // Trimmed here once, so a field of blanks counts as empty in FileNameRefusal.
  for (const FileNameField& field : {FileNameField{"Master File Name", kit::RTrim(entry.masterName)},
                                     FileNameField{"Asset File Name", kit::RTrim(entry.assetName)},
                                     FileNameField{"History File Name", kit::RTrim(entry.historyName)}}) {
    if (std::optional<std::string> refusal = FileNameRefusal(field, checked, namesInUse)) return refusal;
    // Added only after it has passed, so the asset name is compared with the master name, and the
    // history name with both.
    checked.push_back(field);
  }
  if (!kit::ValidDate(entry.yearEnd)) return Refused("Fiscal Year End", "is not a valid date");
  return std::nullopt;
}

}  // namespace newfileset
