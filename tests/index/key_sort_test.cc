#include "index/key_sort.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "index/index_error.h"
#include "index/support/build_test_dir.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/files/io_faults.h"

namespace idx {
namespace {

using idx_test::BuildTestDir;
using idx_test::SetLargestFreeBlock;

constexpr char kIndexName[] = "/data/ASSETS.IND";

struct Entry {
  std::int32_t recNo;
  std::string key;
  friend bool operator==(const Entry&, const Entry&) = default;
};

std::vector<Entry> FetchAll(KeySort& sort) {
  std::vector<Entry> out;
  std::vector<std::uint8_t> buffer(sort.EntrySize());
  for (std::int64_t p = 0; p < sort.EntryCount(); ++p) {
    sort.FetchSortEntry(buffer, p);
    out.push_back({SortEntryRecNo(buffer), std::string(SortEntryKey(buffer, sort.KeyLen()))});
  }
  return out;
}

// The order the sort must give, worked out without it: key bytes as
// unsigned, then record number.
std::vector<Entry> Sorted(std::vector<Entry> entries) {
  // Both keys must have the same length, since memcmp runs over a.key.size() bytes of each. It
  // compares bytes as unsigned, so 0x80 sorts after 0x7F.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int order = std::memcmp(a.key.data(), b.key.data(), a.key.size());
    return order != 0 ? order < 0 : a.recNo < b.recNo;
  });
  return entries;
}

// Draws distinctKeys keys first and then gives each record one of them at random, so distinctKeys
// is an upper bound: even when it equals count, keys can repeat. It must be at least 1, because
// the pick is taken modulo the number of keys. The fixed seed repeats the same input on every run.
std::vector<Entry> RandomEntries(int count, std::size_t keyLen, unsigned seed, int distinctKeys) {
  std::mt19937 random(seed);
  std::vector<std::string> keys;
  for (int k = 0; k < distinctKeys; ++k) {
    std::string key(keyLen, ' ');
    for (char& c : key) c = static_cast<char>(random() & 0xFF);
    keys.push_back(key);
  }
  std::vector<Entry> entries;
  for (int r = 1; r <= count; ++r) entries.push_back({r, keys[random() % keys.size()]});
  return entries;
}

std::string KeyText(int value) {
  char text[16];
  // Zero padding makes byte order agree with number order: 000009 sorts before 000010, while a
  // bare 10 would sort before 9. Values from 0 to 999999 keep the key at six characters.
  std::snprintf(text, sizeof text, "%06d", value);
  return text;
}

// Adds entries in their order, then marks every page changed, as the build
// does before it sorts.
void AddAll(KeySort& sort, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) sort.AddSortEntry(e.recNo, e.key);
  sort.MarkAllPagesChanged();
}

std::vector<Entry> SortThrough(const std::vector<Entry>& entries, std::size_t keyLen, bool* spilled = nullptr) {
  KeySort sort(keyLen, kIndexName);
  AddAll(sort, entries);
  sort.QuickSortKeys(nullptr);
  if (spilled != nullptr) *spilled = sort.SortFileCreated();
  return FetchAll(sort);
}

// ---------------------------------------------------------------------------
// Layout from the memory figure.

TEST(SortLayoutFor, FollowsTheWorkedExamples) {
  struct Case {
    const char* name;
    std::int64_t largestFreeBlock;
    std::size_t keyLen;
    int pageCount;
    std::int32_t pageRecs;
    std::uint32_t pageBytes;
    std::uint32_t entriesPerPage;
  };
  // The budget is the free block less 2030, capped at 0x90000. For 400,000 bytes it is 397,970;
  // divided by 7 pages and 128-byte records that gives 444 records, 444 * 128 = 56,832 bytes and,
  // with entries of 8 + 7 = 15 bytes, 3,788 whole entries. Record counts come down to a multiple
  // of 4, as 255 does to 252. A budget of -1000 gives -2 records, and their -256 bytes taken as a
  // 16-bit number are 65,280.
  const Case cases[] = {
      {"400,000 bytes, key 8", 400000, 8, 7, 444, 56832, 3788},
      {"400,000 bytes, key 2", 400000, 2, 7, 444, 56832, 6314},
      {"600,000 bytes reach the cap", 600000, 8, 10, 460, 58880, 3925},
      {"100,000 bytes: 255 records lowered to 252", 100000, 8, 3, 252, 32256, 2150},
      {"10,000 bytes", 10000, 8, 3, 20, 2560, 170},
      {"21 records become 20", 21 * 3 * 128 + 2030, 8, 3, 20, 2560, 170},
      {"23 records become 20", 23 * 3 * 128 + 2030, 8, 3, 20, 2560, 170},
      {"24 records stay 24", 24 * 3 * 128 + 2030, 8, 3, 24, 3072, 204},
      {"budget 300: no record per page", 300 + 2030, 8, 3, 0, 0, 0},
      {"budget -1000: 3 pages of -2 records", 1030, 8, 3, -2, 65280, 4352},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SortLayout layout = SortLayoutFor(c.largestFreeBlock, c.keyLen + 7);
    EXPECT_EQ(layout.pageCount, c.pageCount);
    EXPECT_EQ(layout.pageRecs, c.pageRecs);
    EXPECT_EQ(layout.pageBytes, c.pageBytes);
    EXPECT_EQ(layout.entriesPerPage, c.entriesPerPage);
  }
  EXPECT_EQ(SortLayoutFor(400000, 15).budget, 397970);
  EXPECT_EQ(SortLayoutFor(10'000'000, 15).budget, 0x90000);
}

