#include "index/key_search.h"

#include <cassert>

#include "index/dbf_access.h"
#include "index/index_error.h"
#include "index/index_keys.h"
#include "index/index_state.h"
#include "index/navigation.h"
#include "index/node_store.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"

namespace idx {

namespace {

// The comparison form of a node key for a search key: its first as many
// characters as the search key has, unless ExactKeys compares whole keys.
std::string_view KeyPrefix(std::string_view nodeKey, std::string_view searchKey) {
  if (ExactKeys || nodeKey.size() <= searchKey.size()) return nodeKey;
  return nodeKey.substr(0, searchKey.size());
}

// Makes node (a copy of a node the index stood on) current again.
void GoBackTo(IndexDescriptor& index, const IndexNode& node, int order) {
  if (node.NodeNo >= 1 || node.NodeNo == -1) {
    LoadNode(node.NodeNo, order);
    return;
  }
  index.NodeBuffer = node;  // not positioned yet (an open before its first move)
  index.CurrentNode = &index.NodeBuffer;
}

}  // namespace

void SeekKey(std::string_view key) {
  kit::ClearErrorCode();
  if (!DbfOpen()) RaiseIndexError(kit::kNoDatabase, "[FIND]");
  IndexDescriptor* found = WorkingIndex();
  if (found == nullptr) {
    RaiseIndexError(kit::kIndexNotOpen, "Index not open. while searching for \"" + std::string(key) + "\" in " + DbfName() + " [FIND]");
  }
  IndexDescriptor& index = *found;
  IndexFound = false;
  if (key.empty() || DbfRecCount() == 0) return;
  const int order = WorkingOrder;
  index.Walk.Reset();

  // A miss goes back to the entry node, or in top mode to the last node
  // with a record passed on the way down.
  const IndexNode entry = *index.CurrentNode;
  IndexNode lastWithRecord = entry;
  WalkGuard walk(index);
  walk.Step();
  LoadNode(1, order);
  if (index.CurrentNode->DataRecNo != 0) lastWithRecord = *index.CurrentNode;

  // The stored form of the search key.
  std::string searchKey = TransformKey(key, index.SoundexKeys, index.DescendingKeys);
  if (searchKey.size() > index.KeyLen) searchKey.resize(index.KeyLen);
  if (ExactKeys && searchKey.size() < index.KeyLen) searchKey.resize(index.KeyLen, ' ');

  bool hit = false;
  for (;;) {
    const int c = CompareKeys(searchKey, KeyPrefix(index.CurrentNode->NodeKey(), searchKey));
    if (c == 0) {
      hit = true;
      break;
    }
    const std::int32_t child = c > 0 ? index.CurrentNode->RightNode : index.CurrentNode->LeftNode;
    if (child == 0) break;
    walk.Step();
    LoadNode(child, order);
    if (TopMode && index.CurrentNode->DataRecNo > 0) lastWithRecord = *index.CurrentNode;
  }

  if (!hit) {
    IndexFound = false;
    GoBackTo(index, TopMode ? lastWithRecord : entry, order);
  } else {
    // Back to the first match in key order.
    IndexFound = true;
    for (;;) {
      const std::int32_t remembered = index.CurrentNode->NodeNo;
      FindPrevRec();
      if (CompareKeys(searchKey, KeyPrefix(index.CurrentNode->NodeKey(), searchKey)) != 0) {
        FindNextRec();
        break;
      }
      if (index.CurrentNode->NodeNo == remembered) break;
    }
    std::int32_t recNo = index.CurrentNode->DataRecNo;

    // The first visible record among the matches.
    if (order == 1 && !NoFilterMode) {
      for (;;) {
        const std::int32_t remembered = index.CurrentNode->NodeNo;
        DbfGoToRecord(recNo);  // runs the relation, which may re-enter the engine
        if (DbfRecordVisible()) break;  // the record found is checked by SaveKeys
        CheckReadRecord(index);
        recNo = FindNextRec();
        if (index.CurrentNode->NodeNo != remembered &&
            CompareKeys(searchKey, KeyPrefix(index.CurrentNode->NodeKey(), searchKey)) == 0) {
          continue;
        }
        IndexFound = false;
        break;
      }
      SaveKeys();
    }
  }
  if (!IndexFound) PositionAtEof();
}

void FIND(std::string_view key) {
  CatchBoundary([&] { SeekKey(key); });
}

void FindHook(const std::string& key) { FIND(key); }

}  // namespace idx
