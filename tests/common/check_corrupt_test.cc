// CheckCorrupt after real opens with halting off: a stale index (code 222)
// is reported in the programs' own words and ends the program with exit
// code 0 once Esc is pressed; every other code passes silently.
#include "common/check_corrupt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/company_records.h"
#include "common/key_makers.h"
#include "common/support/in_process.h"
#include "index/index_build.h"
#include "index/index_open.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "support/company_fixture.h"

namespace common::testing {
namespace {

AssetRow Asset(const char* assetNo) {
  return {"10", assetNo, "Item", "", "", "", {2007, 1, 1}, 100.00, 50.00, 0, 0};
}

// True when a row of the dump holds line alone between the box's side
// lines, with blanks only around it.
bool BoxShowsLine(const ScreenDump& dump, const std::string& line) {
  const std::string side = "│";
  for (const std::string& row : dump) {
    const std::size_t at = row.find(line);
    const std::size_t left = row.rfind(side, at);
    const std::size_t right = row.find(side, at);
    if (at == std::string::npos || left == std::string::npos || right == std::string::npos) continue;
    const std::string before = row.substr(left + side.size(), at - left - side.size());
    const std::string after = row.substr(at + line.size(), right - at - line.size());
    if (before.find_first_not_of(' ') == std::string::npos && after.find_first_not_of(' ') == std::string::npos) {
      return true;
    }
  }
  return false;
}

class CheckCorruptTest : public InProcessTest {
 protected:

  // TASST.IND built over two records, then TASST.DBF written anew with
  // three: the index no longer matches its data file.
  void WriteStaleIndex() {
    WriteAssets("TASST", {Asset("    1 "), Asset("    2 ")});
    StartUnitsInProcess();
    kit::Select(1);
    kit::USE("TASST", common::AssetBuffer, common::kAssetRecordSize);
    idx::Index_On(common::AssetKey, "TASST.IND");
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    EndUnitsInProcess();
    std::filesystem::remove("TASST.DBF");
    std::filesystem::remove("TASST.DBT");
    WriteAssets("TASST", {Asset("    1 "), Asset("    2 "), Asset("    3 ")});
  }

  // Opens TASST with halting off and its index (bufferSize for USE).
  void OpenAssets(int bufferSize) {
    StartUnitsInProcess();
    kit::ErrorHaltOff();
    kit::Select(1);
    kit::USE("TASST", common::AssetBuffer, bufferSize);
  }

};

TEST_F(CheckCorruptTest, StaleIndexIsReportedInTheProgramsWords) {
  struct Case {
    const char* kind;
    const char* label;
    std::vector<std::string> lines;  // the box's lines, as the screen shows them
  };
  const Case cases[] = {
      {"", "Assets", {"Assets index is corrupt.  Please delete and rerun program...Press Esc"}},
      {"dbf", "Master", {"Master file is corrupt.  Please restore from backup...Press Esc"}},
      {"DBF", "Master", {"Master index is corrupt.  Please delete and rerun program...Press Esc"}},
      // 77 characters: the box takes 76 on a line and wraps the rest.
      {"", "Changed Assets", {"Changed Assets index is corrupt.  Please delete and rerun program...Press", "Esc"}},
  };
  WriteStaleIndex();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("kind [") + c.kind + "] label " + c.label);
    OpenAssets(common::kAssetRecordSize);
    idx::Set_Index_To(common::AssetKey, "TASST.IND", 1);
    ASSERT_EQ(kit::ErrorCode, kit::kCorruptIndex) << kit::ErrorText;
    StartKeyScript("x{Dump}{Esc}");
    const std::optional<kit::ProgramHalt> halt = Halted([&] { common::CheckCorrupt(c.kind, c.label); });
    const std::vector<ScreenDump> dumps = StopKeyScript();
    ASSERT_TRUE(halt.has_value()) << "CheckCorrupt returned";
    EXPECT_EQ(halt->exitCode, 0);
    ASSERT_FALSE(dumps.empty());
    for (const std::string& line : c.lines) EXPECT_TRUE(BoxShowsLine(dumps[0], line)) << line;
    EndUnitsInProcess();
  }
}

TEST_F(CheckCorruptTest, OtherCodesPassSilently) {
  WriteAssets("TASST", {Asset("    1 ")});
  struct Case {
    const char* name;
    int bufferSize;
    std::uint16_t code;
  };
  const Case cases[] = {
      {"a good open leaves code 0", common::kAssetRecordSize, 0},
      {"a buffer size mismatch leaves code 216", common::kAssetRecordSize - 1, kit::kSizeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAssets(c.bufferSize);
    ASSERT_EQ(kit::ErrorCode, c.code) << kit::ErrorText;
    const std::string before = kit::ScreenRowText(12);
    for (const char* kind : {"dbf", ""}) {
      EXPECT_FALSE(Halted([&] { common::CheckCorrupt(kind, "Assets"); }).has_value());
      EXPECT_EQ(kit::ErrorCode, c.code);
    }
    EXPECT_EQ(kit::ScreenRowText(12), before);
    EndUnitsInProcess();
  }
}

}  // namespace
}  // namespace common::testing
