/*
 * Decodes and checks index files, and makes the model tree and bytes that a build can be compared
 * with. CheckBuiltTree walks a file in key order and returns its faults as texts, an empty list
 * meaning none were found. SortedEntries, ModelTree and ModelFileBytes are used in that order to
 * get from loose entries to a file. Throughout, record 0 of a file is the header, so node n lies n
 * records in and entry 0 of a node vector stays unused.
 */
#include "index/support/build_tree_check.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>

#include "index/support/build_test_dir.h"

namespace idx_test {

using idx::IndexNode;

// Sets decoded only after every node has decoded; an early return can leave the header filled and
// the nodes incomplete, so callers must look at decoded first.
BuiltIndex ReadBuiltIndex(const std::filesystem::path& file) {
  BuiltIndex index;
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
  index.fileBytes = bytes.size();
  const auto header = idx::DecodeHeader(bytes);
  if (!header || !idx::ValidKeyLen(header->KeyLen)) return index;
  index.header = *header;
  const auto recordBytes = static_cast<std::size_t>(idx::NodeSizeFor(header->KeyLen));
  if (bytes.size() % recordBytes != 0) return index;
  index.nodes.resize(bytes.size() / recordBytes);
  for (std::size_t n = 1; n < index.nodes.size(); ++n) {
    const std::span<const std::uint8_t> record(bytes.data() + n * recordBytes, recordBytes);
    if (idx::DecodeNode(record, header->KeyLen, index.nodes[n]) != idx::NodeDefect::kNone) return index;
  }
  index.decoded = true;
  return index;
}

std::vector<std::string> CheckBuiltTree(std::span<const std::uint8_t> file, std::int32_t recCount, int keyLen,
                                        const std::function<void(std::string_view, std::int32_t)>& visit, int* depth) {
  std::vector<std::string> faults;
  auto fault = [&](std::string text) {
    // Faults past the twentieth are dropped, which keeps the list readable when one bad link
    // upsets many nodes.
    if (faults.size() < 20) faults.push_back(std::move(text));
  };
  const auto header = idx::DecodeHeader(file);
  if (!header || !idx::ValidKeyLen(header->KeyLen) || header->KeyLen != keyLen) return {"header or KeyLen"};
  const idx::IndexHeader& h = *header;
  if (h.IndexSignature != idx::kIndexSignature) fault("signature");
  if (h.IndexedRecCount != recCount) fault("IndexedRecCount " + std::to_string(h.IndexedRecCount));
  const auto recordBytes = static_cast<std::size_t>(idx::NodeSizeFor(keyLen));
  // Header plus nodes, where an empty index still has one placeholder node: 7 records need 8 file
  // records, 0 need 2.
  const std::size_t records = static_cast<std::size_t>(std::max(recCount, 1)) + 1;
  if (file.size() != records * recordBytes) fault("file holds " + std::to_string(file.size()) + " bytes");
  // The walk must not start on a file of the wrong size, because node() cuts its subspans without
  // a check of its own.
  if (!faults.empty()) return faults;
  // Decodes afresh on each call and returns the node even when decoding fails, so the walk goes on
  // and can report more.
  auto node = [&](std::int32_t n) {
    IndexNode decoded;
    if (idx::DecodeNode(file.subspan(static_cast<std::size_t>(n) * recordBytes, recordBytes), keyLen, decoded) !=
        idx::NodeDefect::kNone) {
      fault("record " + std::to_string(n) + " does not decode");
    }
    return decoded;
  };
  if (recCount == 0) {
    // The placeholder names record 0, which the walk below would report as missing, so the empty
    // index is checked here and returns.
    const IndexNode p = node(1);
    if (p.DataRecNo != 0 || p.NodeNo != 1 || p.LeftNode || p.RightNode || p.ParentNode) fault("placeholder node");
    if (std::any_of(p.KeyBytes.begin(), p.KeyBytes.begin() + keyLen, [](char c) { return c != 0; })) fault("placeholder key");
    if (h.FirstRecNo != 0 || h.LastRecNo != 0) fault("FirstRecNo/LastRecNo of the empty index");
    return faults;
  }
  if (node(1).ParentNode != 0) fault("root has a parent");
  // In-order walk with an explicit stack (a run of equal keys is as deep as
  // it is long), each node entered once at most. The walk must be sorted,
  // equal keys by record number; a node with a left child must be strictly
  // greater than its predecessor in the walk, which is the greatest key of
  // that left subtree (invariant 2, equal keys go right).
  std::vector<bool> seen(records, false);
  // Kept apart from seen, which goes by node number: two different nodes can name the same record.
  std::vector<bool> recordSeen(static_cast<std::size_t>(recCount) + 1, false);
  std::vector<std::pair<std::int32_t, int>> stack;  // node, level
  auto valid = [&](std::int32_t n) { return n >= 1 && static_cast<std::size_t>(n) < records; };
  // Stacks n and its chain of left children, leaving the smallest key on top; in a balanced tree
  // of seven, nodes 1, 2 and 4 go on and 4 comes off first. Marking each node before following its
  // link ends a cycle at the second visit. A bad link returns false and stops the whole walk,
  // while a wrong parent is only noted.
  auto descendLeft = [&](std::int32_t n, std::int32_t parent, int level) {
    while (n != 0) {
      if (!valid(n) || seen[static_cast<std::size_t>(n)]) {
        fault("bad or repeated link to " + std::to_string(n));
        return false;
      }
      seen[static_cast<std::size_t>(n)] = true;
      const IndexNode at = node(n);
      if (at.ParentNode != parent) fault("parent link of node " + std::to_string(n));
      stack.emplace_back(n, level);
      if (depth != nullptr) *depth = std::max(*depth, level);
      parent = n;
      n = at.LeftNode;
      ++level;
    }
    return true;
  };
  if (depth != nullptr) *depth = 0;
  if (!descendLeft(1, 0, 1)) return faults;
  std::string previous;
  std::int32_t previousRecNo = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int64_t walked = 0;
  while (!stack.empty()) {
    const auto [n, level] = stack.back();
    stack.pop_back();
    const IndexNode at = node(n);
    if (at.NodeNo != n) fault("NodeNo of record " + std::to_string(n));
    // The range tests come first because they guard the index into recordSeen.
    if (at.DataRecNo < 1 || at.DataRecNo > recCount || recordSeen[static_cast<std::size_t>(at.DataRecNo)]) {
      fault("record " + std::to_string(at.DataRecNo) + " missing or repeated");
    } else {
      recordSeen[static_cast<std::size_t>(at.DataRecNo)] = true;
    }
    const std::string_view key = at.NodeKey();
    if (walked > 0) {
      const int c = previous.compare(key);
      if (c > 0 || (c == 0 && previousRecNo > at.DataRecNo)) fault("order at walk position " + std::to_string(walked));
      if (c == 0 && at.LeftNode != 0) fault("equal key left of node " + std::to_string(n));
    } else {
      first = at.DataRecNo;
    }
    last = at.DataRecNo;
    if (visit) visit(key, at.DataRecNo);
    // key is a view into at, which ends with this pass of the loop, so its text is copied.
    previous.assign(key);
    previousRecNo = at.DataRecNo;
    ++walked;
    // The right subtree follows its node in key order; a right link of 0 stacks nothing, and the
    // next pop returns to an ancestor.
    if (!descendLeft(at.RightNode, n, level + 1)) return faults;
  }
  // Catches a subtree cut off by a zeroed link, where every link met is valid but the count falls
  // short.
  if (walked != recCount) fault("walk meets " + std::to_string(walked) + " nodes");
  if (h.FirstRecNo != first) fault("FirstRecNo");
  if (h.LastRecNo != last) fault("LastRecNo");
  return faults;
}

std::vector<std::string> CheckBuiltTree(const std::filesystem::path& file, std::int32_t recCount, int keyLen,
                                        std::vector<KeyEntry>* walk) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
  if (walk != nullptr) walk->clear();
  // Entries are collected in walk order up to where the walk stops, even if faults were found; a
  // file refused before the walk leaves the list empty.
  return CheckBuiltTree(bytes, recCount, keyLen, [&](std::string_view key, std::int32_t recNo) {
    if (walk != nullptr) walk->emplace_back(std::string(key), recNo);
  });
}