// ---------------------------------------------------------------------------
// Entries and their order.

TEST(KeySort, EntryLayoutCarriesTheRecordNumberCharacters) {
  BuildTestDir dir;
  KeySort sort(3, kIndexName);
  sort.AddSortEntry(0x01020304, "ABC");
  sort.MarkAllPagesChanged();
  std::vector<std::uint8_t> entry(sort.EntrySize());
  sort.FetchSortEntry(entry, 0);
  // The record number comes first, low byte first. The length byte counts the key and the two
  // characters behind it, 3 + 2 = 5, and those two repeat the low half of the record number with
  // the high byte first.
  const std::vector<std::uint8_t> expected = {0x04, 0x03, 0x02, 0x01, 5, 'A', 'B', 'C', 0x03, 0x04};
  EXPECT_EQ(entry, expected);
}

TEST(KeySort, EqualKeysComeOutInRecordOrderAlsoPast65535) {
  BuildTestDir dir;
  // Records 65536 and 65537 share their two record-number characters with
  // records 0 and 1; the whole number still orders them.
  const std::vector<Entry> input = {{65537, "K"}, {2, "K"}, {65536, "K"}, {1, "K"}, {3, "A"}, {70000, "K"}};
  const std::vector<Entry> expected = {{3, "A"}, {1, "K"}, {2, "K"}, {65536, "K"}, {65537, "K"}, {70000, "K"}};
  EXPECT_EQ(SortThrough(input, 1), expected);
}

TEST(KeySort, KeysCompareAsUnsignedBytes) {
  BuildTestDir dir;
  const std::vector<Entry> input = {{1, "\xFF"}, {2, "\x80"}, {3, "\x7F"}, {4, std::string(1, '\0')}};
  const std::vector<Entry> expected = {{4, std::string(1, '\0')}, {3, "\x7F"}, {2, "\x80"}, {1, "\xFF"}};
  EXPECT_EQ(SortThrough(input, 1), expected);
}

TEST(KeySort, SortsEveryInputShapeInMemoryAndSpilled) {
  struct Shape {
    const char* name;
    std::vector<Entry> (*make)(int count);
  };
  // Shapes that can give a quicksort poor partitions. With all keys equal only the record number
  // decides. The two runs come from r % (n / 2): for n = 3000 the keys climb to 1499, drop to 0 at
  // record 1500 and climb again.
  const Shape shapes[] = {
      {"ascending", [](int n) { std::vector<Entry> v; for (int r = 1; r <= n; ++r) v.push_back({r, KeyText(r)}); return v; }},
      {"descending", [](int n) { std::vector<Entry> v; for (int r = 1; r <= n; ++r) v.push_back({r, KeyText(n - r)}); return v; }},
      {"all equal", [](int n) { std::vector<Entry> v; for (int r = 1; r <= n; ++r) v.push_back({r, KeyText(7)}); return v; }},
      {"two ascending runs", [](int n) { std::vector<Entry> v; for (int r = 1; r <= n; ++r) v.push_back({r, KeyText(r % (n / 2))}); return v; }},
      {"organ pipe", [](int n) { std::vector<Entry> v; for (int r = 1; r <= n; ++r) v.push_back({r, KeyText(std::min(r, n - r))}); return v; }},
      {"random with duplicates", [](int n) { return RandomEntries(n, 6, 11, n / 10); }},
  };
  for (const Shape& shape : shapes) {
    // An entry takes 6 + 7 = 13 bytes. With 10000 a page of 2560 bytes holds 196 of them, so three
    // pages hold 588 and the 3000 entries must spill. With 655360 the budget reaches the cap, and
    // a single page of 58,880 bytes already has room for 4,529.
    for (const std::int64_t heap : {std::int64_t{655360}, std::int64_t{10000}}) {
      SCOPED_TRACE(std::string(shape.name) + (heap == 10000 ? ", spilled" : ", in memory"));
      BuildTestDir dir;
      SetLargestFreeBlock(heap);
      const std::vector<Entry> input = shape.make(3000);
      bool spilled = false;
      EXPECT_EQ(SortThrough(input, 6, &spilled), Sorted(input));
      EXPECT_EQ(spilled, heap == 10000);
      EXPECT_TRUE(dir.Files().empty());  // the sort file is gone with the sort
    }
  }
}

