/*
 * Builds or writes small index files over a fake data area, damages some of them, and compares the
 * check's findings with exact expected texts. BuildSeven makes one undamaged index and keeps its
 * bytes; a test then changes a copy, writes it back to DATA.IND and calls Check, which reads the
 * file again with a key maker. Has and Listed turn the result into an assertion and its failure
 * message. Tests on an open index use CheckOpenIndex, which works with the header held in memory.
 */
#include "index/index_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "index/index_build.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/files/io_faults.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

// Seven records D A G B F C E built: node 1 D (record 1) with children 2
// B (4) and 3 F (5); their children 4 A (2), 5 C (6), 6 E (7), 7 G (3).
// FirstRecNo 2, LastRecNo 3. Node n lies at byte 22 * n: +0 DataRecNo,
// +4 NodeNo, +8 RightNode, +12 LeftNode, +16 ParentNode, +20 the key length
// byte, +21 the key.
const std::vector<std::string> kSeven = {"D", "A", "G", "B", "F", "C", "E"};
// The 21 fixed bytes plus a key of one character. The header fills record 0, so node 4's key byte
// is at 22 * 4 + 21 = 109.
constexpr std::size_t kRecord = 22;

class IndexCheckTest : public IndexTest {
 protected:
  // Has to return void, because ASSERT_EQ leaves the function with a bare return. The data area is
  // set up first, since the build takes its records from there, and sound_ is filled only once the
  // build has succeeded.
  void BuildSeven() {
    UseFake(1, "DATA.DBF", kSeven);
    idx::BuildIndexFile(BufferKey, "DATA");
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    sound_ = ReadFileBytes(Path("DATA.IND"));
  }

  idx::IndexCheckResult Check(kit::KeyMaker keyMaker = BufferKey) { return idx::CheckIndexFile("DATA", keyMaker); }

  // Stores the low byte first, as the file does: 99 becomes 63 00 00 00 in hex, and -1 becomes
  // four bytes of FF. The caller must keep at + 3 inside the vector.
  static void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }

  // The bytes of the undamaged index. Tests damage a fresh copy for each case, so that no damage
  // carries over into the next one.
  std::vector<std::uint8_t> sound_;
};

// Compares whole findings, not parts of them, and lets other findings stand beside the wanted one,
// since a single damage can give several.
bool Has(const idx::IndexCheckResult& result, const std::string& finding) {
  return std::find(result.findings.begin(), result.findings.end(), finding) != result.findings.end();
}

std::string Listed(const idx::IndexCheckResult& result) {
  std::string text;
  for (const std::string& finding : result.findings) text += "\n  " + finding;
  return text;
}

TEST_F(IndexCheckTest, ABuiltIndexIsSoundAndWalksInKeyOrder) {
  BuildSeven();
  std::string keys;
  std::vector<std::int32_t> records;
  // The lower-case name must lead to DATA.IND as well. The callback receives a key and its record
  // number per node, so the two lists keep the order of the walk.
  const idx::IndexCheckResult result = idx::CheckIndexFile("data", BufferKey, [&](std::string_view key, std::int32_t r) {
    keys += key;
    records.push_back(r);
  });
  EXPECT_TRUE(result.Sound()) << Listed(result);
  EXPECT_EQ(keys, "ABCDEFG");
  // The record numbers in key order: A is record 2, B 4, C 6, D 1, E 7, F 5 and G 3.
  EXPECT_EQ(records, (std::vector<std::int32_t>{2, 4, 6, 1, 7, 5, 3}));
  EXPECT_EQ(result.depth, 3);
  // The header counts as a record of the file: 1 + 7 nodes = 8.
  EXPECT_EQ(result.fileRecords, 8);
  EXPECT_EQ(result.header.IndexedRecCount, 7);
}

TEST_F(IndexCheckTest, AnEmptyIndexIsItsPlaceholder) {
  UseFake(1, "DATA.DBF", {}, 8);
  idx::BuildIndexFile(BufferKey, "DATA");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_TRUE(Check().Sound()) << Listed(Check());
  std::vector<std::uint8_t> bytes = ReadFileBytes(Path("DATA.IND"));
  // With keys of 8 characters a record takes 21 + 8 = 29 bytes, so node 1 starts at 29 and its
  // RightNode at 37.
  Put32(bytes, 29 + 8, 1);  // the placeholder gets a right child
  WriteFileBytes(Path("DATA.IND"), bytes);
  EXPECT_TRUE(Has(Check(), "node 1 is not the placeholder of an index of no records")) << Listed(Check());
}

TEST_F(IndexCheckTest, ADeepChainIsWalkedWithoutRecursion) {
  std::vector<std::string> keys;
  // The numbers 100000 to 149999 all have six digits, so their order as text is their order as
  // numbers.
  for (int i = 0; i < 50000; ++i) keys.push_back(std::to_string(100000 + i));
  UseFake(1, "DATA.DBF", keys);
  // A chain has one node per level, so the depth equals the record count. A walk that called
  // itself for each level would need 50000 nested calls.
  WriteChainIndex(Path("DATA.IND"), keys, false);
  const idx::IndexCheckResult result = Check();
  EXPECT_TRUE(result.Sound()) << Listed(result);
  EXPECT_EQ(result.depth, 50000);
}

