// The walk in key order that an index is on: consecutive key steps in one
// direction, each from the node the last one reached (navigation's
// FindNextRec and FindPrevRec). Every step is held against what a sound
// tree gives (index_format.h, invariants 2 and 5): the key reached follows
// the key left, no record is met twice, and a walk from the first key to the
// last, or back, meets exactly the records the index holds.
//
// Equal keys keep the order in which they entered the index, which after
// key moves and appends is not record order; so a record met twice is
// looked for among the records of the current run of equal keys (a list,
// with a bitmap by record number once a run grows long). A record met in
// two runs carries another key in one of them, which the check of the
// record's key (navigation.h, CheckRecordKey) finds where the work area
// reads it.
//
// Any other positioning (a search, an insertion, the end-of-file node)
// ends the walk; the next step begins a new one where the index stands.
#ifndef INDEX_KEY_WALK_H_
#define INDEX_KEY_WALK_H_

#include <cstdint>
#include <vector>

namespace idx {

struct IndexDescriptor;
struct IndexNode;

class KeyWalk {
 public:
  // Ends the walk.
  void Reset();

  // A walk begins on the first key (direction +1) or the last key (-1).
  void StartAtEdge(const IndexNode& node, int direction);

  // The key step of index from `from` to `to` in direction (+1 forward, -1
  // back). Raises kKeyOrder when to's key does not follow from's,
  // kRecordMetTwice for a record met again among equal keys, and kWalkCount
  // once the walk has met more records than the index holds (a cycle of
  // links; this bound holds with the record checks off too).
  void Step(const IndexDescriptor& index, const IndexNode& from, const IndexNode& to, int direction);

  // A key step from node found no key beyond it, though the header names
  // another node's record as the last (first) key: kWalkStops. Nothing
  // from the end-of-file position, which is no node of the tree.
  void Stops(const IndexDescriptor& index, const IndexNode& node) const;

  // The index stands on node, its last key (direction +1) or its first
  // (-1), where a step stays: a walk that began on the other edge and got
  // here step by step must have met every record the index holds
  // (kWalkCount otherwise).
  void AtEdge(const IndexDescriptor& index, const IndexNode& node, int direction) const;

 private:
  void Begin(std::int32_t node, int direction, bool fromEdge);
  // Adds recNo to the current run of equal keys; false when it is there.
  bool EnterEqualRun(std::int32_t recNo);
  void EndEqualRun();

  int direction_ = 0;          // 0: no walk
  std::int32_t lastNode_ = 0;  // the node the walk stands on
  std::int64_t met_ = 0;       // records met, the first included
  bool fromEdge_ = false;      // began on the first (last) key
  std::vector<std::int32_t> equalRun_;  // records met in the current run of equal keys
  std::vector<bool> inEqualRun_;        // the same by record number, for a long run
};

}  // namespace idx

#endif  // INDEX_KEY_WALK_H_
