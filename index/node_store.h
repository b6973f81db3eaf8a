// The node store: record-level access to open index files (index_format.h
// gives the bytes). Nodes are read into the descriptor's NodeBuffer or, for
// position 1 of a work area with a cache, into the area's cache slots 1 to
// 256; every change is written straight through to the file, so the cache
// never holds a node newer than the file.
//
// Every failure is raised with RaiseIndexError and names the index by its
// full path: I/O failures carry the I/O result ("Error reading index file: "
// or "Error writing index file: " + name; a record past the end of the file
// is a short read, 100); a link of 0 where a node is required, a node
// record that breaks the format and a node naming no record of the data
// file are the named checks kNodeZero, kBadNode and kRecordOutOfRange
// (index_format.h, "What counts as corruption").
#ifndef INDEX_NODE_STORE_H_
#define INDEX_NODE_STORE_H_

#include <cstdint>

#include "index/index_state.h"

namespace idx {

// Reads node record recNo of index (area, order) into node; node is changed
// only when a full, valid record was read whose DataRecNo names a record
// of the current work area's data file (kRecordOutOfRange otherwise).
// Raises as above.
void ReadNode(int area, int order, std::int32_t recNo, IndexNode& node);

// As ReadNode on the descriptor itself (the build's working descriptor,
// which is in no slot).
void ReadNodeOf(IndexDescriptor& index, std::int32_t recNo, IndexNode& node);

// Writes node as record recNo (a record just past the end extends the file),
// commits when IndexFlushWrites is on, sets HeaderDirty.
void WriteNode(int area, int order, std::int32_t recNo, const IndexNode& node);

// Makes node `node` of position order of the current work area its
// CurrentNode: -1 the area's EofNode, 0 error 254 "Invalid Node Number (0)
// in DBF Area <a>, Order <o> <name>" (CurrentNode unchanged), position 1 with
// a cache and node 1 to 256 its cache slot (read only when empty), otherwise
// NodeBuffer. A failed read leaves CurrentNode and the slot as they were.
void LoadNode(std::int32_t node, int order);

// Writes the CurrentNode of position order of the current work area back to
// record NodeNo, keeping its cache slot in step. Requires: NodeNo >= 1.
void StoreNode(int order);

// Writes HeaderCopy as record 0 (21 header bytes, KeyLen zeros) and clears
// HeaderDirty. A damaged index (IndexDescriptor::Damaged) is written with
// the record count -1, which no open accepts. Raises the I/O result with
// "Error writing index file: " + name.
void WriteHeader(int area, int order);

// As WriteHeader on the descriptor itself, returning the I/O result instead
// of raising (0 = written).
[[nodiscard]] int TryWriteHeader(IndexDescriptor& index);

// Commits the index file to disk; raises the I/O result with
// "Unable to flush file  [Index4.FlushFile]".
void FlushFile(IndexDescriptor& index);

// Where a named check failed, for its text; each check reads the fields
// its text names.
struct CorruptionAt {
  std::int32_t node = 0;    // the node record
  int order = 0;            // the order (kNodeZero)
  std::int32_t record = 0;  // a data record number
  std::int64_t met = 0;     // records a walk met
  std::int64_t count = 0;   // records the data file or the index holds
};

// Raises the named check (index_format.h) on index, with its text; error
// 254 for the checks of the tree, 222 for kStaleEntry:
//   kBadNode          "Index tree corrupted: bad node <node> in " + name
//   kNodeZero         "Invalid Node Number (<node>) in DBF Area <current
//                     work area>, Order <order> " + name
//   kLinkCycle        "Index tree corrupted: link cycle in " + name
//   kRecordOutOfRange "Index tree corrupted: node <node> names record
//                     <record> of <count> in " + name
//   kKeyOrder         "Index tree corrupted: key order broken at node
//                     <node> in " + name
//   kRecordMetTwice   "Index tree corrupted: record <record> met twice in "
//                     + name
//   kWalkCount        "Index tree corrupted: a walk in key order met
//                     <met> of <count> records in " + name
//   kWalkStops        "Index tree corrupted: the walk in key order stops
//                     at node <node> in " + name
//   kStaleEntry       "Index file corrupted. " CR LF "Record <record> does
//                     not have the key of node <node> in " + name
//   kStoredKeyMissing "Stored Key " + SavedKey + " not found. " + name +
//                     " [REPLACE]"
//   the kDelete...    "Error deleting node:  " + the check's tag + " " +
//                     name; the tags (L:1644 to L:1760) are part of the
//                     message text and stand in one table beside the code
[[noreturn]] void RaiseCorrupt(Corruption check, const IndexDescriptor& index, const CorruptionAt& at = {});

// Counts the nodes that one walk meets; raises kLinkCycle once it has met
// more than the file holds.
class WalkGuard {
 public:
  explicit WalkGuard(const IndexDescriptor& index) : index_(index) {}
  void Step();

 private:
  const IndexDescriptor& index_;
  std::int64_t steps_ = 0;
};

}  // namespace idx

#endif  // INDEX_NODE_STORE_H_
