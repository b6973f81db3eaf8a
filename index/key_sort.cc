#include "index/key_sort.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "index/index_error.h"
#include "index/index_keys.h"
#include "kit/base/bytes.h"
#include "kit/base/settings.h"
#include "kit/error/error_codes.h"

namespace idx {
namespace {

constexpr std::size_t kRecNoAt = 0;
constexpr std::size_t kLengthAt = 4;
constexpr std::size_t kKeyAt = 5;
constexpr std::int64_t kFreeBlockReserve = 2000;  // left of the largest block for the rest of the program
constexpr std::uint32_t kMaxPageBytes = 0xFFF0;

constexpr char kTextNoEntryFits[] = "Insufficient memory to sort keys: [Index_On]";
constexpr char kTextNoBuffer[] = "Insufficient memory to sort keys: ";
constexpr char kTextCreate[] = "Failure sorting keys. [Index_On]";
constexpr char kTextWriteSeek[] = "Error reading sort page.  [Index_On]";
constexpr char kTextWrite[] = "Write error - disk full. [Index_On]";
constexpr char kTextRead[] = "Error reading sort page. [Index_On]";
constexpr char kTextBelowZero[] = "Sequence Number less than 0 [MakeIndex/IndexOn]";
constexpr char kTextPastMax[] = "Sequence Number greater than Max [MakeIndex/IndexOn]";

}  // namespace

std::int32_t SortEntryRecNo(std::span<const std::uint8_t> entry) { return kit::GetI32Le(entry, kRecNoAt); }

std::string_view SortEntryKey(std::span<const std::uint8_t> entry, std::size_t keyLen) {
  assert(entry.size() >= kKeyAt + keyLen);
  return {reinterpret_cast<const char*>(entry.data() + kKeyAt), keyLen};
}

bool SortKeyLess(const std::uint8_t* a, const std::uint8_t* b, std::size_t keyLen) {
  if (const int order = CompareKeyBytes(a + kKeyAt, b + kKeyAt, keyLen); order != 0) return order < 0;
  return kit::GetI32Le({a, kKeyAt}, kRecNoAt) < kit::GetI32Le({b, kKeyAt}, kRecNoAt);
}

SortLayout SortLayoutFor(std::int64_t largestFreeBlock, std::size_t entrySize) {
  SortLayout layout;
  layout.budget = std::min(largestFreeBlock - 2 * static_cast<std::int64_t>(entrySize) - kFreeBlockReserve,
                           kMaxSortBudget);
  const auto budget32 = static_cast<std::int32_t>(layout.budget);
  // One page per started 64 KB, as a signed byte; at least 3.
  const auto highWord = static_cast<std::uint32_t>(budget32) >> 16;
  const auto pages = static_cast<std::int8_t>(static_cast<std::uint8_t>(highWord + 1));
  layout.pageCount = pages < 3 ? 3 : pages;
  // Whole 128-byte records per page, a multiple of 4 above 20.
  std::int32_t pageRecs = (budget32 / static_cast<std::int32_t>(kSortFileRecordBytes)) / layout.pageCount;
  if (pageRecs > 20) pageRecs &= 0xFFFC;
  // A page is at most FFF0h bytes, counted in 16 bits.
  auto bytesOf = [](std::int32_t recs) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(recs) * kSortFileRecordBytes);
  };
  while (bytesOf(pageRecs) > kMaxPageBytes) pageRecs -= 4;
  layout.pageRecs = pageRecs;
  layout.pageBytes = bytesOf(pageRecs);
  layout.entriesPerPage = static_cast<std::uint16_t>(layout.pageBytes / entrySize);
  return layout;
}

