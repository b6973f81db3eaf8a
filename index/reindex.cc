/*
 * Rebuilds the open indexes of the current work area one position at a time: settings and name are
 * noted, the index is closed, its file built anew and opened again in the same position. REINDEX
 * runs this worker inside a catch boundary and then calls CloseOrphanedOrders.
 */
#include "index/index_order.h"

#include <string>

#include "index/dbf_access.h"
#include "index/index_build.h"
#include "index/index_error.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"

namespace idx {

namespace {

void ReindexWorker() {
  const int area = kit::CurrentWorkArea;
  if (!DbfOpen()) RaiseIndexError(kit::kNoDatabase, "No database open in current work area [REINDEX]");
  bool any = false;
  for (int position = 1; position <= kOrderCount; ++position) any = any || SlotOf(area, position) != nullptr;
  if (!any) RaiseIndexError(kit::kIndexNotOpen, "No open indexes with " + DbfName() + " [REINDEX]");
  const std::uint8_t saved = CurrentOrder();
  SET_ORDER_TO(1);  // the arrangement as opened
  kit::ClearErrorCode();
  for (int order = 1; order <= kOrderCount; ++order) {
    IndexDescriptor* index = SlotOf(area, order);
    if (index == nullptr) continue;
    // All that the rebuild needs is copied out before CloseIndex; index is not used after that
    // call.
    const bool useCache = order == 1 && NodeCache[static_cast<std::size_t>(area)] != nullptr;
    const bool soundex = index->SoundexKeys;
    const bool descending = index->DescendingKeys;
    const kit::KeyMaker keyMaker = index->KeyMaker;
    std::string name = IndexFileNameOf(area, order);
    CloseIndex(area, order);
    if (soundex) name += " SOUNDEX";
    if (descending) name += " DESCENDING";
    BuildIndexFile(keyMaker, name);
    // NOCACHE is added only after the build, as it concerns the opening alone. A Soundex index in
    // position 2 is built with " SOUNDEX" and opened with " SOUNDEX NOCACHE".
    if (!useCache) name += " NOCACHE";
    Set_Index_To(keyMaker, name, order);
  }
  SET_ORDER_TO(saved);
}

}  // namespace

void REINDEX() {
  const int area = kit::CurrentWorkArea;
  CatchBoundary(ReindexWorker);
  CloseOrphanedOrders(area);
}

}  // namespace idx
