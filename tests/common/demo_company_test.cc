// The demo company tool writes a data set that independent xBase readers and
// our own kit both read, with the company records' buffer sizes.
#include <gtest/gtest.h>

#include <string>

#include "common/company_records.h"
#include "kit/base/text.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "support/program_state.h"
#include "support/run_command.h"
#include "support/test_dir.h"

namespace common {
namespace {

using kit::testing::BuiltProgram;
using kit::testing::RunCommand;
using kit::testing::RunPython;

// Every field of every file read by python3-dbfread, memo texts included;
// the output lists the files with their record counts.
constexpr char kReadEverything[] = R"(
import glob
from dbfread import DBF
for name in sorted(glob.glob('*.DBF')):
    table = DBF(name, char_decode_errors='strict')
    count = 0
    for record in table:
        for field in table.fields:
            value = record[field.name]
            if field.type in 'NF':
                assert value is not None, (name, field.name)
        count += 1
    print(name, count)
)";

// Each test gets its own data set: dir_ is constructed before SetUp runs, so the tool's "."
// argument names the fresh directory.
class DemoCompanyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 40 assets asked for here are the 40 records the reader test expects in ACMEASST.DBF.
    const kit::testing::CommandResult made = RunCommand(BuiltProgram("tools/makedemo") + " --assets 40 .");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    kit::testing::ResetProgramState();
  }
  void TearDown() override { kit::testing::ResetProgramState(); }
  kit::testing::DbfTestDir dir_;
};

TEST_F(DemoCompanyTest, IndependentReaderReadsEveryField) {
  int exitCode = 0;
  // A failed assertion or a strict decoding error in the script gives a nonzero exit code, so a
  // bad field fails the test before the counts are looked at.
  const std::string output = RunPython(kReadEverything, exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  // The newline closes the number, so a count of 30 would not pass for 3.
  EXPECT_NE(output.find("CONFIG.DBF 3\n"), std::string::npos) << output;
  EXPECT_NE(output.find("ACMEASST.DBF 40\n"), std::string::npos) << output;
  EXPECT_NE(output.find("ACMEMAST.DBF 6\n"), std::string::npos) << output;
}

TEST_F(DemoCompanyTest, CompanyFilesBindToTheProgramsBuffers) {
  // With halting off, a failed USE leaves its code in ErrorCode for the checks below instead of
  // ending the test process.
  kit::ErrorHaltOff();
  kit::Select(1);
  kit::USE(kConfigFileName, ConfigBuffer, kConfigRecordSize);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(kit::RecCount(), 3);
  for (std::int32_t company = 1; company <= 3; ++company) {
    // The end of each pass leaves area 3 selected, so CONFIG.DBF's area must be selected again
    // before GO moves to the next company.
    kit::Select(1);
    kit::GO(company);
    SCOPED_TRACE(ConfigBuffer.Company);
    EXPECT_TRUE(IsPlainFileName(ConfigBuffer.MasterFileName));
    kit::Select(2);
    kit::USE(kit::RTrim(ConfigBuffer.MasterFileName), MasterBuffer, kMasterRecordSize);
    EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    kit::Select(3);
    kit::USE(kit::RTrim(ConfigBuffer.AssetFileName), AssetBuffer, kAssetRecordSize);
    EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    EXPECT_GT(kit::RecCount(), 0);
    // The history file goes through the asset buffer and record size, so both files must keep one
    // layout. Its record count is not checked, unlike the asset file's.
    kit::USE(kit::RTrim(ConfigBuffer.HistoryFileName), AssetBuffer, kAssetRecordSize);
    EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  }
  kit::CloseDatabases();
}

}  // namespace
}  // namespace common
