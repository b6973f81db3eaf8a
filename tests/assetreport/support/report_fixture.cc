#include "assetreport/support/report_fixture.h"

namespace assetreport::testing {

std::vector<AssetRow> TestAssets() {
  return {
      {"20", "  200 ", "Warehouse", "", "Dock 4", "", {2001, 5, 1}, 150000.00, 120000.00, 5000.00, 4800.00},
      {"10", "  101 ", "Lot A", "", "", "", {2005, 1, 15}, 1000.00, 1000.00, 10.00, 20.00},
      {"10", "  102A", "Shed", "SN-1", "North yard", "Insured", {2006, 3, 1}, 2500.50, 2000.25, 250.05, 240.00},
      {"20", "  199 ", "Old barn", "", "", "", {1995, 4, 4}, 9000.00, 100.00, 100.00, 90.00, true},
      {"10", "  102B", "Fence", "", "", "", {2006, 3, 2}, 500.00, 400.00, 50.00, 45.00},
      {"30", "    7 ", "Pickup truck", "VIN123", "", "", {2007, 7, 1}, 25000.00, 20000.00, 5000.00, 1.00},
  };
}

std::vector<AssetRow> TestHistory() {
  return {
      {"40", "  300 ", "Scrapped press", "", "", "", {1998, 8, 8}, 12000.00, 0.00, 30.00, 31.00},
      {"10", "  090 ", "Old lot", "", "", "", {1990, 2, 2}, 800.00, 0.00, 5.00, 6.00},
  };
}

std::vector<AssetRow> BigAssets() {
  return {
      {"20", "  501 ", "Crane", "", "", "", {2003, 3, 3}, 150000.00, 100000.00, 7.00, 8.00},
      {"10", "  500A", "Turbine", "", "", "", {2000, 1, 1}, 12345678.90, 10000000.00, 1.00, 2.00},
      {"20", "  500B", "Tanker", "", "", "", {2002, 2, 2}, 900000.00, 850000.00, 3.00, 4.00},
  };
}

void ReportTest::WriteStandardCompany() {
  WriteConfig({{"Test Company", "TMAST", "TASST", "THIST", {2008, 6, 30}},
               {"Big Amounts Ltd", "BMAST", "BASST", "BHIST", {1999, 12, 31}},
               {"Leap Year Co", "TMAST", "TASST", "THIST", {2008, 2, 29}},
               {"Path Co", "./TMAST", "TASST", "THIST", {2008, 6, 30}},
               {"Slash Co", "TMAST", "sub/TA", "THIST", {2008, 6, 30}},
               {"Same Files Co", "TMAST", "TASST", "tasst", {2008, 6, 30}}});
  WriteMaster("TMAST", {{"10", "Land"}, {"20", "Buildings"}, {"30", "Vehicles"}});
  WriteAssets("TASST", TestAssets());
  WriteAssets("THIST", TestHistory());
  WriteMaster("BMAST", {{"10", "Plant"}, {"20", "Fleet"}});
  WriteAssets("BASST", BigAssets());
}

std::vector<std::string> ExpectedPages(const std::string& name) {
  return common::testing::ExpectedPages("assetreport", name);
}

}  // namespace assetreport::testing
