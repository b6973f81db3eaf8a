// The year-end journal: what a year-end run is about to change, saved in
// the company's folder before the run's first write, so that a run that
// does not finish can be undone to the byte. Its format and invariants are
// at the top of assetreport/year_end_journal.cc.
//
// Failures throw kit::Failure, so the caller must be inside a kit
// operation (kit/failure.h): I/O results with "Error reading year-end
// journal: ", "Error writing year-end journal: " or "Error erasing year-end
// journal: " and its full name, and the data files' own errors.
#ifndef ASSETREPORT_YEAR_END_JOURNAL_H_
#define ASSETREPORT_YEAR_END_JOURNAL_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/dates.h"
#include "kit/dbf/dbf_format.h"
#include "kit/files/files.h"

namespace assetreport {

// The journal's name, and the name it is written under until it is whole.
// Neither can name a company's file: data, memo and index files end in
// .DBF, .DBT and .IND, the change report's old copies are ChConfig, chgdmst
// and chgdasst, and "~" is no letter or digit, so no name the new file set
// accepts holds it.
inline constexpr std::string_view kJournalName = "YEAREND~.JNL";
inline constexpr std::string_view kJournalDraftName = "YEAREND~.TMP";

// One data file as the journal holds it: what the run may change there, as
// it was before the run.
struct JournalFile {
  std::string name;  // in the company's folder, extension included
  kit::FileIdentity identity;
  kit::CivilDate lastUpdate;  // the header's date, as stored
  std::int32_t recordCount = 0;
  int recordBytes = 0;
  std::int32_t firstRecord = 1;  // 1-based
  std::int32_t savedRecords = 0;
  // The saved fields: offset, width and decimals always; name and type only
  // in a journal just captured (a journal read back has blank names).
  std::vector<kit::DbfField> fields;
  std::vector<std::uint8_t> saved;  // per saved record, each field's stored bytes in turn

  // The stored bytes of field (index into fields) of record recNo.
  // Requires: firstRecord <= recNo < firstRecord + savedRecords.
  std::string_view SavedField(std::int32_t recNo, std::size_t field) const;
};

class YearEndJournal {
 public:
  // Saves FiscalYearEnd of CONFIG.DBF's record companyRecordNo and YtdDep
  // and LastYrDep of every record of each asset file, with each file's
  // identity, record count and header date. Names are full paths of files
  // in the current directory, as the work areas opened them; the files must
  // have the record layouts of common/company_records.h.
  static YearEndJournal Capture(std::int16_t companyRecordNo, std::string_view configFile,
                                const std::vector<std::string>& assetFiles);

  // Writes the journal under kJournalDraftName, flushes it to disk, renames
  // it to kJournalName and flushes the folder. On failure neither name is
  // left behind.
  void Write() const;

  // True when kJournalName exists in the current directory.
  static bool Exists();

  // Reads kJournalName. A journal whose bytes cannot be trusted (cut short,
  // not a journal of this version, its checksum not matching) gives nullopt
  // and problem says what was found, e.g. "is cut short (40 of 2110 bytes)".
  static std::optional<YearEndJournal> Read(std::string& problem);

  // What stands in the way of putting the files back for company
  // companyRecordNo now, e.g. "is company 2's, not company 1's" or "names
  // TASST.DBF of 6 records, which has 7 now"; empty when nothing does.
  // CONFIG.DBF may have grown since: a company set up in between leaves
  // the journal's record where it was.
  std::string Mismatch(std::int16_t companyRecordNo) const;

  // Puts every saved field and header date back and flushes each file to
  // disk. Writing what is already there changes nothing, so applying a
  // journal again is harmless. Requires: Mismatch() is empty.
  void Apply() const;

  // Removes kJournalName and flushes the folder.
  static void Remove();

  std::int16_t CompanyRecordNo() const { return companyRecordNo_; }
  // CONFIG.DBF first (the company's record, FiscalYearEnd), then the asset
  // files in the order given to Capture (YtdDep, then LastYrDep).
  const std::vector<JournalFile>& Files() const { return files_; }

 private:
  std::int16_t companyRecordNo_ = 0;
  std::vector<JournalFile> files_;
};

}  // namespace assetreport

#endif  // ASSETREPORT_YEAR_END_JOURNAL_H_
