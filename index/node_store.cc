#include "index/node_store.h"

#include <array>
#include <cassert>
#include <span>
#include <string>

#include "index/index_error.h"
#include "index/index_keys.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"

namespace idx {

namespace {

using NodeBytes = std::array<std::uint8_t, kMaxNodeBytes>;

IndexDescriptor& OpenIndex(int area, int order) {
  IndexDescriptor* index = SlotOf(area, order);
  assert(index != nullptr);
  return *index;
}

std::span<std::uint8_t> RecordBytes(NodeBytes& bytes, const IndexDescriptor& index) {
  return std::span<std::uint8_t>(bytes).first(static_cast<std::size_t>(index.NodeSize));
}

[[noreturn]] void RaiseIo(int result, std::string_view what, const IndexDescriptor& index) {
  RaiseIndexError(static_cast<std::uint16_t>(result), std::string(what) + index.IndexFile.Name());
}

[[noreturn]] void RaiseBadNode(std::int32_t recNo, const IndexDescriptor& index) {
  RaiseIndexError(kit::kIndexInternal, "Index tree corrupted: bad node " + NumToStr(recNo, 0) + " in " + index.IndexFile.Name());
}

// The node count of the file: every record but the header.
std::int64_t NodeCount(const IndexDescriptor& index) { return index.FileRecords > 0 ? index.FileRecords - 1 : 0; }

[[noreturn]] void RaiseCycle(const IndexDescriptor& index) {
  RaiseIndexError(kit::kIndexInternal, "Index tree corrupted: link cycle in " + index.IndexFile.Name());
}

}  // namespace

void ReadNode(int area, int order, std::int32_t recNo, IndexNode& node) {
  ReadNodeOf(OpenIndex(area, order), recNo, node);
}

void ReadNodeOf(IndexDescriptor& index, std::int32_t recNo, IndexNode& node) {
  NodeBytes bytes{};
  const std::span<std::uint8_t> record = RecordBytes(bytes, index);
  if (const int result = index.IndexFile.Seek(recNo)) RaiseIo(result, "Error reading index file: ", index);
  if (const int result = index.IndexFile.ReadExact(record)) RaiseIo(result, "Error reading index file: ", index);
  IndexNode decoded;
  if (DecodeNode(record, index.KeyLen, decoded) != NodeDefect::kNone || decoded.NodeNo != recNo) {
    RaiseBadNode(recNo, index);
  }
  node = decoded;
}

void WriteNode(int area, int order, std::int32_t recNo, const IndexNode& node) {
  IndexDescriptor& index = OpenIndex(area, order);
  NodeBytes bytes{};
  const std::span<std::uint8_t> record = RecordBytes(bytes, index);
  EncodeNode(node, index.KeyLen, record);
  if (const int result = index.IndexFile.Seek(recNo)) RaiseIo(result, "Error reading index file: ", index);
  if (const int result = index.IndexFile.Write(record)) RaiseIo(result, "Error writing index file: ", index);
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
  if (node <= 0) {
    RaiseIndexError(kit::kIndexInternal, "Invalid Node Number (" + NumToStr(node, 0) + ") in DBF Area " + NumToStr(area, 0) +
                             ", Order " + NumToStr(order, 0) + " " + index.IndexFile.Name());
  }
  if (IndexNode* slot = order == 1 ? CacheSlot(area, node) : nullptr) {
    // A slot counts as filled only once it holds the node's full image.
    if (slot->NodeNo == 0) ReadNode(area, order, node, *slot);
    index.CurrentNode = slot;
    return;
  }
  IndexNode read;
  ReadNode(area, order, node, read);
  index.NodeBuffer = read;
  index.CurrentNode = &index.NodeBuffer;
}

void StoreNode(int order) {
  const int area = kit::CurrentWorkArea;
  IndexDescriptor& index = OpenIndex(area, order);
  const IndexNode& node = *index.CurrentNode;
  assert(node.NodeNo >= 1);
  if (IndexNode* slot = order == 1 ? CacheSlot(area, node.NodeNo) : nullptr) {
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
  if (const int result = index.IndexFile.Write(record)) return result;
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
  if (++steps_ > NodeCount(index_)) RaiseCycle(index_);
}

void CountKeyStep(IndexDescriptor& index, int direction) {
  if (index.StepDirection != direction) {
    index.StepDirection = direction;
    index.StepRun = 0;
  }
  if (++index.StepRun > NodeCount(index)) RaiseCycle(index);
}

void ResetStepRun(IndexDescriptor& index) {
  index.StepDirection = 0;
  index.StepRun = 0;
}

}  // namespace idx
