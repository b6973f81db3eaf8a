// Start-up and the company's files: the messages that end a run, the kit's
// errors with halting on, and the indexes the program builds or refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deprreport/support/report_fixture.h"
#include "kit/dbf/dbf_file.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"

namespace deprreport::testing {
namespace {

namespace fs = std::filesystem;

class CompanyFilesTest : public DeprReportTest {
 protected:
  void Remove(const std::vector<std::string>& names) {
    for (const std::string& name : names) fs::remove(Dir() / name);
  }

  // Replaces name.DBF by an empty file of one character column.
  void WriteOtherStructure(const std::string& name) {
    Remove({name + ".DBF"});
    kit::ErrorHaltOff();
    kit::KitOperation([&] { kit::DbfFile::CreateEmpty(name + ".DBF", {{"COMPANY", 'C', 40, 0, 0}}); });
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    kit::ResetErrorState();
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
      {"no master file", {"DMAST.DBF"}, {"1"}, "C{Enter}", "Fixed Assets Master Not Found...Press ESC"},
      {"a master name that is no plain name", {}, {"2"}, "C{Enter}", "Fixed Assets Master Not Found...Press ESC"},
      {"no asset file", {"DASST.DBF"}, {"1"}, "C{Enter}", "File Not Found...Press ESC"},
      {"an asset name that is no plain name", {}, {"3"}, "C{Enter}", "File Not Found...Press ESC"},
      {"no history file", {"DHIST.DBF"}, {"1"}, "H{Enter}", "File Not Found...Press ESC"},
  };
  // Both names that are not plain (./DMAST, sub/DA) would reach real files.
  fs::create_directory(Dir() / "sub");
  fs::copy_file(Dir() / "DASST.DBF", Dir() / "sub" / "DA.DBF");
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
  const Case cases[] = {{" 1", 0},
                        {"1x", kit::kBadRecordNumber},
                        {"0", kit::kBadRecordNumber},
                        {"4", kit::kBadRecordNumber},
                        {"x", kit::kBadRecordNumber}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("parameter [") + c.parameter + "]");
    const ReportRun run = Run(AllAssetsKeys(), {c.parameter});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errorOutput;
    if (c.exitCode == 0) {
      ExpectPages(ExpectedPages("all_assets"), PrintedPages(run.printed));
    } else {
      EXPECT_NE(run.errorOutput.find("Error # 212"), std::string::npos) << run.errorOutput;
      EXPECT_EQ(run.printed, "");
    }
  }
}

// CONFIG.DBF opens with halting on; the asset file with halting off, and
// a failure there too ends in the kit's error window instead of printing
// from an area without its file.
TEST_F(CompanyFilesTest, FileOfAnotherStructureEndsWithKitError216) {
  for (const std::string file : {"CONFIG", "DASST"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> saved = kit::testing::ReadFileBytes(file + ".DBF");
    WriteOtherStructure(file);
    const ReportRun run = Run(AllAssetsKeys());
    EXPECT_EQ(run.exitCode, kit::kSizeMismatch);
    EXPECT_NE(run.errorOutput.find("Database record/buffer size mismatch: "), std::string::npos) << run.errorOutput;
    EXPECT_EQ(run.printed, "");
    kit::testing::WriteFileBytes(file + ".DBF", saved);
  }
}

TEST_F(CompanyFilesTest, MissingIndexesAreBuiltOnceAndKept) {
  const ReportRun built = Run("C{Enter}{Dump}053108{Enter}xA{Enter}");
  ASSERT_EQ(built.exitCode, 0) << built.errorOutput;
  ASSERT_FALSE(built.dumps.empty());
  // Each line goes where the cursor stands, with no empty line before it:
  // the master's behind the file answer (the date question is then written
  // over the rest of it on row 7), the asset file's on the row below.
  EXPECT_EQ(DumpText(built.dumps[0], 64, 6, 17), "Indexing Fixed As");
  EXPECT_EQ(DumpText(built.dumps[0], 1, 8, 16), "Indexing File...");
  EXPECT_TRUE(fs::exists(Dir() / "DMAST.IND"));
  EXPECT_TRUE(fs::exists(Dir() / "DASST.IND"));
  ExpectPages(ExpectedPages("all_assets"), PrintedPages(built.printed));

  const ReportRun opened = Run("C{Enter}{Dump}053108{Enter}xA{Enter}");
  ASSERT_EQ(opened.exitCode, 0) << opened.errorOutput;
  ASSERT_FALSE(opened.dumps.empty());
  EXPECT_FALSE(DumpShows(opened.dumps[0], "Indexing"));
  ExpectPages(ExpectedPages("all_assets"), PrintedPages(opened.printed));
}

TEST_F(CompanyFilesTest, StaleIndexIsReportedAndRebuiltOnceDeleted) {
  struct Case {
    const char* name;
    std::string message;
    std::string index;
  };
  const Case cases[] = {
      {"master index", "Master index is corrupt.  Please delete and rerun program...Press Esc", "DMAST.IND"},
      {"asset index", "Assets index is corrupt.  Please delete and rerun program...Press Esc", "DASST.IND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(AllAssetsKeys()).exitCode, 0);  // builds both indexes
    // The data file gains a record behind its index's back.
    if (c.index == "DMAST.IND") {
      Remove({"DMAST.DBF"});
      WriteMaster("DMAST", {{"10", "Land"}, {"20", "Buildings"}, {"30", "Vehicles", "0"}, {"40", "Tools"},
                            {"60", "Tools"}});
    } else {
      Remove({"DASST.DBF", "DASST.DBT"});
      std::vector<AssetRow> assets = TestAssets();
      assets.push_back({"30", "    8 ", "Trailer", "", "", "", {2008, 1, 1}, 900.00, 800.00});
      WriteAssets("DASST", assets);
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
}  // namespace deprreport::testing
