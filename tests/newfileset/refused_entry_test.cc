// Entries the form refuses: a message box names the field and the reason,
// Esc brings the form back with the values kept, nothing is created and
// no record is appended until a valid entry is finished.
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
using kit::testing::DumpText;
using common::testing::ReadStored;
using common::testing::StoredFile;

// Where the form's fields stand, in the form's order.
struct FieldPlace {
  int column, row, width;
};
constexpr FieldPlace kFields[] = {{29, 8, 40}, {40, 11, 8}, {34, 12, 8}, {34, 13, 8}, {32, 15, 8}};

// Keys that, from the first field of a form shown again, replace field
// (0-based) by the default value of FormValues and finish the form.
std::string FixKeys(int field) {
  const FormValues defaults;
  const std::string values[] = {defaults.company, defaults.master, defaults.asset, defaults.history};
  std::string keys;
  for (int i = 0; i < field; ++i) keys += "{Down}";
  keys += "{Home}";
  if (field < 4) {
    for (int i = 0; i < kFields[field].width; ++i) keys += "{Del}";
    keys += values[field];
  } else {
    keys += defaults.yearEnd;
  }
  for (int i = field; i < 6; ++i) keys += "{Enter}";
  return keys;
}

class RefusedEntryTest : public FileSetTest {
 protected:
  // A valid entry was finished after the refusals: exactly the default
  // company's files are new, and CONFIG.DBF holds its record after the
  // records it had.
  void ExpectOnlyTheValidSetMade(const StoredFile& configBefore, const std::set<std::string>& before) {
    std::set<std::string> made = FilesHere();
    for (const std::string& name : before) made.erase(name);
    EXPECT_EQ(made, (std::set<std::string>{"Nasst.DBF", "Nasst.DBT", "Nhist.DBF", "Nhist.DBT", "Nmast.DBF"}));
    const StoredFile config = ReadStored("CONFIG.DBF");
    ASSERT_EQ(config.records.size(), configBefore.records.size() + 1);
    for (std::size_t i = 0; i < configBefore.records.size(); ++i) EXPECT_EQ(config.records[i], configBefore.records[i]);
    EXPECT_EQ(config.records.back(),
              std::string(" New Co") + std::string(34, ' ') + "Nmast   Nasst   Nhist   20090630Secret99");
  }
};

