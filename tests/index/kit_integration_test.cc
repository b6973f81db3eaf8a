// The engine driven through the real work-area layer (kit/dbf/work_area.h):
// USE, GoTop, SKIP both ways, GO, FIND from a relation procedure, Replace,
// Append, the deleted switch and CloseDatabases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "index/index_build.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "index/key_search.h"
#include "kit/dbf/dbf_file.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "support/program_state.h"
#include "support/test_dir.h"
#include "tests/index/support/tree_files.h"

namespace idxtest {
namespace {

using Records = std::vector<std::int32_t>;

// KEY C(4), FLAG C(1): 1 + 5 + 2 buffer bytes.
const std::vector<kit::DbfField> kFields = {{"KEY", 'C', 4, 0, 0}, {"FLAG", 'C', 1, 0, 0}};
constexpr int kBufferSize = 8;

struct KeyBuffer : kit::RecordBuffer {
  std::string key;
  std::string flag;
  std::vector<kit::BufferSlot> Slots() override { return {kit::TextField(key, 4), kit::TextField(flag, 1)}; }
};

// Globals, because key makers and relation procedures here are plain functions without arguments
// and reach the record only this way. assets goes with area 1, masters with area 2.
KeyBuffer assets;
KeyBuffer masters;
std::string AssetKey() { return assets.key; }
std::string MasterKey() { return masters.key.substr(0, 2); }

std::string masterSeen;  // what the relation found, per asset
// Runs as the relation of area 1, at the end of file too, and adds two characters per call: the
// start of the master's key, or -- when none matches. Area 1 has to be selected again before
// returning, since the caller goes on moving there.
void FindMaster() {
  const std::string prefix = assets.key.substr(0, 2);
  kit::Select(2);
  idx::FIND(prefix);
  masterSeen += idx::IndexFound ? masters.key.substr(0, 2) : "--";
  kit::Select(1);
}

class KitIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.emplace();
    ::setenv("FA_TODAY", "20261221", 1);
    kit::testing::ResetProgramState();
    idx::InitIndexUnit();
    kit::ErrorHaltOff();
    masterSeen.clear();
  }
  void TearDown() override {
    // The databases are closed while their directory still exists, so dir_ goes last.
    kit::CloseDatabases();
    kit::testing::ResetProgramState();
    dir_.reset();
  }

