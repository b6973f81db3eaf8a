// The line forms from which the three comparison sections build their
// output (page rows and breaks: changereport/change_page.h). Within a row
// the old half is written first, so a value at column 45 stands over
// anything of the old half that reaches that far.
//
//   count line         column 5: "<section name>:  Old Record Count - " + old
//                      + "  New Record Count - " + new (both 6 wide); one
//                      empty row after it; no page test, and it does not
//                      count as something printed
//   one-line change    column 1: label + old value; column 45: new value;
//                      one empty row after it
//   two-line change    column 1: label; next row: old value at 1, new
//                      value at 45; one empty row after it
//   new-only line      column 45: label; column 60: the current record's
//                      value, or right after the label when the label
//                      reaches column 60
//   old-only line      column 1: label; its value column: the old record's
//                      value; column 45: "N O T   F O U N D"
// Every form but the count line ends with NextChangeLine.
#ifndef CHANGEREPORT_LINE_FORMS_H_
#define CHANGEREPORT_LINE_FORMS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "changereport/change_page.h"

namespace changereport {

void PrintCountLine(ChangeSection section, std::int32_t oldCount, std::int32_t newCount);

// The changed fields of one matched record. The record's header line
// (header) is printed once, before its first changed field.
class ChangedFields {
 public:
  ChangedFields(ChangeSection section, std::string header) : section_(section), header_(std::move(header)) {}

  void OneLine(std::string_view label, std::string_view oldValue, std::string_view newValue);
  void TwoLine(std::string_view label, std::string_view oldValue, std::string_view newValue);
  // A two-line change whose values are not printed: its values row stays
  // empty.
  void LabelOnly(std::string_view label);
  // The two-line change of a text field when the stored texts differ
  // (letter case and trailing blanks count): the old text as stored, the
  // new one without its trailing blanks.
  void CompareText(std::string_view label, const std::string& oldValue, const std::string& newValue);

 private:
  void Header();

  ChangeSection section_;
  std::string header_;
  bool recordHeaderPrinted_ = false;
};

void NewOnlyLine(ChangeSection section, std::string_view label, std::string_view value);

void OldOnlyLine(ChangeSection section, std::string_view label, int valueColumn, std::string_view value);
// The form with the label alone before "N O T   F O U N D".
void OldOnlyLine(ChangeSection section, std::string_view label);

// A line of the listings of a record found on one side only: the same
// labels serve both sides, in the same order.
template <typename Record>
struct OneSidedLine {
  std::string_view label;
  int oldValueColumn;
  std::string (*value)(const Record& record);
};

template <typename Record, std::size_t N>
void PrintNewOnlyLines(ChangeSection section, const OneSidedLine<Record> (&lines)[N], const Record& record) {
  for (const OneSidedLine<Record>& line : lines) NewOnlyLine(section, line.label, line.value(record));
}

template <typename Record, std::size_t N>
void PrintOldOnlyLines(ChangeSection section, const OneSidedLine<Record> (&lines)[N], const Record& record) {
  for (const OneSidedLine<Record>& line : lines) {
    OldOnlyLine(section, line.label, line.oldValueColumn, line.value(record));
  }
}

}  // namespace changereport

#endif  // CHANGEREPORT_LINE_FORMS_H_
