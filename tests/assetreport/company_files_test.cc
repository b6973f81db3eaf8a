// Start-up and the company's files: the messages that end a run, the kit's
// errors with halting on, and the indexes the program builds or refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetreport/support/report_fixture.h"
#include "kit/dbf/dbf_file.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"

namespace assetreport::testing {
namespace {

namespace fs = std::filesystem;

class CompanyFilesTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    WriteStandardCompany();
  }

  void Remove(const std::vector<std::string>& names) {
    for (const std::string& name : names) fs::remove(Dir() / name);
  }
};

TEST_F(CompanyFilesTest, MissingFilesEndTheRunWithTheirMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> removed;
    std::vector<std::string> parameters;
    std::string keys;  // up to the message box; the box then gets x (passed over) and Esc
    std::string message;
  };
  const Case cases[] = {
      {"no CONFIG.DBF", {"CONFIG.DBF"}, {"1"}, "", "CONFIG File Not Found...Press ESC"},
      {"no parameter", {}, {}, "", "Please run program from the menu.....Press Esc"},
      {"no master file", {"TMAST.DBF"}, {"1"}, "C{Enter}", "Fixed Assets Master Not Found...Press ESC"},
      {"a master name that is no plain name", {}, {"4"}, "C{Enter}", "Fixed Assets Master Not Found...Press ESC"},
      {"no asset file", {"TASST.DBF"}, {"1"}, "C{Enter}", "File Not Found...Press ESC"},
      {"an asset name that is no plain name", {}, {"5"}, "C{Enter}", "File Not Found...Press ESC"},
      {"no history file", {"THIST.DBF"}, {"1"}, "H{Enter}", "File Not Found...Press ESC"},
  };
  // Both names that are not plain (./TMAST, sub/TA) would reach real files.
  fs::create_directory(Dir() / "sub");
  fs::copy_file(Dir() / "TASST.DBF", Dir() / "sub" / "TA.DBF");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectEndsWithMessage(c.removed, c.parameters, c.keys, c.message);
  }
}

TEST_F(CompanyFilesTest, ParameterOneNamesTheCompanyRecord) {
  struct Case {
    const char* parameter;
    int exitCode;
  };
  const Case cases[] = {{" 2", 0},
                        {"3x", kit::kBadRecordNumber},
                        {"0", kit::kBadRecordNumber},
                        {"7", kit::kBadRecordNumber},
                        {"x", kit::kBadRecordNumber}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("parameter [") + c.parameter + "]");
    const ReportRun run = Run(AllAssetsKeys(), {c.parameter});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errorOutput;
    if (c.exitCode == 0) {
      const std::vector<std::string> pages = PrintedPages(run.printed);
      ASSERT_FALSE(pages.empty());
      EXPECT_NE(pages[0].find("Fixed Asset Report for Big Amounts Ltd\n"), std::string::npos);
    } else {
      EXPECT_NE(run.errorOutput.find("Error # 212"), std::string::npos) << run.errorOutput;
      EXPECT_EQ(run.printed, "");
    }
  }
}

TEST_F(CompanyFilesTest, ConfigurationFileOfAnotherStructureEndsWithKitError216) {
  Remove({"CONFIG.DBF"});
  kit::ErrorHaltOff();
  kit::KitOperation([] { kit::DbfFile::CreateEmpty("CONFIG.DBF", {{"COMPANY", 'C', 40, 0, 0}}); });
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  kit::ResetErrorState();
  const ReportRun run = Run(AllAssetsKeys());
  EXPECT_EQ(run.exitCode, kit::kSizeMismatch);
  EXPECT_NE(run.errorOutput.find("Database record/buffer size mismatch: "), std::string::npos) << run.errorOutput;
}