  static void MakeDbf(const std::string& name, const std::vector<std::string>& keys) {
    ASSERT_TRUE(kit::KitOperation([&] {
      kit::DbfFile::CreateEmpty(name, kFields);
      kit::DbfFile file = kit::DbfFile::Open(name);
      for (const std::string& key : keys) {
        // A blank in front marks a DBF record as not deleted. Keys must be passed with all four
        // characters, padded if need be, or the record misses its length of 1 + 4 + 1 bytes.
        const std::string record = " " + key + "N";
        file.Append(std::span(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
      }
      file.Close();
    })) << kit::ErrorText;
  }

  // Opens name in area with its index (built when missing).
  static void Open(int area, const std::string& name, KeyBuffer& buffer, kit::KeyMaker keyMaker) {
    kit::Select(area);
    kit::USE(name, buffer, kBufferSize);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    if (!kit::FileExists(name + ".IND")) idx::Index_On(keyMaker, name);
    idx::Set_Index_To(keyMaker, name, 1);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  }

  static Records Walk() {
    Records met;
    kit::GoTop();
    // The limit of 100 lets an index whose links form a loop fail the comparison instead of
    // hanging the test.
    while (!kit::dEOF() && met.size() < 100) {
      met.push_back(kit::RecNo());
      kit::SKIP(1);
    }
    return met;
  }

  std::string Path(const std::string& name) const { return dir_->Path() + "/" + name; }

 private:
  std::optional<kit::testing::DbfTestDir> dir_;
};

TEST_F(KitIntegrationTest, WalksInKeyOrderBothWays) {
  MakeDbf("assets.dbf", {"C001", "A001", "B002", "B001", "D001"});
  Open(1, "assets", assets, AssetKey);
  EXPECT_EQ(kit::RecNo(), 2) << "the open stands on the first key";
  EXPECT_EQ(Walk(), (Records{2, 4, 3, 1, 5}));
  EXPECT_TRUE(kit::dEOF());
  kit::SKIP(-1);
  EXPECT_EQ(kit::RecNo(), 5) << "back from the end lands on the last key";
  kit::SKIP(-2);
  EXPECT_EQ(kit::RecNo(), 3);
  // GO moves by record number, so the index has to find the place of record 4, B001, for the next
  // step to reach B002 and not record 5.
  kit::GO(4);
  kit::SKIP(1);
  EXPECT_EQ(assets.key, "B002");
  kit::GoTop();
  kit::SKIP(-1);
  EXPECT_TRUE(kit::dBOF());
  EXPECT_EQ(kit::RecNo(), 2);
  kit::SetDeletedOn();
  kit::GO(2);
  kit::DeleteRec();
  EXPECT_EQ(Walk(), (Records{4, 3, 1, 5}));
  kit::SetDeletedOff();
  EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
}

TEST_F(KitIntegrationTest, FindFromARelationProcedure) {
  MakeDbf("master.dbf", {"B   ", "A   ", "C   "});
  MakeDbf("assets.dbf", {"C 01", "A 01", "X 01", "B 01"});
  Open(2, "master", masters, MasterKey);
  // Opened second so that area 1 stays selected for Set_Relation_To, with the master index already
  // there for FindMaster to search.
  Open(1, "assets", assets, AssetKey);
  kit::Set_Relation_To(FindMaster);
  masterSeen.clear();
  EXPECT_EQ(Walk(), (Records{2, 4, 1, 3}));
  ASSERT_GE(masterSeen.size(), 10u);
  // The pairs belong to A, B, C, X and the step past the last record, the last two without a
  // master. Only the tail is compared, so further runs of the relation before it do no harm.
  EXPECT_EQ(masterSeen.substr(masterSeen.size() - 10), "A B C ----") << masterSeen;
  kit::Select(1);
  // This FIND moves area 1 and so sets off FindMaster, whose own search for X fails and leaves
  // IndexFound false; the outer result has to be back when FIND returns.
  idx::FIND("X ");
  EXPECT_TRUE(idx::IndexFound) << "the outer FIND's own result";
  EXPECT_EQ(kit::RecNo(), 3);
}

TEST_F(KitIntegrationTest, ReplaceAndAppendKeepTheIndexAndCloseDatabasesWritesIt) {
  MakeDbf("assets.dbf", {"C001", "A001", "B001"});
  Open(1, "assets", assets, AssetKey);
  kit::GO(1);
  // Takes record 1 from the last key, C001, to the first, which makes key order equal to record
  // order: 1, 2, 3.
  assets.key = "A000";
  kit::Replace();
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  assets.key = "Z001";
  assets.flag = "N";
  kit::Append();
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(Walk(), (Records{1, 2, 3, 4}));
  kit::CloseDatabases();
  EXPECT_FALSE(idx::SlotOf(1, 1)) << "the indexes are closed with their area";
  kit::USE("assets", assets, kBufferSize);
  const TreeCheck check = CheckTree(Path("ASSETS.IND"), AssetKey);
  EXPECT_EQ(check.findings, std::vector<std::string>{});
  EXPECT_EQ(check.keyOrder, (std::vector<std::string>{"A000", "A001", "B001", "Z001"}));
  Open(1, "assets", assets, AssetKey);
  EXPECT_EQ(Walk(), (Records{1, 2, 3, 4}));
}

TEST_F(KitIntegrationTest, ARecordAppendedWithoutTheIndexMakesItCorrupt) {
  MakeDbf("assets.dbf", {"C001", "A001"});
  Open(1, "assets", assets, AssetKey);
  kit::CloseDatabases();
  kit::Select(1);
  // With no index open, Append adds record 3 to the data file alone, and the index still covers
  // two records.
  kit::USE("assets", assets, kBufferSize);
  assets.key = "B001";
  kit::Append();
  idx::Set_Index_To(AssetKey, "assets", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kCorruptIndex);
}

}  // namespace
}  // namespace idxtest