std::vector<KeyEntry> SortedEntries(std::vector<KeyEntry> entries) {
  std::sort(entries.begin(), entries.end(), [](const KeyEntry& a, const KeyEntry& b) {
    // Compares bytes as unsigned values over the shorter length, so keys should be equally long:
    // for "A" and "AB" the record number would decide.
    const int c = std::memcmp(a.first.data(), b.first.data(), std::min(a.first.size(), b.first.size()));
    return c != 0 ? c < 0 : a.second < b.second;
  });
  return entries;
}

std::vector<IndexNode> ModelTree(const std::vector<KeyEntry>& sorted) {
  std::vector<IndexNode> nodes(sorted.size() + 1);
  std::int32_t nextNodeNo = 1;
  // WriteSubtree(Lo, Hi, NodeNo, ParentNo), positions from 1.
  std::function<void(std::int64_t, std::int64_t, std::int32_t, std::int32_t)> write =
      [&](std::int64_t lo, std::int64_t hi, std::int32_t nodeNo, std::int32_t parentNo) {
        // An empty side arrives with node number 0 and returns here, before entry 0 could be
        // written.
        if (lo > hi) return;
        // From the middle, rounded down, the choice moves back to the first of a run of equal
        // keys, so the others fall to the right. Three equal keys start at position 2, move to 1,
        // and become a chain of right links 1, 2, 3.
        std::int64_t mid = (lo + hi) / 2;
        while (mid > lo && sorted[static_cast<std::size_t>(mid - 2)].first == sorted[static_cast<std::size_t>(mid - 1)].first) --mid;
        IndexNode& node = nodes[static_cast<std::size_t>(nodeNo)];
        node.DataRecNo = sorted[static_cast<std::size_t>(mid - 1)].second;
        node.SetNodeKey(sorted[static_cast<std::size_t>(mid - 1)].first);
        // Both children get their numbers before either subtree is written, so siblings are
        // neighbours: with seven different keys the root takes 2 and 3, node 2 takes 4 and 5, node
        // 3 takes 6 and 7.
        node.LeftNode = mid - 1 < lo ? 0 : ++nextNodeNo;
        node.RightNode = mid + 1 > hi ? 0 : ++nextNodeNo;
        node.NodeNo = nodeNo;
        node.ParentNode = parentNo;
        write(lo, mid - 1, node.LeftNode, nodeNo);
        write(mid + 1, hi, node.RightNode, nodeNo);
      };
  write(1, static_cast<std::int64_t>(sorted.size()), 1, 0);
  return nodes;
}

