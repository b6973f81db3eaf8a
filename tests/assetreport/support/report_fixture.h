// The fixture of the fixed asset report's tests: runs of the real program
// (tests/support/report_program.h) and a standard fixture company.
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

#include <string>
#include <vector>

#include "support/company_fixture.h"
#include "support/printed_pages.h"
#include "support/report_program.h"
#include "support/screen_dumps.h"

namespace assetreport::testing {

using common::testing::AllAssetsKeys;
using common::testing::AssetRow;
using common::testing::ExpectPages;
using common::testing::PrintedAssetNumbers;
using common::testing::PrintedPages;
using common::testing::ReadStored;
using common::testing::ReportRun;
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

// Runs of the fixed asset report (common::testing::ReportProgramTest).
class ReportTest : public common::testing::ReportProgramTest {
 protected:
  ReportTest() : ReportProgramTest("assetreport/assetreport") {}

  // Writes the standard company described above.
  void WriteStandardCompany();
};

// The hand-written pages of tests/assetreport/pages/NAME.txt.
std::vector<std::string> ExpectedPages(const std::string& name);

}  // namespace assetreport::testing

#endif  // TESTS_ASSETREPORT_SUPPORT_REPORT_FIXTURE_H_
