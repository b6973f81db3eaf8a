#include "tests/index/support/tree_files.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>
#include <span>

namespace idxtest {

namespace {

int KeyLenOf(const std::vector<std::string>& keys) { return keys.empty() ? 8 : static_cast<int>(keys.front().size()); }

idx::IndexHeader HeaderFor(int keyLen, std::int32_t count) {
  idx::IndexHeader header;
  header.KeyLen = static_cast<std::uint8_t>(keyLen);
  header.IndexedRecCount = count;
  return header;
}

void FillFirstLast(idx::IndexHeader& header, const std::vector<NodeSpec>& nodes) {
  if (nodes.empty()) return;
  auto find = [&](std::int32_t n) -> const NodeSpec& {
    return *std::find_if(nodes.begin(), nodes.end(), [n](const NodeSpec& s) { return s.nodeNo == n; });
  };
  const NodeSpec* node = &find(1);
  while (node->left != 0) node = &find(node->left);
  header.FirstRecNo = node->dataRecNo;
  node = &find(1);
  while (node->right != 0) node = &find(node->right);
  header.LastRecNo = node->dataRecNo;
}

}  // namespace

void WriteIndexFile(const std::string& path, const idx::IndexHeader& header, const std::vector<NodeSpec>& nodes) {
  const auto size = static_cast<std::size_t>(idx::NodeSizeFor(header.KeyLen));
  std::int32_t last = 0;
  for (const NodeSpec& node : nodes) last = std::max(last, node.nodeNo);
  std::vector<std::uint8_t> bytes(size * static_cast<std::size_t>(last + 1), 0);
  idx::EncodeHeader(header, std::span(bytes).first(size));
  for (const NodeSpec& shape : nodes) {
    idx::IndexNode node;
    node.NodeNo = shape.nodeNo;
    node.DataRecNo = shape.dataRecNo;
    node.LeftNode = shape.left;
    node.RightNode = shape.right;
    node.ParentNode = shape.parent;
    node.SetNodeKey(shape.key);
    idx::EncodeNode(node, header.KeyLen, std::span(bytes).subspan(size * static_cast<std::size_t>(shape.nodeNo), size));
  }
  WriteFileBytes(path, bytes);
}

std::vector<NodeSpec> BalancedNodes(const std::vector<std::string>& keys) {
  std::vector<std::int32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return keys[static_cast<std::size_t>(a - 1)] < keys[static_cast<std::size_t>(b - 1)];
  });
  std::vector<NodeSpec> nodes;
  std::int32_t next = 1;
  // Positions lo..hi (from 1) of the sorted records become node `self`.
  std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t)> write =
      [&](std::int32_t lo, std::int32_t hi, std::int32_t self, std::int32_t parent) {
        if (lo > hi) return;
        std::int32_t mid = (lo + hi) / 2;
        auto keyAt = [&](std::int32_t p) -> const std::string& {
          return keys[static_cast<std::size_t>(order[static_cast<std::size_t>(p - 1)] - 1)];
        };
        while (mid > lo && keyAt(mid - 1) == keyAt(mid)) --mid;
        NodeSpec node{self, order[static_cast<std::size_t>(mid - 1)], keyAt(mid), 0, 0, parent};
        if (mid - 1 >= lo) node.left = ++next;
        if (mid + 1 <= hi) node.right = ++next;
        nodes.push_back(node);
        write(lo, mid - 1, node.left, self);
        write(mid + 1, hi, node.right, self);
      };
  write(1, static_cast<std::int32_t>(keys.size()), 1, 0);
  return nodes;
}

void WriteBalancedIndex(const std::string& path, const std::vector<std::string>& keys) {
  idx::IndexHeader header = HeaderFor(KeyLenOf(keys), static_cast<std::int32_t>(keys.size()));
  std::vector<NodeSpec> nodes = BalancedNodes(keys);
  if (nodes.empty()) nodes.push_back({1, 0, std::string(), 0, 0, 0});
  else FillFirstLast(header, nodes);
  WriteIndexFile(path, header, nodes);
}

void WriteChainIndex(const std::string& path, const std::vector<std::string>& keys, bool left) {
  // Records enter in the order given; each key must be beyond all before it.
  idx::IndexHeader header = HeaderFor(KeyLenOf(keys), static_cast<std::int32_t>(keys.size()));
  std::vector<NodeSpec> nodes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i + 1);
    NodeSpec node{n, n, keys[i], 0, 0, n == 1 ? 0 : n - 1};
    if (i + 1 < keys.size()) (left ? node.left : node.right) = n + 1;
    nodes.push_back(node);
  }
  FillFirstLast(header, nodes);
  WriteIndexFile(path, header, nodes);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TreeCheck CheckIndexFile(const std::string& path, std::int32_t recCount) {
  TreeCheck check;
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  const auto header = idx::DecodeHeader(bytes);
  if (!header || !idx::ValidKeyLen(header->KeyLen)) {
    check.problem = "bad header";
    return check;
  }
  check.header = *header;
  const auto size = static_cast<std::size_t>(idx::NodeSizeFor(header->KeyLen));
  check.records = static_cast<std::int64_t>(bytes.size() / size);
  auto load = [&](std::int32_t n, idx::IndexNode& node) {
    if (n < 1 || n >= check.records) return false;
    return idx::DecodeNode(std::span(bytes).subspan(size * static_cast<std::size_t>(n), size), header->KeyLen, node) ==
               idx::NodeDefect::kNone &&
           node.NodeNo == n;
  };
  if (header->IndexedRecCount != recCount) check.problem = "record count";
  if (recCount == 0) {
    idx::IndexNode root;
    if (!load(1, root) || root.DataRecNo != 0 || root.LeftNode || root.RightNode || header->FirstRecNo ||
        header->LastRecNo) {
      check.problem = "not the placeholder";
    }
    return check;
  }
  std::set<std::int32_t> seen;
  std::function<bool(std::int32_t, std::int32_t, const std::string*, const std::string*)> walk =
      [&](std::int32_t n, std::int32_t parent, const std::string* low, const std::string* high) {
        idx::IndexNode node;
        if (!load(n, node) || !seen.insert(n).second) return false;
        const std::string key(node.NodeKey());
        if (node.ParentNode != parent) return false;
        if ((low && key < *low) || (high && !(key < *high))) return false;
        if (node.LeftNode && !walk(node.LeftNode, n, low, &key)) return false;
        check.recordOrder.push_back(node.DataRecNo);
        check.keyOrder.push_back(key);
        return node.RightNode == 0 || walk(node.RightNode, n, &key, high);
      };
  if (!walk(1, 0, nullptr, nullptr)) {
    if (check.problem.empty()) check.problem = "tree links or order";
    return check;
  }
  std::vector<std::int32_t> sorted = check.recordOrder;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::int32_t> expected(static_cast<std::size_t>(recCount));
  std::iota(expected.begin(), expected.end(), 1);
  if (sorted != expected && check.problem.empty()) check.problem = "records not exactly once";
  if (!check.recordOrder.empty() && check.problem.empty() &&
      (header->FirstRecNo != check.recordOrder.front() || header->LastRecNo != check.recordOrder.back())) {
    check.problem = "FirstRecNo/LastRecNo";
  }
  return check;
}

}  // namespace idxtest