// Needs at least node 1, where the searches for the first and last key begin.
std::vector<std::uint8_t> ModelFileBytes(const std::vector<IndexNode>& nodes, int keyLen) {
  const auto recordBytes = static_cast<std::size_t>(idx::NodeSizeFor(keyLen));
  std::vector<std::uint8_t> bytes(nodes.size() * recordBytes, 0);
  idx::IndexHeader header;
  header.KeyLen = static_cast<std::uint8_t>(keyLen);
  header.IndexedRecCount = static_cast<std::int32_t>(nodes.size() - 1);
  // The leftmost node has the first key and the rightmost the last; following the links as given
  // makes the header agree with a tree whose links were altered.
  std::int32_t n = 1;
  while (nodes[static_cast<std::size_t>(n)].LeftNode != 0) n = nodes[static_cast<std::size_t>(n)].LeftNode;
  header.FirstRecNo = nodes[static_cast<std::size_t>(n)].DataRecNo;
  n = 1;
  while (nodes[static_cast<std::size_t>(n)].RightNode != 0) n = nodes[static_cast<std::size_t>(n)].RightNode;
  header.LastRecNo = nodes[static_cast<std::size_t>(n)].DataRecNo;
  idx::EncodeHeader(header, std::span(bytes).first(recordBytes));
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    idx::EncodeNode(nodes[i], keyLen, std::span(bytes).subspan(i * recordBytes, recordBytes));
  }
  return bytes;
}

}  // namespace idx_test
