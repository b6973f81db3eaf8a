// The developer tool tools/indcheck over the demo company's asset file:
// a sound index, a damaged one, and one gone stale because a record was
// rewritten while it was not open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/company_records.h"
#include "common/key_makers.h"
#include "common/support/demo_company_fixture.h"
#include "index/index_build.h"
#include "kit/base/text.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "support/run_command.h"
#include "support/test_dir.h"

namespace common {
namespace {

using kit::testing::BuiltProgram;
using kit::testing::CommandResult;
using kit::testing::RunCommand;

// The tool runs as a separate process and sees just what is on disk, so SetUp closes the files
// before a test starts it. Tests pass results through asset_, the file name without its extension.
class IndcheckTest : public testing::DemoCompanyTest {
 protected:
  // The demo company with the first company's asset index built by AssetKey
  // and every file closed.
  IndcheckTest() : DemoCompanyTest(40) {}
  void SetUp() override {
    DemoCompanyTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone; without this check the
    // index would be built on files that were not made.
    if (HasFatalFailure()) return;
    UseFirstCompanyConfig();
    // RTrim drops the blanks that pad the field, so that an extension can be appended directly to
    // the name.
    asset_ = kit::RTrim(ConfigBuffer.AssetFileName);
    OpenAssets();
    // AssetKey reads AssetBuffer, so OpenAssets must have bound that buffer to the file before the
    // build.
    idx::BuildIndexFile(AssetKey, asset_);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    kit::CloseDatabases();
  }

  // Opens the data file in area 1 without its index. A failed ASSERT here ends this helper but not
  // its caller.
  void OpenAssets() {
    kit::Select(1);
    kit::USE(asset_, AssetBuffer, kAssetRecordSize);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  }

  CommandResult Indcheck(const std::string& arguments) {
    return RunCommand(BuiltProgram("tools/indcheck") + " " + arguments);
  }

  std::string asset_;
};

TEST_F(IndcheckTest, ASoundIndexPassesWithItsSizeAndDepth) {
  const CommandResult result = Indcheck("--key asset " + asset_ + " " + asset_);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // The whole output is compared, so a further line or a changed count fails. Both names are given
  // without an extension, and the report repeats the index name as typed.
  EXPECT_EQ(result.output, asset_ + ": sound, 40 records, depth 6\n");
}

TEST_F(IndcheckTest, ADamagedIndexIsReported) {
  std::vector<std::uint8_t> bytes = kit::testing::ReadFileBytes(asset_ + ".IND");
  // Nodes take 29 bytes each, so node 2 starts at byte 58 and the byte changed is 58 + 16 = 74. It
  // is the low byte of the number: overwriting it alone turns 1 into 3.
  bytes[29 * 2 + 16] = 3;  // node 2's ParentNode: node 3, not 1
  kit::testing::WriteFileBytes(asset_ + ".IND", bytes);
  // The extensions are typed in small letters although the index was written as .IND; the tool
  // still finds it and names it as typed.
  const CommandResult result = Indcheck("--key asset " + asset_ + ".ind " + asset_ + ".dbf");
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_EQ(result.output, asset_ + ".ind: node 2: its ParentNode is 3, not 1\n");
}

TEST_F(IndcheckTest, ARecordRewrittenWithoutItsIndexMakesItStale) {
  // No index is opened here, so the Replace below changes the data file and leaves the old key in
  // the index.
  OpenAssets();
  kit::GO(5);
  // The key is put together by hand as AssetKey does it, account in capitals and then the number
  // as stored. This must happen before AssetNo is overwritten, because it is the key the index
  // still holds.
  const std::string stored = kit::UpperStr(AssetBuffer.Account) + AssetBuffer.AssetNo;
  AssetBuffer.AssetNo = "99999Z";
  kit::Replace();
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  const std::string made = kit::UpperStr(AssetBuffer.Account) + AssetBuffer.AssetNo;
  kit::CloseDatabases();
  const CommandResult result = Indcheck("--key asset " + asset_ + " " + asset_);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  // Just the part with both keys and the record number is searched for; the text before it is left
  // open.
  EXPECT_NE(result.output.find(": key \"" + stored + "\" of record 5, the key maker makes \"" + made + "\"\n"),
            std::string::npos)
      << result.output;
}

// Error paths follow.
TEST_F(IndcheckTest, WrongCommandLinesAndFilesThatDoNotOpen) {
  struct Case {
    const char* name;
    std::string arguments;
    std::string output;
  };
  const std::string usage = "usage: indcheck --key master|asset|oldmaster|oldasset INDEX DATA\n";
  // A missing data file is reported with its full path and .DBF added, a missing index by the name
  // as typed.
  const Case cases[] = {
      {"no arguments", "", usage},
      {"an unknown key maker", "--key assets " + asset_ + " " + asset_, usage},
      {"no data file", "--key asset " + asset_, usage},
      {"a missing data file", "--key asset " + asset_ + " NOSUCH",
       "indcheck: error 2: Unable to open database file: " + dir_.Path() + "/NOSUCH.DBF\n"},
      {"a missing index file", "--key asset NOSUCH " + asset_, "NOSUCH: the file cannot be opened (I/O result 2)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = Indcheck(c.arguments);
    // Usage errors and files that do not open share exit code 1 with a damaged index, so the
    // output tells them apart.
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(result.output, c.output);
  }
  // The master record layout does not fit an asset file.
  const CommandResult result = Indcheck("--key master " + asset_ + " " + asset_);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  // rfind with start position 0 matches only at the beginning, so this checks the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(result.output.rfind("indcheck: error 216: ", 0), 0u) << result.output;
}

}  // namespace
}  // namespace common