KeySort::KeySort(std::size_t keyLen, std::string indexName)
    : keyLen_(keyLen), entrySize_(keyLen + kSortEntryExtraBytes), indexName_(std::move(indexName)) {
  layout_ = SortLayoutFor(kit::LargestFreeBlock(), entrySize_);
  if (layout_.entriesPerPage == 0) Fail(kit::kNoMemory, kTextNoEntryFits);
  // Each buffer only while the largest free block is larger than it.
  auto take = [&](std::vector<std::uint8_t>& buffer, std::size_t bytes) {
    if (kit::LargestFreeBlock() <= static_cast<std::int64_t>(bytes)) Fail(kit::kNoMemory, kTextNoBuffer + indexName_);
    buffer.assign(bytes, 0);
  };
  take(swapBuffer_, entrySize_);
  take(pivotBuffer_, entrySize_);
  slots_.resize(static_cast<std::size_t>(layout_.pageCount));
  // Slot k holds page k.
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    take(slots_[k].buffer, layout_.pageBytes);
    slots_[k].page = -1;
    SetSlotPage(k, static_cast<std::int64_t>(k));
  }
}

KeySort::~KeySort() {
  if (sortFile_.IsOpen()) {
    const std::string name = sortFile_.Name();
    static_cast<void>(sortFile_.Close());
    static_cast<void>(kit::RemoveFile(name));
  }
  // Page buffers, then the pivot and swap buffers, go with the members.
}

void KeySort::Fail(std::uint16_t code, std::string_view text) {
  sortError_ = code;
  RaiseIndexError(code, text);
}

std::int64_t KeySort::PageOf(std::int64_t position) const {
  return position < 0 ? -1 : position / layout_.entriesPerPage;
}

int KeySort::SlotOf(std::int64_t page) const {
  if (page < 0 || page >= static_cast<std::int64_t>(slotOfPage_.size())) return -1;
  return slotOfPage_[static_cast<std::size_t>(page)];
}

void KeySort::SetSlotPage(std::size_t slot, std::int64_t page) {
  if (const std::int64_t old = slots_[slot].page; old >= 0 && SlotOf(old) == static_cast<int>(slot)) {
    slotOfPage_[static_cast<std::size_t>(old)] = -1;
  }
  slots_[slot].page = page;
  if (page < 0) return;
  if (page >= static_cast<std::int64_t>(slotOfPage_.size())) slotOfPage_.resize(static_cast<std::size_t>(page) + 1, -1);
  slotOfPage_[static_cast<std::size_t>(page)] = static_cast<int>(slot);
}

bool KeySort::SortPageLoaded(std::int64_t position) const { return SlotOf(PageOf(position)) >= 0; }

std::uint8_t* KeySort::SortEntryAddr(std::int64_t position) {
  const int slot = SlotOf(PageOf(position));
  assert(slot >= 0);
  const auto inPage = static_cast<std::size_t>(position % layout_.entriesPerPage);
  return slots_[static_cast<std::size_t>(slot)].buffer.data() + inPage * entrySize_;
}

void KeySort::CreateSortFile() {
  if (const int result = sortFile_.CreateNew(kSortFileName, kSortFileRecordBytes)) {
    Fail(static_cast<std::uint16_t>(result), kTextCreate);
  }
  // Placeholders for the pages still in slots 0 to PageCount - 2, so that
  // the file never has a gap and the next page lands at its end.
  const std::vector<std::uint8_t> zeros(layout_.pageBytes, 0);
  for (int page = 0; page + 1 < layout_.pageCount; ++page) WriteSortPage(zeros, page);
}

void KeySort::AddSortEntry(std::int32_t recNo, std::string_view key) {
  assert(key.size() == keyLen_);
  const int pageCount = layout_.pageCount;
  Slot& last = slots_.back();
  // Every slot is full and the next page must be started: from now on the
  // last slot passes each page to the sort file.
  if (pagePos_ == 0 && curPage_ >= pageCount) {
    if (curPage_ == pageCount) CreateSortFile();
    WriteSortPage(last.buffer, last.page);
    SetSlotPage(slots_.size() - 1, curPage_);
  }
  Slot& slot = curPage_ < pageCount ? slots_[static_cast<std::size_t>(curPage_)] : last;
  const std::span<std::uint8_t> entry(slot.buffer.data() + static_cast<std::size_t>(pagePos_) * entrySize_,
                                      entrySize_);
  kit::PutI32Le(entry, kRecNoAt, recNo);
  entry[kLengthAt] = static_cast<std::uint8_t>(keyLen_ + 2);
  std::memcpy(entry.data() + kKeyAt, key.data(), keyLen_);
  entry[kKeyAt + keyLen_] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(recNo) >> 8);
  entry[kKeyAt + keyLen_ + 1] = static_cast<std::uint8_t>(recNo);
  ++entryCount_;
  if (++pagePos_ == layout_.entriesPerPage) {
    pagePos_ = 0;
    ++curPage_;
  }
}

