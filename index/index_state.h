// The index engine's in-memory state: one IndexDescriptor per open index,
// reached through tables indexed by work area and order, plus the per-area
// node cache and end-of-file node and the engine-wide switches.
//
// All of it is module state of the one program thread. It is written only by
// the engine (open and close write the tables; navigation, search and key
// maintenance the descriptors and switches). InitIndexUnit clears it.
//
// Areas and orders: work areas 1 to kIndexAreaCount (34) can hold indexes,
// orders 1 to kOrderCount (16); every table here has exactly that range, and
// a number outside it names no index (SlotOf returns nullptr).
//
// Arrangements: OpenedIndexSlots owns the descriptors in the arrangement in
// which Set_Index_To opened them; IndexSlots is the active arrangement.
// Invariant: IndexSlots[A] always equals OpenedIndexSlots[A] with positions 1
// and SwappedOrder[A] exchanged (SwappedOrder 1: no exchange). Open and close
// work on a position of the active arrangement and fill or clear the
// corresponding opened position, so neither table ever refers to a closed
// descriptor.
//
// Position 1 of the active arrangement is the controlling index: the only
// one that uses the area's NodeCache and EofNode, which exist exactly while
// position 1 is open (the cache only when it could and should be had).
#ifndef INDEX_INDEX_STATE_H_
#define INDEX_INDEX_STATE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "index/index_format.h"
#include "index/key_walk.h"
#include "index/node_blocks.h"
#include "kit/dbf/hook_tables.h"
#include "kit/files/files.h"

namespace idx {

inline constexpr int kIndexAreaCount = 34;
inline constexpr int kOrderCount = 16;
inline constexpr int kCacheSlots = 256;

// Heap figures for the memory checks against kit::LargestFreeBlock(): the
// sizes the original blocks had (descriptor, one node record, the cache).
inline constexpr std::int64_t kIndexDescriptorBytes = 292;
inline constexpr std::int64_t kNodeRecordBytes = static_cast<std::int64_t>(kMaxNodeBytes);  // 121
inline constexpr std::int64_t kNodeCacheBytes = kCacheSlots * kNodeRecordBytes;           // 30976

struct IndexDescriptor {
  kit::RecordFile IndexFile;      // records of NodeSize bytes; Name() is the full path
  std::uint8_t KeyLen = 0;        // from the header, 1 to kMaxKeyLen
  bool DescendingKeys = false;    // opened with " DESCENDING"
  kit::KeyMaker KeyMaker = nullptr;
  std::int32_t NodeSize = 0;      // KeyLen + 21
  IndexHeader HeaderCopy;         // working copy of the header while open
  IndexNode NodeBuffer;           // every node of this index not served by the cache
  std::optional<std::string> SavedKey;  // key of the current record as of the last move
  IndexNode* CurrentNode = nullptr;     // NodeBuffer, a cache slot, or the area's EofNode
  bool AtBof = false;
  bool AtEof = false;
  bool HeaderDirty = false;       // the header on disk may differ from HeaderCopy
  bool SoundexKeys = false;       // opened with " SOUNDEX"

  // The record freed by the last deletion in this index and not yet reused;
  // 0 = none. Belongs to this index alone.
  std::int32_t FreeNodeNo = 0;
  // Records in the file, header included: the end for new nodes, and the
  // bound on one search or key step (more nodes met than the file holds
  // means a cycle of links).
  std::int64_t FileRecords = 0;
  // The file's blocks in memory beneath the node cache (node_blocks.h).
  NodeBlocks Blocks;
  // The walk in key order the index is on (navigation's key steps).
  KeyWalk Walk;
  // The record the work area stands on was checked against CurrentNode
  // when the last move ended (SaveKeys); the program may have changed the
  // buffer since, so the next key step does not check it again.
  bool MoveChecked = false;
  // A record lost its entry through a failed key move: the header is kept
  // with an impossible record count, so the next open reports corruption.
  bool Damaged = false;
};

using NodeCacheBlock = std::array<IndexNode, kCacheSlots>;  // slot n - 1 holds node n

template <typename T>
using AreaTable = std::array<T, kIndexAreaCount + 1>;  // entry 0 unused
template <typename T>
using OrderTable = std::array<T, kOrderCount + 1>;     // entry 0 unused

extern AreaTable<OrderTable<IndexDescriptor*>> IndexSlots;                         // active arrangement
extern AreaTable<OrderTable<std::unique_ptr<IndexDescriptor>>> OpenedIndexSlots;   // owners, as opened
extern AreaTable<std::uint8_t> ControllingOrder;  // opened order that controls; 1 at start
extern AreaTable<std::uint8_t> SwappedOrder;      // opened order at position 1; 1 = as opened
extern AreaTable<std::unique_ptr<NodeCacheBlock>> NodeCache;
extern AreaTable<std::unique_ptr<IndexNode>> EofNode;

// The order of the current work area on which walks and searches work; 1
// except while an open or key maintenance works on another order.
extern std::uint8_t WorkingOrder;
extern bool IndexFlushWrites;  // commit after every node write, header written at once
extern bool TopMode;           // search in top mode (first / last key)
extern bool NoFilterMode;      // search moves the index only
extern bool ExactKeys;         // FIND compares whole keys, blank-filled
extern bool IndexFound;        // result of the last search
// Off: the checks that tie the tree to its data file are skipped (every
// DataRecNo in range, every record reached carrying its node's key, every
// walk in key order meeting each record once). For the benchmark alone,
// which measures what they cost, and switches it between the steps of its
// walks over a sound index; nothing else sets it.
extern bool RecordChecksOff;

// True when area can hold indexes (1 to kIndexAreaCount).
constexpr bool IndexAreaInRange(int area) { return area >= 1 && area <= kIndexAreaCount; }
constexpr bool OrderInRange(int order) { return order >= 1 && order <= kOrderCount; }

// The descriptor at position order of area's active arrangement, or nullptr
// (also for numbers outside the tables).
inline IndexDescriptor* SlotOf(int area, int order) {
  if (!IndexAreaInRange(area) || !OrderInRange(order)) return nullptr;
  return IndexSlots[static_cast<std::size_t>(area)][static_cast<std::size_t>(order)];
}

// The descriptor of WorkingOrder in the current work area, or nullptr.
IndexDescriptor* WorkingIndex();

// The opened order that stands at active position `position` of area:
// positions 1 and SwappedOrder exchanged.
int OpenedOrderAt(int area, int position);

// Calls visit(position, descriptor) for every open position of area, in
// ascending order.
template <typename Visit>
void ForEachOpenOrder(int area, Visit visit) {
  for (int position = 1; position <= kOrderCount; ++position) {
    if (IndexDescriptor* index = SlotOf(area, position)) visit(position, *index);
  }
}

// The work area's cache slot for node, or nullptr when area has no cache or
// node is outside 1 to kCacheSlots.
IndexNode* CacheSlot(int area, int node);

// Frees every descriptor, cache and end-of-file node (files closed, nothing
// written) and sets every table and switch to its start value. Used by
// InitIndexUnit and by tests.
void ResetIndexState();

}  // namespace idx

#endif  // INDEX_INDEX_STATE_H_
