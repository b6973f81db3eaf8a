// The depreciated asset report writes to no data, memo or configuration
// file in any run, a run at the fiscal year end included; the only files
// it creates are the .IND files that are missing, and an index file once
// there is left as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "deprreport/support/report_fixture.h"

namespace deprreport::testing {
namespace {

namespace fs = std::filesystem;

using Folder = std::map<std::string, std::vector<std::uint8_t>>;

// Every regular file of the test directory, by name, with its bytes; the
// run's own key script, screen dumps and printer file are left out.
Folder CompanyFolder(const fs::path& dir) {
  Folder folder;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "keys.txt" || name == "screen.txt" || name == "PRINTER.TXT") continue;
    folder[name] = kit::testing::ReadFileBytes(entry.path().string());
  }
  return folder;
}

TEST_F(DeprReportTest, NoRunWritesAnyDataFile) {
  const Folder before = CompanyFolder(Dir());
  // 06/30/08 is the company's fiscal year end; the runs' today differs from
  // the day the files were written, so a header date written shows.
  const std::string yearEnd = "063008";
  const std::string wholeAccount = "10{Enter}1{Enter}999{Enter}";
  const std::vector<std::string> runs = {
      AllAssetsKeys("C"),
      AllAssetsKeys("C", yearEnd),
      AllAssetsKeys("h", yearEnd),
      AllAssetsKeys("CH", yearEnd),
      "C{Enter}" + yearEnd + "{Enter}xR{Enter}" + wholeAccount + "N{Enter}",
      "C{Enter}" + yearEnd + "{Enter}xR{Enter}" + wholeAccount +
          "Y{Enter}SN-1{Enter}North yard{Enter}Insured{Enter}030106{Enter}2500.50{Enter}",
      "H{Enter}" + yearEnd + "{Enter}xR{Enter}30{Enter}1{Enter}999{Enter}N{Enter}",
      AllAssetsKeys("C", yearEnd) + "{F10}",
      AllAssetsKeys("C", yearEnd) + "{Idle 2}{F10}",
  };
  Folder indexed;
  for (const std::string& keys : runs) {
    SCOPED_TRACE(keys);
    const ReportRun run = Run(keys, {"1"}, {{"FA_TODAY", "20080715"}});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ASSERT_FALSE(run.printed.empty());
    Folder after = CompanyFolder(Dir());
    // The first runs of each file build its index; later runs keep it.
    for (const char* index : {"DMAST.IND", "DASST.IND", "DHIST.IND"}) {
      const auto built = after.find(index);
      if (built == after.end()) continue;
      const auto kept = indexed.find(index);
      if (kept == indexed.end()) {
        indexed.insert(*built);
      } else {
        EXPECT_EQ(built->second, kept->second) << index << " was written again";
      }
      after.erase(built);
    }
    for (const auto& [name, bytes] : before) {
      const auto now = after.find(name);
      ASSERT_NE(now, after.end()) << name << " is gone";
      EXPECT_EQ(now->second, bytes) << name << " was written";
    }
    EXPECT_EQ(after.size(), before.size()) << "a file besides the indexes was created";
  }
  EXPECT_EQ(indexed.size(), 3u);
}

}  // namespace
}  // namespace deprreport::testing
