// Index files for tests, written through the format owner
// (index/index_format.h): node by node as a test lays them out, or in the
// shape a build gives, worked out by a plain recursive model of the tree
// writer. And the engine's index check (index/index_check.h) over such a
// file with the walk it makes collected. Fixtures only: the engine never
// uses these.
#ifndef TESTS_INDEX_SUPPORT_TREE_FILES_H_
#define TESTS_INDEX_SUPPORT_TREE_FILES_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "index/index_format.h"
#include "kit/dbf/hook_tables.h"
#include "tests/index/support/fake_dbf.h"

namespace idxtest {

struct NodeSpec {
  std::int32_t nodeNo;
  std::int32_t dataRecNo;
  std::string key;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t parent = 0;
};

// Writes header and nodes (each at record nodeNo; records not named are
// zero-filled). header.KeyLen decides the record size.
void WriteIndexFile(const std::string& path, const idx::IndexHeader& header, const std::vector<NodeSpec>& nodes);

// A key as stored with the data record it belongs to.
using KeyEntry = std::pair<std::string, std::int32_t>;

// keys[0] with record 1, keys[1] with record 2, ...
std::vector<KeyEntry> EntriesOf(const std::vector<std::string>& keys);

// The entries sorted as a build must enter them: by key bytes, equal keys
// by record number.
std::vector<KeyEntry> SortedEntries(std::vector<KeyEntry> entries);

// The nodes 1 to N that the tree writer gives for the sorted entries, by
// its recursive definition: node 1 the middle entry (moved back to the
// first of a run of equal keys), children numbered left first
// (nodes[0] unused).
std::vector<idx::IndexNode> ModelTree(const std::vector<KeyEntry>& sorted);

// The bytes of the complete file for those nodes (at least one).
std::vector<std::uint8_t> ModelFileBytes(const std::vector<idx::IndexNode>& nodes, int keyLen);

// Writes the index a build gives over records whose keys (stored form) are
// keys[0] (record 1), keys[1], ...; an empty list gives the placeholder
// file of 8-byte keys.
void WriteBalancedIndex(const std::string& path, const std::vector<std::string>& keys);

// A chain: records in key order hang to the right (ascending appends) or,
// with left set, to the left. Requires: keys not empty.
void WriteChainIndex(const std::string& path, const std::vector<std::string>& keys, bool left);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Every record of a file decoded.
struct IndexFileNodes {
  idx::IndexHeader header;
  std::vector<idx::IndexNode> nodes;  // nodes[n] is record n; nodes[0] unused
  std::size_t fileBytes = 0;
  bool decoded = false;               // every record decoded
};
IndexFileNodes ReadIndexFileNodes(const std::string& path);

struct TreeCheck {
  std::vector<std::string> findings;      // empty when the index is sound
  std::vector<std::int32_t> recordOrder;  // DataRecNo in key order
  std::vector<std::string> keyOrder;
  idx::IndexHeader header;
  std::int64_t records = 0;               // records in the file, header included
};

// idx::CheckIndexFile of path (options in the name as the engine takes
// them) against the current work area's data file and keyMaker.
TreeCheck CheckTree(const std::string& path, kit::KeyMaker keyMaker = BufferKey);

// CheckTree of a file just built, whose shape promises more: exactly the
// nodes 1 to RecCount (the placeholder for none) and equal keys in record
// order. walk, when set, receives the walk.
std::vector<std::string> CheckBuiltTree(const std::string& path, kit::KeyMaker keyMaker = BufferKey,
                                        std::vector<KeyEntry>* walk = nullptr);

}  // namespace idxtest

#endif  // TESTS_INDEX_SUPPORT_TREE_FILES_H_
