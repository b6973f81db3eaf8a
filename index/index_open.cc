/*
 * Opens index files into the positions of a work area and closes them again. An open runs from
 * Set_Index_To through SetIndexToWorker, which checks the request and empties the position, to
 * OpenIndex, which validates the file, fills the descriptor and places it on a first key. Two
 * tables are kept in step: OpenedIndexSlots owns the descriptors and IndexSlots points at them in
 * their active arrangement. Errors are raised inside and caught at the public boundary, after
 * which CloseOrphanedOrders enforces that no other order stays open without position 1.
 */
#include "index/index_open.h"

#include <array>
#include <cassert>
#include <optional>
#include <string>

#include "index/dbf_access.h"
#include "index/index_error.h"
#include "index/index_keys.h"
#include "index/index_names.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "index/navigation.h"
#include "index/node_store.h"
#include "kit/base/scoped_value.h"
#include "kit/base/settings.h"
#include "kit/base/text.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"

namespace idx {

namespace {

constexpr std::size_t kProbeRecordBytes = 128;

std::size_t At(int n) { return static_cast<std::size_t>(n); }

[[noreturn]] void RaiseIo(int result, std::string_view what, std::string_view name) {
  RaiseIndexError(static_cast<std::uint16_t>(result), std::string(what) + std::string(name));
}

// " [SET_INDEX_TO(<>," + name + "," + order + ")]"
std::string SetIndexTag(std::string_view name, int order) {
  return " [SET_INDEX_TO(<>," + std::string(name) + "," + NumToStr(order, 0) + ")]";
}

[[noreturn]] void RaiseCorruptKeyLen(int keyLen, std::string_view name) {
  RaiseIndexError(kit::kCorruptIndex, "Index file corrupted. \r\nInvalid key length " + NumToStr(keyLen, 0) + " in " + std::string(name));
}

// Raises 220 when name is open at any position of any area other than
// (area, order).
void CheckIndexNotOpen(const std::string& name, int order) {
  const int area = kit::CurrentWorkArea;
  for (int w = 1; w <= kIndexAreaCount; ++w) {
    for (int k = 1; k <= kOrderCount; ++k) {
      // The position being opened is skipped along with empty ones; the same file at another
      // position of the same area is still refused.
      if ((w == area && k == order) || SlotOf(w, k) == nullptr) continue;
      if (!SameIndexFile(IndexFileNameOf(w, k), name)) continue;
      std::string otherDbf;
      {
        // The work area is switched for this one call so that the message names the other area's
        // data file. The scope must end before the DbfName call below, which is meant for the
        // current area.
        kit::ScopedValue current(kit::CurrentWorkArea, w);
        otherDbf = DbfName();
      }
      RaiseIndexError(kit::kBadIndexRequest, "Index file already open: " + name + " for " + otherDbf + "\n\r" +
                               "Attempting to set index of same name for " + DbfName() + ". [Index_On]");
    }
  }
}

// Probe: the file can be opened for reading and writing.
void ProbeIndexFile(const std::string& name) {
  kit::RecordFile probe;
  int result = 0;
  {
    kit::ScopedValue mode(kit::FileOpenMode, 2);
    result = probe.Open(name, kProbeRecordBytes);
  }
  if (result) RaiseIo(result, "Unable to open index: ", name);
  // The probe's handle is closed before the header is read, and a failure to close counts as a
  // failed open.
  if (const int closed = probe.Close()) RaiseIo(closed, "Error closing index file: ", name);
}

// Reads the 21-byte header into index.HeaderCopy and checks it before any
// buffer is sized from it; returns the record size.
std::int32_t ReadNodeSize(const std::string& name, IndexDescriptor& index) {
  kit::ClearErrorCode();
  kit::RecordFile file;
  if (const int result = file.Open(name, kHeaderBytes)) RaiseIo(result, "Unable to open index: ", name);
  std::array<std::uint8_t, kHeaderBytes> bytes{};
  if (const int result = file.ReadExact(bytes)) {
    (void)file.Close();
    RaiseIo(result, "Error reading index file: ", name);
  }
  if (const int result = file.Close()) RaiseIo(result, "Error closing index file: ", name);
  index.HeaderCopy = *DecodeHeader(bytes);
  // The signature is tested before the key length, so a file of another format is reported as a
  // version mismatch and not as corrupted.
  if (index.HeaderCopy.IndexSignature != kIndexSignature) {
    RaiseIndexError(kit::kIndexVersionMismatch, "Index file version mismatch: " + name);
  }
  if (!ValidKeyLen(index.HeaderCopy.KeyLen)) RaiseCorruptKeyLen(index.HeaderCopy.KeyLen, name);
  return NodeSizeFor(index.HeaderCopy.KeyLen);
}

// Releases what a failed open of (area, position) took, unless committed.
class OpenRollback {
 public:
  // Must be constructed before the first table entry or allocation of the open, so that an error
  // raised at a later step undoes all of them.
  OpenRollback(int area, int position) : area_(area), position_(position) {}
  ~OpenRollback() {
    if (committed_) return;
    if (position_ == 1) {
      NodeCache[At(area_)].reset();
      EofNode[At(area_)].reset();
    }
    // The plain pointer is cleared before its owner is reset, so IndexSlots does not point at a
    // destroyed descriptor.
    IndexSlots[At(area_)][At(position_)] = nullptr;
    OpenedIndexSlots[At(area_)][At(OpenedOrderAt(area_, position_))].reset();  // closes the file
  }
  OpenRollback(const OpenRollback&) = delete;
  OpenRollback& operator=(const OpenRollback&) = delete;
  void Commit() { committed_ = true; }

