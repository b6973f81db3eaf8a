// Key maintenance: every open index of a work area follows Replace (the
// UpdateKeys hook) and Append (AppendKeys). Insertions add a leaf, deletions
// splice a node out with node 1 staying the root (index_format.h invariants
// 1 to 7); nothing rebalances. Both hooks are catch boundaries; on return
// WorkingOrder is 1, NoFilterMode off and every index's transform flags as
// they were.
//
// A record never vanishes from an index silently: when an error strikes a
// key move after its deletion and before its insertion, the index is marked
// damaged and its header (written at once, and again when it is closed)
// carries a record count that no open accepts, so the next Set_Index_To
// reports it as corrupted (222). An Append whose insertion fails does not
// count the record, with the same effect.
#ifndef INDEX_KEY_MAINTENANCE_H_
#define INDEX_KEY_MAINTENANCE_H_

#include <string_view>

namespace idx {

// Slot 13, after Replace: for every open order whose key of the current
// record changed since SaveKeys, the record's node leaves its old place and
// enters at the place of the new key, after all equal keys. Errors: 216
// (" [REPLACE]") for a key of the wrong length, the named checks
// kStoredKeyMissing and kDelete... (index_format.h, error 254), and the
// node store's errors.
void UpdateKeys();

// Slot 10, after Append: the new record's key enters every open order, and
// each order counts the record. 216 (text ending with the index name) for a
// key of the wrong length.
void AppendKeys();

// The tree operations beneath the hooks, on position order of the current
// work area (WorkingOrder equal to order for DeleteNode). AddKey puts the
// current record's key (stored form, KeyLen characters) into the index;
// DeleteNode takes the index's current node out of it.
void AddKey(std::string_view key, int order);
void DeleteNode(int order);

}  // namespace idx

#endif  // INDEX_KEY_MAINTENANCE_H_