// Parts sorted in memory at once order by the first eight key bytes as a
// number and then by the rest: keys that share their first eight bytes and
// differ after them, bytes above 7Fh among them, of lengths below, at and
// above a word.
TEST(KeySort, LongAndShortKeysSortAsBytesWhereverTheyDiffer) {
  for (const std::size_t keyLen : {std::size_t{1}, std::size_t{8}, std::size_t{12}, std::size_t{20}}) {
    for (const std::int64_t heap : {std::int64_t{655360}, std::int64_t{10000}}) {
      SCOPED_TRACE("key length " + std::to_string(keyLen) + (heap == 10000 ? ", spilled" : ", in memory"));
      BuildTestDir dir;
      SetLargestFreeBlock(heap);
      std::vector<Entry> input = RandomEntries(2000, keyLen, static_cast<unsigned>(keyLen), 300);
      for (Entry& e : input) {
        for (std::size_t b = 0; b < std::min<std::size_t>(keyLen - 1, 7); ++b) e.key[b] = static_cast<char>(0x80 + b);
      }
      EXPECT_EQ(SortThrough(input, keyLen), Sorted(input));
    }
  }
}

TEST(KeySort, TickRunsInThePartitionLoop) {
  BuildTestDir dir;
  static int ticks;
  ticks = 0;
  KeySort sort(6, kIndexName);
  AddAll(sort, RandomEntries(500, 6, 5, 500));
  sort.QuickSortKeys([] { ++ticks; });
  EXPECT_GT(ticks, 0);
}

// ---------------------------------------------------------------------------
// Paging and the sort file.

TEST(KeySort, EntriesThatFitNeverCreateTheSortFile) {
  BuildTestDir dir;
  SetLargestFreeBlock(10000);  // 3 pages of 170 entries of key length 8
  KeySort sort(8, kIndexName);
  // The budget of 7970 gives pages of 20 * 128 = 2560 bytes, or 170 entries of 15 bytes. Filling
  // all three exactly is the last case that needs no file.
  const auto capacity = static_cast<int>(sort.Layout().pageCount * sort.Layout().entriesPerPage);
  ASSERT_EQ(capacity, 510);
  for (const Entry& e : RandomEntries(capacity, 8, 3, capacity)) sort.AddSortEntry(e.recNo, e.key);
  EXPECT_FALSE(sort.SortFileCreated());
  EXPECT_TRUE(dir.Files().empty());
}

TEST(KeySort, FirstEntryPastThePagesCreatesTheFileWithPlaceholders) {
  BuildTestDir dir;
  SetLargestFreeBlock(10000);
  KeySort sort(8, kIndexName);
  const std::vector<Entry> input = RandomEntries(511, 8, 4, 511);
  for (const Entry& e : input) sort.AddSortEntry(e.recNo, e.key);
  ASSERT_TRUE(sort.SortFileCreated());
  EXPECT_EQ(dir.Files(), std::vector<std::string>{kSortFileName});
  // Pages 0 and 1 as zero placeholders, then page 2 at its place.
  const std::vector<std::uint8_t> file = idx_test::ReadWholeFile(dir.Path() / kSortFileName);
  // Three pages and not four, because page 3 exists only in its slot so far. Pages 0 and 1 are
  // still in memory too; their zeros hold the room that puts page 2 at offset 2 * 2560.
  ASSERT_EQ(file.size(), 3u * 2560u);
  EXPECT_TRUE(std::all_of(file.begin(), file.begin() + 2 * 2560, [](std::uint8_t b) { return b == 0; }));
  // Position 340 is 2 * 170 and holds record 341. The low byte is stored first, so the expected
  // value is 341 - 256 = 85.
  EXPECT_EQ(file[2 * 2560], static_cast<std::uint8_t>(input[340].recNo));  // first entry of page 2
  EXPECT_EQ(sort.SlotPage(2), 3);  // the last entry is the first of page 3, held in the last slot
  sort.MarkAllPagesChanged();
  EXPECT_EQ(FetchAll(sort), input);  // unsorted, every entry where it was added
}

