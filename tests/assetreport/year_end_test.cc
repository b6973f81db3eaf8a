// The year-end rollover: a run whose "As of" date equals the fiscal year
// end rolls every record of the company's asset and history files exactly
// once, and only then moves the fiscal year end on by a year.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assetreport/support/report_fixture.h"
#include "assetreport/support/year_end_fixture.h"
#include "index/index_format.h"
#include "kit/dbf/dbf_file.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"

namespace assetreport::testing {
namespace {

class YearEndTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    WriteStandardCompany();
  }
};

TEST_F(YearEndTest, EveryRecordOfBothFilesIsRolledOnceThenTheYearMovesOn) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      // Outside the range, flagged deleted, and the whole history file: rolled all the same.
      {"a range of one asset", "C{Enter}063008{Enter}xR{Enter}10{Enter}101{Enter}101{Enter}N{Enter}", {"  101 "}},
      {"narrowing that rejects assets before and after the printed one",
       "C{Enter}063008{Enter}xR{Enter}10{Enter}1{Enter}999{Enter}Y{Enter}{Enter}{Enter}{Enter}030106{Enter}"
       "{Enter}{Enter}",
       {"  102A"}},
      {"F10 before the first asset", AllAssetsKeys("C", "063008") + "{F10}", {}},
      {"F10 after two assets", AllAssetsKeys("C", "063008") + "{Idle 2}{F10}", {"  101 ", "  102A"}},
      {"the history file reported, the asset file rolled too", AllAssetsKeys("H", "063008"), {"  090 ", "  300 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const Snapshot before = TakeSnapshot();
    const ReportRun run = Run(c.keys);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(PrintedAssetNumbers(PrintedPages(run.printed == "\f" ? "" : run.printed)), c.printed);
    const Snapshot after = TakeSnapshot();
    ExpectRolled(before.assets, after.assets, "TASST");
    ExpectRolled(before.history, after.history, "THIST");
    ExpectYearEnd(before.config, after.config, 1, "20090630");
    EXPECT_FALSE(std::filesystem::exists("YEAREND~.JNL"));  // the journal is gone with the finished run
    EXPECT_FALSE(std::filesystem::exists("YEAREND~.TMP"));

    // The same "As of" date is no longer the fiscal year end: nothing more is written.
    ASSERT_EQ(Run(AllAssetsKeys("C", "063008")).exitCode, 0);
    const Snapshot again = TakeSnapshot();
    ExpectUnchanged(after.assets, again.assets, "TASST");
    ExpectUnchanged(after.history, again.history, "THIST");
    ExpectUnchanged(after.config, again.config, "CONFIG");
  }
}

