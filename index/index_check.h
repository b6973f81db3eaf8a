// The index check: an .IND file tested against what the format promises
// (index_format.h) and against its data file and key maker. tools/indcheck
// runs it from the command line; the tests and the benchmark check every
// index they build or change with it.
//
// What is checked; every fault found is one finding in words:
//   - the header: readable, signature 5431h, KeyLen 1 to 100, the file made
//     of whole records of KeyLen + 21 bytes, node 1 present;
//   - IndexedRecCount against the data file's record count;
//   - an index of no records: node 1 is the placeholder, FirstRecNo and
//     LastRecNo are 0;
//   - otherwise the tree, walked from node 1 in key order: every link inside
//     the file and met once (a cycle or a shared node is a finding, never a
//     hang), every node decoding (kBadNode), NodeNo its record number,
//     ParentNode its parent (invariants 1 and 4), the key order with equal
//     keys to the right (invariant 2), each data record 1 to RecCount
//     exactly once (invariant 5), FirstRecNo and LastRecNo (invariant 6);
//   - every node's key equal to the stored form of the key that the key
//     maker makes for its record.
// Records freed by deletions and not reused are allowed (invariant 7): the
// check follows links and never scans the file in record order. Equal keys
// keep their arrival order (invariant 3), which the file does not record,
// so it is not checked.
//
// The check only reads. It raises nothing and never halts: it runs with
// halting off, turns every failure (a file that cannot be read, a data
// record that cannot be read) into a finding, and leaves the error state,
// the halting switch and the data file's record as they were. It reads every
// data record once with the work-area layer's GoToRecord (the area's
// relation runs as on every move) and holds the index file in memory.
#ifndef INDEX_INDEX_CHECK_H_
#define INDEX_INDEX_CHECK_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "index/index_format.h"
#include "kit/dbf/hook_tables.h"

namespace idx {

// At most this many findings are listed; the rest are only counted.
inline constexpr std::size_t kMaxIndexFindings = 20;

struct IndexCheckResult {
  std::vector<std::string> findings;  // in the order found; empty: sound
  std::int64_t unlisted = 0;          // findings beyond kMaxIndexFindings
  IndexHeader header;                 // the header checked
  std::int64_t fileRecords = 0;       // whole records in the file, header included
  int depth = 0;                      // levels of the tree walked

  bool Sound() const { return findings.empty(); }
};

// Receives each node of the walk in key order: its key as stored and its
// DataRecNo.
using IndexWalkVisitor = std::function<void(std::string_view key, std::int32_t dataRecNo)>;

// Checks the index file fileName, named as for Set_Index_To (upper-cased,
// ".IND" by default; " SOUNDEX" and " DESCENDING" give the transform of the
// keys), against the data file of the current work area and keyMaker.
// Requires: keyMaker is not nullptr.
IndexCheckResult CheckIndexFile(std::string_view fileName, kit::KeyMaker keyMaker,
                                const IndexWalkVisitor& visit = {});

// Checks the index open at position order of the current work area: its
// file with the header as the engine holds it (what the close writes), its
// key maker and transform. An index marked damaged is a finding too.
// Requires: that position is open.
IndexCheckResult CheckOpenIndex(int order, const IndexWalkVisitor& visit = {});

}  // namespace idx

#endif  // INDEX_INDEX_CHECK_H_