TEST(KeySort, VictimIsTheLowestUnpinnedSlotAndIsWrittenBack) {
  BuildTestDir dir;
  SetLargestFreeBlock(10000);
  KeySort sort(8, kIndexName);
  const std::vector<Entry> input = RandomEntries(6 * 170, 8, 6, 6 * 170);
  AddAll(sort, input);
  ASSERT_EQ(sort.SlotPage(2), 5);
  sort.LoadSortPage(2 * 170, 0, 170);  // pins on pages 0 and 1: slot 2 goes
  ASSERT_EQ(std::vector<std::int64_t>({sort.SlotPage(0), sort.SlotPage(1), sort.SlotPage(2)}),
            std::vector<std::int64_t>({0, 1, 2}));
  sort.LoadSortPage(5 * 170 + 3, 0, 2 * 170);  // pins on pages 0 and 2: slot 1 goes
  EXPECT_EQ(std::vector<std::int64_t>({sort.SlotPage(0), sort.SlotPage(1), sort.SlotPage(2)}),
            std::vector<std::int64_t>({0, 5, 2}));
  EXPECT_TRUE(sort.SortPageLoaded(5 * 170));
  EXPECT_FALSE(sort.SortPageLoaded(170));
  EXPECT_EQ(FetchAll(sort), input);  // pages given up were written first
}

TEST(KeySort, FetchGivesUpThePageFetchedLongestAgo) {
  BuildTestDir dir;
  SetLargestFreeBlock(10000);
  KeySort sort(8, kIndexName);
  const std::vector<Entry> input = RandomEntries(6 * 170, 8, 7, 6 * 170);
  AddAll(sort, input);
  std::vector<std::uint8_t> entry(sort.EntrySize());
  auto slots = [&] { return std::vector<std::int64_t>({sort.SlotPage(0), sort.SlotPage(1), sort.SlotPage(2)}); };
  for (const std::int64_t page : {2, 5, 3, 2, 4}) sort.FetchSortEntry(entry, page * 170 + 1);
  // After 2 and 5, page 3 takes slot 1 (page 1, never fetched); after 3
  // and 2, page 4 takes slot 2 (page 5, fetched longest ago).
  EXPECT_EQ(slots(), std::vector<std::int64_t>({2, 3, 4}));
  EXPECT_EQ(FetchAll(sort), input);
}

TEST(KeySort, ExistingSortFileIsRefusedAndLeftAlone) {
  BuildTestDir dir;
  SetLargestFreeBlock(10000);
  { std::ofstream(dir.Path() / "843~~567.$$$") << "another build's pages"; }
  {
    // The inner block ends the sort before the file is read again: the destructor must not remove
    // a file that this sort did not create.
    KeySort sort(8, kIndexName);
    const std::vector<Entry> input = RandomEntries(511, 8, 4, 511);
    for (int i = 0; i < 510; ++i) sort.AddSortEntry(input[i].recNo, input[i].key);
    EXPECT_THROW(sort.AddSortEntry(input[510].recNo, input[510].key), IndexUnwind);
    EXPECT_EQ(kit::ErrorCode, kit::kIoAccessDenied);
    EXPECT_EQ(kit::ErrorText, "Failure sorting keys. [Index_On]");
    EXPECT_EQ(sort.SortError(), 5);
  }
  const std::vector<std::uint8_t> left = idx_test::ReadWholeFile(dir.Path() / "843~~567.$$$");
  EXPECT_EQ(std::string(left.begin(), left.end()), "another build's pages");
}

// ---------------------------------------------------------------------------
// Error paths follow.