TEST_F(IndexCheckTest, AnOpenIndexIsCheckedWithTheHeaderTheEngineHolds) {
  OpenBalanced(1, "DATA", {"B", "A", "C"});
  FakeAppend("D");
  // Record 1 changes its key from B to E, so the open index has taken both an added record and a
  // moved key before it is checked.
  FakeGo(1);
  FakeReplace("E");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_TRUE(idx::CheckOpenIndex(1).Sound()) << Listed(idx::CheckOpenIndex(1));
  // The file's own header is written at the close: until then it counts 3.
  EXPECT_TRUE(Has(Check(), "the header counts 3 records, the data file holds 4")) << Listed(Check());
}

// Error paths follow.
TEST_F(IndexCheckTest, EveryKindOfDamageIsFound) {
  struct Damage {
    const char* name;
    std::size_t at;     // byte offset in the file
    std::int32_t value;  // written as a 32-bit number, or a byte when narrow
    bool narrow;
    const char* finding;
  };
  // An offset is kRecord times the node number plus the field's place in the node; those below 22
  // lie in the header. Node 6 belongs to record 7, so writing 2 there has two effects, each with
  // its own case: record 2 gets two nodes and record 7 is left with none.
  const Damage damages[] = {
      {"keys out of order", kRecord * 4 + 21, 'Z', true, "node 2: key \"B\" comes after the greater key \"Z\""},
      {"an equal key to the left", kRecord * 4 + 21, 'B', true, "node 2: its key \"B\" lies in its left subtree too"},
      {"a wrong parent link", kRecord * 5 + 16, 3, false, "node 5: its ParentNode is 3, not 2"},
      {"a root with a parent", kRecord * 1 + 16, 2, false, "node 1: its ParentNode is 2, not 0"},
      {"a record twice", kRecord * 6 + 0, 2, false, "record 2 has two nodes, 4 and 6"},
      {"a record missing", kRecord * 6 + 0, 2, false, "record 7 has no node"},
      {"a record the data file lacks", kRecord * 5 + 0, 99, false, "node 5: DataRecNo 99 is no record of the data file"},
      {"a link cycle", kRecord * 1 + 12, 1, false, "node 1 links to node 1, which the walk has met already"},
      {"a parent cycle", kRecord * 4 + 8, 2, false, "node 4 links to node 2, which the walk has met already"},
      {"a link past the end", kRecord * 3 + 8, 9, false, "node 3 links to node 9, past the end of the file"},
      {"a NodeNo of another record", kRecord * 7 + 4, 6, false, "node 7: its NodeNo is 6"},
      {"a key length byte", kRecord * 5 + 20, 2, true, "node 5: its key length byte is not 1"},
      {"a negative number", kRecord * 5 + 0, -1, false, "node 5: it holds a negative number"},
      {"FirstRecNo", 2, 5, false, "FirstRecNo is 5, the first key is record 2's"},
      {"LastRecNo", 6, 1, false, "LastRecNo is 1, the last key is record 3's"},
      {"the record count", 13, 8, false, "the header counts 8 records, the data file holds 7"},
      {"the signature", 0, 0x3154, false, "the signature is 3154h, not 5431h: another version of the format"},
      {"the key length", 10, 0, true, "the key length 0 is not 1 to 100"},
      {"a stored key the key maker does not make", kRecord * 7 + 21, 'H', true,
       "node 7: key \"H\" of record 3, the key maker makes \"G\""},
  };
  BuildSeven();
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<std::uint8_t> bytes = sound_;
    if (d.narrow) {
      bytes[d.at] = static_cast<std::uint8_t>(d.value);
    } else if (d.at == 0) {
      // The signature is two bytes wide. Put32 would also overwrite the low half of FirstRecNo,
      // which starts at offset 2, and so add a second damage.
      bytes[0] = static_cast<std::uint8_t>(d.value);
      bytes[1] = static_cast<std::uint8_t>(d.value >> 8);
    } else {
      Put32(bytes, d.at, d.value);
    }
    WriteFileBytes(Path("DATA.IND"), bytes);
    const idx::IndexCheckResult result = Check();
    EXPECT_TRUE(Has(result, d.finding)) << Listed(result);
  }
}

