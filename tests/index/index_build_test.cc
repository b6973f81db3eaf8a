#include "index/index_build.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "index/index_build_writer.h"
#include "index/index_format.h"
#include "index/index_keys.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "index/key_sort.h"
#include "index/support/build_test_dir.h"
#include "index/support/index_fixture.h"
#include "kit/base/text.h"
#include "kit/console/screen.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"

namespace idx {
namespace {

using idx_test::BuildTestDir;
using idxtest::Area;
using idxtest::BufferKey;
using idxtest::FakeArea;
using idxtest::IndexFileNodes;
using idxtest::KeyEntry;
using idxtest::UseFake;

// Each test: the index tests' fixture (its own directory, the fake data
// layer, halting off) with the data file in area 1.
class IndexBuildTest : public idxtest::IndexTest {
 protected:
  std::string IndFile(const char* name = "ASSETS.IND") const { return Path(name); }
  IndexFileNodes Built(const char* name = "ASSETS.IND") const { return idxtest::ReadIndexFileNodes(Path(name)); }
  std::vector<std::uint8_t> Bytes(const char* name = "ASSETS.IND") const { return idx_test::ReadWholeFile(Path(name)); }
  // The data file of area 1; the blank record of an empty one is 8 wide.
  FakeArea& Data(const std::vector<std::string>& records) {
    // The reference returned lets a test move the area's record and buffer before the build and
    // check afterwards that both were put back.
    UseFake(1, "ASSETS.DBF", records, records.empty() ? 8 : -1);
    return Area(1);
  }
};

// Makes keys of exactly eight digits, since a build refuses keys of differing length. The first
// four digits stay below distinct and the last four run from 0 to 6, so 900 distinct values allow
// at most 6,300 different keys, and 6,000 records are sure to contain duplicates once a value
// repeats.
std::vector<std::string> RandomRecords(int count, int distinct, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> records;
  for (int r = 0; r < count; ++r) {
    char key[16];
    std::snprintf(key, sizeof key, "%04u%04u", static_cast<unsigned>(random() % distinct) % 10000,
                  static_cast<unsigned>(random() % 7));
    records.emplace_back(key);
  }
  return records;
}

// Node n as (key, DataRecNo, LeftNode, RightNode, ParentNode).
struct NodeShape {
  // The expected key is compared as a C string, so a key holding a zero byte cannot be stated
  // here.
  const char* key;
  std::int32_t recNo, left, right, parent;
};

// Place 0 of the file belongs to the header, so nodes has one entry more than shape and node n is
// compared with shape[n - 1]. A wrong count returns from this helper before any node is read, but
// the calling test goes on.
void ExpectShape(const IndexFileNodes& index, const std::vector<NodeShape>& shape) {
  ASSERT_EQ(index.nodes.size(), shape.size() + 1);
  for (std::size_t n = 1; n < index.nodes.size(); ++n) {
    SCOPED_TRACE("node " + std::to_string(n));
    const IndexNode& node = index.nodes[n];
    const NodeShape& want = shape[n - 1];
    EXPECT_EQ(node.NodeKey(), want.key);
    EXPECT_EQ(node.DataRecNo, want.recNo);
    EXPECT_EQ(node.LeftNode, want.left);
    EXPECT_EQ(node.RightNode, want.right);
    EXPECT_EQ(node.ParentNode, want.parent);
    EXPECT_EQ(node.NodeNo, static_cast<std::int32_t>(n));
  }
}

// ---------------------------------------------------------------------------
// Shape and bytes of small builds.

TEST_F(IndexBuildTest, SevenDistinctKeysGiveTheBalancedNumbering) {
  // Records in another order than their keys: k1..k7 = A..G.
  Data({"D", "A", "G", "B", "F", "C", "E"});
  // The name is in lower case and without an extension, while Built reads ASSETS.IND, so the build
  // has to supply both the capitals and the extension.
  BuildIndexFile(BufferKey, "assets");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  const IndexFileNodes index = Built();
  // A parent gives its two children the next free numbers as a pair: D takes 2 and 3, B takes 4
  // and 5, F takes 6 and 7. The second column is the position in the data file, so F, the fifth
  // record, is node 3 with recNo 5.
  ExpectShape(index, {{"D", 1, 2, 3, 0},
                      {"B", 4, 4, 5, 1},
                      {"F", 5, 6, 7, 1},
                      {"A", 2, 0, 0, 2},
                      {"C", 6, 0, 0, 2},
                      {"E", 7, 0, 0, 3},
                      {"G", 3, 0, 0, 3}});
  // First and last refer to key order, not file order: A is record 2 and G is record 3.
  EXPECT_EQ(index.header.FirstRecNo, 2);
  EXPECT_EQ(index.header.LastRecNo, 3);
  EXPECT_EQ(index.header.IndexedRecCount, 7);
  // The header fills one place as wide as a node, so seven nodes make eight places. A place is 21
  // bytes plus the key, here 22.
  EXPECT_EQ(index.fileBytes, 8u * 22u);
}

TEST_F(IndexBuildTest, RunOfEqualKeysHangsRightInRecordOrder) {
  Data({"1", "2", "2", "2", "3"});
  BuildIndexFile(BufferKey, "ASSETS");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // The middle of the five entries is record 3, but the root is record 2, the first of the run of
  // equal keys. Record 3 then heads the remaining 2, 2, 3 for the same reason, so equal keys hang
  // to the right and an in-order walk meets them in record order.
  ExpectShape(Built(), {{"2", 2, 2, 3, 0}, {"1", 1, 0, 0, 1}, {"2", 3, 0, 4, 1}, {"2", 4, 0, 5, 3}, {"3", 5, 0, 0, 4}});
}

TEST_F(IndexBuildTest, SmallBuildsMatchTheTreeWriterByteForByte) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"two distinct", {"BB", "AA"}},
      {"three", {"CC", "AA", "BB"}},
      {"seven", {"GG", "FF", "EE", "DD", "CC", "BB", "AA"}},
      {"eight", {"HH", "AA", "GG", "BB", "FF", "CC", "EE", "DD"}},
      {"duplicates", {"BB", "AA", "BB", "AA", "BB", "CC", "BB", "AA"}},
      {"all equal", {"KK", "KK", "KK", "KK", "KK", "KK"}},
      {"descending records", {"ZZ", "YY", "XX", "WW", "VV", "UU", "TT", "SS", "RR"}},
      {"unsigned bytes", {"\xFF\x01", "\x01\xFF", std::string("\x80\0", 2), std::string("\0\0", 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data(c.records);
    BuildIndexFile(BufferKey, "ASSETS");
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    // The checker returns a list of complaints, and comparing it with an empty list prints them
    // when the test fails.
    EXPECT_EQ(idxtest::CheckBuiltTree(Path("ASSETS.IND")), std::vector<std::string>{});
    // The model is computed from the records alone and never looks at the built file. Comparing
    // whole files also covers the header and the numbering, which a walk in key order would not
    // show to be different.
    const std::vector<IndexNode> model = idxtest::ModelTree(idxtest::SortedEntries(idxtest::EntriesOf(c.records)));
    EXPECT_EQ(Bytes(), idxtest::ModelFileBytes(model, 2));
  }
}

TEST_F(IndexBuildTest, TwoRecordsGiveARootWithARightChild) {
  Data({"B", "A"});
  BuildIndexFile(BufferKey, "ASSETS");
  const IndexFileNodes index = Built();
  // With an even number of entries the lower of the two middle ones becomes the root, so A has a
  // right child and no left one.
  ExpectShape(index, {{"A", 2, 0, 2, 0}, {"B", 1, 0, 0, 1}});
  EXPECT_EQ(index.header.FirstRecNo, 2);
  EXPECT_EQ(index.header.LastRecNo, 1);
}

TEST_F(IndexBuildTest, EmptyDataFileGivesHeaderAndPlaceholder) {
  Data({});
  BuildIndexFile(BufferKey, "ASSETS");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // Two places of 21 + 8 bytes, the 8 being the width of the blank record. The bytes not set below
  // must be zero, among them the placeholder's record number and its three links.
  std::vector<std::uint8_t> expected(2 * 29, 0);
  expected[0] = 0x31;
  expected[1] = 0x54;
  expected[10] = 8;
  expected[29 + 4] = 1;   // NodeNo 1
  expected[29 + 20] = 8;  // key length byte
  EXPECT_EQ(Bytes(), expected);
}

TEST_F(IndexBuildTest, OneRecordIsWrittenDirectlyInItsStoredForm) {
  struct Case {
    const char* options;
    std::string key;
  };
  // DESCENDING complements a plain key, but together with SOUNDEX the code is stored unchanged as
  // R163.
  const Case cases[] = {
      {"", "Robert  "},
      {" SOUNDEX", "R163"},
      {" soundex descending", "R163"},
      {" DESCENDING", InvertKey("Robert  ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    FakeArea& data = Data({"Robert  "});
    data.recNo = 2;  // the area at its end: the key is still record 1's
    // The blank buffer makes a wrong source visible: a key taken from it without going to record 1
    // would be eight blanks.
    data.buffer = "        ";
    BuildIndexFile(BufferKey, std::string("ASSETS") + c.options);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
    const IndexFileNodes index = Built();
    ASSERT_EQ(index.nodes.size(), 2u);
    EXPECT_EQ(index.nodes[1].NodeKey(), c.key);
    EXPECT_EQ(index.nodes[1].DataRecNo, 1);
    EXPECT_EQ(index.header.FirstRecNo, 1);
    EXPECT_EQ(index.header.LastRecNo, 1);
    EXPECT_EQ(data.recNo, 2);
  }
}

TEST_F(IndexBuildTest, DescendingStoresComplementedKeys) {
  Data({"A", "B"});
  BuildIndexFile(BufferKey, "ASSETS DESCENDING");
  const IndexFileNodes index = Built();
  // Complementing turns A, 41h, into BEh and B, 42h, into BDh. B therefore sorts lower and becomes
  // the root, with A as its right child.
  ExpectShape(index, {{"\xBD", 2, 0, 2, 0}, {"\xBE", 1, 0, 0, 1}});
  EXPECT_EQ(index.header.FirstRecNo, 2);  // B walks before A
}

TEST_F(IndexBuildTest, SoundexNameInLowerCaseBuildsAndOpensTheUpperCaseFile) {
  // The names are six to eight characters wide, which the build accepts here because the length
  // that counts is that of the four-character code.
  Data({"Robert", "Rupert", "Tymczak", "Ashcraft", "Lee   "});
  Index_On(BufferKey, "assets soundex");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(Files(), std::vector<std::string>{"ASSETS.IND"});
  const IndexFileNodes index = Built();
  EXPECT_EQ(index.header.KeyLen, 4);
  std::vector<KeyEntry> walk;
  EXPECT_EQ(idxtest::CheckBuiltTree(Path("ASSETS.IND") + " SOUNDEX", BufferKey, &walk), std::vector<std::string>{});
  // Robert and Rupert share R163 and stay in record order. In Ashcraft the h separates s and c, so
  // both are coded and the result is A226.
  EXPECT_EQ(walk, (std::vector<KeyEntry>{{"A226", 4}, {"L000", 5}, {"R163", 1}, {"R163", 2}, {"T522", 3}}));
  // Opened as order 1 with the name as given: its options hold.
  EXPECT_EQ(IndexFileNameOf(1, 1), IndFile());
  ASSERT_NE(SlotOf(1, 1), nullptr);
  EXPECT_TRUE(SlotOf(1, 1)->SoundexKeys);
}

// ---------------------------------------------------------------------------
// Larger builds: spilled sort, long runs, more than 65535 records.

TEST_F(IndexBuildTest, SpilledSortWritesTheSameFileAsTheInMemoryOne) {
  const std::vector<std::string> records = RandomRecords(6000, 900, 21);
  Data(records);
  BuildIndexFile(BufferKey, "MEMORY");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // The limit is lowered after MEMORY has been built, so it affects the second build alone. 6,000
  // records are then nearly twelve times what fits in memory.
  idx_test::SetLargestFreeBlock(10000);  // 510 entries in memory
  BuildIndexFile(BufferKey, "SPILLED");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(Bytes("SPILLED.IND"), Bytes("MEMORY.IND"));
  EXPECT_EQ(Files(), (std::vector<std::string>{"MEMORY.IND", "SPILLED.IND"}));  // no sort file left
  const std::vector<IndexNode> model = idxtest::ModelTree(idxtest::SortedEntries(idxtest::EntriesOf(records)));
  EXPECT_EQ(Bytes("MEMORY.IND"), idxtest::ModelFileBytes(model, 8));
}

TEST_F(IndexBuildTest, LongRunsOfEqualKeysKeepTheTreeWritersShape) {
  std::vector<std::string> records;
  // In key order this gives 300 A, 150 B, 3,400 K and 150 Z. The middle falls into the K run again
  // and again, and the first K left is taken each time, so the tree becomes a right-hand chain of
  // more than 3,000 nodes. Code that recurses along right links would go that deep.
  for (int r = 0; r < 4000; ++r) records.push_back(r < 300 ? "A" : r < 3700 ? "K" : r % 2 ? "Z" : "B");
  Data(records);
  BuildIndexFile(BufferKey, "ASSETS");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(idxtest::CheckBuiltTree(Path("ASSETS.IND")), std::vector<std::string>{});
  const std::vector<IndexNode> model = idxtest::ModelTree(idxtest::SortedEntries(idxtest::EntriesOf(records)));
  EXPECT_EQ(Bytes(), idxtest::ModelFileBytes(model, 1));
}

TEST_F(IndexBuildTest, EqualKeysPast65535KeepRecordOrder) {
  std::vector<std::string> records;
  // Every third record is B, which leaves 46,667 records in the run of A. That run passes the
  // 16-bit limit between its neighbours 65534 and 65536.
  for (int r = 1; r <= 70000; ++r) records.push_back(r % 3 == 0 ? "B" : "A");
  Data(records);
  idx_test::SetLargestFreeBlock(100000);  // spilled: 12,096 entries in memory
  BuildIndexFile(BufferKey, "ASSETS");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  std::vector<KeyEntry> walk;
  // The checker requires equal keys in ascending record order, so record
  // 65536 must follow record 65535, not come before record 1.
  EXPECT_EQ(idxtest::CheckBuiltTree(Path("ASSETS.IND"), BufferKey, &walk), std::vector<std::string>{});
  ASSERT_EQ(walk.size(), 70000u);
  EXPECT_EQ(walk.front(), (KeyEntry{"A", 1}));
  // Record 70000 is an A, because 70000 leaves 1 when divided by 3, so the last B is record 69999.
  EXPECT_EQ(walk.back(), (KeyEntry{"B", 69999}));
}

// ---------------------------------------------------------------------------
// The tree writer's path to the file.

TEST(BuildNodeWriter, EveryRecordReachesItsPlaceWhateverTheOrder) {
  // The file is created below under the bare name NODES and read back from this directory, so dir
  // has to live until the end of the test.
  BuildTestDir dir;
  std::mt19937 random(17);
  // The first three windows are far smaller than the 300 nodes, while 1000 is larger than the
  // whole tree.
  for (const std::size_t window : {std::size_t{1}, std::size_t{3}, std::size_t{16}, std::size_t{1000}}) {
    // The order a tree write hands numbers over: children numbered at their
    // parent, left subtree first; here a 300-node tree over random keys.
    std::vector<std::string> keys = RandomRecords(300, 40, static_cast<unsigned>(window));
    const std::vector<IndexNode> model = idxtest::ModelTree(idxtest::SortedEntries(idxtest::EntriesOf(keys)));
    std::vector<std::int32_t> order;
    std::vector<std::int32_t> pending{1};
    while (!pending.empty()) {
      const std::int32_t n = pending.back();
      pending.pop_back();
      order.push_back(n);
      // The right child is pushed before the left so that the left one is popped first and its
      // whole subtree is listed before the right one.
      if (model[static_cast<std::size_t>(n)].RightNode) pending.push_back(model[static_cast<std::size_t>(n)].RightNode);
      if (model[static_cast<std::size_t>(n)].LeftNode) pending.push_back(model[static_cast<std::size_t>(n)].LeftNode);
    }
    // The unshuffled pass has to come first, because shuffling changes order in place.
    for (const bool shuffled : {false, true}) {
      SCOPED_TRACE("window " + std::to_string(window) + (shuffled ? ", shuffled" : ""));
      if (shuffled) std::shuffle(order.begin(), order.end(), random);
      kit::RecordFile file;
      ASSERT_EQ(file.Create("NODES", 4), 0);
      BuildNodeWriter writer(file, 4, window);
      for (const std::int32_t n : order) {
        // Each record carries its own number, low byte first, so a misplaced one is found when
        // reading back. Two bytes are needed for 300 nodes: 300 is stored as 2Ch 01h.
        const std::uint8_t record[4] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0xAB, 0xCD};
        ASSERT_EQ(writer.Write(n, record), 0);
      }
      // Records may still be waiting in the writer, so the flush has to come before the close and
      // the comparison.
      ASSERT_EQ(writer.Flush(), 0);
      // Fewer than 20 writes for 300 records shows that neighbouring records are joined. Nothing
      // is asked of the count for small windows or a shuffled order.
      if (!shuffled && window == 1000) {
        EXPECT_LT(writer.FileWrites(), 20);
      }
      ASSERT_EQ(file.Close(), 0);
      const std::vector<std::uint8_t> bytes = idx_test::ReadWholeFile(dir.Path() / "NODES");
      // Place 0 is not written here but still counts in the size, which gives 301 places of four
      // bytes.
      ASSERT_EQ(bytes.size(), 301u * 4u);
      for (std::int32_t n = 1; n <= 300; ++n) {
        const std::uint8_t* at = bytes.data() + 4 * n;
        ASSERT_EQ(at[0] | (at[1] << 8), n);
        ASSERT_EQ(at[2], 0xAB);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// What the build does to the work area and the kit.

TEST_F(IndexBuildTest, BuildReadsEveryRecordOnceAndPutsTheAreaBack) {
  FakeArea& data = Data({"C", "A", "B", "E", "D"});
  data.recNo = 3;
  data.buffer = "B";
  // The hook and the key maker are lambdas without captures, so their counters are static. They
  // are set to zero separately because a static keeps its value when the test is repeated in one
  // process.
  static int hookCalls;
  static int buildingKeys;
  hookCalls = 0;
  buildingKeys = 0;
  kit::RecordHook = [] { ++hookCalls; };
  BuildIndexFile([] { buildingKeys += kit::IndexBuilding ? 1 : 0; return BufferKey(); }, "ASSETS");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(data.recNo, 3);
  EXPECT_EQ(data.buffer, "B");
  EXPECT_EQ(data.goToRecordCalls, 6);      // records 1 to 5, then back to 3
  EXPECT_EQ(hookCalls, 5 + 5 + 1);  // a read and a node per record, and the way back
  EXPECT_EQ(buildingKeys, 5);    // set while keys are generated (not for the sample)
  EXPECT_FALSE(kit::IndexBuilding);
  EXPECT_EQ(SlotOf(1, 1), nullptr);  // the worker opens nothing
}

TEST_F(IndexBuildTest, HeaderClaimsNoRecordsUntilTheBuildIsComplete) {
  Data(RandomRecords(50, 50, 3));
  static std::string indFile;
  static std::vector<std::int32_t> countsSeen;
  indFile = IndFile();
  countsSeen.clear();
  // The hook looks at the file on disk while the build is running. Calls made before a header can
  // be decoded add nothing; later ones must find a count of -1, which marks the index as
  // unfinished.
  kit::RecordHook = [] {
    const std::vector<std::uint8_t> bytes = idx_test::ReadWholeFile(indFile);
    if (const auto header = DecodeHeader(bytes)) countsSeen.push_back(header->IndexedRecCount);
  };
  BuildIndexFile(BufferKey, "ASSETS");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // all_of is true for an empty list, so without this line the test would pass even if the hook
  // never saw a header.
  ASSERT_FALSE(countsSeen.empty());
  EXPECT_TRUE(std::all_of(countsSeen.begin(), countsSeen.end(), [](std::int32_t c) { return c == -1; }));
  EXPECT_EQ(Built().header.IndexedRecCount, 50);
}

TEST_F(IndexBuildTest, ProgressTexts) {
  Data({"C", "A", "B"});
  kit::ResetScreen();
  kit::IndexProgress = true;
  BuildIndexFile(BufferKey, "ASSETS");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(kit::RTrim(kit::ScreenRowText(1)), "Creating Index File...");
  // The node number is right-aligned in five columns. RTrim removes trailing blanks only, so the
  // four leading ones are part of the check.
  EXPECT_EQ(kit::RTrim(kit::ScreenRowText(2)), "    3");  // the last node written
  EXPECT_EQ(kit::CursorRow(), 3);
}

TEST_F(IndexBuildTest, IndexOnReplacesTheAreasIndexesAndOpensTheNewOne) {
  Data({"B", "A", "C"});
  Index_On(BufferKey, "OTHER");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  Index_On(BufferKey, "ASSETS NOCACHE");
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // The second Index_On takes over order 1 from OTHER, and its NOCACHE option leaves the area
  // without a node cache.
  EXPECT_EQ(IndexFileNameOf(1, 1), IndFile());
  EXPECT_EQ(NodeCache[1], nullptr);
  EXPECT_EQ(Area(1).recNo, 2);  // the first record in key order
}

// ---------------------------------------------------------------------------
// Error paths follow. Every failed build leaves no index file, no sort file,
// IndexBuilding clear, FileOpenMode and the work area's record as they were.

class IndexBuildFailureTest : public IndexBuildTest {
 protected:
  // Checks what a failed build must leave behind; the record of the work area is checked by the
  // tests themselves. Files().front() is evaluated only when the list is not empty, since the
  // message is built on failure alone.
  void ExpectFailed(std::uint16_t code, const std::string& text) {
    EXPECT_EQ(kit::ErrorCode, code);
    EXPECT_EQ(kit::ErrorText, text);
    EXPECT_TRUE(Files().empty()) << Files().front();
    EXPECT_FALSE(kit::IndexBuilding);
    EXPECT_EQ(kit::FileOpenMode, 0x40);
  }
  void SetUp() override {
    IndexBuildTest::SetUp();
    // A known mode is set before the build, so ExpectFailed can tell whether the build put it
    // back.
    kit::FileOpenMode = 0x40;
  }
};

TEST_F(IndexBuildFailureTest, RefusalsBeforeAnythingIsCreated) {
  Data({"A", "B"});
  // A name of nothing but blanks counts as no name.
  BuildIndexFile(BufferKey, "   ");
  ExpectFailed(kit::kBadIndexRequest, "Index filename not specified. [Index_On/MakeIndex]");
  BuildIndexFile(nullptr, "ASSETS");
  ExpectFailed(kit::kBadIndexRequest, "Attempt to build index with NIL KeyMaker. [Index_On/MakeIndex]");
  BuildIndexFile([] { return std::string(); }, "ASSETS");
  ExpectFailed(kit::kSizeMismatch, "Key length 0 returned by user defined key maker is not 1 to 100.\r\nKey= [] " + IndFile() +
                        " [Index_On]");
  // Together with the empty key above, this tests both sides of the permitted length, 1 to 100.
  BuildIndexFile([] { return std::string(101, 'x'); }, "ASSETS");
  EXPECT_EQ(kit::ErrorCode, kit::kSizeMismatch);
  // A largest free block of exactly the descriptor's size is still too small.
  idx_test::SetLargestFreeBlock(kIndexDescriptorBytes);
  BuildIndexFile(BufferKey, "ASSETS");
  ExpectFailed(kit::kNoMemory, "Insufficient memory to create index " + IndFile() + ". [Index_On/MakeIndex]");
}

TEST_F(IndexBuildFailureTest, NoDataFile) {
  BuildIndexFile(BufferKey, "assets");
  ExpectFailed(kit::kNoDatabase, "Database not open attempting to index to " + IndFile() + ". [Index_On/MakeIndex]");
  // Area 1 does get a data file this time, but with DbfLinked off the build reports the same error
  // as with no file.
  kit::DbfLinked = false;
  Data({"A"});
  BuildIndexFile(BufferKey, "assets");
  ExpectFailed(kit::kNoDatabase, "Database not open attempting to index to " + IndFile() + ". [Index_On/MakeIndex]");
}

TEST_F(IndexBuildFailureTest, FileOpenAsAnIndexAnywhere) {
  UseFake(5, "AREA5.DBF", {"A", "B"});
  kit::CurrentWorkArea = 5;
  // FIRST is indexed before ASSETS is opened in area 5, so looking at area 1 alone, or at one
  // index per area, would miss the file.
  Index_On(BufferKey, "FIRST");
  BuildIndexFile(BufferKey, "ASSETS");
  Set_Index_To(BufferKey, "ASSETS", 3);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  kit::CurrentWorkArea = 1;
  Data({"A", "B"});
  const std::vector<std::uint8_t> before = Bytes();
  // The lower-case name with its extension must be recognised as the same file that is open under
  // its full path.
  BuildIndexFile(BufferKey, "assets.ind");
  EXPECT_EQ(kit::ErrorCode, kit::kFileOpenAsIndex);
  EXPECT_EQ(kit::ErrorText, IndFile() + "  [MakeIndex/INDEX_ON]");
  EXPECT_EQ(kit::CurrentWorkArea, 1);
  EXPECT_EQ(Bytes(), before);  // the open index is left alone
}

TEST_F(IndexBuildFailureTest, KeyOfAnotherLengthIsRefused) {
  FakeArea& data = Data({"STRASSE", "MUELLER", "GROSS", "WEISS  "});
  data.recNo = 2;
  data.buffer = "MUELLER";
  BuildIndexFile(BufferKey, "ASSETS");
  // The expected length is 7, and record 3 supplies GROSS with 5. WEISS is padded to 7 and would
  // have been accepted.
  ExpectFailed(kit::kSizeMismatch, KeyLengthText(7, "GROSS", IndFile(), " [Index_On]"));
  EXPECT_EQ(data.recNo, 2);
  EXPECT_EQ(data.buffer, "MUELLER");
}

TEST_F(IndexBuildFailureTest, SharpSUpperCasedUnderCountry49IsRefused) {
  // A key maker over UpperStr: under the German date format E1h becomes the
  // two letters "SS", so that record's key is one character longer.
  ::setenv("COUNTRY", "49", 1);
  Data({"GROSS  ", "GRO\xE1   ", "KLEIN  "});
  BuildIndexFile([] { return kit::UpperStr(BufferKey()); }, "ASSETS");
  ::unsetenv("COUNTRY");
  // The second record is seven characters wide, but its key becomes GROSS and three blanks, eight
  // in all. The message shows the key after upper-casing.
  ExpectFailed(kit::kSizeMismatch, KeyLengthText(7, "GROSS   ", IndFile(), " [Index_On]"));
}

TEST_F(IndexBuildFailureTest, UnreadableDataRecordEndsTheBuild) {
  // One record is written directly, without a sort, so both ways through the build are tried. With
  // five records the unreadable one is the third, after two good reads.
  for (const int count : {1, 5}) {
    SCOPED_TRACE(count);
    FakeArea& data = Data(RandomRecords(count, 5, 8));
    data.unreadable = {count == 1 ? 1 : 3};
    data.recNo = count;
    BuildIndexFile(BufferKey, "ASSETS");
    ExpectFailed(kit::kIoReadError, "Error reading " + data.dbfName);
    EXPECT_EQ(data.recNo, count);  // back on its record
  }
}

TEST_F(IndexBuildFailureTest, SortFailuresRemoveBothFiles) {
  Data(RandomRecords(2000, 2000, 5));
  // The budget is too small for the sort to work at all, so this failure comes from memory and not
  // from the sort file.
  idx_test::SetLargestFreeBlock(2330);  // a sort budget of 300 bytes
  BuildIndexFile(BufferKey, "ASSETS");
  ExpectFailed(kit::kNoMemory, "Insufficient memory to sort keys: [Index_On]");
  idx_test::SetLargestFreeBlock(10000);
  // The 0 lets no read pass, so the first attempt to read the sort file fails. By then the keys
  // have been spilled, and the build has two files to remove.
  kit::InjectIoFault(kit::IoOperation::kRead, kSortFileName, 0, kit::kIoReadError);
  BuildIndexFile(BufferKey, "ASSETS");
  ExpectFailed(kit::kIoReadError, "Error reading sort page. [Index_On]");
}

TEST_F(IndexBuildFailureTest, ExistingSortFileIsNotOverwritten) {
  Data(RandomRecords(2000, 2000, 6));
  idx_test::SetLargestFreeBlock(10000);
  { std::ofstream(Path(kSortFileName)) << "in use"; }
  BuildIndexFile(BufferKey, "ASSETS");
  // ExpectFailed cannot be used here, because it wants an empty directory and the sort file that
  // was already there must survive with its content.
  EXPECT_EQ(kit::ErrorCode, kit::kIoAccessDenied);
  EXPECT_EQ(kit::ErrorText, "Failure sorting keys. [Index_On]");
  EXPECT_EQ(Files(), std::vector<std::string>{kSortFileName});
  const std::vector<std::uint8_t> left = Bytes(kSortFileName);
  EXPECT_EQ(std::string(left.begin(), left.end()), "in use");
}

TEST_F(IndexBuildFailureTest, IndexFileFailuresAreRaisedNotFatal) {
  struct Case {
    const char* name;
    int records;
    kit::IoOperation operation;
    int passing;
    std::string text;
  };
  const std::string write = "Error writing index file: " + IndFile();
  const std::string read = "Error reading index file: " + IndFile();
  const Case cases[] = {
      {"first header", 3, kit::IoOperation::kWrite, 0, write},
      {"placeholder node", 0, kit::IoOperation::kWrite, 1, write},
      {"node of one record", 1, kit::IoOperation::kWrite, 1, write},
      {"tree node", 3000, kit::IoOperation::kWrite, 1, write + ". [Index_On]"},
      {"tree node seek", 3000, kit::IoOperation::kSeek, 5, write + ". [Index_On]"},
      {"first key walk", 3000, kit::IoOperation::kRead, 0, read},
      {"last key walk", 3000, kit::IoOperation::kRead, 1, read},
      {"final header", 7, kit::IoOperation::kWrite, 2, write},
      {"close", 7, kit::IoOperation::kClose, 0, write},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data(RandomRecords(c.records, 100, 4));
    kit::ClearIoFaults();
    kit::InjectIoFault(c.operation, "ASSETS.IND", c.passing, kit::kIoWriteError);
    BuildIndexFile(BufferKey, "ASSETS");
    ExpectFailed(kit::kIoWriteError, c.text);
  }
  kit::InjectIoFault(kit::IoOperation::kCreate, "ASSETS.IND", 0, kit::kIoAccessDenied);
  BuildIndexFile(BufferKey, "ASSETS");
  ExpectFailed(kit::kIoAccessDenied, "Error creating index file: " + IndFile());
  BuildIndexFile(BufferKey, "NODIR/ASSETS");
  ExpectFailed(kit::kIoPathNotFound, "Error creating index file: " + Path("NODIR/ASSETS.IND"));
}

TEST_F(IndexBuildFailureTest, FailedIndexOnOpensNothingAndLeavesNoFileToOpen) {
  // The second key has one character where two are expected, so the build fails on it.
  Data({"AA", "B", "CC"});
  Index_On(BufferKey, "ASSETS");
  EXPECT_EQ(kit::ErrorCode, kit::kSizeMismatch);
  EXPECT_EQ(SlotOf(1, 1), nullptr);
  // What the programs do next whatever the outcome: the open now fails
  // instead of finding a half-built file.
  Set_Index_To(BufferKey, "ASSETS", 1);
  EXPECT_EQ(kit::ErrorCode, kit::kIoFileNotFound);
  EXPECT_EQ(SlotOf(1, 1), nullptr);
}

TEST_F(IndexBuildFailureTest, WithHaltingOnTheProgramEndsAndThePartialFileGoes) {
  FakeArea& data = Data({"AA", "BB", "C", "DD"});
  data.recNo = 2;
  kit::ErrorHaltOn();
  // With halting on, the error leaves the build as an exception, so the clean-up checked below has
  // to happen while the stack unwinds. Record 3, with its short key, is the trigger.
  EXPECT_THROW(BuildIndexFile(BufferKey, "ASSETS"), kit::ProgramHalt);
  // Halting is switched off again at once, as it is global state that would outlive the failed
  // build.
  kit::ErrorHaltOff();
  EXPECT_EQ(kit::ErrorCode, kit::kSizeMismatch);
  EXPECT_TRUE(Files().empty());
  EXPECT_FALSE(kit::IndexBuilding);
  EXPECT_EQ(kit::FileOpenMode, 0x40);
}

}  // namespace
}  // namespace idx
