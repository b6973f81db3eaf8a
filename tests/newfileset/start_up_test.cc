// What stops the program before its form: no CONFIG.DBF, no screen file,
// a first company whose files cannot serve as templates. Nothing is
// created in any of these runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "newfileset/support/file_set_fixture.h"
#include "support/company_fixture.h"
#include "support/test_dir.h"

namespace newfileset::testing {
namespace {

using kit::testing::DumpShows;

class StartUpTest : public FileSetTest {
 protected:
  // Runs the program with the form's keys behind Esc; it must end before
  // the form with exitCode, having shown message (in a box, or on standard
  // error from the kit's error window) and changed no file.
  void ExpectEndBeforeTheForm(int exitCode, const std::string& message) {
    std::vector<std::vector<std::uint8_t>> contents;
    const std::set<std::string> before = FilesHere();
    for (const std::string& name : before) contents.push_back(kit::testing::ReadFileBytes(name));
    const FileSetRun run = RunFileSet("{Dump}{Esc}" + FormKeys() + "N");
    EXPECT_EQ(run.exitCode, exitCode) << run.errorOutput;
    const bool shown = (!run.dumps.empty() && DumpShows(run.dumps.front(), message)) ||
                       run.errorOutput.find(message) != std::string::npos;
    EXPECT_TRUE(shown) << run.errorOutput;
    for (const ScreenDump& dump : run.dumps) EXPECT_FALSE(DumpShows(dump, "S E T   U P"));
    EXPECT_EQ(FilesHere(), before);
    std::size_t i = 0;
    for (const std::string& name : before) EXPECT_EQ(kit::testing::ReadFileBytes(name), contents[i++]) << name;
  }
};

TEST_F(StartUpTest, NoConfigurationFile) {
  std::filesystem::remove("CONFIG.DBF");
  ExpectEndBeforeTheForm(0, "CONFIG File Not Found...Press ESC");
}

TEST_F(StartUpTest, NoScreenFile) {
  std::filesystem::remove("QB731.SQZ");
  ExpectEndBeforeTheForm(2, "QB731.SQZ not found.");
}

TEST_F(StartUpTest, ConfigurationFileOfAnotherStructure) {
  std::filesystem::remove("CONFIG.DBF");
  common::testing::WriteMaster("CONFIG", {{"10", "Land"}});
  ExpectEndBeforeTheForm(216, "Database record/buffer size mismatch");
}

TEST_F(StartUpTest, MissingTemplateIsNamedBeforeAnythingIsMade) {
  for (const auto& [file, message] : std::vector<std::pair<std::string, std::string>>{
           {"TASST.DBF", "First Company's Assets File TASST.DBF Not Found...Press ESC"},
           {"TMAST.DBF", "First Company's Master File TMAST.DBF Not Found...Press ESC"},
           {"THIST.DBF", "First Company's History File THIST.DBF Not Found...Press ESC"}}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> bytes = kit::testing::ReadFileBytes(file);
    std::filesystem::remove(file);
    ExpectEndBeforeTheForm(2, message);
    kit::testing::WriteFileBytes(file, bytes);
  }
}

TEST_F(StartUpTest, TemplateNameThatIsNoPlainNameCountsAsMissing) {
  std::filesystem::remove("CONFIG.DBF");
  common::testing::WriteConfig({{"Path Co", "./TMAST", "TASST", "THIST", {2008, 6, 30}}});
  ExpectEndBeforeTheForm(2, "First Company's Master File ./TMAST.DBF Not Found...Press ESC");
}

TEST_F(StartUpTest, TemplateThatDoesNotOpenEndsInTheErrorWindow) {
  // A master file with the asset file's fields: its buffer does not fit.
  std::filesystem::remove("TMAST.DBF");
  common::testing::WriteAssets("TMAST", {});
  ExpectEndBeforeTheForm(216, "Database record/buffer size mismatch: " + (Dir() / "TMAST.DBF").string());
}

}  // namespace
}  // namespace newfileset::testing
