// The system's own screens as the build ships them: the files in
// screens-out are the designs' current encoding, they load silently, and
// they leave room for what the programs write over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/console/screen.h"
#include "kit/error/error_state.h"
#include "screens/screen_design.h"
#include "screens/sqz_loader.h"
#include "screens/support/screen_fixture.h"
#include "screens/support/sqz_bytes.h"
#include "support/run_command.h"
#include "support/scoped_env.h"

namespace screens {
namespace {

using kit::testing::ScopedEnv;
using namespace screens::testing;

// BuiltProgram is used here only to find a path in the build tree; the result is a data file, not
// something to run.
std::string BuiltScreen(const char* name) {
  return kit::testing::BuiltProgram("screens-out/" + std::string(name) + ".SQZ");
}

class ShippedScreensTest : public ScreenFileTest {
 protected:
  // Copies the built file into the current directory and loads it by its bare name. copy_file
  // throws when the target exists, so a test that shows the same screen again must remove the copy
  // first. A failed assertion here leaves only this helper, and the calling test goes on.
  void Show(const char* name) {
    std::filesystem::copy_file(BuiltScreen(name), std::string(name) + ".SQZ");
    LoadSQZ(name);
    ASSERT_EQ(kit::ErrorCode, 0);
    ASSERT_EQ(kit::ErrorText, "");
  }
};

TEST_F(ShippedScreensTest, BuiltFilesAreTheDesignsCurrentEncoding) {
  for (const char* name : {"selection", "QB731"}) {
    SCOPED_TRACE(name);
    const DesignResult result = ParseScreenDesign(ReadSourceFile(std::string("designs/") + name + ".design"));
    ASSERT_TRUE(result.design) << result.error;
    // The comparison is byte for byte, so a design edited without rebuilding the screens fails
    // here, and so does a change to the encoder that the built files have not caught up with.
    EXPECT_EQ(kit::testing::ReadFileBytes(BuiltScreen(name)), EncodeSQZ(result.design->screen));
  }
}

TEST_F(ShippedScreensTest, SelectionLeavesTheDialogueItsRoom) {
  Show("selection");
  // Every cell the two reports' dialogue writes, prompt and field: row,
  // column, length.
  struct Span {
    // The length counts from the column and includes it: row 4, column 20, length 38 covers
    // columns 20 to 57.
    int row, column, length;
  };
  // Sums are prompt plus field, as in 54 + 2. Some spans overlap because different texts are
  // written at the same place, for example the two on row 21 with 57 and 62 cells. A longer prompt
  // in a report needs its span changed here.
  const Span kDialogue[] = {
      {4, 20, 38},      {4, 16, 50},      {6, 9, 54 + 2},   {7, 9, 21 + 8},   {8, 9, 51 + 2},
      {9, 9, 21 + 3},   {10, 9, 29 + 6},  {11, 9, 27 + 6},  {13, 9, 45 + 2},  {14, 11, 12 + 25},
      {15, 11, 10 + 25}, {16, 11, 12 + 25}, {17, 26, 15 + 8}, {18, 28, 17 + 12}, {19, 23, 12 + 12},
      {17, 11, 15 + 10}, {18, 11, 17 + 12}, {21, 9, 57},     {21, 9, 62},
  };
  for (const Span& s : kDialogue) {
    SCOPED_TRACE(std::to_string(s.row) + "/" + std::to_string(s.column));
    // Row 4 lies above the panel and has its own colour, 17h; the other spans lie in the panel's
    // 6Eh.
    EXPECT_TRUE(RowIsBlank(s.row, s.column, s.column + s.length - 1, s.row == 4 ? 0x17 : 0x6E));
  }
  // The panel round them is blank in the dialogue's colour, the frame round
  // that closed.
  for (int row = 6; row <= 21; ++row) EXPECT_TRUE(RowIsBlank(row, 2, 79, 0x6E)) << row;
  // RowText returns code page 437 bytes, not UTF-8. These four are the corners of the double-line
  // frame, and BAh below is its upright.
  EXPECT_EQ(RowText(3, 1, 1), "\xC9");
  EXPECT_EQ(RowText(3, 80, 80), "\xBB");
  EXPECT_EQ(RowText(22, 1, 1), "\xC8");
  EXPECT_EQ(RowText(22, 80, 80), "\xBC");
  for (int row = 6; row <= 21; ++row) {
    EXPECT_EQ(RowText(row, 1, 1), "\xBA");
    EXPECT_EQ(RowText(row, 80, 80), "\xBA");
  }
}

TEST_F(ShippedScreensTest, QB731LabelsEachFieldAndLeavesTheFieldsAndHelpLinesClear) {
  ScopedEnv video("FA_VIDEO", "vga");
  Show("QB731");
  struct Field {
    int row, column, width;
    const char* label;
  };
  // The column is the first cell of the field itself. For Company Name at column 29 the colon and
  // blank must stand in columns 27 and 28, and columns 29 to 68 must be blank.
  const Field kFields[] = {
      {8, 29, 40, "Company Name"},    {11, 40, 8, "Master File Name"}, {12, 34, 8, "Asset File Name"},
      {13, 34, 8, "History File Name"}, {15, 32, 8, "Fiscal Year End"},  {16, 25, 10, "Password"},
  };
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.label);
    EXPECT_EQ(RowText(f.row, f.column - 2, f.column - 1), ": ");
    // The label may stand anywhere left of its field, so the design can be moved about a little
    // without touching this test.
    EXPECT_NE(RowText(f.row, 1, f.column).find(f.label), std::string::npos);
    EXPECT_TRUE(RowIsBlank(f.row, f.column, f.column + f.width - 1, 0x1F));
  }
  // The help lines are checked for their colour, 0Ch, as well as for being blank.
  for (int row = 20; row <= 22; ++row) EXPECT_TRUE(RowIsBlank(row, 20, 60, 0x0C)) << row;
  EXPECT_TRUE(RowIsBlank(1, 1, 80, 0x10));  // the blank line in the border colour
  EXPECT_EQ(kit::BorderColor(), 1);
}