TEST(KeySort, MemoryFailuresAtSetUp) {
  struct Case {
    const char* name;
    std::int64_t largestFreeBlock;
    const char* text;
  };
  // 300 / 3 is 100 and 383 / 3 is 127, both short of one 128-byte record, and division toward zero
  // turns -383 into no records as well. These cases are refused with the [Index_On] text. A budget
  // of -1000 still yields a page size, 65,280, so it gets as far as the first page buffer, where
  // the text names the index instead.
  const Case cases[] = {
      {"budget 300: no entry fits a page", 2330, "Insufficient memory to sort keys: [Index_On]"},
      {"budget 383", 383 + 2030, "Insufficient memory to sort keys: [Index_On]"},
      {"budget -383", 2030 - 383, "Insufficient memory to sort keys: [Index_On]"},
      {"budget -1000: the first page buffer fails", 1030, "Insufficient memory to sort keys: /data/ASSETS.IND"},
      {"no memory at all", 0, "Insufficient memory to sort keys: /data/ASSETS.IND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildTestDir dir;
    SetLargestFreeBlock(c.largestFreeBlock);
    EXPECT_THROW(KeySort(8, kIndexName), IndexUnwind);
    EXPECT_EQ(kit::ErrorCode, kit::kNoMemory);
    EXPECT_EQ(kit::ErrorText, c.text);
  }
}

TEST(KeySort, FetchOutsideTheSortedRange) {
  BuildTestDir dir;
  KeySort sort(1, kIndexName);
  sort.AddSortEntry(1, "A");
  sort.AddSortEntry(2, "B");
  sort.MarkAllPagesChanged();
  std::vector<std::uint8_t> entry(sort.EntrySize());
  EXPECT_THROW(sort.FetchSortEntry(entry, -1), IndexUnwind);
  EXPECT_EQ(kit::ErrorCode, kit::kIndexInternal);
  EXPECT_EQ(kit::ErrorText, "Sequence Number less than 0 [MakeIndex/IndexOn]");
  EXPECT_THROW(sort.FetchSortEntry(entry, 2), IndexUnwind);
  EXPECT_EQ(kit::ErrorCode, kit::kIndexInternal);
  EXPECT_EQ(kit::ErrorText, "Sequence Number greater than Max [MakeIndex/IndexOn]");
}

TEST(KeySort, SortFileFailuresAreRaisedAndTheFileIsRemoved) {
  struct Case {
    const char* name;
    kit::IoOperation operation;
    int passing;
    int ioResult;
    std::uint16_t code;
    const char* text;
    bool duringFill;
  };
  const Case cases[] = {
      {"cannot create", kit::IoOperation::kCreate, 0, kit::kIoPathNotFound, kit::kIoPathNotFound, "Failure sorting keys. [Index_On]", true},
      {"placeholder write", kit::IoOperation::kWrite, 0, kit::kIoWriteError, kit::kIoWriteError, "Write error - disk full. [Index_On]", true},
      {"seek before a page write", kit::IoOperation::kSeek, 0, kit::kIoReadError, kit::kIoReadError, "Error reading sort page.  [Index_On]", true},
      {"page write while sorting", kit::IoOperation::kWrite, 4, kit::kIoWriteError, kit::kIoWriteError, "Write error - disk full. [Index_On]", false},
      {"page read while sorting", kit::IoOperation::kRead, 0, kit::kIoReadError, kit::kIoReadError, "Error reading sort page. [Index_On]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildTestDir dir;
    SetLargestFreeBlock(10000);
    const std::vector<Entry> input = RandomEntries(2000, 8, 9, 2000);
    {
      KeySort sort(8, kIndexName);
      // Shared by both fill loops. With duringFill false all entries are in before the fault is
      // set, so the loop inside EXPECT_THROW has nothing left to add and the sort itself must
      // fail. 2000 entries need 12 pages for 3 slots, so the file is in use either way.
      std::vector<Entry>::size_type i = 0;
      if (!c.duringFill) {
        for (; i < input.size(); ++i) sort.AddSortEntry(input[i].recNo, input[i].key);
      }
      kit::InjectIoFault(c.operation, kSortFileName, c.passing, c.ioResult);
      EXPECT_THROW(
          {
            for (; i < input.size(); ++i) sort.AddSortEntry(input[i].recNo, input[i].key);
            sort.MarkAllPagesChanged();
            sort.QuickSortKeys(nullptr);
          },
          IndexUnwind);
      EXPECT_EQ(kit::ErrorCode, c.code);
      EXPECT_EQ(kit::ErrorText, c.text);
    }
    EXPECT_TRUE(dir.Files().empty());
  }
}

TEST(KeySort, ShortPageReadIs213) {
  BuildTestDir dir;
  SetLargestFreeBlock(10000);
  KeySort sort(8, kIndexName);
  AddAll(sort, RandomEntries(2000, 8, 10, 2000));
  ASSERT_EQ(::truncate((dir.Path() / kSortFileName).c_str(), 3 * 2560 + 100), 0);
  std::vector<std::uint8_t> entry(sort.EntrySize());
  EXPECT_THROW(sort.FetchSortEntry(entry, 3 * 170), IndexUnwind);
  EXPECT_EQ(kit::ErrorCode, kit::kSortPageShort);
  EXPECT_EQ(kit::ErrorText, "Error reading sort page. [Index_On]");
}

}  // namespace
}  // namespace idx
