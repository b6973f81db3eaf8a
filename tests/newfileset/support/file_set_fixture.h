// The fixture of the new file set's tests: a fresh temporary directory
// holding the screen files and a template company, and runs of the real
// program in headless mode (FA_KEYS key script, FA_SCREEN dumps, FA_TODAY
// fixed at 07/01/08). Runs of assetreport come from ReportTest.
//
// The template company (CONFIG.DBF):
//   1  "Test Company"  TMAST TASST THIST  fiscal year end 06/30/08
//   2  "Second Co"     SMAST SASST SHIST  (no files of its own)
// TMAST: 10 Land, 20 Buildings. TASST: one asset. THIST: none. The asset
// and history files have a memo field, the master file has none.
#ifndef TESTS_NEWFILESET_SUPPORT_FILE_SET_FIXTURE_H_
#define TESTS_NEWFILESET_SUPPORT_FILE_SET_FIXTURE_H_

#include <set>
#include <string>
#include <vector>

#include "assetreport/support/report_fixture.h"

namespace newfileset::testing {

using kit::testing::ScreenDump;

// The values typed into the six fields.
struct FormValues {
  std::string company = "New Co";
  std::string master = "nmast";
  std::string asset = "nasst";
  std::string history = "nhist";
  std::string yearEnd = "063009";  // digits, as typed
  std::string password = "Secret99";
};

// Keys that type values into the empty form, each field ended by Enter
// (the last Enter ends the form).
std::string FormKeys(const FormValues& values = {});

struct FileSetRun {
  int exitCode = -1;
  std::string errorOutput;      // the program's standard error
  std::vector<ScreenDump> dumps;  // at every {Dump} and at the end
};

// Writes the template company (above) into the current directory.
void WriteTemplateCompany();

class FileSetTest : public assetreport::testing::ReportTest {
 protected:
  // ReportTest's directory with the template company written.
  void SetUp() override;

  // Runs newfileset with the key script in the test directory; env adds
  // to or removes from the standard settings.
  FileSetRun RunFileSet(const std::string& keys, const kit::testing::EnvChanges& env = {});
};

// The names of the files in the current directory.
std::set<std::string> FilesHere();

}  // namespace newfileset::testing

#endif  // TESTS_NEWFILESET_SUPPORT_FILE_SET_FIXTURE_H_
