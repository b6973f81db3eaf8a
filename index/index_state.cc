#include "index/index_state.h"

#include "kit/dbf/hook_tables.h"

namespace idx {

AreaTable<OrderTable<IndexDescriptor*>> IndexSlots{};
AreaTable<OrderTable<std::unique_ptr<IndexDescriptor>>> OpenedIndexSlots{};
AreaTable<std::uint8_t> ControllingOrder{};
AreaTable<std::uint8_t> SwappedOrder{};
AreaTable<std::unique_ptr<NodeCacheBlock>> NodeCache{};
AreaTable<std::unique_ptr<IndexNode>> EofNode{};

std::uint8_t WorkingOrder = 1;
bool IndexFlushWrites = false;
bool TopMode = false;
bool NoFilterMode = false;
bool ExactKeys = false;
bool IndexFound = false;
bool RecordChecksOff = false;

IndexDescriptor* WorkingIndex() { return SlotOf(kit::CurrentWorkArea, WorkingOrder); }

// The exchange is its own inverse: with SwappedOrder 3, position 1 gives 3, position 3 gives 1 and
// position 2 stays 2. An area out of range counts as unswapped.
int OpenedOrderAt(int area, int position) {
  const int swapped = IndexAreaInRange(area) ? SwappedOrder[static_cast<std::size_t>(area)] : 1;
  if (position == 1) return swapped;
  if (position == swapped) return 1;
  return position;
}

IndexNode* CacheSlot(int area, int node) {
  if (!IndexAreaInRange(area) || node < 1 || node > kCacheSlots) return nullptr;
  NodeCacheBlock* cache = NodeCache[static_cast<std::size_t>(area)].get();
  return cache == nullptr ? nullptr : &(*cache)[static_cast<std::size_t>(node - 1)];
}

void ResetIndexState() {
  for (int area = 0; area <= kIndexAreaCount; ++area) {
    const auto a = static_cast<std::size_t>(area);
    // The plain pointers are cleared before their owners, so no entry is left pointing at a
    // destroyed descriptor.
    IndexSlots[a].fill(nullptr);
    for (auto& owner : OpenedIndexSlots[a]) owner.reset();
    ControllingOrder[a] = 1;
    SwappedOrder[a] = 1;
    NodeCache[a].reset();
    EofNode[a].reset();
  }
  WorkingOrder = 1;
  IndexFlushWrites = false;
  TopMode = false;
  NoFilterMode = false;
  ExactKeys = false;
  IndexFound = false;
  RecordChecksOff = false;
}

}  // namespace idx
