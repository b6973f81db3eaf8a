// The key sort of an index build: every record's key as a SortEntry, held in
// a few fixed-size pages in memory, spilled to the sort file when they do not
// fit, sorted in place and then fetched by position by the tree writer
// (index_build.h). One KeySort lives for one build; nothing else uses it.
//
// SortEntry (in memory and in the sort file alike, packed, EntrySize =
// KeyLen + 7 bytes):
//
//   offset      size    field            contents
//   0           4       DataRecNo        data record number, signed, little-endian
//   4           1       key length       KeyLen + 2
//   5           KeyLen  key              the key after the index's transform
//   5 + KeyLen  1       record no, high  (DataRecNo div 256) mod 256
//   6 + KeyLen  1       record no, low   DataRecNo mod 256
//
// Order: entries compare by their key bytes (unsigned, byte by byte) and,
// between equal keys, by the whole DataRecNo. The two record-number
// characters are written as laid out above, but they repeat only the low 16
// bits of the number, so they are not what orders equal keys: that keeps
// equal keys in record order past record 65535 as well. Since no two
// entries of a build share a record number, the sorted order is unique, and
// a build that spills sorts to exactly the same sequence as one that fits.
//
// Sort file "843~~567.$$$" in the current directory: 128-byte records;
// page p occupies records p * PageRecs to (p + 1) * PageRecs - 1 and is
// always written and read whole; inside a page the entries lie packed from
// byte 0, the bytes after the last whole entry carry nothing. The file is
// created only when the entries do not fit in the pages, and only when no
// file of that name exists (a second build in the same directory fails
// instead of sharing it); it is removed when the KeySort is destroyed.
//
// Page slots: slot k holds page k while the entries are added; from the
// first entry that does not fit, the last slot is the write buffer through
// which every later page passes to the file. After MarkAllPagesChanged the
// sort and the fetches make pages resident on demand (LoadSortPage); a page
// given up is written back when it was changed.
//
// Every failure is raised with RaiseIndexError (index_error.h) after
// SortError() has been set to its code; the KeySort stays destructible and
// its destructor still releases everything.
#ifndef INDEX_KEY_SORT_H_
#define INDEX_KEY_SORT_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/files/files.h"

namespace idx {

inline constexpr char kSortFileName[] = "843~~567.$$$";
inline constexpr std::size_t kSortFileRecordBytes = 128;
inline constexpr std::int64_t kMaxSortBudget = 0x90000;
inline constexpr std::size_t kSortEntryExtraBytes = 7;  // DataRecNo, length, two record-number characters

// The fields of an entry (a span of EntrySize bytes).
std::int32_t SortEntryRecNo(std::span<const std::uint8_t> entry);
std::string_view SortEntryKey(std::span<const std::uint8_t> entry, std::size_t keyLen);

// SortKeyLess: entry a sorts before entry b (see Order above); both hold
// keys of keyLen bytes.
bool SortKeyLess(const std::uint8_t* a, const std::uint8_t* b, std::size_t keyLen);

// The page layout that the memory figure gives (see SortLayoutFor).
struct SortLayout {
  std::int64_t budget = 0;            // bytes for the page buffers
  int pageCount = 0;                  // 3 to 10 slots
  std::int32_t pageRecs = 0;          // 128-byte records per page (may be 0 or negative)
  std::uint32_t pageBytes = 0;        // bytes per page, at most FFF0h
  std::uint32_t entriesPerPage = 0;   // 0: no entry fits a page
};

// The layout for entries of entrySize bytes when the largest free heap
// block has largestFreeBlock bytes: the budget (the block less two entries
// and 2000 bytes, at most 90000h), its page count, records and bytes per
// page and entries per page, in the 32- and 16-bit arithmetic of the DOS
// original (a negative budget gives 3 pages of a negative record count).
SortLayout SortLayoutFor(std::int64_t largestFreeBlock, std::size_t entrySize);

class KeySort {
 public:
  // Sort set-up for keys of keyLen bytes; indexName (the full name of the
  // index being built) goes into the memory message. The memory figure is
  // kit::LargestFreeBlock(). Failures: 217 "Insufficient memory to sort
  // keys: [Index_On]" when no entry fits a page; 217 "Insufficient memory
  // to sort keys: " + indexName when a buffer is not smaller than the
  // largest free block.
  KeySort(std::size_t keyLen, std::string indexName);
  ~KeySort();  // closes and removes the sort file when this sort created it
  KeySort(const KeySort&) = delete;
  KeySort& operator=(const KeySort&) = delete;

