// The colours of the form over QB731 while it waits for its first key, on
// a colour and on a monochrome screen, read from the text page in this
// process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/support/in_process.h"
#include "kit/console/console.h"
#include "kit/console/screen.h"
#include "newfileset/new_file_set_main.h"
#include "newfileset/support/file_set_fixture.h"
#include "support/run_command.h"

namespace newfileset::testing {
namespace {

class FormColoursTest : public common::testing::InProcessTest {
 protected:
  void TearDown() override {
    ::unsetenv("FA_VIDEO");
    InProcessTest::TearDown();
  }

  // Runs the program on video until it waits at the form for a key that
  // the empty script does not hold.
  void ShowForm(const char* video) {
    ::setenv("FA_VIDEO", video, 1);
    WriteTemplateCompany();
    std::filesystem::copy_file(kit::testing::BuiltProgram("screens-out/QB731.SQZ"), "QB731.SQZ");
    common::testing::StartKeyScript("");
    const std::optional<kit::ProgramHalt> halt = kit::testing::Halted(NewFileSetMain);
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->exitCode, kit::kExitKeysExhausted);
  }
};

TEST_F(FormColoursTest, ColourScreen) {
  ShowForm("vga");
  EXPECT_EQ(kit::ScreenAttr(20, 20), 0x0C);  // help lines light red on black
  EXPECT_EQ(kit::ScreenAttr(38, 22), 0x0C);
  EXPECT_EQ(kit::ScreenAttr(29, 8), 0x71);   // fields blue on light grey
  EXPECT_EQ(kit::ScreenAttr(68, 8), 0x71);
  EXPECT_EQ(kit::ScreenAttr(69, 8), 0x1F);   // the form behind the company field
  EXPECT_EQ(kit::ScreenAttr(25, 16), 0x71);
  EXPECT_EQ(kit::ScreenAttr(32, 16), 0x71);
  EXPECT_EQ(kit::ScreenAttr(33, 16), 0x1F);  // the password field is 8 wide
  common::testing::StopKeyScript();
}

TEST_F(FormColoursTest, MonochromeScreenShowsTheHelpLinesBrightOnBlack) {
  ShowForm("mono");
  EXPECT_EQ(kit::ScreenAttr(20, 20), 0x0F);
  EXPECT_EQ(kit::ScreenAttr(38, 22), 0x0F);
  EXPECT_EQ(kit::ScreenAttr(29, 8), 0x70);  // fields black on light grey
  EXPECT_EQ(kit::ScreenAttr(40, 11), 0x70);
  common::testing::StopKeyScript();
}

}  // namespace
}  // namespace newfileset::testing
