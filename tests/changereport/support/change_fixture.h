// The fixture of the change report's tests: a fresh temporary directory
// (common::testing::ReportProgramTest) holding a company and the old copies
// a test writes, runs of the real changereport program in headless mode,
// and the files a run leaves behind.
//
// The standard company (CONFIG.DBF):
//   1  "Test Company"   TMAST   TASST   THIST  06/30/08  password "secret"
//   2  "Other Company"  OMAST   OASST   OHIST  12/31/08  password "other"
//   3  "Path Co"        ./TMAST TASST   THIST  (a master name that is no plain name)
//   4  "Slash Co"       TMAST   sub/TA  THIST  (an asset name that is no plain name)
// TMAST: StandardMaster(); TASST: StandardAssets(). The standard old copies
// (ChConfig, chgdmst, chgdasst) hold the changes that
// tests/changereport/pages/all_changes.txt shows.
#ifndef TESTS_CHANGEREPORT_SUPPORT_CHANGE_FIXTURE_H_
#define TESTS_CHANGEREPORT_SUPPORT_CHANGE_FIXTURE_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/company_fixture.h"
#include "support/printed_pages.h"
#include "support/report_program.h"

namespace changereport::testing {

using common::testing::AssetRow;
using common::testing::CompanyRow;
using common::testing::MasterRow;
using common::testing::ReportRun;
using common::testing::WriteAssets;
using common::testing::WriteConfig;
using common::testing::WriteMaster;

std::vector<CompanyRow> StandardCompanies();
std::vector<MasterRow> StandardMaster();
std::vector<AssetRow> StandardAssets();

// An asset of account with assetNo (6 characters) and description; every
// other field as the fixture's defaults give it.
AssetRow Asset(const std::string& account, const std::string& assetNo, const std::string& description);

// Keys that enter the report date (MMDDYY).
std::string DateKeys(const std::string& date = "063008");

// Whole files by name.
using FileContents = std::map<std::string, std::vector<std::uint8_t>>;

class ChangeReportTest : public common::testing::ReportProgramTest {
 protected:
  ChangeReportTest() : ReportProgramTest(kProgram) {}

  // The program's path in the build tree.
  static constexpr const char* kProgram = "changereport/changereport";

  // CONFIG.DBF, TMAST and TASST as described above.
  void WriteStandardCompany();
  // ChConfig.dbf, chgdmst and chgdasst with the changes of all_changes.txt.
  void WriteStandardOldCopies();

  // Runs the program; every data and index file of the company that
  // exists before the run must be byte for byte the same afterwards.
  ReportRun RunReport(const std::string& keys = DateKeys(), const std::vector<std::string>& parameters = {"1"},
                      const kit::testing::EnvChanges& env = {});

  // The old copies in the directory (data and memo files of ChConfig,
  // chgdmst and chgdasst, any case; not their indexes).
  FileContents OldCopyContents() const;
  // Every file name in the directory.
  std::set<std::string> FileNames() const;
  // Fails the test when a file of an old copy, its index included, is left.
  void ExpectNoOldCopyLeft() const;
};

// The hand-laid pages of tests/changereport/pages/NAME.txt.
std::vector<std::string> ChangePages(const std::string& name);

// Rewrites the stored text of column in record (0-based) of a data file in
// the current directory; text must have the column's width.
void SetStoredField(const std::string& file, std::size_t record, const std::string& column, const std::string& text);
// Flags record (0-based) of a data file in the current directory deleted.
void FlagDeleted(const std::string& file, std::size_t record);

}  // namespace changereport::testing

#endif  // TESTS_CHANGEREPORT_SUPPORT_CHANGE_FIXTURE_H_