TEST_F(IndexCheckTest, ShortFilesMissingFilesAndOtherKeyMakers) {
  BuildSeven();
  // The whole list is compared here, so nothing may be reported beyond the short header.
  WriteFileBytes(Path("DATA.IND"), std::vector<std::uint8_t>(sound_.begin(), sound_.begin() + 10));
  EXPECT_EQ(Check().findings, std::vector<std::string>{"the file holds 10 bytes, less than a header"});
  // 173 = 7 * 22 + 19, so node 7 is cut short and no longer counts as a record. That is why node
  // 3's link to it leads past the end.
  WriteFileBytes(Path("DATA.IND"), std::vector<std::uint8_t>(sound_.begin(), sound_.end() - 3));
  idx::IndexCheckResult result = Check();
  EXPECT_TRUE(Has(result, "the file's 173 bytes are not whole records of 22 bytes")) << Listed(result);
  EXPECT_TRUE(Has(result, "node 3 links to node 7, past the end of the file")) << Listed(result);
  EXPECT_EQ(idx::CheckIndexFile("MISSING", BufferKey).findings,
            std::vector<std::string>{"the file cannot be opened (I/O result 2)"});

  WriteFileBytes(Path("DATA.IND"), sound_);
  // A key maker of the wrong length altogether must give one finding for the index, not one for
  // each of the seven records.
  result = Check([] { return BufferKey() + "x"; });
  EXPECT_EQ(result.findings, std::vector<std::string>{"the key maker makes keys of 2 characters, the index holds keys of 1"});
  // Only record 4, whose key is B, gets a key of the wrong length, so the finding has to name that
  // record.
  result = Check([] { return Current().recNo == 4 ? std::string("BB") : BufferKey(); });
  EXPECT_EQ(result.findings,
            std::vector<std::string>{"the key maker makes record 4's key of 2 characters, the index holds keys of 1"});
}

TEST_F(IndexCheckTest, TheCheckNeverHaltsAndLeavesTheErrorStateAndTheRecordAsTheyWere) {
  BuildSeven();
  Area(1).unreadable = {3};
  FakeGo(5);
  // Set before halting is switched on, since an error raised under it ends the program. The check
  // then meets the unreadable record 3 and may neither halt nor replace this error.
  kit::SetError(7, "an earlier error");
  kit::ErrorHaltOn();
  const idx::IndexCheckResult result = Check();
  EXPECT_TRUE(kit::HaltOnError);
  kit::ErrorHaltOff();
  EXPECT_TRUE(Has(result, "data record 3 cannot be read: Error reading " + Area(1).dbfName)) << Listed(result);
  EXPECT_EQ(kit::ErrorCode, 7);
  EXPECT_EQ(kit::ErrorText, "an earlier error");
  EXPECT_EQ(Current().recNo, 5);
}

TEST_F(IndexCheckTest, AnIndexMarkedDamagedSaysSo) {
  OpenBalanced(1, "DATA", {"B", "A", "C", "D"});
  FakeGo(2);
  kit::InjectIoFault(kit::IoOperation::kWrite, "DATA.IND", 2, kit::kIoWriteError);  // the insertion after the deletion
  // Record 2's key moves from A to Z by a deletion and then an insertion. The second step fails,
  // so the index holds neither entry for the record, and the open index has to remember that for
  // the check.
  FakeReplace("Z");
  ASSERT_EQ(kit::ErrorCode, kit::kIoWriteError);
  kit::ClearIoFaults();
  const idx::IndexCheckResult result = idx::CheckOpenIndex(1);
  EXPECT_TRUE(Has(result, "a key move did not finish: the index has lost the entry of a record")) << Listed(result);
}

TEST_F(IndexCheckTest, FindingsBeyondTheListAreCounted) {
  std::vector<std::string> keys;
  for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(1, c);
  UseFake(1, "DATA.DBF", keys);
  idx::BuildIndexFile(BufferKey, "DATA");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // Changes the keys of the data area alone, after the build, so each of the 26 stored upper-case
  // keys differs from the one the key maker now returns.
  for (FakeRecord& record : Area(1).records) record.key[0] = static_cast<char>(record.key[0] + ('a' - 'A'));
  const idx::IndexCheckResult result = Check();  // every key is stale
  EXPECT_EQ(result.findings.size(), idx::kMaxIndexFindings);
  // The list stops at kMaxIndexFindings and the rest only raise unlisted; together they must come
  // to 26.
  EXPECT_EQ(result.unlisted, 26 - static_cast<std::int64_t>(idx::kMaxIndexFindings));
}

TEST_F(IndexCheckTest, EveryChangedByteThatIsReadIsFoundAndNoneCrashes) {
  BuildSeven();
  // Header bytes 11, 12 and 17 to 21 are reserved or filler, never read.
  auto read = [](std::size_t at) { return at >= kRecord || at <= 10 || (at >= 13 && at <= 16); };
  for (std::size_t at = 0; at < sound_.size(); ++at) {
    for (const std::uint8_t value : {0x00, 0x01, 0x07, 0x80, 0xFF}) {
      // Writing the value already there leaves the index sound, and the expectation below would
      // fail for a byte that is read.
      if (value == sound_[at]) continue;
      SCOPED_TRACE("byte " + std::to_string(at) + " := " + std::to_string(value));
      std::vector<std::uint8_t> bytes = sound_;
      bytes[at] = value;
      WriteFileBytes(Path("DATA.IND"), bytes);
      // Tests both directions: a changed byte that is read must give a finding, and one that is
      // not read must give none.
      EXPECT_EQ(Check().Sound(), !read(at));
    }
  }
}

}  // namespace
}  // namespace idxtest
