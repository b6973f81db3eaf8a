// A damaged or stale index never prints a wrong report and never runs
// without end: every damage ends the run in the program's own corrupt-index
// message (when the open meets it) or in the kit's error window naming the
// index (when the walk meets it), and a run that ends with exit code 0 has
// printed the undamaged report or nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "assetreport/support/report_fixture.h"
#include "index/index_format.h"
#include "kit/error/error_codes.h"
#include "support/test_dir.h"

namespace assetreport::testing {
namespace {

namespace fs = std::filesystem;

// An index file's nodes, read and written through the format's owner.
class IndexFileNodes {
 public:
  explicit IndexFileNodes(const fs::path& path) : path_(path), bytes_(kit::testing::ReadFileBytes(path.string())) {
    const auto header = idx::DecodeHeader(bytes_);
    EXPECT_TRUE(header.has_value()) << path;
    keyLen_ = header ? header->KeyLen : 1;
    nodes_.resize(bytes_.size() / Size());
    for (std::size_t n = 1; n < nodes_.size(); ++n) {
      EXPECT_EQ(idx::DecodeNode(Record(n), keyLen_, nodes_[n]), idx::NodeDefect::kNone) << "node " << n;
    }
  }

  // The node that holds data record recNo.
  idx::IndexNode& NodeOf(std::int32_t recNo) {
    for (std::size_t n = 1; n < nodes_.size(); ++n) {
      if (nodes_[n].DataRecNo == recNo) return nodes_[n];
    }
    ADD_FAILURE() << "no node holds record " << recNo;
    return nodes_[0];
  }

  void Write() {
    for (std::size_t n = 1; n < nodes_.size(); ++n) idx::EncodeNode(nodes_[n], keyLen_, Record(n));
    kit::testing::WriteFileBytes(path_.string(), bytes_);
  }

 private:
  std::size_t Size() const { return static_cast<std::size_t>(idx::NodeSizeFor(keyLen_)); }
  std::span<std::uint8_t> Record(std::size_t n) { return std::span(bytes_).subspan(n * Size(), Size()); }

  fs::path path_;
  std::vector<std::uint8_t> bytes_;
  int keyLen_ = 1;
  std::vector<idx::IndexNode> nodes_;
};

// The text with every run of blanks and line ends made one blank: the error
// window breaks its text at CR LF and wraps it.
std::string Words(const std::string& text) {
  std::string words;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\r' || c == '\n';
    if (!blank) {
      words += c;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  return words;
}

class DamagedIndexTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    WriteStandardCompany();
    undamaged_ = Run(AllAssetsKeys());  // builds both indexes
    ASSERT_EQ(undamaged_.exitCode, 0) << undamaged_.errorOutput;
    ASSERT_FALSE(undamaged_.printed.empty());
    fs::create_directory(Dir() / "kept");
    for (const char* name : kCompanyFiles) fs::copy_file(Dir() / name, Dir() / "kept" / name);
  }

  void RestoreCompanyFiles() {
    for (const char* name : kCompanyFiles) {
      fs::copy_file(Dir() / "kept" / name, Dir() / name, fs::copy_options::overwrite_existing);
    }
  }

  // Changes the node of index that holds data record recNo.
  void ChangeNode(const char* index, std::int32_t recNo, const std::function<void(idx::IndexNode&)>& change) {
    IndexFileNodes nodes(Dir() / index);
    change(nodes.NodeOf(recNo));
    nodes.Write();
  }

  void SwapRecords(const char* index, std::int32_t a, std::int32_t b) {
    IndexFileNodes nodes(Dir() / index);
    idx::IndexNode& first = nodes.NodeOf(a);
    idx::IndexNode& second = nodes.NodeOf(b);
    first.DataRecNo = b;
    second.DataRecNo = a;
    nodes.Write();
  }

  // python3-dbf rewrites one field of record recNo, as another xBase tool
  // would: the index is not told.
  void Rewrite(const std::string& file, int recNo, const std::string& field, const std::string& value) {
    int exitCode = 0;
    const std::string output = kit::testing::RunPython("import dbf\nt = dbf.Table('" + file + "')\nt.open(dbf.READ_WRITE)\n" +
                                                           "with t[" + std::to_string(recNo - 1) + "] as r:\n    r." +
                                                           field + " = '" + value + "'\nt.close()\n",
                                                       exitCode);
    ASSERT_EQ(exitCode, 0) << output;
  }

