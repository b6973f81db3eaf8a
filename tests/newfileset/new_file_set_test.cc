// The new file set end to end: the real program fills its form from a key
// script, and what it leaves is read back by an independent xBase reader
// and byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "newfileset/support/file_set_fixture.h"
#include "support/company_fixture.h"
#include "support/test_dir.h"

namespace newfileset::testing {
namespace {

using kit::testing::DumpRow;
using kit::testing::DumpShows;
using kit::testing::DumpText;
using common::testing::ReadStored;
using common::testing::StoredFile;

// Each new file against its template, as python3-dbfread reads them: the
// same fields (name, type, length, decimals), no record, and the memo file
// that the reader needs when there are memo fields.
constexpr char kCompareWithTemplates[] = R"(
import os
from dbfread import DBF
def fields(table):
    return [(f.name, f.type, f.length, f.decimal_count) for f in table.fields]
for new, template in [('Nasst', 'TASST'), ('Nmast', 'TMAST'), ('Nhist', 'THIST')]:
    made = DBF(new + '.DBF')
    same = fields(made) == fields(DBF(template + '.DBF'))
    print(new, len(made.fields), same, len(list(made)), os.path.exists(new + '.DBT'))
)";

// The company a second pass sets up.
FormValues ThirdCompany() {
  return {.company = "Third Co", .master = "m3", .asset = "a3", .history = "h3", .yearEnd = "123108", .password = "pw"};
}

class NewFileSetTest : public FileSetTest {};

TEST_F(NewFileSetTest, OneCompanyGetsEmptyFilesOfItsTemplatesAndItsRecord) {
  const StoredFile configBefore = ReadStored("CONFIG.DBF");
  const std::set<std::string> before = FilesHere();
  const FileSetRun run = RunFileSet(FormKeys() + "N");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  // No index file is built.
  std::set<std::string> made = FilesHere();
  for (const std::string& name : before) made.erase(name);
  EXPECT_EQ(made, (std::set<std::string>{"Nasst.DBF", "Nasst.DBT", "Nhist.DBF", "Nhist.DBT", "Nmast.DBF"}));

  int exitCode = 0;
  const std::string read = kit::testing::RunPython(kCompareWithTemplates, exitCode);
  ASSERT_EQ(exitCode, 0) << read;
  EXPECT_EQ(read, "Nasst 19 True 0 True\nNmast 7 True 0 False\nNhist 19 True 0 True\n");

  // The record as typed: names with their first letter a capital, the
  // password whole.
  const StoredFile config = ReadStored("CONFIG.DBF");
  ASSERT_EQ(config.records.size(), 3u);
  EXPECT_EQ(config.records[0], configBefore.records[0]);
  EXPECT_EQ(config.records[1], configBefore.records[1]);
  EXPECT_EQ(config.records[2], std::string(" New Co") + std::string(34, ' ') + "Nmast   Nasst   Nhist   20090630Secret99");
  // The program ends on a cleared screen.
  ASSERT_FALSE(run.dumps.empty());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(DumpRow(run.dumps.back(), row), "") << row;
}

TEST_F(NewFileSetTest, FormStandsOverQB731WithThePasswordMasked) {
  const FileSetRun run = RunFileSet("{Dump}" + FormKeys() + "{Dump}N");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 2u);
  // Empty fields right behind their labels; the help lines in their box.
  const ScreenDump& empty = run.dumps[0];
  EXPECT_EQ(DumpText(empty, 15, 8, 54), "Company Name: " + std::string(40, ' '));
  EXPECT_EQ(DumpText(empty, 15, 11, 33), "Master File Name.......:         ");
  EXPECT_EQ(DumpText(empty, 15, 12, 27), "Asset File Name..:         ");
  EXPECT_EQ(DumpText(empty, 15, 13, 27), "History File Name:         ");
  EXPECT_EQ(DumpText(empty, 15, 15, 25), "Fiscal Year End:   /  /  ");
  EXPECT_EQ(DumpText(empty, 15, 16, 18), "Password:         ");
  EXPECT_EQ(DumpText(empty, 20, 20, 41), "Enter a valid file name.  Do not put file");
  EXPECT_EQ(DumpText(empty, 20, 21, 41), "extensions on names.  Do not use paths or");
  EXPECT_EQ(DumpText(empty, 20, 22, 19), "special characters.");
  EXPECT_TRUE(DumpShows(empty, "S E T   U P   A   N E W   C O M P A N Y"));
  // Filled in, under the closing question.
  const ScreenDump& filled = run.dumps[1];
  EXPECT_EQ(DumpText(filled, 29, 8, 6), "New Co");
  EXPECT_EQ(DumpText(filled, 40, 11, 8), "Nmast   ");
  EXPECT_EQ(DumpText(filled, 34, 12, 8), "Nasst   ");
  EXPECT_EQ(DumpText(filled, 34, 13, 8), "Nhist   ");
  EXPECT_EQ(DumpText(filled, 32, 15, 8), "06/30/09");
  EXPECT_EQ(DumpText(filled, 25, 16, 10), "********  ");
  // The box stands from row 5, in a double frame.
  EXPECT_EQ(DumpText(filled, 17, 5, 47), "╔═════════════════════════════════════════════╗");
  EXPECT_EQ(DumpText(filled, 17, 6, 47), "║ Success..Do you want to create another? Y/N ║");
  for (const ScreenDump& dump : run.dumps) EXPECT_FALSE(DumpShows(dump, "Secret"));
  EXPECT_EQ(run.errorOutput.find("Secret"), std::string::npos);
}

