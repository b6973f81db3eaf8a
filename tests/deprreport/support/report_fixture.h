// The fixture of the depreciated asset report's tests: runs of the real
// program (tests/support/report_program.h) and a standard fixture company.
//
// The standard company (CONFIG.DBF):
//   1  "Test Company"  DMAST DASST DHIST    fiscal year end 06/30/08
//   2  "Path Co"       ./DMAST DASST DHIST  (a master name that is no plain name)
//   3  "Slash Co"      DMAST sub/DA DHIST   (an asset name that is no plain name)
// DMAST: 10 Land, 20 Buildings, 30 Vehicles (depreciation type "0"), 40
// Tools; no account 50.
// DASST (record order): TestAssets() below; DHIST: TestHistory() below.
#ifndef TESTS_DEPRREPORT_SUPPORT_REPORT_FIXTURE_H_
#define TESTS_DEPRREPORT_SUPPORT_REPORT_FIXTURE_H_

#include <string>
#include <vector>

#include "support/company_fixture.h"
#include "support/printed_pages.h"
#include "support/report_program.h"
#include "support/screen_dumps.h"

namespace deprreport::testing {

using common::testing::AllAssetsKeys;
using common::testing::AssetRow;
using common::testing::ExpectPages;
using common::testing::PrintedAssetNumbers;
using common::testing::PrintedPages;
using common::testing::ReportRun;
using common::testing::WriteAssets;
using common::testing::WriteConfig;
using common::testing::WriteMaster;
using kit::testing::DumpShows;
using kit::testing::DumpText;
using kit::testing::ScreenDump;

// Fully depreciated and printed: 101, 102A (remaining periods below 0),
// 103, 200, 12 (account 40) and 400 (account 50, missing from the master
// file). Not printed: 102B (one period left), 199 (deleted), 7 (account 30,
// type "0").
std::vector<AssetRow> TestAssets();
// Printed: 300 (account 40). Not printed: 090 (periods left), 301
// (account 30).
std::vector<AssetRow> TestHistory();

// Runs of the depreciated asset report.
class DeprReportTest : public common::testing::ReportProgramTest {
 protected:
  DeprReportTest() : ReportProgramTest("deprreport/deprreport") {}

  void SetUp() override;
};

// The hand-written pages of tests/deprreport/pages/NAME.txt.
std::vector<std::string> ExpectedPages(const std::string& name);

}  // namespace deprreport::testing

#endif  // TESTS_DEPRREPORT_SUPPORT_REPORT_FIXTURE_H_