TEST_F(YearEndTest, FiscalYearEndAdvancesByOneCalendarYear) {
  struct Case {
    const char* name;
    std::string company;
    std::string asOf;  // as typed
    kit::testing::EnvChanges env;
    std::string yearEndAfter;  // stored
  };
  const Case cases[] = {
      {"06/30/08 becomes 06/30/09", "1", "063008", {}, "20090630"},
      {"12/31/99 becomes 12/31/00 in the next century", "2", "123199", {}, "20001231"},
      {"02/29/08 becomes the last day of February 2009", "3", "022908", {}, "20090228"},
      {"a year-first date format (country 81)", "1", "080630", {{"COUNTRY", "81"}}, "20090630"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const StoredFile before = ReadStored("CONFIG.DBF");
    const ReportRun run = Run(AllAssetsKeys("C", c.asOf), {c.company}, c.env);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectYearEnd(before, ReadStored("CONFIG.DBF"), static_cast<std::size_t>(std::stoi(c.company)), c.yearEndAfter);
  }
}

TEST_F(YearEndTest, CompaniesWithoutAHistoryFileOfTheirOwnAreRolledOnce) {
  struct Case {
    const char* name;
    const char* company;
    const char* asOf;
    const char* file;
  };
  const Case cases[] = {
      {"no history file", "2", "123199", "BASST.DBF"},
      {"the history file named is the asset file", "6", "063008", "TASST.DBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoredFile before = ReadStored(c.file);
    const ReportRun run = Run(AllAssetsKeys("C", c.asOf), {c.company});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectRolled(before, ReadStored(c.file), c.file);
  }
}

// Both names lead to one file on disk, whatever their paths say: its
// records are rolled once.
TEST_F(YearEndTest, HistoryFileLinkedToTheAssetFileIsRolledOnce) {
  std::filesystem::remove("CONFIG.DBF");
  WriteConfig({{"Hard Link Co", "TMAST", "TASST", "THARD", {2008, 6, 30}},
               {"Symbolic Link Co", "TMAST", "TASST", "TSOFT", {2008, 6, 30}}});
  for (const char* extension : {".DBF", ".DBT"}) {
    std::filesystem::create_hard_link(std::string("TASST") + extension, std::string("THARD") + extension);
    std::filesystem::create_symlink(std::string("TASST") + extension, std::string("TSOFT") + extension);
  }
  for (const char* company : {"1", "2"}) {
    SCOPED_TRACE(std::string("company ") + company);
    const StoredFile before = ReadStored("TASST.DBF");
    for (const char* fileChoice : {"C", "H"}) {
      const ReportRun run = Run(AllAssetsKeys(fileChoice, "063008"), {company});
      ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    }
    // The second run was no year-end run any more; the first rolled once.
    ExpectRolled(before, ReadStored("TASST.DBF"), "TASST");
  }
}

// A damaged index can lead the walk to one record twice: an extra node for
// asset 102A stands just before the last key. The walk reports the index
// corrupt when it meets the record again, and the year-end run leaves no
// trace: no record is rolled twice, none stays rolled.
TEST_F(YearEndTest, RecordTheWalkMeetsTwiceEndsTheRunWithNothingRolled) {
  ASSERT_EQ(Run(AllAssetsKeys()).exitCode, 0);  // builds TASST.IND
  std::vector<std::uint8_t> index = kit::testing::ReadFileBytes("TASST.IND");
  const std::optional<idx::IndexHeader> header = idx::DecodeHeader(index);
  ASSERT_TRUE(header);
  const int keyLen = header->KeyLen;
  const auto nodeBytes = static_cast<std::size_t>(idx::NodeSizeFor(keyLen));
  const auto bytesOf = [&](std::int32_t nodeNo) {
    return std::span<std::uint8_t>(index.data() + static_cast<std::size_t>(nodeNo) * nodeBytes, nodeBytes);
  };
  const auto readNode = [&](std::int32_t nodeNo) {
    idx::IndexNode node;
    EXPECT_EQ(idx::DecodeNode(bytesOf(nodeNo), keyLen, node), idx::NodeDefect::kNone);
    return node;
  };
  idx::IndexNode extra;
  for (std::int32_t nodeNo = 1; extra.DataRecNo != 3; ++nodeNo) extra = readNode(nodeNo);
  extra.NodeNo = static_cast<std::int32_t>(index.size() / nodeBytes);
  extra.LeftNode = extra.RightNode = 0;
  // The last key's in-order place before it: its left child, or the end
  // of its left subtree.
  idx::IndexNode parent = readNode(1);
  while (parent.RightNode != 0) parent = readNode(parent.RightNode);
  std::int32_t* link = &parent.LeftNode;
  if (parent.LeftNode != 0) {
    parent = readNode(parent.LeftNode);
    while (parent.RightNode != 0) parent = readNode(parent.RightNode);
    link = &parent.RightNode;
  }
  *link = extra.NodeNo;
  extra.ParentNode = parent.NodeNo;
  idx::EncodeNode(parent, keyLen, bytesOf(parent.NodeNo));
  index.resize(index.size() + nodeBytes);
  idx::EncodeNode(extra, keyLen, bytesOf(extra.NodeNo));
  kit::testing::WriteFileBytes("TASST.IND", index);

  const Snapshot before = TakeSnapshot();
  const ReportRun run = Run(AllAssetsKeys("C", "063008"));
  EXPECT_EQ(run.exitCode, kit::kIndexInternal);
  EXPECT_NE(run.errorOutput.find("Index tree corrupted: key order broken at node "), std::string::npos)
      << run.errorOutput;
  const Snapshot after = TakeSnapshot();
  ExpectUnchanged(before.assets, after.assets, "TASST");
  ExpectUnchanged(before.history, after.history, "THIST");
  ExpectUnchanged(before.config, after.config, "CONFIG");
}

// Before the first write every record is checked: one whose YtdDep does not
// fit LastYrDep stops the run with both named, and nothing is written.
TEST_F(YearEndTest, RecordThatCannotBeRolledStopsTheRunBeforeAnyWrite) {
  std::vector<AssetRow> assets = TestAssets();
  assets[2].ytdDep = 123456.78;  // nine characters; LASTYRDEP takes eight
  std::filesystem::remove("TASST.DBF");
  std::filesystem::remove("TASST.DBT");
  WriteAssets("TASST", assets, {{"LASTYRDEP", 'N', 8, 2, 0}});
  const Snapshot before = TakeSnapshot();
  const ReportRun run = Run(AllAssetsKeys("C", "063008"));
  EXPECT_EQ(run.exitCode, kit::kFieldValueUnfit);
  std::string shown = run.errorOutput;  // the error window wraps its text
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  EXPECT_NE(shown.find("Error # 224 Record 3 of " + Dir().string() +
                       "/TASST.DBF cannot be rolled over: YTDDEP 123456.78 does not fit field LASTYRDEP N(8,2)"),
            std::string::npos)
      << run.errorOutput;
  EXPECT_EQ(run.printed, "");
  const Snapshot after = TakeSnapshot();
  ExpectUnchanged(before.assets, after.assets, "TASST");
  ExpectUnchanged(before.history, after.history, "THIST");
  ExpectUnchanged(before.config, after.config, "CONFIG");
  EXPECT_FALSE(std::filesystem::exists("YEAREND~.JNL"));
  EXPECT_FALSE(std::filesystem::exists("YEAREND~.TMP"));
}

// The other file of the pair is opened before anything is written: when it
// does not open, the run ends in the kit's error window with every file as
// it was.
TEST_F(YearEndTest, OtherFileThatDoesNotOpenStopsTheRunBeforeAnyWrite) {
  std::filesystem::remove("THIST.DBF");
  std::filesystem::remove("THIST.DBT");
  kit::ErrorHaltOff();
  kit::KitOperation([] { kit::DbfFile::CreateEmpty("THIST.DBF", {{"ACCOUNT", 'C', 2, 0, 0}}); });
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  kit::ResetErrorState();
  const StoredFile config = ReadStored("CONFIG.DBF");
  const StoredFile assets = ReadStored("TASST.DBF");
  const ReportRun run = Run(AllAssetsKeys("C", "063008"));
  EXPECT_EQ(run.exitCode, kit::kSizeMismatch);
  EXPECT_EQ(run.printed, "");
  ExpectUnchanged(assets, ReadStored("TASST.DBF"), "TASST");
  ExpectUnchanged(config, ReadStored("CONFIG.DBF"), "CONFIG");
}

TEST_F(YearEndTest, DayBeforeTheFiscalYearEndWritesNothing) {
  const Snapshot before = TakeSnapshot();
  const ReportRun run = Run(AllAssetsKeys("C", "062908"));
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  const Snapshot after = TakeSnapshot();
  ExpectUnchanged(before.assets, after.assets, "TASST");
  ExpectUnchanged(before.history, after.history, "THIST");
  ExpectUnchanged(before.config, after.config, "CONFIG");
}

}  // namespace
}  // namespace assetreport::testing
