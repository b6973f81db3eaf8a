// Year-end runs that are interrupted, and the checks of what they leave in
// the company's files against the stored records read before them.
#ifndef TESTS_ASSETREPORT_SUPPORT_YEAR_END_FIXTURE_H_
#define TESTS_ASSETREPORT_SUPPORT_YEAR_END_FIXTURE_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/company_fixture.h"
#include "assetreport/support/report_in_process.h"
#include "assetreport/support/report_fixture.h"

namespace assetreport::testing {

// Every record of after has last year's depreciation where before had
// this year's, this year's 0, and every other byte as before.
void ExpectRolled(const StoredFile& before, const StoredFile& after, const std::string& file);

void ExpectUnchanged(const StoredFile& before, const StoredFile& after, const std::string& file);

// The configuration record company (1-based) holds yearEnd (YYYYMMDD);
// every other byte of the file is as before.
void ExpectYearEnd(const StoredFile& before, const StoredFile& after, std::size_t company, const std::string& yearEnd);

// The standard company's configuration, asset and history files.
struct Snapshot {
  StoredFile config, assets, history;
};
Snapshot TakeSnapshot();

// Every regular file of the current directory, by name, with its bytes.
using Folder = std::map<std::string, std::vector<std::uint8_t>>;
Folder SaveFolder();
// The current directory holds exactly folder's files afterwards.
void RestoreFolder(const Folder& folder);

// The standard company of ReportTest with its indexes built, for runs of
// the program in this process as well.
class YearEndRunTest : public ReportTest {
 protected:
  // Runs of the year-end run date 07/15/08, so that a header's date of
  // last update that is not put back shows (the fixture writes 07/01/08).
  static constexpr const char* kRunDate = "20080715";

  void SetUp() override;
  void TearDown() override;

  // Closes company 1's fiscal year 06/30/08 in this process; a message box
  // of a put-back run at start-up is answered too.
  static InProcessRun RunYearEnd(const std::string& printer = "PRINTER.TXT");

  // A year-end run stopped by a write failure part way whose own undo fails
  // too: the files are left part rolled, with the journal.
  static void LeaveUnfinishedRun();

  // The bytes of CONFIG.DBF, TASST.DBF and THIST.DBF.
  static std::vector<std::vector<std::uint8_t>> CompanyFiles();
};

}  // namespace assetreport::testing

#endif  // TESTS_ASSETREPORT_SUPPORT_YEAR_END_FIXTURE_H_
