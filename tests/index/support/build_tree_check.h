// Checks for built index files, read through the format owner's decoders
// (index/index_format.h): the invariants of the format, and the node
// records that the build's tree shape gives, worked out by a plain
// recursive model of the tree writer (its definition, step by step).
#ifndef TESTS_INDEX_SUPPORT_BUILD_TREE_CHECK_H_
#define TESTS_INDEX_SUPPORT_BUILD_TREE_CHECK_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "index/index_format.h"

namespace idx_test {

struct BuiltIndex {
  idx::IndexHeader header;
  std::vector<idx::IndexNode> nodes;  // nodes[n] is record n; nodes[0] unused
  std::size_t fileBytes = 0;
  bool decoded = false;               // every record decoded
};

BuiltIndex ReadBuiltIndex(const std::filesystem::path& file);

// A key as stored with the data record it belongs to.
using KeyEntry = std::pair<std::string, std::int32_t>;

// The format's invariants for an index over recCount records, keys of
// keyLen bytes, checked on the file's bytes: signature, record count, file
// size, root, parent links and NodeNo, key order (left smaller, right
// greater or equal), equal keys in record order, every record exactly once,
// FirstRecNo and LastRecNo, and node numbers 1 to recCount. Returns the
// violations found (empty: sound); visit, when set, receives every key in
// key order; depth, when set, the number of levels.
std::vector<std::string> CheckBuiltTree(std::span<const std::uint8_t> file, std::int32_t recCount, int keyLen,
                                        const std::function<void(std::string_view, std::int32_t)>& visit = {},
                                        int* depth = nullptr);
// The same for a file, collecting the walk.
std::vector<std::string> CheckBuiltTree(const std::filesystem::path& file, std::int32_t recCount, int keyLen,
                                        std::vector<KeyEntry>* walk = nullptr);

// The entries sorted as a build must enter them: by key bytes, equal keys
// by record number.
std::vector<KeyEntry> SortedEntries(std::vector<KeyEntry> entries);

// The nodes 1 to N that the tree writer gives for the sorted entries, by
// its recursive definition (nodes[0] unused).
std::vector<idx::IndexNode> ModelTree(const std::vector<KeyEntry>& sorted);

// The bytes of the complete file for those nodes.
std::vector<std::uint8_t> ModelFileBytes(const std::vector<idx::IndexNode>& nodes, int keyLen);

}  // namespace idx_test

#endif  // TESTS_INDEX_SUPPORT_BUILD_TREE_CHECK_H_
