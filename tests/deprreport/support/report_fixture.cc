/*
 * Lays down the files of a standard company before a test runs the report. SetUp writes the
 * configuration first, then the master file, and last the asset and history files from the row
 * lists built above it.
 */
#include "deprreport/support/report_fixture.h"

namespace deprreport::testing {

namespace {

// The periods are set apart from the braced list, so a row may stop early and leave its last
// amounts and the deleted flag at their defaults.
AssetRow WithPeriods(AssetRow row, int remainingPeriods) {
  row.remainingPeriods = remainingPeriods;
  return row;
}

}  // namespace

std::vector<AssetRow> TestAssets() {
  // Printed and unprinted rows are mixed, in neither account nor number order. 102A at -2 and 102B
  // at 1 lie on either side of the limit of zero periods.
  return {
      WithPeriods({"20", "  200 ", "Warehouse", "", "Dock 4", "", {2001, 5, 1}, 150000.00, 120000.00, 5000.00, 4800.00}, 0),
      WithPeriods({"10", "  101 ", "Lot A", "", "", "", {2005, 1, 15}, 1000.00, 1000.00, 10.00, 20.00}, 0),
      WithPeriods({"10", "  102A", "Shed", "SN-1", "North yard", "Insured", {2006, 3, 1}, 2500.50, 2000.25}, -2),
      WithPeriods({"20", "  199 ", "Old barn", "", "", "", {1995, 4, 4}, 9000.00, 100.00, 0, 0, true}, 0),
      WithPeriods({"10", "  102B", "Fence", "", "", "", {2006, 3, 2}, 500.00, 400.00}, 1),
      WithPeriods({"30", "    7 ", "Pickup truck", "VIN123", "", "", {2007, 7, 1}, 25000.00, 20000.00}, 0),
      WithPeriods({"50", "  400 ", "Compressor", "CP-9", "", "", {2002, 2, 2}, 3000.00, 150.00}, 0),
      WithPeriods({"10", "  103 ", "Gate", "", "", "", {2004, 4, 4}, 750.00, 37.50}, 0),
      WithPeriods({"40", "   12 ", "Lathe", "", "Shop", "", {1996, 6, 6}, 8000.00, 400.00}, 0),
  };
}

std::vector<AssetRow> TestHistory() {
  return {
      WithPeriods({"40", "  300 ", "Scrapped press", "", "", "", {1998, 8, 8}, 12000.00, 0.00, 30.00, 31.00}, 0),
      WithPeriods({"10", "  090 ", "Old lot", "", "", "", {1990, 2, 2}, 800.00, 0.00}, 5),
      WithPeriods({"30", "  301 ", "Old truck", "", "", "", {1999, 9, 9}, 7000.00, 0.00}, 0),
  };
}

void DeprReportTest::SetUp() {
  ReportProgramTest::SetUp();
  // Companies 2 and 3 differ from the first in one file name each. No file is written for sub/DA.
  WriteConfig({{"Test Company", "DMAST", "DASST", "DHIST", {2008, 6, 30}},
               {"Path Co", "./DMAST", "DASST", "DHIST", {2008, 6, 30}},
               {"Slash Co", "DMAST", "sub/DA", "DHIST", {2008, 6, 30}}});
  WriteMaster("DMAST", {{"10", "Land"}, {"20", "Buildings"}, {"30", "Vehicles", "0"}, {"40", "Tools"}});
  WriteAssets("DASST", TestAssets());
  WriteAssets("DHIST", TestHistory());
}

std::vector<std::string> ExpectedPages(const std::string& name) {
  return common::testing::ExpectedPages("deprreport", name);
}

}  // namespace deprreport::testing
