#include "index/navigation.h"

#include <cassert>
#include <string>
#include <utility>

#include "index/dbf_access.h"
#include "index/index_error.h"
#include "index/index_keys.h"
#include "index/index_state.h"
#include "index/key_search.h"
#include "index/node_store.h"
#include "kit/base/scoped_value.h"
#include "kit/base/text.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"

namespace idx {

namespace {

IndexDescriptor& Working() {
  IndexDescriptor* index = WorkingIndex();
  assert(index != nullptr);
  return *index;
}

IndexDescriptor* Controlling() { return SlotOf(kit::CurrentWorkArea, 1); }

// FindFirstRec (first) and FindLastRec: a search in top mode for the
// smallest or the largest possible stored key.
std::int32_t FindEdgeRec(bool first) {
  IndexDescriptor* index = WorkingIndex();
  if (index == nullptr) {
    RaiseIndexError(kit::kIndexNotOpen, first ? "Index not open. [GoTop/FindFirstRec]" : "Index not open. [GoBottom/FindLastRec]");
  }
  {
    kit::ScopedValue top(TopMode, true);
    kit::ScopedValue noFilter(NoFilterMode, true);
    // The search complements the key of a DESCENDING index, so the two
    // characters change places there: the stored key sought is always the
    // smallest (first) or the largest (last) possible.
    const bool complemented = index->DescendingKeys && !index->SoundexKeys;
    const char ch = (first != complemented) ? '\x00' : '\xff';
    SeekKey(CharString(ch, index->KeyLen));
  }
  index->AtBof = index->HeaderCopy.FirstRecNo == 0;
  index->AtEof = index->HeaderCopy.LastRecNo == 0;
  index->Walk.StartAtEdge(*index->CurrentNode, first ? 1 : -1);
  return index->CurrentNode->DataRecNo;
}

// One key step of FindNextRec (forward) or FindPrevRec; the flags are set
// by the callers.
std::int32_t StepKey(IndexDescriptor& index, bool forward) {
  const int order = WorkingOrder;
  WalkGuard walk(index);
  auto load = [&](std::int32_t node) {
    walk.Step();
    LoadNode(node, order);
  };
  // Forward the next key is greater than the start key; back it is less
  // than or equal to it (an equal key above precedes the start node).
  auto beyond = [forward](std::string_view key, std::string_view start) {
    const int c = CompareKeys(key, start);
    return forward ? c > 0 : c <= 0;
  };
  const IndexNode start = *index.CurrentNode;
  for (;;) {
    const IndexNode current = *index.CurrentNode;
    const std::int32_t near = forward ? current.RightNode : current.LeftNode;
    if (near != 0) {
      load(near);
      for (;;) {
        const std::int32_t far = forward ? index.CurrentNode->LeftNode : index.CurrentNode->RightNode;
        if (far == 0) break;
        load(far);
      }
      if (index.CurrentNode->DataRecNo > 0) break;
      continue;  // a node without a record is passed in the same direction
    }
    if (current.ParentNode == 0) {  // the root: no move
      index.Walk.Stops(index, start);
      return current.DataRecNo;
    }
    if (!forward && current.NodeNo == -1) {  // from the end-of-file position
      load(current.ParentNode);
      break;
    }
    do {
      load(index.CurrentNode->ParentNode);
    } while (!beyond(index.CurrentNode->NodeKey(), current.NodeKey()) && index.CurrentNode->ParentNode != 0);
    if (!beyond(index.CurrentNode->NodeKey(), current.NodeKey())) {
      index.Walk.Stops(index, start);
      load(current.NodeNo);  // nothing beyond: back to the start
      return index.CurrentNode->DataRecNo;
    }
    if (index.CurrentNode->DataRecNo > 0) break;
  }
  index.Walk.Step(index, start, *index.CurrentNode, forward ? 1 : -1);
  return index.CurrentNode->DataRecNo;
}

// FindNextRec (forward) and FindPrevRec: an empty data file and the last
// (first) key stay where they are; otherwise one key step.
std::int32_t FindStepRec(bool forward) {
  IndexDescriptor& index = Working();
  const std::int32_t here = index.CurrentNode->DataRecNo;
  if (DbfRecCount() == 0) {
    index.AtEof = true;
    index.AtBof = true;
    return here;
  }
  // On the last (first) key the index stays and says so.
  const bool atEdge = here == (forward ? index.HeaderCopy.LastRecNo : index.HeaderCopy.FirstRecNo);
  index.AtEof = forward && atEdge;
  index.AtBof = !forward && atEdge;
  if (atEdge) {
    index.Walk.AtEdge(index, *index.CurrentNode, forward ? 1 : -1);
    return here;
  }
  return StepKey(index, forward);
}

// The record number a record-number hook returns after an error.
std::int32_t RecordAfterError() { return DbfRecNo(); }

// Before a key step of the work area's move: a record the area read
// through the current node inside this move (one the deleted switch or the
// filter passed over) is checked before the step leaves the node. The
// record a move ended on was checked by its SaveKeys, and the program may
// have changed the buffer since.
void CheckPassedRecord() {
  IndexDescriptor* index = Controlling();
  if (index == nullptr || std::exchange(index->MoveChecked, false)) return;
  CheckReadRecord(*index);
}

// Before the work area reads the record of the first (last) key.
void ForgetMoveCheck() {
  if (IndexDescriptor* index = Controlling()) index->MoveChecked = false;
}

template <typename Walk>
std::int32_t RecordHook(Walk walk) {
  std::int32_t recNo = 0;
  if (CatchBoundary([&] { recNo = walk(); })) return recNo;
  return RecordAfterError();
}

}  // namespace

std::int32_t FindFirstRec() { return FindEdgeRec(true); }
std::int32_t FindLastRec() { return FindEdgeRec(false); }

std::int32_t FindNextRec() { return FindStepRec(true); }
std::int32_t FindPrevRec() { return FindStepRec(false); }

void SetEofNode(int area, int order, std::int32_t returnNode) {
  IndexNode* eof = EofNode[static_cast<std::size_t>(area)].get();
  IndexDescriptor* index = SlotOf(area, order);
  assert(eof != nullptr && index != nullptr);
  *eof = IndexNode{};
  eof->NodeNo = -1;
  eof->ParentNode = returnNode;
  index->CurrentNode = eof;
  index->Walk.Reset();
}

void PositionAtEof() {
  if (NoFilterMode) return;
  DbfGoToRecord(DbfRecCount() + 1);
  FindLastRec();
  IndexDescriptor* index = Controlling();
  if (index == nullptr) RaiseIndexError(kit::kIndexNotOpen, "Index not open. [GoBottom/FindLastRec]");
  index->AtEof = true;
  SetEofNode(kit::CurrentWorkArea, 1, index->CurrentNode->NodeNo);
}

void SyncToRecord() {
  const int area = kit::CurrentWorkArea;
  IndexDescriptor* index = Controlling();
  if (index == nullptr) return;
  const std::int32_t recNo = DbfRecNo();
  if (recNo > DbfRecCount()) {  // the data file stands at its end
    FindLastRec();
    index->AtEof = true;
    SetEofNode(area, 1, index->CurrentNode->NodeNo);
    return;
  }
  if (recNo == 0) {
    index->AtBof = true;
    index->AtEof = true;
    SetEofNode(area, 1, 0);
    return;
  }
  const std::string key = MakeCheckedKey(area, 1, " [GO]");
  const std::string& name = index->IndexFile.Name();
  {
    // The key is in stored form already: no transform for this search.
    kit::ScopedValue noFilter(NoFilterMode, true);
    kit::ScopedValue soundex(index->SoundexKeys, false);
    kit::ScopedValue descending(index->DescendingKeys, false);
    SeekKey(key);
    if (!IndexFound) {
      RaiseIndexError(kit::kBadRecordNumber, "Key: \"" + kit::RTrim(key) + "\" not in index: " + name + ". [GO]");
    }
    // On over equal keys to the record's own node.
    while (index->CurrentNode->NodeKey() == key && index->CurrentNode->DataRecNo != recNo) {
      const std::int32_t before = index->CurrentNode->NodeNo;
      FindNextRec();
      if (index->CurrentNode->NodeNo == before) break;
    }
  }
  if (!index->CurrentNode->Holds(key, recNo)) {
    RaiseIndexError(kit::kBadRecordNumber, "Record with key: \"" + kit::RTrim(key) + "\" not in index: " + name + ". [GO]");
  }
}

void CheckRecordKey(const IndexDescriptor& index, std::string_view key) {
  // After a failure the index stands wherever the failing step left it, and
  // a failed read leaves another record in the buffer.
  if (RecordChecksOff || kit::ErrorCode != 0) return;
  const IndexNode& node = *index.CurrentNode;
  const std::int32_t recNo = DbfRecNo();
  if (node.NodeNo < 1 || node.DataRecNo != recNo || key.size() != index.KeyLen) return;
  if (!node.Holds(key, recNo)) RaiseCorrupt(Corruption::kStaleEntry, index, {.node = node.NodeNo, .record = recNo});
}

void CheckReadRecord(const IndexDescriptor& index) {
  if (RecordChecksOff) return;  // not even the key is made
  CheckRecordKey(index, TransformKey(index.KeyMaker(), index.SoundexKeys, index.DescendingKeys));
}

std::int32_t GoTopHook() {
  ForgetMoveCheck();
  return RecordHook(FindFirstRec);
}

std::int32_t GoBottomHook() {
  ForgetMoveCheck();
  return RecordHook(FindLastRec);
}

std::int32_t SkipNext() {
  return RecordHook([] {
    CheckPassedRecord();
    return FindNextRec();
  });
}

std::int32_t SkipPrev() {
  return RecordHook([] {
    CheckPassedRecord();
    return FindPrevRec();
  });
}

void SyncToRecordHook() { CatchBoundary(SyncToRecord); }

bool IndexEof() {
  const IndexDescriptor* index = Controlling();
  return index == nullptr || index->AtEof;
}

bool IndexBof() {
  const IndexDescriptor* index = Controlling();
  return index != nullptr && index->AtBof;
}

void SetIndexBof() {
  if (IndexDescriptor* index = Controlling()) index->AtBof = true;
}

void SetIndexEof() {
  if (IndexDescriptor* index = Controlling()) index->AtEof = true;
}

void SaveKeys() {
  CatchBoundary([] {
    const int area = kit::CurrentWorkArea;
    ForEachOpenOrder(area, [area](int order, IndexDescriptor& index) {
      std::string key = MakeCheckedKey(area, order, " [REPLACE/APPEND]");
      if (order == 1) CheckRecordKey(index, key);  // the move ends on the record of the controlling node
      index.SavedKey = std::move(key);
    });
    if (IndexDescriptor* index = Controlling()) index->MoveChecked = true;
  });
}

}  // namespace idx