// With halting off a failed open only sets the error state; the program
// then ends in the kit's error window instead of printing from an area
// without its file (and, at the fiscal year end, advancing the year with
// nothing rolled).
TEST_F(CompanyFilesTest, FileThatDoesNotOpenEndsInTheErrorWindow) {
  Remove({"TASST.DBF", "TASST.DBT"});
  kit::ErrorHaltOff();
  kit::KitOperation([] { kit::DbfFile::CreateEmpty("TASST.DBF", {{"ACCOUNT", 'C', 2, 0, 0}}); });
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  kit::ResetErrorState();
  const StoredFile config = ReadStored("CONFIG.DBF");
  for (const char* asOf : {"053108", "063008"}) {
    SCOPED_TRACE(std::string("As of ") + asOf);
    const ReportRun run = Run(AllAssetsKeys("C", asOf));
    EXPECT_EQ(run.exitCode, kit::kSizeMismatch);
    EXPECT_NE(run.errorOutput.find("Database record/buffer size mismatch: "), std::string::npos) << run.errorOutput;
    EXPECT_EQ(run.printed, "");
    EXPECT_EQ(ReadStored("CONFIG.DBF").records, config.records);
  }
}

TEST_F(CompanyFilesTest, MissingIndexesAreBuiltOnceAndKept) {
  const ReportRun built = Run("C{Enter}{Dump}053108{Enter}xA{Enter}");
  ASSERT_EQ(built.exitCode, 0) << built.errorOutput;
  ASSERT_FALSE(built.dumps.empty());
  // The master's line goes where the cursor stood (row 7, under the file
  // question), and the date question is then written over its rest; the
  // asset file's line goes to row 2.
  EXPECT_EQ(DumpText(built.dumps[0], 1, 7, 8), "Indexing");
  EXPECT_EQ(DumpText(built.dumps[0], 1, 2, 16), "Indexing File...");
  EXPECT_TRUE(fs::exists(Dir() / "TMAST.IND"));
  EXPECT_TRUE(fs::exists(Dir() / "TASST.IND"));
  ExpectPages(ExpectedPages("all_assets"), PrintedPages(built.printed));

  const ReportRun opened = Run("C{Enter}{Dump}053108{Enter}xA{Enter}");
  ASSERT_EQ(opened.exitCode, 0) << opened.errorOutput;
  ASSERT_FALSE(opened.dumps.empty());
  EXPECT_NE(DumpText(opened.dumps[0], 1, 7, 8), "Indexing");
  EXPECT_FALSE(DumpShows(opened.dumps[0], "Indexing File..."));
  ExpectPages(ExpectedPages("all_assets"), PrintedPages(opened.printed));
}

TEST_F(CompanyFilesTest, StaleIndexIsReportedAndRebuiltOnceDeleted) {
  struct Case {
    const char* name;
    std::string message;
    std::string index;
  };
  const Case cases[] = {
      {"master index", "Master index is corrupt.  Please delete and rerun program...Press Esc", "TMAST.IND"},
      {"asset index", "Assets index is corrupt.  Please delete and rerun program...Press Esc", "TASST.IND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(AllAssetsKeys()).exitCode, 0);  // builds both indexes
    // The data file gains a record behind its index's back.
    if (c.index == "TMAST.IND") {
      Remove({"TMAST.DBF"});
      WriteMaster("TMAST", {{"10", "Land"}, {"20", "Buildings"}, {"30", "Vehicles"}, {"40", "Tools"}});
    } else {
      Remove({"TASST.DBF", "TASST.DBT"});
      std::vector<AssetRow> assets = TestAssets();
      assets.push_back({"30", "    8 ", "Trailer", "", "", "", {2008, 1, 1}, 900.00, 800.00, 0, 0});
      WriteAssets("TASST", assets);
    }
    const ReportRun refused = Run("C{Enter}{Dump}x{Esc}");
    EXPECT_EQ(refused.exitCode, 0) << refused.errorOutput;
    ASSERT_FALSE(refused.dumps.empty());
    EXPECT_TRUE(DumpShows(refused.dumps[0], c.message));
    EXPECT_EQ(refused.printed, "");

    Remove({c.index});
    const ReportRun rebuilt = Run(AllAssetsKeys());
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.errorOutput;
    EXPECT_FALSE(PrintedPages(rebuilt.printed).empty());
  }
}

}  // namespace
}  // namespace assetreport::testing
