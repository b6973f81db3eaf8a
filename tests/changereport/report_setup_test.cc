// Start-up: the company chosen by parameter 1, the messages and kit errors
// that end a run before the report, the report date, and its colours.
#include "changereport/report_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "changereport/support/change_fixture.h"
#include "common/support/in_process.h"
#include "kit/console/screen.h"
#include "kit/dbf/dbf_file.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "kit/error/program.h"

namespace changereport::testing {
namespace {

namespace fs = std::filesystem;
using kit::testing::DumpRow;
using kit::testing::DumpShows;
using common::testing::PrintedPages;

class ReportSetupTest : public ChangeReportTest {
 protected:
  void SetUp() override {
    ChangeReportTest::SetUp();
    WriteStandardCompany();
    WriteStandardOldCopies();
  }
};

constexpr const char* kDatePrompt = "    Enter Report Date: ";

TEST_F(ReportSetupTest, ParameterOneNamesTheCompanyRecord) {
  struct Case {
    std::vector<std::string> parameters;
    int exitCode;
    std::string shown;  // the message box, or the first heading row printed
  };
  const Case cases[] = {
      {{}, 0, "Please run program from the menu.....Press Esc"},
      {{"0"}, kit::kBadRecordNumber, ""},
      {{"5"}, kit::kBadRecordNumber, ""},
      {{"x"}, kit::kBadRecordNumber, ""},
      {{"3x"}, kit::kBadRecordNumber, ""},
      // Company 2's master file does not exist: its message ends the run
      // after the configuration section.
      {{" 2"}, 0, "Fixed Assets Master Not Found...Press ESC"},
  };
  const FileContents oldCopies = OldCopyContents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters.empty() ? "no parameter" : "parameter [" + c.parameters[0] + "]");
    const ReportRun run = RunReport(DateKeys() + "{Dump}x{Esc}", c.parameters);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errorOutput;
    ASSERT_FALSE(run.dumps.empty());
    if (c.exitCode == kit::kBadRecordNumber) {
      EXPECT_NE(run.errorOutput.find("Error # 212"), std::string::npos) << run.errorOutput;
      EXPECT_FALSE(DumpShows(run.dumps[0], "Enter Report Date:")) << "the date is asked after the record is read";
      EXPECT_EQ(run.printed, "");
    } else {
      EXPECT_TRUE(DumpShows(run.dumps[0], c.shown));
    }
    EXPECT_EQ(OldCopyContents(), oldCopies);
  }
  const std::vector<std::string> pages = PrintedPages(RunReport(DateKeys() + "{Esc}", {" 2"}).printed);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].starts_with("                        Change Report for Other Company\n")) << pages[0];
}

TEST_F(ReportSetupTest, ConfigurationFileMissingOrOfAnotherStructure) {
  fs::rename(Dir() / "CONFIG.DBF", Dir() / "saved.DBF");
  ReportRun run = RunReport("{Dump}x{Esc}");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_FALSE(run.dumps.empty());
  EXPECT_TRUE(DumpShows(run.dumps[0], "CONFIG File Not Found...Press ESC"));

  kit::ErrorHaltOff();
  kit::KitOperation([] { kit::DbfFile::CreateEmpty("CONFIG.DBF", {{"COMPANY", 'C', 40, 0, 0}}); });
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  kit::ResetErrorState();
  run = RunReport();
  EXPECT_EQ(run.exitCode, kit::kSizeMismatch);
  EXPECT_NE(run.errorOutput.find("Database record/buffer size mismatch: "), std::string::npos) << run.errorOutput;
  EXPECT_EQ(run.printed, "");
}

// A blank date is asked again with the field empty; a date that is no
// calendar date is refused by the field itself; neither shows a message.
TEST_F(ReportSetupTest, ReportDateIsAskedUntilItIsACalendarDate) {
  const ReportRun run = RunReport("{Dump}{Enter}{Dump}023008{Enter}{Dump}022908{Enter}");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 3u);
  EXPECT_EQ(DumpRow(run.dumps[0], 10), std::string(kDatePrompt) + "  /  /");
  EXPECT_EQ(DumpRow(run.dumps[1], 10), std::string(kDatePrompt) + "  /  /");
  EXPECT_EQ(DumpRow(run.dumps[2], 10), std::string(kDatePrompt) + "02/30/08");
  for (std::size_t dump = 0; dump < 3; ++dump) {
    for (int row = 1; row <= 25; ++row) {
      if (row == 10) continue;
      EXPECT_EQ(DumpRow(run.dumps[dump], row), "") << "dump " << dump << " row " << row;
    }
  }
  const std::vector<std::string> pages = PrintedPages(run.printed);
  ASSERT_FALSE(pages.empty());
  EXPECT_NE(pages[0].find("\n                                    02/29/08\n"), std::string::npos) << pages[0];
}

// On a monochrome screen the prompt is dark on light, as its field is:
// with the monochrome entries as they were, it was white on white.
TEST_F(ReportSetupTest, ReportDatePromptIsReadableOnBothScreens) {
  struct Case {
    const char* video;
    std::uint8_t prompt;
    std::uint8_t field;
  };
  const Case cases[] = {{"vga", 0x0E, 0x0B}, {"mono", 0xF0, 0xF0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.video);
    ::setenv("FA_VIDEO", c.video, 1);
    common::testing::StartUnitsInProcess();
    kit::SetCommandLine({"1"});
    common::testing::StartKeyScript("063008{Enter}");
    SetupChangeReport();
    EXPECT_EQ(kit::ScreenAttr(5, 10), c.prompt);
    EXPECT_EQ(kit::ScreenAttr(24, 10), c.field);
    EXPECT_NE(c.prompt & 0x0F, c.prompt >> 4 & 0x0F);
    common::testing::StopKeyScript();
    common::testing::EndUnitsInProcess();
    kit::ResetWorkAreas();
  }
  ::unsetenv("FA_VIDEO");
}

}  // namespace
}  // namespace changereport::testing
