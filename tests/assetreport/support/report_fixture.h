// The fixture of the fixed asset report's tests: a fresh temporary
// directory holding the screen files, a standard fixture company, and runs
// of the real program in headless mode (FA_KEYS key script, FA_SCREEN
// dumps, FA_PRINTER file, FA_TODAY fixed at 07/01/08).
//
// The standard company (CONFIG.DBF):
//   1  "Test Company"     TMAST TASST THIST   fiscal year end 06/30/08
//   2  "Big Amounts Ltd"  BMAST BASST BHIST   fiscal year end 12/31/99 (no BHIST)
//   3  "Leap Year Co"     TMAST TASST THIST   fiscal year end 02/29/08
//   4  "Path Co"          ./TMAST TASST THIST  (a master name that is no plain name)
//   5  "Slash Co"         TMAST sub/TA THIST   (an asset name that is no plain name)
//   6  "Same Files Co"    TMAST TASST tasst    (the history file is the asset file)
// TMAST: 10 Land, 20 Buildings, 30 Vehicles. BMAST: 10 Plant, 20 Fleet.
// TASST (record order):  TestAssets() below.
// THIST: TestHistory() below.  BASST: BigAssets() below.
#ifndef TESTS_ASSETREPORT_SUPPORT_REPORT_FIXTURE_H_
#define TESTS_ASSETREPORT_SUPPORT_REPORT_FIXTURE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/company_fixture.h"
#include "support/screen_dumps.h"
#include "support/test_dir.h"
#include "support/ui_process.h"

namespace assetreport::testing {

using common::testing::AssetRow;
using common::testing::ReadStored;
using common::testing::StoredFile;
using common::testing::WriteAssets;
using common::testing::WriteConfig;
using common::testing::WriteMaster;
using kit::testing::DumpRow;
using kit::testing::DumpShows;
using kit::testing::DumpText;
using kit::testing::ReadScreenDumps;
using kit::testing::ScreenDump;

std::vector<AssetRow> TestAssets();
std::vector<AssetRow> TestHistory();
std::vector<AssetRow> BigAssets();

// Keys that answer the dialogue: file choice, "As of" date (MMDDYY), the
// key awaited after it, all assets.
std::string AllAssetsKeys(const std::string& fileChoice = "C", const std::string& asOf = "053108");

struct ReportRun {
  int exitCode = -1;
  std::string errorOutput;                       // the program's standard error
  std::string printed;                           // what reached the printer file
  std::vector<ScreenDump> dumps;                // at every {Dump} and at the end
};

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the standard company described above.
  void WriteStandardCompany();

  // Runs the program with the key script and the parameters in the test
  // directory; env adds to or removes from the standard settings.
  ReportRun Run(const std::string& keys, const std::vector<std::string>& parameters = {"1"},
                const kit::testing::EnvChanges& env = {});

  const std::filesystem::path& Dir() const { return dir_; }

  // Later runs start this program instead of the one of the build tree.
  void UseProgram(const std::filesystem::path& program) { program_ = program; }

 private:
  std::unique_ptr<kit::testing::DbfTestDir> testDir_;
  std::filesystem::path dir_;
  std::filesystem::path program_;
};

// The printed output as pages of 66 rows, each row without its CR LF,
// joined by line feeds; a row not ended by CR LF, or a page left short, is
// a test failure.
std::vector<std::string> PrintedPages(const std::string& printed);

// The hand-written pages of tests/assetreport/pages/NAME.txt, one row a
// line, 66 lines a page.
std::vector<std::string> ExpectedPages(const std::string& name);

// Compares whole pages; a difference names the page and its first row.
void ExpectPages(const std::vector<std::string>& expected, const std::vector<std::string>& printed);

// The asset numbers printed at column 5 of the asset rows of every page, in
// order (rows whose columns 5 to 10 hold an asset number and column 13 its
// description).
std::vector<std::string> PrintedAssetNumbers(const std::vector<std::string>& pages);

}  // namespace assetreport::testing

#endif  // TESTS_ASSETREPORT_SUPPORT_REPORT_FIXTURE_H_