 private:
  int area_;
  int position_;
  bool committed_ = false;
};

void OpenIndex(kit::KeyMaker keyMaker, const IndexFileOptions& options, int order) {
  const int area = kit::CurrentWorkArea;
  const std::string name = IndexFullName(options.Name);
  CheckIndexNotOpen(name, order);
  ProbeIndexFile(name);

  if (kit::LargestFreeBlock() <= kIndexDescriptorBytes) RaiseIndexError(kit::kNoMemory, "Insufficient memory to open index: " + name);
  OpenRollback rollback(area, order);
  // The owner sits under the opened order, which differs from the active position after an
  // exchange: with orders 1 and 3 swapped, position 1 is owned by opened slot 3 and position 3 by
  // opened slot 1.
  auto& owner = OpenedIndexSlots[At(area)][At(OpenedOrderAt(area, order))];
  assert(owner == nullptr);
  owner = std::make_unique<IndexDescriptor>();
  IndexDescriptor& index = *owner;
  IndexSlots[At(area)][At(order)] = &index;

  // Position 1 has the area's end-of-file node and, memory allowing, its
  // node cache.
  if (order == 1) {
    if (kit::LargestFreeBlock() <= kNodeRecordBytes) RaiseIndexError(kit::kNoMemory, "Insufficient memory to open index: " + name);
    EofNode[At(area)] = std::make_unique<IndexNode>();
    // The cache is optional: too little memory leaves it out without an error, whereas the
    // end-of-file node above is required.
    if (!kit::IndexCacheOff && options.UseCache && kit::LargestFreeBlock() > kNodeCacheBytes) {
      NodeCache[At(area)] = std::make_unique<NodeCacheBlock>();
    }
  }

  index.HeaderDirty = false;
  index.SoundexKeys = options.Soundex;
  index.DescendingKeys = options.Descending;
  {
    kit::ScopedValue mode(kit::FileOpenMode, 2);
    // The file is opened twice because its record size follows from the key length in its own
    // header. ReadNodeSize uses a separate short-record handle for that, and the lasting handle
    // below then opens with whole nodes as records.
    index.NodeSize = ReadNodeSize(name, index);
    index.KeyMaker = keyMaker;
    if (const int result = index.IndexFile.Open(name, static_cast<std::size_t>(index.NodeSize))) {
      RaiseIo(result, "Error opening index file: ", name);
    }
  }

  // Record 0 whole. The file may have changed since the header read; its
  // key length must still fit the record size.
  std::array<std::uint8_t, kMaxNodeBytes> record{};
  const auto recordBytes = std::span<std::uint8_t>(record).first(static_cast<std::size_t>(index.NodeSize));
  if (const int result = index.IndexFile.ReadExact(recordBytes)) RaiseIo(result, "Error reading index file: ", name);
  index.HeaderCopy = *DecodeHeader(recordBytes);
  // Comparing record sizes, not key lengths, is what protects the node buffers: the handle already
  // reads in units of NodeSize, and a header needing another size would no longer match it.
  if (NodeSizeFor(index.HeaderCopy.KeyLen) != index.NodeSize) RaiseCorruptKeyLen(index.HeaderCopy.KeyLen, name);
  // A record number of 0 marks an empty end of the index, so an index without keys starts at both
  // its beginning and its end.
  index.AtBof = index.HeaderCopy.FirstRecNo == 0;
  index.AtEof = index.HeaderCopy.LastRecNo == 0;
  index.KeyLen = index.HeaderCopy.KeyLen;
  if (const int result = index.IndexFile.SizeInRecords(index.FileRecords)) RaiseIo(result, "Error reading index file: ", name);

  // The saved key's block.
  if (kit::LargestFreeBlock() <= index.KeyLen + 1) RaiseIndexError(kit::kNoMemory, "Insufficient memory to open index: " + name);
  index.SavedKey = std::string();

  if (index.HeaderCopy.IndexSignature != kIndexSignature) RaiseIndexError(kit::kIndexVersionMismatch, "Index file version mismatch: " + name);
  // CurrentNode points into the descriptor itself, so a descriptor must stay where it was
  // allocated; moving or copying one would leave the pointer aimed at the old buffer.
  index.CurrentNode = &index.NodeBuffer;
  const std::int32_t recCount = DbfRecCount();
  // An index built over 118 records is refused for a data file of 120, since its keys could not
  // cover the added records.
  if (index.HeaderCopy.IndexedRecCount != recCount) {
    RaiseIndexError(kit::kCorruptIndex, "Index file corrupted. \r\nRecord count mismatch between " + name + " and " + DbfName());
  }

  // The key maker must give keys of the file's length.
  (void)MakeCheckedKey(area, order, " [Set_Index_To]");

  // Order 1 moves the data file to its first visible record in key order;
  // the other orders only stand on their first key.
  if (recCount == 0) {
    LoadNode(1, order);
  } else {
    std::int32_t recNo = FindFirstRec();
    if (order == 1) {
      DbfGoToRecord(recNo);
      CheckReadRecord(index);
      // Steps over records that are not visible. If none is, the loop ends on AtEof, which is
      // still a successful open.
      while (!DbfRecordVisible() && !index.AtEof) {
        recNo = FindNextRec();
        DbfGoToRecord(recNo);
        CheckReadRecord(index);
      }
    }
    // Taken after the data file has moved, so the saved key belongs to the record now in the
    // buffer.
    index.SavedKey = MakeKey(area, order);
  }
  rollback.Commit();
}

void SetIndexToWorker(kit::KeyMaker keyMaker, std::string_view fileName, int order) {
  kit::ClearErrorCode();
  const int area = kit::CurrentWorkArea;
  // The range checks on order and area come before the tables are indexed with either value.
  if (!OrderInRange(order)) {
    RaiseIndexError(kit::kBadIndexRequest, "Index Order parameter out of range [Set_Index_To(<>," + std::string(fileName) + "," +
                             NumToStr(order, 0) + ")]");
  }
  if (!IndexAreaInRange(area)) {  // the tables hold areas 1 to 34 only
    RaiseIndexError(kit::kBadIndexRequest, "Work area " + NumToStr(area, 0) + " cannot hold indexes [Set_Index_To(<>," +
                             std::string(fileName) + "," + NumToStr(order, 0) + ")]");
  }
  // The position is emptied before the remaining checks, so a request refused further down, for a
  // nil key maker for example, still leaves the old index closed.
  if (SlotOf(area, order) != nullptr) CloseIndex(area, order);
  if (kit::RTrim(fileName).empty()) return;  // a blank name only closes the position
  const IndexFileOptions options = SplitIndexOptions(fileName);
  if (keyMaker == nullptr) {
    RaiseIndexError(kit::kBadIndexRequest, "Attempt to open index with NIL KeyMaker." + SetIndexTag(options.Name, order));
  }
  if (!DbfOpen()) {
    RaiseIndexError(kit::kNoDatabase, "Attempt to open " + options.Name + " index file with no DBF file open." +
                             SetIndexTag(options.Name, order));
  }
  if (order != 1 && SlotOf(area, 1) == nullptr) {  // no order 2 to 16 without order 1
    RaiseIndexError(kit::kIndexNotOpen, "No primary index active. (DBF=" + DbfName() + ")" + SetIndexTag(options.Name, order));
  }
  {
    // Calls such as FindFirstRec take no order argument, so the order being opened is set here for
    // the length of the open and restored even when it fails.
    kit::ScopedValue working(WorkingOrder, static_cast<std::uint8_t>(order));
    // Opening position 1 fills the opened slot that the arrangement maps to it, so with order 3
    // swapped in, the controlling order becomes 3.
    if (order == 1) ControllingOrder[At(area)] = SwappedOrder[At(area)];
    OpenIndex(keyMaker, options, order);
  }
  SaveKeys();
}

// Closes positions from..16 of area, each failure caught; the first failure.
std::optional<std::pair<std::uint16_t, std::string>> CloseOrders(int area, int from) {
  std::optional<std::pair<std::uint16_t, std::string>> first;
  // With halting on, the first failed close could end the program and leave later positions open.
  kit::ScopedValue halting(kit::HaltOnError, false);
  for (int position = from; position <= kOrderCount; ++position) {
    if (SlotOf(area, position) == nullptr) continue;
    // The close must stand to the left of the test on first; the other way round, positions after
    // the first failure would be skipped and stay open.
    if (!CatchBoundary([&] { CloseIndex(area, position); }) && !first) {
      first.emplace(kit::ErrorCode, kit::ErrorText);
    }
  }
  return first;
}

}  // namespace

void CloseOrphanedOrders(int area) {
  if (!IndexAreaInRange(area) || SlotOf(area, 1) != nullptr) return;
  // Saved now because the closes below can overwrite the recorded error. That earlier error takes
  // precedence over a failed close, since it tells why position 1 is empty.
  const std::uint16_t code = kit::ErrorCode;
  const std::string text = kit::ErrorText;
  const auto failure = CloseOrders(area, 2);
  ControllingOrder[At(area)] = 1;
  SwappedOrder[At(area)] = 1;
  kit::ScopedValue halting(kit::HaltOnError, false);
  if (code != 0) {
    kit::SetError(code, text);
  } else if (failure) {
    kit::SetError(failure->first, failure->second);
  }
}

void Set_Index_To(kit::KeyMaker keyMaker, std::string_view fileName, int order) {
  const std::string name(fileName.substr(0, 255));
  const int area = kit::CurrentWorkArea;
  CatchBoundary([&] { SetIndexToWorker(keyMaker, name, order); });
  // Runs whether the open succeeded or failed. If order 1 is reopened with a missing file while
  // order 2 is open, position 1 ends empty, so order 2 is closed here and the missing file stays
  // the reported error.
  CloseOrphanedOrders(area);
}

void CloseIndex(int area, int order) {
  IndexDescriptor* index = SlotOf(area, order);
  if (index == nullptr) return;
  // Results are kept instead of raised at once, so that the file is closed and the tables are
  // cleared even when the header cannot be written.
  const int headerResult = index->HeaderDirty ? TryWriteHeader(*index) : 0;
  index->SavedKey.reset();
  if (order == 1) {
    NodeCache[At(area)].reset();
    EofNode[At(area)].reset();
  }
  // Copied because owner.reset() destroys the file object, while the messages below still need the
  // name.
  const std::string name = index->IndexFile.Name();
  const int closeResult = index->IndexFile.Close();
  auto& owner = OpenedIndexSlots[At(area)][At(OpenedOrderAt(area, order))];
  assert(owner.get() == index);
  IndexSlots[At(area)][At(order)] = nullptr;
  owner.reset();
  // When both steps fail, the header error is the one raised, as it came first.
  if (headerResult) RaiseIo(headerResult, "Error writing index file: ", name);
  if (closeResult) RaiseIo(closeResult, "Error closing index file: ", name);
}

void CloseIndexes(int area) {
  if (!IndexAreaInRange(area)) return;
  kit::ClearErrorCode();
  // Starting at 1 closes the controlling index before the others; the arrangement is reset only
  // afterwards, because CloseIndex uses it to find each owner.
  const auto failure = CloseOrders(area, 1);
  ControllingOrder[At(area)] = 1;
  SwappedOrder[At(area)] = 1;
  if (failure) {
    kit::ScopedValue halting(kit::HaltOnError, false);
    kit::SetError(failure->first, failure->second);
  } else {
    kit::ClearErrorCode();
  }
}

void CloseIndexesHook() { CloseIndexes(kit::CurrentWorkArea); }

}  // namespace idx
