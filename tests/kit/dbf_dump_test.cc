// The developer tool tools/dbfdump over a small file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/support/work_area_fixture.h"

namespace kit {
namespace {

std::string RunDump(const std::string& arguments, int& status) {
  status = std::system((std::string(FA_BINARY_DIR) + "/tools/dbfdump " + arguments + " > dump.out 2>&1").c_str());
  std::ifstream in("dump.out");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using DbfDumpTest = testing::WorkAreaTest;

TEST_F(DbfDumpTest, PrintsHeaderFieldsAndStoredRecords) {
  testing::MakeDbf("ITEMS.DBF", testing::kItemFields,
                   {testing::ItemRecord("alpha", "12.50", "7", "19991231", 'T'),
                    testing::ItemRecord("beta", "-3.25", "-1", "", 'F', "", '*')});
  int status = 0;
  // The name is given in lower case and without extension, yet ITEMS.DBF is found.
  const std::string out = RunDump("items", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Version:      83h (with memo file)\nLast update:  2026-12-21\nRecords:      2\n"), std::string::npos) << out;
  // AMT starts at 11: one byte for the deletion flag, then the 10 of NAME.
  EXPECT_NE(out.find("    2 AMT        N  10  2  at 11\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  2 * NAME=[beta      ] AMT=[     -3.25] CNT=[   -1] BORN=[        ] OK=[F]"),
            std::string::npos) << out;
  // Eleven bytes cannot hold even the 32-byte start of a header.
  testing::WriteFileBytes("BAD.DBF", testing::Bytes("\x03 too short"));
  EXPECT_NE(RunDump("BAD.DBF", status).find("dbfdump: error 218: Database file corrupted"), std::string::npos);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace kit
