// Key search: FIND positions the current work area on the first record, in
// the order of its controlling index, whose key begins with a given text,
// and reports in IndexFound whether there is one.
//
// SeekKey is the engine's one walk down the tree. It serves FIND and, with
// TopMode and NoFilterMode set by the caller, the moves to the first and the
// last key, SyncToRecord and key maintenance. It sets up no catch boundary.
#ifndef INDEX_KEY_SEARCH_H_
#define INDEX_KEY_SEARCH_H_

#include <string>
#include <string_view>

namespace idx {

// Searches position WorkingOrder of the current work area for key (brought
// into the stored form of the index's keys first; cut to KeyLen; blank-
// filled when ExactKeys is on). Clears ErrorCode first. A hit leaves the
// index on the first matching node in key order; for order 1 outside
// NoFilterMode the data file then moves to the first visible match (running
// its relation), SaveKeys follows, and a miss puts the area at its end.
// An empty key or an empty data file moves nothing. Errors: 215 "[FIND]"
// without a data file, 221 "Index not open. while searching for ..." without
// an index (IndexFound unchanged), and the node store's errors.
void SeekKey(std::string_view key);

// Public operation and catch boundary: SeekKey(key).
void FIND(std::string_view key);

// Slot 1: the same as FIND.
void FindHook(const std::string& key);

}  // namespace idx

#endif  // INDEX_KEY_SEARCH_H_
