#include "index/key_maintenance.h"

#include <cassert>
#include <string>

#include "index/dbf_access.h"
#include "index/index_error.h"
#include "index/index_keys.h"
#include "index/index_state.h"
#include "index/key_search.h"
#include "index/navigation.h"
#include "index/node_store.h"
#include "kit/base/scoped_value.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"

namespace idx {

namespace {

IndexDescriptor& Open(int order) {
  IndexDescriptor* index = SlotOf(kit::CurrentWorkArea, order);
  assert(index != nullptr);
  return *index;
}

void HeaderChanged(IndexDescriptor& index, int order) {
  index.HeaderDirty = true;
  if (IndexFlushWrites) WriteHeader(kit::CurrentWorkArea, order);
}

// Makes node the current node through NodeBuffer and writes it; the cache
// slot of its number, when there is one, becomes the current node.
void PutNode(IndexDescriptor& index, int order, const IndexNode& node) {
  index.NodeBuffer = node;
  index.CurrentNode = &index.NodeBuffer;
  StoreNode(order);
  if (IndexNode* slot = order == 1 ? CacheSlot(kit::CurrentWorkArea, node.NodeNo) : nullptr) index.CurrentNode = slot;
}

IndexNode SingleNode(std::string_view key) {
  IndexNode node;
  node.DataRecNo = 1;
  node.NodeNo = 1;
  node.SetNodeKey(key);
  return node;
}

// Frees record recNo of the index: it waits in the index's FreeNodeNo for
// the next insertion. A record already waiting is the check waiting.
void FreeRecord(IndexDescriptor& index, std::int32_t recNo, Corruption waiting) {
  if (index.FreeNodeNo != 0) RaiseCorrupt(waiting, index);
  index.FreeNodeNo = recNo;
}

// Points the parent's link that names `from` at `to`; false when the parent
// names `from` as neither child.
bool Relink(IndexNode& parent, std::int32_t from, std::int32_t to) {
  if (parent.RightNode == from) {
    parent.RightNode = to;
  } else if (parent.LeftNode == from) {
    parent.LeftNode = to;
  } else {
    return false;
  }
  return true;
}

// Sets the ParentNode of node `node` (when there is one) and writes it.
void SetParent(IndexDescriptor& index, int order, std::int32_t node, std::int32_t parent) {
  if (node <= 0) return;
  LoadNode(node, order);
  index.CurrentNode->ParentNode = parent;
  StoreNode(order);
}

// Turns the tree at the root z (node 1, at most one child): the child's
// entry moves into node 1 and z's entry into the child's record, which
// becomes the current node. A root without a child is error 254 (node 0).
void TurnRoot(IndexDescriptor& index, int order, const IndexNode& z) {
  const bool rightChild = z.RightNode != 0;
  const std::int32_t c = rightChild ? z.RightNode : z.LeftNode;
  LoadNode(c, order);
  const IndexNode child = *index.CurrentNode;
  const std::int32_t gl = child.LeftNode;
  const std::int32_t gr = child.RightNode;
  IndexNode root = child;
  root.NodeNo = 1;
  root.ParentNode = 0;
  IndexNode moved = z;
  moved.NodeNo = c;
  moved.ParentNode = 1;
  if (rightChild) {
    root.LeftNode = c;
    root.RightNode = gr;
    moved.LeftNode = 0;
    moved.RightNode = gl;
  } else {
    root.LeftNode = gl;
    root.RightNode = c;
    moved.LeftNode = gr;
    moved.RightNode = 0;
  }
  PutNode(index, order, moved);
  PutNode(index, order, root);
  SetParent(index, order, gl, rightChild ? c : 1);
  SetParent(index, order, gr, rightChild ? 1 : c);
  LoadNode(c, order);
}

struct LeafPlace {
  bool LeafIsLast = false;   // the leaf holds the index's last key
  bool LeafIsFirst = false;  // the leaf holds the first key
};

// Descends from node 1 to the leaf under which key belongs (equal keys go
// right, behind every key equal to it); the leaf is current.
LeafPlace DescendToLeaf(IndexDescriptor& index, std::string_view key, int order) {
  WalkGuard walk(index);
  walk.Step();
  LoadNode(1, order);
  for (;;) {
    const IndexNode& node = *index.CurrentNode;
    const std::int32_t child = CompareKeys(key, node.NodeKey()) < 0 ? node.LeftNode : node.RightNode;
    if (child <= 0) break;
    walk.Step();
    LoadNode(child, order);
  }
  return {index.CurrentNode->DataRecNo == index.HeaderCopy.LastRecNo,
          index.CurrentNode->DataRecNo == index.HeaderCopy.FirstRecNo};
}

// Hangs a new node for the current record under the current leaf; returns
// whether it went to the left. The new node is current.
bool InsertNode(IndexDescriptor& index, std::string_view key, int order) {
  std::int32_t n = index.FreeNodeNo;
  if (n != 0) {
    index.FreeNodeNo = 0;
  } else {
    std::int64_t records = 0;
    if (const int result = index.IndexFile.SizeInRecords(records)) {
      RaiseIndexError(static_cast<std::uint16_t>(result), "Error reading index file: " + index.IndexFile.Name());
    }
    n = static_cast<std::int32_t>(records);
  }
  IndexNode& leaf = *index.CurrentNode;
  const bool left = CompareKeys(key, leaf.NodeKey()) < 0;
  (left ? leaf.LeftNode : leaf.RightNode) = n;
  const std::int32_t leafNo = leaf.NodeNo;
  StoreNode(order);
  IndexNode node;
  node.SetNodeKey(key);
  node.NodeNo = n;
  node.DataRecNo = DbfRecNo();
  node.ParentNode = leafNo;
  index.NodeBuffer = node;
  index.CurrentNode = &index.NodeBuffer;
  WriteNode(kit::CurrentWorkArea, order, n, index.NodeBuffer);
  if (IndexNode* slot = order == 1 ? CacheSlot(kit::CurrentWorkArea, n) : nullptr) {
    *slot = index.NodeBuffer;
    index.CurrentNode = slot;
  }
  return left;
}

// Marks the index damaged unless dismissed: a key move that does not finish
// must not let its record vanish unnoticed (see key_maintenance.h).
class DamageOnUnwind {
 public:
  explicit DamageOnUnwind(IndexDescriptor& index) : index_(index) {}
  ~DamageOnUnwind() {
    if (dismissed_) return;
    index_.Damaged = true;
    index_.HeaderDirty = true;
    (void)TryWriteHeader(index_);  // best effort now; the close writes it again
  }
  DamageOnUnwind(const DamageOnUnwind&) = delete;
  DamageOnUnwind& operator=(const DamageOnUnwind&) = delete;
  void Dismiss() { dismissed_ = true; }