  static constexpr const char* kCompanyFiles[] = {"TASST.DBF", "TASST.DBT", "TASST.IND", "TMAST.DBF", "TMAST.IND"};
  ReportRun undamaged_;
};

// TASST in key order: records 2 (10 101), 3 (10 102A), 5 (10 102B), 4
// (20 199, deleted), 1 (20 200), 6 (30 7). TMAST: records 1 (10), 2 (20), 3 (30).
TEST_F(DamagedIndexTest, NoDamageLeadsToAWrongReportOrAnEndlessRun) {
  enum class Shown { kMessage, kError };
  struct Case {
    std::string name;
    std::function<void()> damage;
    Shown shown;
    int exitCode;
    std::string text;  // the message box, or a part of the error window's text
  };
  const std::string assetsCorrupt = "Assets index is corrupt.  Please delete and rerun program...Press Esc";
  const std::string masterCorrupt = "Master index is corrupt.  Please delete and rerun program...Press Esc";
  const std::string stale = "Index file corrupted. \r\nRecord ";
  const std::string tasst = (Dir() / "TASST.IND").string();
  const std::string tmast = (Dir() / "TMAST.IND").string();
  std::vector<Case> cases;
  for (const auto& [where, recNo, node] : {std::tuple{"first", 2, 2}, {"middle", 1, 3}, {"last", 6, 6}}) {
    for (const std::int32_t value : {0, 7, 1000000}) {
      cases.push_back({"record " + std::to_string(value) + " in the " + where + " node", [this, recNo, value] {
                         ChangeNode("TASST.IND", recNo, [value](idx::IndexNode& node) { node.DataRecNo = value; });
                       },
                       Shown::kError, kit::kIndexInternal,
                       "Index tree corrupted: node " + std::to_string(node) + " names record " +
                           std::to_string(value) + " of 6 in " + tasst});
    }
  }
  cases.push_back({"the keys after the root's cut off",
                   [this] { ChangeNode("TASST.IND", 5, [](idx::IndexNode& node) { node.RightNode = 0; }); },
                   Shown::kError, kit::kIndexInternal, "Index tree corrupted: the walk in key order stops at node 1 in " + tasst});
  cases.push_back({"the first and the last node's records swapped", [this] { SwapRecords("TASST.IND", 2, 6); },
                   Shown::kMessage, 0, assetsCorrupt});
  cases.push_back({"two middle nodes' records swapped", [this] { SwapRecords("TASST.IND", 3, 1); }, Shown::kError,
                   kit::kCorruptIndex, stale + "1 does not have the key of node 4 in " + tasst});
  cases.push_back({"the first asset's number rewritten", [this] { Rewrite("TASST.DBF", 2, "assetno", "  105 "); },
                   Shown::kMessage, 0, assetsCorrupt});
  cases.push_back({"a later asset's number rewritten", [this] { Rewrite("TASST.DBF", 3, "assetno", "  104A"); },
                   Shown::kError, kit::kCorruptIndex, stale + "3 does not have the key of node 4 in " + tasst});
  cases.push_back({"a master account rewritten", [this] { Rewrite("TMAST.DBF", 2, "account", "25"); },
                   Shown::kError, kit::kCorruptIndex, stale + "2 does not have the key of node 1 in " + tmast});
  cases.push_back({"the first master's records swapped", [this] { SwapRecords("TMAST.IND", 1, 3); }, Shown::kMessage,
                   0, masterCorrupt});
  // The first asset's master is not the first master: the relation's FIND
  // meets it while the files open.
  cases.push_back({"the first asset's master rewritten",
                   [this] {
                     fs::remove(Dir() / "TMAST.DBF");
                     WriteMaster("TMAST", {{"05", "Tools"}, {"10", "Land"}, {"20", "Buildings"}, {"30", "Vehicles"}});
                     fs::remove(Dir() / "TMAST.IND");
                     ASSERT_EQ(Run(AllAssetsKeys()).exitCode, 0);
                     Rewrite("TMAST.DBF", 2, "account", "15");
                   },
                   Shown::kMessage, 0, masterCorrupt});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreCompanyFiles();
    c.damage();
    const ReportRun run = Run(AllAssetsKeys() + "{Dump}{Esc}");
    EXPECT_FALSE(run.timedOut) << "the run did not end by itself";
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errorOutput;
    if (run.exitCode == 0) {
      EXPECT_TRUE(run.printed.empty() || run.printed == undamaged_.printed);
    }
    EXPECT_NE(run.printed, undamaged_.printed);
    if (c.shown == Shown::kMessage) {
      ASSERT_FALSE(run.dumps.empty());
      EXPECT_TRUE(DumpShows(run.dumps[0], c.text)) << DumpRow(run.dumps[0], 12);
      EXPECT_EQ(run.printed, "");
    } else {
      EXPECT_NE(run.errorOutput.find("Error # " + std::to_string(c.exitCode)), std::string::npos) << run.errorOutput;
      EXPECT_NE(Words(run.errorOutput).find(Words(c.text)), std::string::npos) << run.errorOutput;
    }
  }
}

}  // namespace
}  // namespace assetreport::testing
