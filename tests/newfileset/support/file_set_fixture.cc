/*
 * Seeds a test directory with two companies and drives newfileset there as a child process.
 * FormKeys builds the key script, SetUp writes the companies once the base fixture has done its
 * own setup, and RunFileSet passes the script in through a file and hands back exit code, error
 * text and screen dumps. It deletes both exchange files afterwards, so FilesHere listings taken
 * before and after a run differ only by what the program did.
 */
#include "newfileset/support/file_set_fixture.h"

#include <filesystem>
#include <fstream>

#include "support/company_fixture.h"
#include "support/run_command.h"
#include "support/ui_process.h"

namespace newfileset::testing {
std::string FormKeys(const FormValues& values) {
  return values.company + "{Enter}" + values.master + "{Enter}" + values.asset + "{Enter}" + values.history +
         "{Enter}" + values.yearEnd + "{Enter}" + values.password + "{Enter}";
}

void WriteTemplateCompany() {
  using common::testing::AssetRow;
  common::testing::WriteConfig({{"Test Company", "TMAST", "TASST", "THIST", {2008, 6, 30}},
                                     {"Second Co", "SMAST", "SASST", "SHIST", {2008, 12, 31}}});
  common::testing::WriteMaster("TMAST", {{"10", "Land"}, {"20", "Buildings"}});
  common::testing::WriteAssets(
      "TASST", {AssetRow{"10", "  101 ", "Lot A", "", "", "", {2005, 1, 15}, 1000.00, 1000.00, 10.00, 20.00}});
  common::testing::WriteAssets("THIST", {});
}

void FileSetTest::SetUp() {
  ReportTest::SetUp();
  WriteTemplateCompany();
}

FileSetRun FileSetTest::RunFileSet(const std::string& keys, const kit::testing::EnvChanges& env) {
  // The temporary stream closes at the end of this statement, so the whole script is on disk
  // before the program starts.
  std::ofstream(Dir() / "keys.txt", std::ios::binary | std::ios::trunc) << keys;
  kit::testing::EnvChanges settings = {{"FA_KEYS", "keys.txt"}, {"FA_SCREEN", "screen.txt"},
                                       {"FA_TODAY", "20080701"}, {"FA_VIDEO", std::nullopt},
                                       {"COUNTRY", std::nullopt}};
  settings.insert(settings.end(), env.begin(), env.end());
  const kit::testing::ProcessResult result = kit::testing::RunProcess(
      {kit::testing::BuiltProgram("newfileset/newfileset")}, {settings, Dir(), false});
  std::filesystem::remove(Dir() / "keys.txt");
  FileSetRun run;
  run.exitCode = result.exitCode;
  run.errorOutput = result.err;
  // The dumps must be read before screen.txt is deleted below.
  run.dumps = kit::testing::ReadScreenDumps((Dir() / "screen.txt").string());
  std::filesystem::remove(Dir() / "screen.txt");
  return run;
}

std::set<std::string> FilesHere() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace newfileset::testing
