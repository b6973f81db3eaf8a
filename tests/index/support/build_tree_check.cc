#include "index/support/build_tree_check.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>

#include "index/support/build_test_dir.h"

namespace idx_test {

using idx::IndexNode;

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

std::vector<std::string> CheckBuiltTree(const BuiltIndex& index, std::int32_t recCount, int keyLen,
                                        std::vector<KeyEntry>* walk) {
  std::vector<std::string> faults;
  auto fault = [&](std::string text) { faults.push_back(std::move(text)); };
  if (!index.decoded) return {"file does not decode"};
  const idx::IndexHeader& h = index.header;
  if (h.IndexSignature != idx::kIndexSignature) fault("signature");
  if (h.KeyLen != keyLen) fault("KeyLen " + std::to_string(h.KeyLen));
  if (h.IndexedRecCount != recCount) fault("IndexedRecCount " + std::to_string(h.IndexedRecCount));
  const std::size_t records = static_cast<std::size_t>(std::max(recCount, 1)) + 1;
  if (index.nodes.size() != records) fault("file holds " + std::to_string(index.nodes.size()) + " records");
  if (!faults.empty()) return faults;
  if (recCount == 0) {
    const IndexNode& p = index.nodes[1];
    if (p.DataRecNo != 0 || p.NodeNo != 1 || p.LeftNode || p.RightNode || p.ParentNode) fault("placeholder node");
    if (std::any_of(p.KeyBytes.begin(), p.KeyBytes.begin() + keyLen, [](char c) { return c != 0; })) fault("placeholder key");
    if (h.FirstRecNo != 0 || h.LastRecNo != 0) fault("FirstRecNo/LastRecNo of the empty index");
    return faults;
  }
  if (index.nodes[1].ParentNode != 0) fault("root has a parent");
  // In-order walk with an explicit stack (a run of equal keys is as deep as
  // it is long); each node visited once at most.
  std::vector<bool> seen(records, false);
  std::vector<bool> recordSeen(static_cast<std::size_t>(recCount) + 1, false);
  std::vector<KeyEntry> order;
  std::vector<std::int32_t> stack;
  auto valid = [&](std::int32_t n) { return n >= 1 && static_cast<std::size_t>(n) < records; };
  auto descendLeft = [&](std::int32_t n) {
    while (n != 0) {
      if (!valid(n) || seen[static_cast<std::size_t>(n)]) {
        fault("bad or repeated link to " + std::to_string(n));
        return false;
      }
      seen[static_cast<std::size_t>(n)] = true;
      stack.push_back(n);
      n = index.nodes[static_cast<std::size_t>(n)].LeftNode;
    }
    return true;
  };
  if (!descendLeft(1)) return faults;
  while (!stack.empty()) {
    const std::int32_t n = stack.back();
    stack.pop_back();
    const IndexNode& node = index.nodes[static_cast<std::size_t>(n)];
    if (node.NodeNo != n) fault("NodeNo of record " + std::to_string(n));
    for (const std::int32_t child : {node.LeftNode, node.RightNode}) {
      if (child != 0 && valid(child) && index.nodes[static_cast<std::size_t>(child)].ParentNode != n) {
        fault("parent link of node " + std::to_string(child));
      }
    }
    if (node.DataRecNo < 1 || node.DataRecNo > recCount || recordSeen[static_cast<std::size_t>(node.DataRecNo)]) {
      fault("record " + std::to_string(node.DataRecNo) + " missing or repeated");
    } else {
      recordSeen[static_cast<std::size_t>(node.DataRecNo)] = true;
    }
    order.emplace_back(std::string(node.NodeKey()), node.DataRecNo);
    if (!descendLeft(node.RightNode)) return faults;
  }
  if (order.size() != static_cast<std::size_t>(recCount)) fault("walk meets " + std::to_string(order.size()) + " nodes");
  // Key order: the in-order walk is sorted, equal keys by record number;
  // left subtrees hold smaller keys only (checked per node below).
  for (std::size_t i = 1; i < order.size(); ++i) {
    const int c = std::memcmp(order[i - 1].first.data(), order[i].first.data(), static_cast<std::size_t>(keyLen));
    if (c > 0 || (c == 0 && order[i - 1].second > order[i].second)) fault("order at walk position " + std::to_string(i));
  }
  for (std::size_t n = 1; n < records; ++n) {
    const IndexNode& node = index.nodes[n];
    if (node.LeftNode == 0 || !valid(node.LeftNode)) continue;
    std::int32_t m = node.LeftNode;  // the greatest key of the left subtree
    while (index.nodes[static_cast<std::size_t>(m)].RightNode != 0 && valid(index.nodes[static_cast<std::size_t>(m)].RightNode)) {
      m = index.nodes[static_cast<std::size_t>(m)].RightNode;
    }
    if (index.nodes[static_cast<std::size_t>(m)].NodeKey() >= node.NodeKey()) fault("equal key left of node " + std::to_string(n));
  }
  if (!order.empty()) {
    std::int32_t n = 1;
    while (index.nodes[static_cast<std::size_t>(n)].LeftNode != 0) n = index.nodes[static_cast<std::size_t>(n)].LeftNode;
    if (h.FirstRecNo != index.nodes[static_cast<std::size_t>(n)].DataRecNo) fault("FirstRecNo");
    n = 1;
    while (index.nodes[static_cast<std::size_t>(n)].RightNode != 0) n = index.nodes[static_cast<std::size_t>(n)].RightNode;
    if (h.LastRecNo != index.nodes[static_cast<std::size_t>(n)].DataRecNo) fault("LastRecNo");
  }
  if (walk != nullptr) *walk = std::move(order);
  return faults;
}

std::vector<KeyEntry> SortedEntries(std::vector<KeyEntry> entries) {
  std::sort(entries.begin(), entries.end(), [](const KeyEntry& a, const KeyEntry& b) {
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
        if (lo > hi) return;
        std::int64_t mid = (lo + hi) / 2;
        while (mid > lo && sorted[static_cast<std::size_t>(mid - 2)].first == sorted[static_cast<std::size_t>(mid - 1)].first) --mid;
        IndexNode& node = nodes[static_cast<std::size_t>(nodeNo)];
        node.DataRecNo = sorted[static_cast<std::size_t>(mid - 1)].second;
        node.SetNodeKey(sorted[static_cast<std::size_t>(mid - 1)].first);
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

std::vector<std::uint8_t> ModelFileBytes(const std::vector<IndexNode>& nodes, int keyLen) {
  const auto recordBytes = static_cast<std::size_t>(idx::NodeSizeFor(keyLen));
  std::vector<std::uint8_t> bytes(nodes.size() * recordBytes, 0);
  idx::IndexHeader header;
  header.KeyLen = static_cast<std::uint8_t>(keyLen);
  header.IndexedRecCount = static_cast<std::int32_t>(nodes.size() - 1);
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
