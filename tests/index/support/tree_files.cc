/*
 * Turns key lists into index file bytes and reads such files back for checking. For a balanced
 * file, EntriesOf, SortedEntries, ModelTree and ModelFileBytes run in that order; a chain links
 * its own nodes and joins at the last step. Node n sits at n times the record size and record 0
 * holds the header, which is why node vectors carry an unused slot 0. ReadIndexFileNodes decodes
 * the raw nodes, whereas CheckTree and CheckBuiltTree run the engine's own check and collect its
 * walk.
 */
#include "tests/index/support/tree_files.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>

#include "index/index_check.h"

namespace idxtest {

namespace {

constexpr int kEmptyKeyLen = 8;

// Follows one side's links down from node 1 until a link is 0; the record there is the first or
// last in key order. Needs a node 1 and links that do not form a ring.
std::int32_t EdgeRecNo(const std::vector<idx::IndexNode>& nodes, bool leftmost) {
  std::int32_t n = 1;
  for (;;) {
    const idx::IndexNode& node = nodes[static_cast<std::size_t>(n)];
    const std::int32_t next = leftmost ? node.LeftNode : node.RightNode;
    if (next == 0) return node.DataRecNo;
    n = next;
  }
}

}  // namespace

void WriteIndexFile(const std::string& path, const idx::IndexHeader& header, const std::vector<NodeSpec>& nodes) {
  const auto size = static_cast<std::size_t>(idx::NodeSizeFor(header.KeyLen));
  // The highest node number sets the file length: nodes 1 and 5 give six records, with 2 to 4 left
  // zero.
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

std::vector<KeyEntry> EntriesOf(const std::vector<std::string>& keys) {
  std::vector<KeyEntry> entries;
  for (std::size_t r = 0; r < keys.size(); ++r) entries.emplace_back(keys[r], static_cast<std::int32_t>(r + 1));
  return entries;
}

std::vector<KeyEntry> SortedEntries(std::vector<KeyEntry> entries) {
  std::sort(entries.begin(), entries.end(), [](const KeyEntry& a, const KeyEntry& b) {
    // memcmp compares bytes as unsigned, so E4h sorts after 'z'.
    const int c = std::memcmp(a.first.data(), b.first.data(), std::min(a.first.size(), b.first.size()));
    return c != 0 ? c < 0 : a.second < b.second;
  });
  return entries;
}

std::vector<idx::IndexNode> ModelTree(const std::vector<KeyEntry>& sorted) {
  std::vector<idx::IndexNode> nodes(sorted.size() + 1);
  std::int32_t nextNodeNo = 1;
  // WriteSubtree(Lo, Hi, NodeNo, ParentNo), positions from 1.
  std::function<void(std::int64_t, std::int64_t, std::int32_t, std::int32_t)> write =
      [&](std::int64_t lo, std::int64_t hi, std::int32_t nodeNo, std::int32_t parentNo) {
        // A missing child has number 0 and an empty range, so this return also keeps slot 0
        // untouched.
        if (lo > hi) return;
        // Stepping back to the first of equal keys keeps them out of the left subtree. For A B B B
        // C the middle is position 3, which moves to 2: node 1 takes the first B, node 2 takes A,
        // and positions 3 to 5 go right. There the middle 4 moves back to 3 and stops, as mid may
        // not pass lo.
        std::int64_t mid = (lo + hi) / 2;
        while (mid > lo && sorted[static_cast<std::size_t>(mid - 2)].first == sorted[static_cast<std::size_t>(mid - 1)].first) --mid;
        idx::IndexNode& node = nodes[static_cast<std::size_t>(nodeNo)];
        node.DataRecNo = sorted[static_cast<std::size_t>(mid - 1)].second;
        node.SetNodeKey(sorted[static_cast<std::size_t>(mid - 1)].first);
        // Both child numbers are taken before either subtree is written, so siblings are
        // neighbours: seven distinct keys give root 1, children 2 and 3, then 4 and 5 under 2, and
        // 6 and 7 under 3.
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

std::vector<std::uint8_t> ModelFileBytes(const std::vector<idx::IndexNode>& nodes, int keyLen) {
  const auto recordBytes = static_cast<std::size_t>(idx::NodeSizeFor(keyLen));
  std::vector<std::uint8_t> bytes(nodes.size() * recordBytes, 0);
  idx::IndexHeader header;
  header.KeyLen = static_cast<std::uint8_t>(keyLen);
  header.IndexedRecCount = static_cast<std::int32_t>(nodes.size() - 1);
  header.FirstRecNo = EdgeRecNo(nodes, true);
  header.LastRecNo = EdgeRecNo(nodes, false);
  idx::EncodeHeader(header, std::span(bytes).first(recordBytes));
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    idx::EncodeNode(nodes[i], keyLen, std::span(bytes).subspan(i * recordBytes, recordBytes));
  }
  return bytes;
}

void WriteBalancedIndex(const std::string& path, const std::vector<std::string>& keys) {
  if (keys.empty()) {
    // ModelFileBytes needs a node 1 to find the edge records, so an empty list takes its own path:
    // a header counting 0 records and one node for record 0.
    WriteIndexFile(path, idx::IndexHeader{idx::kIndexSignature, 0, 0, kEmptyKeyLen, 0}, {{1, 0, std::string()}});
    return;
  }
  const int keyLen = static_cast<int>(keys.front().size());
  WriteFileBytes(path, ModelFileBytes(ModelTree(SortedEntries(EntriesOf(keys))), keyLen));
}

void WriteChainIndex(const std::string& path, const std::vector<std::string>& keys, bool left) {
  // Records enter in the order given; each key must be beyond all before it.
  std::vector<idx::IndexNode> nodes(keys.size() + 1);
  // Key i becomes node and record i + 1 with the node before as parent, so node 1 gets parent 0.
  // Three keys hung right give FirstRecNo 1 and LastRecNo 3; hung left, 3 and 1.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i + 1);
    idx::IndexNode& node = nodes[i + 1];
    node.NodeNo = n;
    node.DataRecNo = n;
    node.ParentNode = n - 1;
    node.SetNodeKey(keys[i]);
    if (i + 1 < keys.size()) (left ? node.LeftNode : node.RightNode) = n + 1;
  }
  WriteFileBytes(path, ModelFileBytes(nodes, static_cast<int>(keys.front().size())));
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

IndexFileNodes ReadIndexFileNodes(const std::string& path) {
  IndexFileNodes file;
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  file.fileBytes = bytes.size();
  const auto header = idx::DecodeHeader(bytes);
  // The key length is checked before it sizes a record. Each early return leaves decoded false,
  // with fileBytes already set.
  if (!header || !idx::ValidKeyLen(header->KeyLen)) return file;
  file.header = *header;
  const auto recordBytes = static_cast<std::size_t>(idx::NodeSizeFor(header->KeyLen));
  if (bytes.size() % recordBytes != 0) return file;
  file.nodes.resize(bytes.size() / recordBytes);
  for (std::size_t n = 1; n < file.nodes.size(); ++n) {
    const std::span<const std::uint8_t> record(bytes.data() + n * recordBytes, recordBytes);
    if (idx::DecodeNode(record, header->KeyLen, file.nodes[n]) != idx::NodeDefect::kNone) return file;
  }
  file.decoded = true;
  return file;
}

TreeCheck CheckTree(const std::string& path, kit::KeyMaker keyMaker) {
  TreeCheck check;
  const idx::IndexCheckResult result =
      idx::CheckIndexFile(path, keyMaker, [&check](std::string_view key, std::int32_t recNo) {
        check.recordOrder.push_back(recNo);
        check.keyOrder.emplace_back(key);
      });
  check.findings = result.findings;
  check.header = result.header;
  check.records = result.fileRecords;
  return check;
}

std::vector<std::string> CheckBuiltTree(const std::string& path, kit::KeyMaker keyMaker, std::vector<KeyEntry>* walk) {
  const TreeCheck check = CheckTree(path, keyMaker);
  std::vector<std::string> findings = check.findings;
  // An index over no records still holds one placeholder node, so its file has two records with
  // the header.
  const std::int64_t nodes = std::max(check.header.IndexedRecCount, 1);
  if (check.records != nodes + 1) {
    findings.push_back("the file holds " + std::to_string(check.records) + " records, not " + std::to_string(nodes + 1));
  }
  // In a sound tree the walk runs in key order, so equal keys are neighbours and comparing each
  // with the one before is enough.
  for (std::size_t i = 1; i < check.keyOrder.size(); ++i) {
    if (check.keyOrder[i] == check.keyOrder[i - 1] && check.recordOrder[i] < check.recordOrder[i - 1]) {
      findings.push_back("equal keys out of record order at walk position " + std::to_string(i));
    }
  }
  if (walk != nullptr) {
    walk->clear();
    for (std::size_t i = 0; i < check.keyOrder.size(); ++i) walk->emplace_back(check.keyOrder[i], check.recordOrder[i]);
  }
  return findings;
}

}  // namespace idxtest