void KeySort::MarkAllPagesChanged() {
  for (Slot& slot : slots_) slot.changed = true;
}

void KeySort::LoadSortPage(std::int64_t position, std::int64_t pin1, std::int64_t pin2) {
  if (SortPageLoaded(position)) return;
  const std::int64_t keep1 = PageOf(pin1);
  const std::int64_t keep2 = PageOf(pin2);
  auto victim = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& slot) {
    return slot.page != keep1 && slot.page != keep2;
  });
  assert(victim != slots_.end());  // 3 slots or more, 2 pins
  const auto slot = static_cast<std::size_t>(victim - slots_.begin());
  if (victim->changed) WriteSortPage(victim->buffer, victim->page);
  SetSlotPage(slot, -1);  // holds no page until the read has succeeded
  victim->changed = false;
  ReadSortPage(victim->buffer, PageOf(position));
  SetSlotPage(slot, PageOf(position));
}

void KeySort::WriteSortPage(std::span<const std::uint8_t> buffer, std::int64_t page) {
  if (const int result = sortFile_.Seek(page * layout_.pageRecs)) {
    Fail(static_cast<std::uint16_t>(result), kTextWriteSeek);
  }
  if (const int result = sortFile_.Write(buffer.first(layout_.pageBytes))) {
    Fail(static_cast<std::uint16_t>(result), kTextWrite);
  }
}

void KeySort::ReadSortPage(std::span<std::uint8_t> buffer, std::int64_t page) {
  if (const int result = sortFile_.Seek(page * layout_.pageRecs)) Fail(static_cast<std::uint16_t>(result), kTextRead);
  std::size_t recordsRead = 0;
  if (const int result = sortFile_.Read(buffer.first(layout_.pageBytes), recordsRead)) {
    Fail(static_cast<std::uint16_t>(result), kTextRead);
  }
  if (recordsRead < static_cast<std::size_t>(layout_.pageRecs)) Fail(kit::kSortPageShort, kTextRead);
}

void KeySort::SwapSortEntries(std::int64_t a, std::int64_t b) {
  std::uint8_t* entryA = SortEntryAddr(a);
  std::uint8_t* entryB = SortEntryAddr(b);
  std::memcpy(swapBuffer_.data(), entryA, entrySize_);
  std::memcpy(entryA, entryB, entrySize_);
  std::memcpy(entryB, swapBuffer_.data(), entrySize_);
  slots_[static_cast<std::size_t>(SlotOf(PageOf(a)))].changed = true;
  slots_[static_cast<std::size_t>(SlotOf(PageOf(b)))].changed = true;
}

