#include "index/node_store.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "index/dbf_access.h"
#include "index/index_error.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"

namespace idx {

namespace {

using NodeBytes = std::array<std::uint8_t, kMaxNodeBytes>;

// Precondition: the slot holds an open index. A closed order is treated as a programming error,
// asserted here and not raised.
IndexDescriptor& OpenIndex(int area, int order) {
  IndexDescriptor* index = SlotOf(area, order);
  assert(index != nullptr);
  return *index;
}

// The view points into bytes, so the array must outlive it. NodeSize must not exceed
// kMaxNodeBytes.
std::span<std::uint8_t> RecordBytes(NodeBytes& bytes, const IndexDescriptor& index) {
  return std::span<std::uint8_t>(bytes).first(static_cast<std::size_t>(index.NodeSize));
}

// The I/O result itself becomes the error code, narrowed to 16 bits.
[[noreturn]] void RaiseIo(int result, std::string_view what, const IndexDescriptor& index) {
  RaiseIndexError(static_cast<std::uint16_t>(result), std::string(what) + index.IndexFile.Name());
}

// The node count of the file: every record but the header.
std::int64_t NodeCount(const IndexDescriptor& index) { return index.FileRecords > 0 ? index.FileRecords - 1 : 0; }

// The deletion checks' texts, "Error deleting node:  " + tag + " " + name.
constexpr std::pair<Corruption, std::string_view> kDeletionTags[] = {
    {Corruption::kDeleteLeafNotChild, "L:1644"},     {Corruption::kDeleteLeafFreeWaiting, "L:1651"},
    {Corruption::kDeleteSpliceNotChild, "L:1686"},   {Corruption::kDeleteSpliceFreeWaiting, "L:1692"},
    {Corruption::kDeleteNextKeyStuck, "L:1708"},     {Corruption::kDeleteNextKeyHasLeft, "L:1715"},
    {Corruption::kDeleteNextKeyNotChild, "L:1738"},  {Corruption::kDeleteNextKeyFreeWaiting, "L:1760"},
};

// Only the fields of at that the chosen text names are read; the rest may stay at their defaults.
// The deletion checks have no case of their own and fall to the default branch, so a new
// Corruption value needs either a case here or a row in kDeletionTags, or the assert fires.
std::string CorruptText(Corruption check, const IndexDescriptor& index, const CorruptionAt& at) {
  const std::string& name = index.IndexFile.Name();
  auto number = [](std::int64_t n) { return std::to_string(n); };
  switch (check) {
    case Corruption::kBadNode:
      return "Index tree corrupted: bad node " + number(at.node) + " in " + name;
    case Corruption::kNodeZero:
      return "Invalid Node Number (" + number(at.node) + ") in DBF Area " + number(kit::CurrentWorkArea) + ", Order " +
             number(at.order) + " " + name;
    case Corruption::kLinkCycle:
      return "Index tree corrupted: link cycle in " + name;
    case Corruption::kRecordOutOfRange:
      return "Index tree corrupted: node " + number(at.node) + " names record " + number(at.record) + " of " +
             number(at.count) + " in " + name;
    case Corruption::kKeyOrder:
      return "Index tree corrupted: key order broken at node " + number(at.node) + " in " + name;
    case Corruption::kRecordMetTwice:
      return "Index tree corrupted: record " + number(at.record) + " met twice in " + name;
    case Corruption::kWalkCount:
      return "Index tree corrupted: a walk in key order met " + number(at.met) + " of " + number(at.count) +
             " records in " + name;
    case Corruption::kWalkStops:
      return "Index tree corrupted: the walk in key order stops at node " + number(at.node) + " in " + name;
    case Corruption::kStaleEntry:
      return "Index file corrupted. \r\nRecord " + number(at.record) + " does not have the key of node " +
             number(at.node) + " in " + name;
    case Corruption::kStoredKeyMissing:
      return "Stored Key " + index.SavedKey.value_or(std::string()) + " not found. " + name + " [REPLACE]";
    default: {
      const auto* entry = std::find_if(std::begin(kDeletionTags), std::end(kDeletionTags),
                                       [check](const auto& tag) { return tag.first == check; });
      assert(entry != std::end(kDeletionTags));
      return "Error deleting node:  " + std::string(entry->second) + " " + name;
    }
  }
}

// Points record at record recNo of the index file in its block in memory.
// A negative number fails in the file's seek.
int ReadRecord(IndexDescriptor& index, std::int32_t recNo, std::span<const std::uint8_t>& record) {
  if (recNo < 0) {
    const int result = index.IndexFile.Seek(recNo);
    assert(result != kit::kIoOk);
    return result;
  }
  return index.Blocks.Read(index.IndexFile, recNo, record);
}

// Writes record as record recNo at the file's position, keeping the
// blocks in step; a failed write may leave the record in part, so the
// blocks are all dropped.
int WriteSoughtRecord(IndexDescriptor& index, std::int32_t recNo, std::span<const std::uint8_t> record) {
  if (const int result = index.IndexFile.Write(record)) {
    index.Blocks.Clear();
    return result;
  }
  index.Blocks.Written(recNo, record);
  return kit::kIoOk;
}

// A node may name records 1 to the data file's count; 0 only as the
// placeholder of the index of an empty file.
bool DataRecNoInRange(std::int32_t dataRecNo, std::int32_t recCount) {
  // With 10 records, 1 to 10 pass while 0 and 11 fail; with no records only 0 passes.
  return recCount == 0 ? dataRecNo == 0 : dataRecNo >= 1 && dataRecNo <= recCount;
}

}  // namespace

void RaiseCorrupt(Corruption check, const IndexDescriptor& index, const CorruptionAt& at) {
  const std::uint16_t code = check == Corruption::kStaleEntry ? kit::kCorruptIndex : kit::kIndexInternal;
  RaiseIndexError(code, CorruptText(check, index, at));
}

void ReadNode(int area, int order, std::int32_t recNo, IndexNode& node) {
  ReadNodeOf(OpenIndex(area, order), recNo, node);
}

void ReadNodeOf(IndexDescriptor& index, std::int32_t recNo, IndexNode& node) {
  std::span<const std::uint8_t> record;
  if (const int result = ReadRecord(index, recNo, record)) RaiseIo(result, "Error reading index file: ", index);
  IndexNode decoded;
  if (DecodeNode(record, index.KeyLen, decoded) != NodeDefect::kNone || decoded.NodeNo != recNo) {
    RaiseCorrupt(Corruption::kBadNode, index, {.node = recNo});
  }
  if (!RecordChecksOff) {
    // No walk may lead past the records the data file holds.
    const std::int32_t recCount = DbfRecCount();
    if (!DataRecNoInRange(decoded.DataRecNo, recCount)) {
      RaiseCorrupt(Corruption::kRecordOutOfRange, index, {.node = recNo, .record = decoded.DataRecNo, .count = recCount});
    }
  }
  node = decoded;
}

void WriteNode(int area, int order, std::int32_t recNo, const IndexNode& node) {
  IndexDescriptor& index = OpenIndex(area, order);
  NodeBytes bytes{};
  const std::span<std::uint8_t> record = RecordBytes(bytes, index);
  EncodeNode(node, index.KeyLen, record);
  if (const int result = index.IndexFile.Seek(recNo)) RaiseIo(result, "Error reading index file: ", index);
  if (const int result = WriteSoughtRecord(index, recNo, record)) RaiseIo(result, "Error writing index file: ", index);
  index.HeaderDirty = true;
  if (recNo >= index.FileRecords) index.FileRecords = static_cast<std::int64_t>(recNo) + 1;
  if (IndexFlushWrites) FlushFile(index);
}

void LoadNode(std::int32_t node, int order) {
  const int area = kit::CurrentWorkArea;
  IndexDescriptor& index = OpenIndex(area, order);
  if (node == -1) {
    IndexNode* eof = EofNode[static_cast<std::size_t>(area)].get();
    assert(eof != nullptr);
    index.CurrentNode = eof;
    return;
  }
  if (node <= 0) RaiseCorrupt(Corruption::kNodeZero, index, {.node = node, .order = order});
  if (IndexNode* slot = order == 1 ? CacheSlot(area, node) : nullptr) {
    // A slot counts as filled only once it holds the node's full image.
    if (slot->NodeNo == 0) ReadNodeOf(index, node, *slot);
    index.CurrentNode = slot;
    return;
  }
  ReadNodeOf(index, node, index.NodeBuffer);  // changed only by a read that succeeds
  index.CurrentNode = &index.NodeBuffer;
}

void StoreNode(int order) {
  const int area = kit::CurrentWorkArea;
  IndexDescriptor& index = OpenIndex(area, order);
  const IndexNode& node = *index.CurrentNode;
  // The end-of-file node has NodeNo -1 and no record in the file, so it must not be current here.
  assert(node.NodeNo >= 1);
  if (IndexNode* slot = order == 1 ? CacheSlot(area, node.NodeNo) : nullptr) {
    // CurrentNode may be the slot itself or a separate copy with the same number; only a separate
    // copy has to be carried into the slot, so that later loads find the change.
    if (slot != &node) *slot = node;
  }
  WriteNode(area, order, node.NodeNo, node);
}

int TryWriteHeader(IndexDescriptor& index) {
  NodeBytes bytes{};
  const std::span<std::uint8_t> record = RecordBytes(bytes, index);
  IndexHeader header = index.HeaderCopy;
  if (index.Damaged) header.IndexedRecCount = -1;
  EncodeHeader(header, record);
  if (const int result = index.IndexFile.Seek(0)) return result;
  if (const int result = WriteSoughtRecord(index, 0, record)) return result;
  index.HeaderDirty = false;
  return 0;
}

void WriteHeader(int area, int order) {
  IndexDescriptor& index = OpenIndex(area, order);
  if (const int result = TryWriteHeader(index)) RaiseIo(result, "Error writing index file: ", index);
}

void FlushFile(IndexDescriptor& index) {
  if (const int result = index.IndexFile.Commit()) {
    RaiseIndexError(static_cast<std::uint16_t>(result), "Unable to flush file  [Index4.FlushFile]");
  }
}

void WalkGuard::Step() {
  // The step is counted before the comparison: with FileRecords 8 there are 7 nodes, so seven
  // steps pass and the eighth raises. The count is not reset, so each walk needs a guard of its
  // own.
  if (++steps_ > NodeCount(index_)) RaiseCorrupt(Corruption::kLinkCycle, index_);
}

}  // namespace idx