 private:
  IndexDescriptor& index_;
  bool dismissed_ = false;
};

// One order whose key of the current record changed: the record's node,
// found by the saved key and the record number, is deleted and the new key
// added.
void MoveKey(IndexDescriptor& index, int order, const std::string& newKey) {
  kit::ScopedValue working(WorkingOrder, static_cast<std::uint8_t>(order));
  kit::ScopedValue noFilter(NoFilterMode, true);
  const std::string saved = index.SavedKey.value_or(std::string());
  {
    // SavedKey is in stored form already: no transform for this search.
    kit::ScopedValue soundex(index.SoundexKeys, false);
    kit::ScopedValue descending(index.DescendingKeys, false);
    SeekKey(saved);
  }
  if (kit::ErrorCode != 0) return;
  if (!IndexFound) RaiseCorrupt(Corruption::kStoredKeyMissing, index);
  const std::int32_t recNo = DbfRecNo();
  // On over equal keys to the node of this record.
  while (index.CurrentNode->NodeKey() == saved && index.CurrentNode->DataRecNo != recNo &&
         index.CurrentNode->DataRecNo != index.HeaderCopy.LastRecNo) {
    const std::int32_t before = index.CurrentNode->NodeNo;
    FindNextRec();
    if (index.CurrentNode->NodeNo == before) break;
  }
  if (!index.CurrentNode->Holds(saved, recNo)) RaiseCorrupt(Corruption::kStoredKeyMissing, index);
  DamageOnUnwind damage(index);
  DeleteNode(order);
  if (kit::ErrorCode != 0) return;
  AddKey(newKey, order);
  damage.Dismiss();
}

}  // namespace

void AddKey(std::string_view key, int order) {
  IndexDescriptor& index = Open(order);
  index.Walk.Reset();
  if (DbfRecCount() == 1) {  // the only record: node 1 alone
    index.AtBof = false;
    index.AtEof = false;
    index.HeaderCopy.FirstRecNo = 1;
    index.HeaderCopy.LastRecNo = 1;
    index.HeaderCopy.IndexedRecCount = 1;
    HeaderChanged(index, order);
    PutNode(index, order, SingleNode(key));
    return;
  }
  const LeafPlace place = DescendToLeaf(index, key, order);
  const bool left = InsertNode(index, key, order);
  index.HeaderDirty = true;
  if (place.LeafIsLast && !left) {
    index.HeaderCopy.LastRecNo = DbfRecNo();
    HeaderChanged(index, order);
  }
  if (place.LeafIsFirst && left) {
    index.HeaderCopy.FirstRecNo = DbfRecNo();
    HeaderChanged(index, order);
  }
  index.AtEof = false;
}

void DeleteNode(int order) {
  IndexDescriptor* found = SlotOf(kit::CurrentWorkArea, order);
  if (found == nullptr) return;
  IndexDescriptor& index = *found;
  IndexNode z = *index.CurrentNode;
  auto standOnZ = [&] {
    index.NodeBuffer = z;
    index.CurrentNode = &index.NodeBuffer;
  };

  // FirstRecNo and LastRecNo move on to z's neighbours while the tree still
  // holds z.
  if (z.DataRecNo == index.HeaderCopy.FirstRecNo) {
    standOnZ();
    index.HeaderCopy.FirstRecNo = FindNextRec();
    HeaderChanged(index, order);
  }
  if (z.DataRecNo == index.HeaderCopy.LastRecNo) {
    standOnZ();
    index.HeaderCopy.LastRecNo = FindPrevRec();
    HeaderChanged(index, order);
  }
  standOnZ();

  // A root with at most one child hands its place to that child: node 1
  // stays the root (invariant 1).
  if (z.ParentNode == 0 && (z.LeftNode == 0 || z.RightNode == 0)) {
    TurnRoot(index, order, z);
    z = *index.CurrentNode;
  }

  // Remove z: a leaf goes, a node with one child is spliced out, and a node
  // with two children takes the next key's entry, whose node goes instead.
  if (z.LeftNode == 0 && z.RightNode == 0) {
    LoadNode(z.ParentNode, order);
    if (!Relink(*index.CurrentNode, z.NodeNo, 0)) RaiseCorrupt(Corruption::kDeleteLeafNotChild, index);
    StoreNode(order);
    FreeRecord(index, z.NodeNo, Corruption::kDeleteLeafFreeWaiting);
  } else if (z.LeftNode == 0 || z.RightNode == 0) {
    const std::int32_t k = z.RightNode != 0 ? z.RightNode : z.LeftNode;
    SetParent(index, order, k, z.ParentNode);
    LoadNode(z.ParentNode, order);
    if (!Relink(*index.CurrentNode, z.NodeNo, k)) RaiseCorrupt(Corruption::kDeleteSpliceNotChild, index);
    StoreNode(order);
    FreeRecord(index, z.NodeNo, Corruption::kDeleteSpliceFreeWaiting);
  } else {
    if (FindNextRec() == z.DataRecNo) RaiseCorrupt(Corruption::kDeleteNextKeyStuck, index);
    const IndexNode s = *index.CurrentNode;
    if (s.LeftNode != 0) RaiseCorrupt(Corruption::kDeleteNextKeyHasLeft, index);
    LoadNode(s.ParentNode, order);
    if (!Relink(*index.CurrentNode, s.NodeNo, s.RightNode)) RaiseCorrupt(Corruption::kDeleteNextKeyNotChild, index);
    StoreNode(order);
    SetParent(index, order, s.RightNode, s.ParentNode);
    LoadNode(z.NodeNo, order);  // it may be s's parent and have changed
    index.CurrentNode->SetNodeKey(s.NodeKey());
    index.CurrentNode->DataRecNo = s.DataRecNo;
    StoreNode(order);
    FreeRecord(index, s.NodeNo, Corruption::kDeleteNextKeyFreeWaiting);
  }
}

void UpdateKeys() {
  CatchBoundary([] {
    const int area = kit::CurrentWorkArea;
    bool stopped = false;  // an order's search failed: the later orders stay
    ForEachOpenOrder(area, [area, &stopped](int order, IndexDescriptor& index) {
      if (stopped) return;
      const std::string newKey = MakeCheckedKey(area, order, " [REPLACE]");
      if (index.SavedKey && newKey == *index.SavedKey) return;
      if (DbfRecCount() == 1) {  // node 1 is rewritten in place
        PutNode(index, order, SingleNode(newKey));
        index.SavedKey = newKey;
        return;
      }
      MoveKey(index, order, newKey);
      stopped = kit::ErrorCode != 0;
    });
  });
}

void AppendKeys() {
  CatchBoundary([] {
    const int area = kit::CurrentWorkArea;
    ForEachOpenOrder(area, [area](int order, IndexDescriptor& index) {
      const std::string key = MakeCheckedKey(area, order, "");
      // The record is counted only once its node is in: a failed insertion
      // leaves the count one short, which the next open reports (222).
      const std::int32_t counted = index.HeaderCopy.IndexedRecCount + 1;
      AddKey(key, order);
      index.HeaderCopy.IndexedRecCount = counted;
      index.HeaderDirty = true;
      if (IndexFlushWrites) WriteHeader(area, order);
    });
  });
}

}  // namespace idx
