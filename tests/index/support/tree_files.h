// Index files for tests, written node by node through the format owner
// (index/index_format.h), and a checker that walks a file from node 1 and
// tests the format's tree invariants. Fixtures only: the engine never uses
// these.
#ifndef TESTS_INDEX_SUPPORT_TREE_FILES_H_
#define TESTS_INDEX_SUPPORT_TREE_FILES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "index/index_format.h"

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

// The nodes of a freshly built index over records whose keys (stored form)
// are keys[0] (record 1), keys[1], ...: sorted by key then record number,
// node 1 the middle, children numbered left first (the build's shape).
std::vector<NodeSpec> BalancedNodes(const std::vector<std::string>& keys);

// Writes the built index of keys (an empty list gives the placeholder file).
void WriteBalancedIndex(const std::string& path, const std::vector<std::string>& keys);

// A chain: records in key order hang to the right (ascending appends) or,
// with left set, to the left.
void WriteChainIndex(const std::string& path, const std::vector<std::string>& keys, bool left);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

struct TreeCheck {
  std::string problem;                   // empty when every invariant holds
  std::vector<std::int32_t> recordOrder;  // DataRecNo in key order
  std::vector<std::string> keyOrder;
  idx::IndexHeader header;
  std::int64_t records = 0;              // records in the file, header included
};

// Walks the file from node 1 and checks invariants 1, 2, 4, 5 (against
// recCount) and 6; an empty index must be the placeholder.
TreeCheck CheckIndexFile(const std::string& path, std::int32_t recCount);

}  // namespace idxtest

#endif  // TESTS_INDEX_SUPPORT_TREE_FILES_H_