void KeySort::QuickSortKeys(void (*tick)()) {
  // A segment is partitioned around a median of nine (MedianPivot). Inputs
  // such as two ascending runs make it one of the smallest of its segment again
  // and again, which would cost N * N steps; a segment more than
  // 2 * log2(EntryCount) partitions deep therefore takes its pivot from a
  // pseudo-random position instead. Entries never compare equal (no two
  // share a record number), so the sorted result does not depend on the
  // pivots chosen.
  struct Segment {
    std::int64_t l, r;
    int depth;
  };
  int depthLimit = 2;
  for (std::int64_t n = entryCount_; n > 1; n >>= 1) depthLimit += 2;
  std::uint64_t randomState = 0x9E3779B97F4A7C15u;
  auto pivotPosition = [&](std::int64_t l, std::int64_t r, int depth) {
    if (depth <= depthLimit) return MedianPivot(l, r);
    randomState ^= randomState << 13;
    randomState ^= randomState >> 7;
    randomState ^= randomState << 17;
    return l + static_cast<std::int64_t>(randomState % static_cast<std::uint64_t>(r - l + 1));
  };
  // The larger part is pushed and the smaller sorted first, so the stack
  // never holds more than log2(EntryCount) + 1 segments.
  std::vector<Segment> stack;
  if (entryCount_ > 0) stack.push_back({0, entryCount_ - 1, 0});
  const std::uint8_t* pivot = pivotBuffer_.data();
  while (!stack.empty()) {
    auto [l, r, depth] = stack.back();
    stack.pop_back();
    do {
      if (SortResidentSegment(l, r)) {
        if (tick != nullptr) tick();
        break;
      }
      std::int64_t i = l;
      std::int64_t j = r;
      const std::int64_t m = pivotPosition(l, r, depth++);
      LoadSortPage(m, i, j);
      std::memcpy(pivotBuffer_.data(), SortEntryAddr(m), entrySize_);
      do {
        if (tick != nullptr) tick();
        ScanUp(i, j, m, pivot);
        ScanDown(j, i, m, pivot);
        if (i <= j) {
          if (i != j) SwapSortEntries(i, j);
          ++i;
          --j;
        }
      } while (i <= j);
      if (j - l < r - i) {
        if (i < r) stack.push_back({i, r, depth});
        r = j;
      } else {
        if (l < j) stack.push_back({l, j, depth});
        l = i;
      }
    } while (l < r);
  }
}

bool KeySort::SortResidentSegment(std::int64_t l, std::int64_t r) {
  for (std::int64_t page = PageOf(l); page <= PageOf(r); ++page) {
    if (SlotOf(page) < 0) return false;
  }
  // The segment's entries, page by page, and the place of entry k.
  auto forEachEntry = [&](auto visit) {
    std::size_t k = 0;
    for (std::int64_t page = PageOf(l); page <= PageOf(r); ++page) {
      Slot& slot = slots_[static_cast<std::size_t>(SlotOf(page))];
      const std::int64_t pageFirst = page * layout_.entriesPerPage;
      const std::int64_t from = std::max(l, pageFirst);
      const std::int64_t to = std::min(r, pageFirst + layout_.entriesPerPage - 1);
      std::uint8_t* entry = slot.buffer.data() + static_cast<std::size_t>(from - pageFirst) * entrySize_;
      for (std::int64_t position = from; position <= to; ++position, entry += entrySize_) visit(k++, entry);
      slot.changed = true;
    }
  };
  // Ordered as SortKeyLess orders them: the first eight key bytes as one
  // number, then the rest of the key, then the record number.
  const std::size_t prefixBytes = std::min<std::size_t>(keyLen_, sizeof(std::uint64_t));
  residentOrder_.clear();
  forEachEntry([&](std::size_t, std::uint8_t* entry) {
    std::uint64_t prefix = 0;
    for (std::size_t b = 0; b < prefixBytes; ++b) prefix = prefix << 8 | entry[kKeyAt + b];
    residentOrder_.push_back({prefix << 8 * (sizeof prefix - prefixBytes), kit::GetI32Le({entry, kKeyAt}, kRecNoAt), entry});
  });
  std::sort(residentOrder_.begin(), residentOrder_.end(), [&](const ResidentEntry& a, const ResidentEntry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    if (keyLen_ > prefixBytes) {
      const int order = CompareKeyBytes(a.entry + kKeyAt + prefixBytes, b.entry + kKeyAt + prefixBytes, keyLen_ - prefixBytes);
      if (order != 0) return order < 0;
    }
    return a.recNo < b.recNo;
  });
  residentCopy_.resize(residentOrder_.size() * entrySize_);
  for (std::size_t k = 0; k < residentOrder_.size(); ++k) {
    std::memcpy(residentCopy_.data() + k * entrySize_, residentOrder_[k].entry, entrySize_);
  }
  forEachEntry([&](std::size_t k, std::uint8_t* entry) { std::memcpy(entry, residentCopy_.data() + k * entrySize_, entrySize_); });
  return true;
}

