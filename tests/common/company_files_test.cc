// The company records and key makers over real company files (the demo
// company): indexes built with the key makers walk in account and asset
// number order, FIND serves the master relation, and a Replace of an asset
// record rewrites only the fields the program changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/company_records.h"
#include "common/key_makers.h"
#include "common/support/demo_company_fixture.h"
#include "index/index_build.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "index/key_search.h"
#include "kit/base/text.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "support/program_state.h"
#include "support/run_command.h"
#include "support/test_dir.h"

namespace common {
namespace {

using kit::testing::ReadFileBytes;

class CompanyFilesTest : public testing::DemoCompanyTest {
 protected:
  CompanyFilesTest() : DemoCompanyTest(120) {}

  // Opens the first company's asset file in area 1 and master file in area
  // 2, each with an index built by its key maker.
  void OpenFirstCompany() {
    UseFirstCompanyConfig();
    master_ = kit::RTrim(ConfigBuffer.MasterFileName);
    asset_ = kit::RTrim(ConfigBuffer.AssetFileName);
    kit::Select(2);
    kit::USE(master_, MasterBuffer, kMasterRecordSize);
    idx::Index_On(MasterKey, master_ + ".IND");
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    kit::Select(1);
    kit::USE(asset_, AssetBuffer, kAssetRecordSize);
    idx::Index_On(AssetKey, asset_ + ".IND");
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  }

  std::string master_;
  std::string asset_;
};

TEST_F(CompanyFilesTest, AssetIndexWalksInAccountAndAssetNumberOrder) {
  OpenFirstCompany();
  kit::Select(1);
  std::vector<std::string> walked;
  for (kit::GoTop(); !kit::dEOF(); kit::SKIP(1)) walked.push_back(AssetBuffer.Account + AssetBuffer.AssetNo);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  ASSERT_EQ(walked.size(), 120u);
  EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
  EXPECT_EQ(std::filesystem::file_size(asset_ + ".IND"), 121u * 29u);  // header + one node per record
  EXPECT_EQ(std::filesystem::file_size(master_ + ".IND"), 7u * 23u);
}

TEST_F(CompanyFilesTest, MasterKeyFindsTheAccountOfEachAsset) {
  OpenFirstCompany();
  kit::Select(1);
  for (kit::GoTop(); !kit::dEOF(); kit::SKIP(1)) {
    const std::string account = AssetBuffer.Account;
    kit::Select(2);
    idx::FIND(kit::UpperStr(account));
    ASSERT_TRUE(idx::IndexFound) << account;
    EXPECT_EQ(MasterBuffer.Account, account);
    kit::Select(1);
  }
}

TEST_F(CompanyFilesTest, ReplaceRewritesOnlyTheChangedFieldsOfAnAsset) {
  OpenFirstCompany();
  kit::Select(1);
  kit::GO(1);
  const std::vector<std::uint8_t> before = ReadFileBytes(asset_ + ".DBF");
  // Record 1 starts after the 32-byte header, 19 descriptors and the terminator.
  constexpr std::size_t kRecord1 = 32 + 19 * 32 + 1;
  constexpr std::size_t kYtdDep = 1 + 2 + 6 + 30 + 25 * 3 + 6 + 6 + 8 + 12 * 3 + 8;  // offset of YTDDEP in a record
  const double ytd = AssetBuffer.YtdDep;
  AssetBuffer.LastYrDep = ytd;
  AssetBuffer.YtdDep = 0;
  kit::Replace();
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  const std::vector<std::uint8_t> after = ReadFileBytes(asset_ + ".DBF");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    const bool inChangedFields = i >= kRecord1 + kYtdDep && i < kRecord1 + kYtdDep + 24;
    const bool inHeaderDate = i >= 1 && i < 4;
    if (!inChangedFields && !inHeaderDate) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(std::string(after.begin() + kRecord1 + kYtdDep, after.begin() + kRecord1 + kYtdDep + 12), "        0.00");
  kit::GO(1);
  EXPECT_EQ(AssetBuffer.LastYrDep, ytd);
}

}  // namespace
}  // namespace common
