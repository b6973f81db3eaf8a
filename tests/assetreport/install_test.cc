// The system as a user installs it: this build installed with cmake into a
// prefix of the test's own, and the installed report run in a data folder
// laid out as the README's "Your own company" says (CONFIG.DBF and the
// company's files, with the screen files copied from the share folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "assetreport/support/report_fixture.h"
#include "support/test_dir.h"
#include "support/ui_process.h"

namespace assetreport::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class InstallTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    prefix_ = Dir() / "installed";
    const kit::testing::ProcessResult install =
        kit::testing::RunProcess({FA_CMAKE_COMMAND, "--install", FA_BINARY_DIR, "--prefix", prefix_.string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  }

  fs::path Bin() const { return prefix_ / "bin"; }
  fs::path Share() const { return prefix_ / "share" / "fixedassets"; }

 private:
  fs::path prefix_;
};

TEST_F(InstallTest, ProgramsAndUserToolsInBinScreenFilesInShare) {
  const std::set<std::string> bin = FileNames(Bin());
  for (const char* tool : {"assetreport", "dbfdump", "indcheck", "makedemo"}) {
    EXPECT_TRUE(bin.count(tool)) << tool;
  }
  // Every program folder's program, whichever of them the tree holds.
  for (const char* program : {"deprreport", "changereport", "newfileset"}) {
    if (fs::exists(fs::path(FA_SOURCE_DIR) / program / "CMakeLists.txt")) {
      EXPECT_TRUE(bin.count(program)) << program;
    }
  }
  for (const char* developerTool : {"sqzc", "sqzdump", "kitdemo"}) EXPECT_FALSE(bin.count(developerTool)) << developerTool;

  EXPECT_EQ(FileNames(Share()), (std::set<std::string>{"QB731.SQZ", "selection.SQZ"}));
  for (const char* screen : {"selection.SQZ", "QB731.SQZ"}) {
    EXPECT_EQ(kit::testing::ReadFileBytes((Share() / screen).string()),
              kit::testing::ReadFileBytes(std::string(FA_BINARY_DIR) + "/screens-out/" + screen))
        << screen;
  }
}

TEST_F(InstallTest, InstalledReportPrintsInTheCompanysDataFolder) {
  WriteStandardCompany();
  for (const char* screen : {"selection.SQZ", "QB731.SQZ"}) {
    fs::copy_file(Share() / screen, Dir() / screen, fs::copy_options::overwrite_existing);
  }
  UseProgram(Bin() / "assetreport");
  const ReportRun run = Run(AllAssetsKeys());
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ExpectPages(ExpectedPages("all_assets"), PrintedPages(run.printed));

  // The user's tools read what the run left: the indexes it built, and
  // CONFIG.DBF.
  const kit::testing::ProcessResult check =
      kit::testing::RunProcess({(Bin() / "indcheck").string(), "--key", "asset", "TASST", "TASST"}, {{}, Dir()});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("sound, 6 records"), std::string::npos) << check.out;
  const kit::testing::ProcessResult dump =
      kit::testing::RunProcess({(Bin() / "dbfdump").string(), "CONFIG.DBF"}, {{}, Dir()});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.out.find("[Test Company"), std::string::npos) << dump.out;
}

}  // namespace
}  // namespace assetreport::testing
