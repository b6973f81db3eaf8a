/*
 * Switches which opened index controls a work area and reports the current one. SetOrderWorker
 * makes its refusals before it changes anything, then rebuilds the active positions from the
 * opened slots, detaches their nodes from the cache and places the new controlling index to match
 * the data file. CurrentOrder reads the ControllingOrder value that the switch stores as its last
 * step.
 */
#include "index/index_order.h"

#include <string>

#include "index/dbf_access.h"
#include "index/index_error.h"
#include "index/index_keys.h"
#include "index/index_state.h"
#include "index/navigation.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"

namespace idx {

namespace {

std::size_t At(int n) { return static_cast<std::size_t>(n); }

// One open position is enough for the stored value to count; without any, the result is 0 whatever
// the table holds.
std::uint8_t ControllingOrderOf(int area) {
  if (!IndexAreaInRange(area)) return 0;
  for (int position = 1; position <= kOrderCount; ++position) {
    if (SlotOf(area, position) != nullptr) return ControllingOrder[At(area)];
  }
  return 0;
}

// A non-controlling index never stands on a cache slot or the end-of-file
// node: those belong to position 1.
void KeepOwnNode(IndexDescriptor& index) {
  if (index.CurrentNode == nullptr || index.CurrentNode == &index.NodeBuffer) return;
  index.NodeBuffer = *index.CurrentNode;
  index.CurrentNode = &index.NodeBuffer;
}

void SetOrderWorker(int order) {
  kit::ClearErrorCode();
  const int area = kit::CurrentWorkArea;
  const std::string n = NumToStr(order, 0);
  if (!DbfOpen()) RaiseIndexError(kit::kNoDatabase, "No database open in current work area [SET_ORDER_TO(" + n + ")]");
  const std::string dbf = " (DBF=" + DbfName() + ") [SET_ORDER_TO(" + n + ")]";
  if (SlotOf(area, 1) == nullptr) RaiseIndexError(kit::kIndexNotOpen, "No primary index active." + dbf);
  if (ControllingOrderOf(area) == order) return;
  if (!OrderInRange(order)) RaiseIndexError(kit::kBadIndexRequest, "Invalid Index Order Specified: SET_ORDER_TO." + dbf);
  // The opened order that will stand at position 1 must be open.
  if (OpenedIndexSlots[At(area)][At(order)] == nullptr) RaiseIndexError(kit::kIndexNotOpen, "Index not open.." + dbf);

  // Read before the exchange, because afterwards position 1 holds a different descriptor.
  const bool wasAtEof = SlotOf(area, 1)->AtEof;
  SwappedOrder[At(area)] = static_cast<std::uint8_t>(order);
  // Rebuilt from the opened slots, not from the present arrangement: after order 3, a switch to
  // order 2 gives position 1 opened order 2, position 2 opened order 1, and position 3 its own
  // index again.
  for (int position = 1; position <= kOrderCount; ++position) {
    IndexSlots[At(area)][At(position)] = OpenedIndexSlots[At(area)][At(OpenedOrderAt(area, position))].get();
  }
  // Must run before the cache is emptied below, since a CurrentNode that points into the cache
  // would otherwise be copied as a blank node.
  for (int position = 1; position <= kOrderCount; ++position) {
    if (IndexDescriptor* index = SlotOf(area, position)) KeepOwnNode(*index);
  }
  // The cache held the nodes of the index that was at position 1.
  if (NodeCache[At(area)] != nullptr) NodeCache[At(area)]->fill(IndexNode{});

  // The new controlling index takes over the data file's position.
  IndexDescriptor& controlling = *SlotOf(area, 1);
  const std::int32_t recCount = DbfRecCount();
  if (recCount != 0) {
    if (wasAtEof) {
      // One past the last record, 121 for a file of 120, puts the data file at its end. The index
      // goes to its last key and is then marked as at end of file to match.
      DbfGoToRecord(recCount + 1);
      FindLastRec();
      controlling.AtEof = true;
      SetEofNode(area, 1, controlling.CurrentNode->NodeNo);
    } else {
      SyncToRecord();
    }
  }
  SaveKeys();
  ControllingOrder[At(area)] = static_cast<std::uint8_t>(order);
}

}  // namespace

std::uint8_t CurrentOrder() {
  std::uint8_t order = 0;
  CatchBoundary([&] {
    if (!DbfOpen()) RaiseIndexError(kit::kNoDatabase, "No database open in current work area [CurrentOrder]");
    order = ControllingOrderOf(kit::CurrentWorkArea);
  });
  return order;
}

void SET_ORDER_TO(int order) {
  CatchBoundary([&] { SetOrderWorker(order); });
}

}  // namespace idx
