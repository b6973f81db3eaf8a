/*
 * Follows an index key by key and raises corruption when the steps contradict a sound tree. Step
 * carries the state from one call to the next: the direction, the node reached, the count of
 * records met and the records of the current run of equal keys. A step that does not continue from
 * that state starts a new walk, so callers need not announce a change of course. AtEdge compares
 * the final count with the header's.
 */
#include "index/key_walk.h"

#include <algorithm>

#include "index/index_keys.h"
#include "index/index_state.h"
#include "index/node_store.h"

namespace idx {

namespace {

// Runs of equal keys up to this length are searched as a list.
constexpr std::size_t kShortRun = 16;

std::size_t At(std::int32_t recNo) { return static_cast<std::size_t>(recNo); }

}  // namespace

void KeyWalk::Reset() {
  direction_ = 0;
  lastNode_ = 0;
  met_ = 0;
  fromEdge_ = false;
  EndEqualRun();
}

void KeyWalk::StartAtEdge(const IndexNode& node, int direction) { Begin(node.NodeNo, direction, true); }

void KeyWalk::Begin(std::int32_t node, int direction, bool fromEdge) {
  direction_ = direction;
  lastNode_ = node;
  met_ = 1;
  fromEdge_ = fromEdge;
  EndEqualRun();
}

void KeyWalk::Step(const IndexDescriptor& index, const IndexNode& from, const IndexNode& to, int direction) {
  if (from.NodeNo < 1) {  // from the end-of-file position: no key to follow
    Begin(to.NodeNo, direction, false);
    return;
  }
  // Turning round or leaving from another node restarts the count at 1 for the node left, so
  // records met again on the way back are not taken for duplicates.
  if (direction != direction_ || from.NodeNo != lastNode_) Begin(from.NodeNo, direction, false);
  ++met_;
  lastNode_ = to.NodeNo;
  if (!RecordChecksOff) {
    // The product is positive when the key moves onward either way: stepping back from B to A, a
    // negative comparison times -1.
    const int order = CompareKeys(to.NodeKey(), from.NodeKey()) * direction;
    if (order < 0) RaiseCorrupt(Corruption::kKeyOrder, index, {.node = to.NodeNo});
    if (order > 0) {
      EndEqualRun();
    } else {
      // The first equal step also enters the record left: after 5 to 9 the run holds both, and a
      // return to 5 is refused.
      if (equalRun_.empty()) EnterEqualRun(from.DataRecNo);
      if (!EnterEqualRun(to.DataRecNo)) RaiseCorrupt(Corruption::kRecordMetTwice, index, {.record = to.DataRecNo});
    }
  }
  const std::int64_t held = index.HeaderCopy.IndexedRecCount;
  if (met_ > held) RaiseCorrupt(Corruption::kWalkCount, index, {.met = met_, .count = held});
}

void KeyWalk::Stops(const IndexDescriptor& index, const IndexNode& node) const {
  if (!RecordChecksOff && node.NodeNo >= 1) RaiseCorrupt(Corruption::kWalkStops, index, {.node = node.NodeNo});
}

void KeyWalk::AtEdge(const IndexDescriptor& index, const IndexNode& node, int direction) const {
  // A walk begun in mid-index rightly meets fewer records, so its count proves nothing here.
  if (RecordChecksOff || !fromEdge_ || direction != direction_ || node.NodeNo != lastNode_) return;
  const std::int64_t held = index.HeaderCopy.IndexedRecCount;
  if (met_ != held) RaiseCorrupt(Corruption::kWalkCount, index, {.met = met_, .count = held});
}

bool KeyWalk::EnterEqualRun(std::int32_t recNo) {
  if (equalRun_.size() < kShortRun) {
    if (std::find(equalRun_.begin(), equalRun_.end(), recNo) != equalRun_.end()) return false;
  } else {
    if (equalRun_.size() == kShortRun) {  // the run grows long: the bitmap takes over
      for (const std::int32_t met : equalRun_) {
        if (At(met) >= inEqualRun_.size()) inEqualRun_.resize(At(met) + 1);
        inEqualRun_[At(met)] = true;
      }
    }
    if (At(recNo) >= inEqualRun_.size()) inEqualRun_.resize(At(recNo) + 1);
    if (inEqualRun_[At(recNo)]) return false;
    inEqualRun_[At(recNo)] = true;
  }
  equalRun_.push_back(recNo);
  return true;
}

void KeyWalk::EndEqualRun() {
  if (equalRun_.size() > kShortRun) {
    // Clearing just this run's bits costs its length, not the bitmap's size.
    for (const std::int32_t met : equalRun_) inEqualRun_[At(met)] = false;
  }
  equalRun_.clear();
}

}  // namespace idx
