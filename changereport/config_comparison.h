// The configuration section: the company's record of CONFIG.DBF against
// the old configuration file ChConfig.dbf.
//
// Changed fields, each a two-line change (old value, new value), after the
// header "Changed company: " + the company's Company (40 characters):
//   Company           "Company:"             text / trimmed
//   MasterFileName    "Master File Name:"    text / trimmed
//   AssetFileName     "Asset File Name:"     text / trimmed
//   HistoryFileName   "History File Name:"   text / trimmed
//   FiscalYearEnd     "Fiscal Year End:"     date / trimmed
//   Password          "Password:"            the label alone: a password
//                                            is never printed
#ifndef CHANGEREPORT_CONFIG_COMPARISON_H_
#define CHANGEREPORT_CONFIG_COMPARISON_H_

namespace changereport {

// Prints the section from a new page: the count line when the record
// counts differ, the changed fields, and the "No Changes" page when
// nothing else was printed. Which old records are compared with the
// company's record: every visible one when ChConfig.dbf holds at most one;
// when it holds more (other companies' records among them), only the one
// whose record number is CompanyRecordNo, and none when that record is
// flagged deleted or beyond the file's end. Nothing is written to either
// file.
// Requires: area 2 current holding ChConfig.dbf, area 1 CONFIG.DBF on the
// company's record, ChangesPrinted false. Leaves areas 1 and 2 closed;
// common::ConfigBuffer keeps the company's record.
void CompareConfig();

}  // namespace changereport

#endif  // CHANGEREPORT_CONFIG_COMPARISON_H_