TEST_F(NewFileSetTest, TwoCompaniesInOneRunTheSecondOnAnEmptyForm) {
  const FormValues second = ThirdCompany();
  // Only Y and N answer the question, in either case.
  const FileSetRun run = RunFileSet(FormKeys() + "xy{Dump}" + FormKeys(second) + "{Enter}n");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 1u);
  const ScreenDump& again = run.dumps[0];
  EXPECT_EQ(DumpText(again, 29, 8, 40), std::string(40, ' '));
  EXPECT_EQ(DumpText(again, 40, 11, 8), std::string(8, ' '));
  EXPECT_EQ(DumpText(again, 32, 15, 8), "  /  /  ");
  EXPECT_EQ(DumpText(again, 25, 16, 8), std::string(8, ' '));
  EXPECT_EQ(DumpText(again, 20, 20, 24), "Enter a valid file name.");
  EXPECT_TRUE(DumpShows(again, "S E T   U P   A   N E W   C O M P A N Y"));

  const StoredFile config = ReadStored("CONFIG.DBF");
  ASSERT_EQ(config.records.size(), 4u);
  EXPECT_EQ(config.records[2], std::string(" New Co") + std::string(34, ' ') + "Nmast   Nasst   Nhist   20090630Secret99");
  EXPECT_EQ(config.records[3], std::string(" Third Co") + std::string(32, ' ') + "M3      A3      H3      20081231pw      ");
  for (const char* name : {"M3.DBF", "A3.DBF", "A3.DBT", "H3.DBF", "H3.DBT", "Nmast.DBF"}) {
    EXPECT_TRUE(FilesHere().contains(name)) << name;
  }
}

TEST_F(NewFileSetTest, F3EndsTheProgramAndNothingIsCreated) {
  const std::vector<std::uint8_t> config = kit::testing::ReadFileBytes("CONFIG.DBF");
  const std::set<std::string> before = FilesHere();
  const FileSetRun run = RunFileSet("New Co{Enter}nmast{Enter}{F3}");
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_EQ(FilesHere(), before);
  EXPECT_EQ(kit::testing::ReadFileBytes("CONFIG.DBF"), config);
}

TEST_F(NewFileSetTest, F9CreatesTheSetOnceAndAsksTheClosingQuestion) {
  // F9 in the middle of the form, on what the fields show; then a second
  // pass is finished with Enter.
  const FormValues second = ThirdCompany();
  const FileSetRun run = RunFileSet("New Co{Enter}nmast{Enter}nasst{Enter}nhist{Enter}063009{F9}{Dump}Y" +
                                    FormKeys(second) + "N");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 1u);
  EXPECT_TRUE(DumpShows(run.dumps[0], "Success..Do you want to create another? Y/N"));
  const StoredFile config = ReadStored("CONFIG.DBF");
  ASSERT_EQ(config.records.size(), 4u);
  EXPECT_EQ(config.records[2], std::string(" New Co") + std::string(34, ' ') + "Nmast   Nasst   Nhist   20090630        ");
  EXPECT_EQ(config.Field(3, "COMPANY").substr(0, 8), "Third Co");
}

TEST_F(NewFileSetTest, PictureAndWidthRules) {
  // A file name begins with a letter, made a capital; digits and
  // punctuation are refused there; digits are taken in positions 2 to 8
  // and lower-case letters stay as typed. The password field holds the
  // eight characters CONFIG.DBF keeps, so nothing typed is dropped.
  FormValues values;
  values.master = "9_mAst_01xyz";  // 9 and _ refused, z past the field
  values.asset = "a1b2c3d4";
  values.history = ".h-2";
  values.password = "abcdefghij";
  const FileSetRun run = RunFileSet(FormKeys(values) + "N");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  const StoredFile config = ReadStored("CONFIG.DBF");
  ASSERT_EQ(config.records.size(), 3u);
  EXPECT_EQ(config.Field(2, "MASTFILE"), "MAst01xy");
  EXPECT_EQ(config.Field(2, "ASSETFILE"), "A1b2c3d4");
  EXPECT_EQ(config.Field(2, "HISTFILE"), "H2      ");
  EXPECT_EQ(config.Field(2, "PASSWORD"), "abcdefgh");
  for (const char* name : {"MAst01xy.DBF", "A1b2c3d4.DBF", "H2.DBF"}) EXPECT_TRUE(FilesHere().contains(name)) << name;
}

}  // namespace
}  // namespace newfileset::testing