  // Appends the entry (recNo, key) at position EntryCount(). Creates the
  // sort file with the first entry that does not fit the pages. Failures:
  // the I/O result and "Failure sorting keys. [Index_On]" when the file
  // cannot be created (also when a file of that name exists), and the page
  // write failures of WriteSortPage.
  // Requires: key.size() == KeyLen(); MarkAllPagesChanged not yet called.
  void AddSortEntry(std::int32_t recNo, std::string_view key);

  // Ends the filling: every page in memory lacks a true copy in the file.
  void MarkAllPagesChanged();

  // Sorts positions 0 to EntryCount() - 1 in place (iterative quicksort,
  // smaller part first, the pivot copied; a part whose pages are all
  // resident is sorted in memory at once). tick, when set, is called once
  // per scan step of the partition loop and once per part sorted at once.
  // Page failures as for LoadSortPage.
  void QuickSortKeys(void (*tick)());

  // Copies the entry at position into dest (EntrySize() bytes). The pages
  // of the two fetches before it on other pages stay resident, so the
  // page given up is the one fetched longest ago. Failures:
  // 254 "Sequence Number less than 0 [MakeIndex/IndexOn]" for a negative
  // position, 254 "Sequence Number greater than Max [MakeIndex/IndexOn]"
  // past the last entry, and the page failures.
  void FetchSortEntry(std::span<std::uint8_t> dest, std::int64_t position);

  // Makes the page of position resident without giving up the pages of
  // pin1 and pin2 (a negative pin protects nothing): the victim is the
  // lowest slot holding neither page, written first when changed.
  void LoadSortPage(std::int64_t position, std::int64_t pin1, std::int64_t pin2);
  bool SortPageLoaded(std::int64_t position) const;

  // Page moves between a slot and the sort file. Write failures: the I/O
  // result and "Error reading sort page.  [Index_On]" (seek) or "Write
  // error - disk full. [Index_On]" (write). Read failures: the I/O result,
  // or 213 for a short page, and "Error reading sort page. [Index_On]".
  void WriteSortPage(std::span<const std::uint8_t> buffer, std::int64_t page);
  void ReadSortPage(std::span<std::uint8_t> buffer, std::int64_t page);

  std::size_t KeyLen() const { return keyLen_; }
  std::size_t EntrySize() const { return entrySize_; }
  const SortLayout& Layout() const { return layout_; }
  std::int64_t EntryCount() const { return entryCount_; }
  bool SortFileCreated() const { return sortFile_.IsOpen(); }
  std::int64_t SlotPage(int slot) const { return slots_[static_cast<std::size_t>(slot)].page; }
  std::uint16_t SortError() const { return sortError_; }

 private:
  struct Slot {
    std::vector<std::uint8_t> buffer;
    std::int64_t page = 0;
    bool changed = false;
  };

  [[noreturn]] void Fail(std::uint16_t code, std::string_view text);
  std::int64_t PageOf(std::int64_t position) const;
  int SlotOf(std::int64_t page) const;  // -1 when not resident
  void SetSlotPage(std::size_t slot, std::int64_t page);  // page -1: none
  // Sorts positions l to r where they lie when all their pages are
  // resident; false, with nothing changed, when one is not.
  bool SortResidentSegment(std::int64_t l, std::int64_t r);
  std::int64_t MedianPivot(std::int64_t l, std::int64_t r);  // loads the pages of l, r and the middle
  void ScanUp(std::int64_t& i, std::int64_t j, std::int64_t m, const std::uint8_t* pivot);
  void ScanDown(std::int64_t& j, std::int64_t i, std::int64_t m, const std::uint8_t* pivot);
  std::uint8_t* SortEntryAddr(std::int64_t position);
  void SwapSortEntries(std::int64_t a, std::int64_t b);
  void CreateSortFile();

  std::size_t keyLen_;
  std::size_t entrySize_;
  std::string indexName_;
  SortLayout layout_;
  std::vector<std::uint8_t> swapBuffer_;
  std::vector<std::uint8_t> pivotBuffer_;
  std::vector<Slot> slots_;
  std::vector<int> slotOfPage_;  // page number -> slot holding it, -1 none
  struct ResidentEntry {
    std::uint64_t prefix;  // the first eight key bytes, big-endian
    std::int32_t recNo;
    const std::uint8_t* entry;
  };
  std::vector<ResidentEntry> residentOrder_;  // SortResidentSegment's working room
  std::vector<std::uint8_t> residentCopy_;
  std::int64_t curPage_ = 0;
  std::int64_t pagePos_ = 0;
  std::int64_t recentFetches_[2] = {-1, -1};  // positions on the two pages fetched last, newest first
  std::int64_t entryCount_ = 0;
  kit::RecordFile sortFile_;
  std::uint16_t sortError_ = 0;
};

}  // namespace idx

#endif  // INDEX_KEY_SORT_H_
