// The tree part of an index build of two or more records: every record's
// key generated and sorted (key_sort.h), then the sorted entries written as
// a balanced search tree in one pass (index_format.h, invariants 1 to 6).
//
// Tree shape (WriteSubtree over the sorted positions Lo..Hi, from 1, as node
// NodeNo under ParentNo): the node holds the middle entry, Mid = (Lo + Hi)
// div 2, moved left to the first of its run of equal keys inside Lo..Hi, so
// that every key left of it is smaller and the equal ones go right
// (invariant 2); the node's children take the next two free numbers, left
// first, when the node itself is written; the whole left subtree is
// numbered and written before the right one. Seven distinct keys give node
// 1 = k4 (children 2, 3), 2 = k2 (4, 5), 3 = k6 (6, 7), 4 = k1, 5 = k3,
// 6 = k5, 7 = k7, written in the order 1, 2, 4, 5, 3, 6, 7. A build of N
// records uses exactly the node numbers 1 to N.
//
// The writer keeps its pending subtrees on a heap stack of its own, so its
// depth does not depend on the program's stack; a run of equal keys makes
// the tree as deep as the run, but the writer finds the first of a run in
// O(log run) fetches, not by walking it.
#ifndef INDEX_INDEX_BUILD_TREE_H_
#define INDEX_INDEX_BUILD_TREE_H_

#include <cstdint>
#include <string>

#include "kit/dbf/hook_tables.h"
#include "kit/files/files.h"

namespace idx {

class KeySort;

// What one build knows, shared by its stages.
struct IndexBuild {
  kit::KeyMaker keyMaker = nullptr;
  bool soundexKeys = false;
  bool descendingKeys = false;
  std::string name;                    // full path of the index file
  std::size_t keyLen = 0;              // 1 to kMaxKeyLen
  kit::RecordFile* file = nullptr;     // the index file being written, records of keyLen + 21 bytes
  std::int32_t recCount = 0;           // records of the data file = nodes to write
  std::int32_t nextNodeNo = 0;         // highest node number handed out so far
};

// The stored key of the record in the buffer: the key maker's result through
// the build's transform. 216 with the key-length text (tag " [Index_On]")
// when its length is not build.keyLen.
std::string BuildRecordKey(const IndexBuild& build);

// The kit's own error after a data record was read: raised again as the
// build's failure when the read left ErrorCode set.
void CheckRecordRead();

// Sort set-up, key generation (records 1 to recCount, read with GoToRecord),
// the sort, the tree write, release of the sort. Leaves the work area on the
// last record read; the caller puts it back. Failures: those of the sort,
// BuildRecordKey, CheckRecordRead and WriteSubtree.
void BuildIndexTree(IndexBuild& build);

// Writes the subtree of sorted positions lo..hi (from 1) as node nodeNo
// under parentNo (see the shape above); nextNodeNo counts on from its
// value. Calls BusyIndicatorTick and RecordHook once per node written.
// Failures: a node write through ReportBuildError with the I/O result.
void WriteSubtree(IndexBuild& build, KeySort& sort, std::int64_t lo, std::int64_t hi, std::int32_t nodeNo,
                  std::int32_t parentNo);

// Raises the tree writer's failure: code 217 with "Stack too small to build
// index " + name + ". [Index_On]", any other code with "Error writing index
// file: " + name + ". [Index_On]". (WriteSubtree keeps its pending subtrees
// on the heap, so it never runs short of stack and raises only the I/O
// results.)
[[noreturn]] void ReportBuildError(const IndexBuild& build, std::uint16_t code);

}  // namespace idx

#endif  // INDEX_INDEX_BUILD_TREE_H_