// The pivot of l..r: the median of three medians of three entries, around
// l, the middle and r. A pivot near the segment's median splits it more
// evenly, so fewer levels of partitioning move the pages; the scans start
// at l and r, so only the middle's page is an extra read, as it was for
// the middle entry alone.
std::int64_t KeySort::MedianPivot(std::int64_t l, std::int64_t r) {
  const std::int64_t m = (l + r) >> 1;
  LoadSortPage(l, m, r);
  LoadSortPage(r, l, m);
  LoadSortPage(m, l, r);
  auto median = [&](std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::uint8_t* ea = SortEntryAddr(a);
    const std::uint8_t* eb = SortEntryAddr(b);
    const std::uint8_t* ec = SortEntryAddr(c);
    if (SortKeyLess(ea, eb, keyLen_)) {
      if (SortKeyLess(eb, ec, keyLen_)) return b;
      return SortKeyLess(ea, ec, keyLen_) ? c : a;
    }
    if (SortKeyLess(ea, ec, keyLen_)) return a;
    return SortKeyLess(eb, ec, keyLen_) ? c : b;
  };
  // Three neighbours of p inside l..r and on p's page, or p alone.
  const std::int64_t perPage = layout_.entriesPerPage;
  auto around = [&](std::int64_t p) {
    const std::int64_t first = std::max(l, p / perPage * perPage);
    const std::int64_t last = std::min(r, p / perPage * perPage + perPage - 1);
    if (last - first < 2) return p;
    const std::int64_t a = std::clamp(p - 1, first, last - 2);
    return median(a, a + 1, a + 2);
  };
  return median(around(l), around(m), around(r));
}

// The scans of the partition loop: i moves up while its entry sorts before
// the pivot, j down while the pivot sorts before its entry, each with its
// page resident. Inside one page the entries lie side by side, so a page
// is looked up only when the scan enters it.
void KeySort::ScanUp(std::int64_t& i, std::int64_t j, std::int64_t m, const std::uint8_t* pivot) {
  LoadSortPage(i, j, m);
  const std::uint8_t* at = SortEntryAddr(i);
  std::int64_t leftInPage = layout_.entriesPerPage - 1 - i % layout_.entriesPerPage;
  while (SortKeyLess(at, pivot, keyLen_)) {
    ++i;
    if (leftInPage-- > 0) {
      at += entrySize_;
    } else {
      LoadSortPage(i, j, m);
      at = SortEntryAddr(i);
      leftInPage = layout_.entriesPerPage - 1;
    }
  }
}

void KeySort::ScanDown(std::int64_t& j, std::int64_t i, std::int64_t m, const std::uint8_t* pivot) {
  LoadSortPage(j, i, m);
  const std::uint8_t* at = SortEntryAddr(j);
  std::int64_t leftInPage = j % layout_.entriesPerPage;
  while (SortKeyLess(pivot, at, keyLen_)) {
    --j;
    if (leftInPage-- > 0) {
      at -= entrySize_;
    } else {
      LoadSortPage(j, i, m);
      at = SortEntryAddr(j);
      leftInPage = layout_.entriesPerPage - 1;
    }
  }
}

void KeySort::FetchSortEntry(std::span<std::uint8_t> dest, std::int64_t position) {
  if (position < 0) Fail(kit::kIndexInternal, kTextBelowZero);
  if (position > entryCount_ - 1) Fail(kit::kIndexInternal, kTextPastMax);
  // The tree writer's fetches come back to the pages it used last: with
  // those pinned, the victim is the page used longest ago.
  LoadSortPage(position, recentFetches_[0], recentFetches_[1]);
  std::memcpy(dest.data(), SortEntryAddr(position), entrySize_);
  if (PageOf(position) != PageOf(recentFetches_[0])) {
    recentFetches_[1] = recentFetches_[0];
    recentFetches_[0] = position;
  }
}

}  // namespace idx