TEST_F(RefusedEntryTest, EachRefusalNamesTheFieldAndKeepsTheForm) {
  struct Case {
    const char* name;
    FormValues values;
    int field;                        // the refused field, 0-based
    std::string shown;                // what the field shows when the form is back
    std::string message;
    std::vector<std::string> files;   // present before the run
  };
  const Case cases[] = {
      {"blank company name", {.company = ""}, 0, std::string(40, ' '), "Company Name must not be blank", {}},
      {"blank file name", {.master = ""}, 1, "        ", "Master File Name must not be blank", {}},
      {"a blank between letters", {.asset = "ab{Right}c"}, 2, "Ab c    ",
       "Asset File Name must be a letter followed by letters or digits", {}},
      {"a leading blank", {.history = "{Right}h2"}, 3, " h2     ",
       "History File Name must be a letter followed by letters or digits", {}},
      {"the configuration file", {.master = "config"}, 1, "Config  ", "Master File Name is a reserved name", {}},
      {"the old configuration copy", {.asset = "chconfig"}, 2, "Chconfig", "Asset File Name is a reserved name", {}},
      {"the old master copy", {.history = "chgdmst"}, 3, "Chgdmst ", "History File Name is a reserved name", {}},
      {"the old asset copy", {.master = "CHGDASST"}, 1, "CHGDASST", "Master File Name is a reserved name", {}},
      {"printer device", {.master = "prn"}, 1, "Prn     ", "Master File Name is a device name", {}},
      {"null device", {.asset = "nul"}, 2, "Nul     ", "Asset File Name is a device name", {}},
      {"serial port", {.history = "com1"}, 3, "Com1    ", "History File Name is a device name", {}},
      {"parallel port", {.asset = "lpt9"}, 2, "Lpt9    ", "Asset File Name is a device name", {}},
      {"asset name as the master name, other case", {.asset = "NMAST"}, 2, "NMAST   ",
       "Asset File Name is the same as Master File Name", {}},
      {"history name as the master name", {.history = "nmast"}, 3, "Nmast   ",
       "History File Name is the same as Master File Name", {}},
      {"history name as the asset name", {.history = "nASST"}, 3, "NASST   ",
       "History File Name is the same as Asset File Name", {}},
      {"the template company's master file", {.master = "tmast"}, 1, "Tmast   ",
       "Master File Name is already used by another company", {}},
      {"the template company's history file as assets", {.asset = "thist"}, 2, "Thist   ",
       "Asset File Name is already used by another company", {}},
      {"a name of company 2, its file missing", {.history = "sasst"}, 3, "Sasst   ",
       "History File Name is already used by another company", {}},
      {"a stale index", {.master = "stale"}, 1, "Stale   ", "Master File Name is taken: Stale.IND already exists",
       {"STALE.IND"}},
      {"a memo file in lower case", {.asset = "old"}, 2, "Old     ", "Asset File Name is taken: Old.DBT already exists",
       {"old.dbt"}},
      {"a data file of no company", {.history = "extra"}, 3, "Extra   ",
       "History File Name is taken: Extra.DBF already exists", {"Extra.DBF"}},
      {"an empty fiscal year end", {.yearEnd = ""}, 4, "  /  /  ", "Fiscal Year End is not a valid date", {}},
  };
  const std::vector<std::uint8_t> configBytes = kit::testing::ReadFileBytes("CONFIG.DBF");
  const std::set<std::string> initial = FilesHere();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::testing::WriteFileBytes("CONFIG.DBF", configBytes);
    for (const std::string& file : c.files) kit::testing::WriteFileBytes(file, kit::testing::Bytes("x"));
    const StoredFile configBefore = ReadStored("CONFIG.DBF");
    const std::set<std::string> before = FilesHere();

    const FileSetRun run = RunFileSet(FormKeys(c.values) + "{Dump}{Esc}{Dump}" + FixKeys(c.field) + "N");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ASSERT_GE(run.dumps.size(), 2u);
    EXPECT_TRUE(DumpShows(run.dumps[0], c.message + "...Press ESC"));
    EXPECT_FALSE(DumpShows(run.dumps[1], c.message));
    const FieldPlace& place = kFields[c.field];
    EXPECT_EQ(DumpText(run.dumps[1], place.column, place.row, place.width), c.shown);
    EXPECT_EQ(DumpText(run.dumps[1], 25, 16, 8), "********");
    ExpectOnlyTheValidSetMade(configBefore, before);

    for (const std::string& name : FilesHere()) {
      if (!initial.contains(name)) std::filesystem::remove(name);
    }
  }
}

TEST_F(RefusedEntryTest, F9OnADateThatIsNoDayLeavesTheFormWhereItWas) {
  // The date field cannot be left with 02/30/09, but F9 takes what it
  // shows; after Esc the form goes on in the date field.
  const StoredFile configBefore = ReadStored("CONFIG.DBF");
  const std::set<std::string> before = FilesHere();
  const FileSetRun run = RunFileSet("New Co{Enter}nmast{Enter}nasst{Enter}nhist{Enter}023009{F9}{Dump}{Esc}{Dump}"
                                    "{Home}063009{Enter}Secret99{Enter}N");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 2u);
  EXPECT_TRUE(DumpShows(run.dumps[0], "Fiscal Year End is not a valid date...Press ESC"));
  EXPECT_FALSE(DumpShows(run.dumps[1], "Fiscal Year End is not a valid date"));
  EXPECT_EQ(DumpText(run.dumps[1], 32, 15, 8), "02/30/09");
  EXPECT_EQ(DumpText(run.dumps[1], 40, 11, 8), "Nmast   ");
  ExpectOnlyTheValidSetMade(configBefore, before);
}

}  // namespace
}  // namespace newfileset::testing