TEST_F(ShippedScreensTest, NoAttributeBlinks) {
  for (const char* name : {"selection", "QB731"}) {
    SCOPED_TRACE(name);
    // Without the reset, cells that a screen does not cover would still carry the attributes of
    // the one shown before it.
    kit::ResetScreen();
    // On the first pass there is nothing to remove, which remove reports by its return value and
    // not as an error.
    std::filesystem::remove(std::string(name) + ".SQZ");
    Show(name);
    for (int row = 1; row <= kit::kScreenRows; ++row) {
      for (int column = 1; column <= kit::kScreenColumns; ++column) {
        // Bit 80h of an attribute selects blinking or a bright background, depending on the
        // display mode. With it clear, the screens look the same in both.
        ASSERT_EQ(kit::ScreenAttr(column, row) & 0x80, 0) << row << "/" << column;
      }
    }
  }
}

// --- The compiler itself ----------------------------------------------------

kit::testing::CommandResult RunCompiler(const std::string& arguments) {
  return kit::testing::RunCommand(kit::testing::BuiltProgram("tools/sqzc") + " " + arguments);
}

// A sound design must give the same bytes as the build did. A faulty one must end with exit code 1
// and leave neither the output nor its temporary file behind.
TEST_F(ShippedScreensTest, CompilerWritesTheFileOrNothingWithTheLineAtFault) {
  const std::string design = std::string(FA_SOURCE_DIR) + "/designs/QB731.design";
  ASSERT_EQ(RunCompiler(design + " out.SQZ").exitCode, 0);
  EXPECT_EQ(kit::testing::ReadFileBytes("out.SQZ"), kit::testing::ReadFileBytes(BuiltScreen("QB731")));

  std::string text = ReadSourceFile("designs/QB731.design");
  // The 8 is the length of "border 1". If the design no longer contained that text, find would
  // return npos and replace would throw.
  text.replace(text.find("border 1"), 8, "border 99");
  {
    // The inner block closes the stream, so the compiler finds the complete text on disk.
    std::ofstream bad("bad.design", std::ios::binary);
    bad << text;
  }
  const kit::testing::CommandResult result = RunCompiler("bad.design bad.SQZ");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists("bad.SQZ"));
  EXPECT_FALSE(std::filesystem::exists("bad.SQZ.tmp"));
  const std::string& message = result.output;
  // The line number itself is left open, so that lines can be added to the design above its border
  // directive.
  EXPECT_NE(message.find("bad.design:line "), std::string::npos) << message;
  EXPECT_NE(message.find(": border must be 0-15"), std::string::npos) << message;
}

}  // namespace
}  // namespace screens
