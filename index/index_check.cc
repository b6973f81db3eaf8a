/*
 * Loads the whole index file into memory, makes the data records' keys afresh and walks the tree
 * in key order, turning disagreements between the two into findings. CheckIndexFile and
 * CheckOpenIndex fill a Subject, and RunCheck runs one IndexChecker over it with halting off. The
 * order of steps matters: the header gives the record size for reaching nodes, the data keys must
 * be ready before the walk compares them, and records without a node can be counted only after the
 * walk. A fault that makes later steps impossible ends the run; others are noted and the check
 * goes on.
 */
#include "index/index_check.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <optional>
#include <span>
#include <utility>

#include "index/dbf_access.h"
#include "index/index_keys.h"
#include "index/index_names.h"
#include "index/index_state.h"
#include "kit/base/scoped_value.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"

namespace idx {

namespace {

constexpr int kReadOnlyShared = 0x40;  // FileOpenMode: read only, others may open it too

std::string Number(std::int64_t n) { return std::to_string(n); }

// A key in a finding: printable ASCII as it is, every other byte as \xNN.
std::string Shown(std::string_view key) {
  // A quote or backslash inside the key is escaped too, so it cannot be mistaken for the closing
  // quote or for an escape: byte 22h shows as \x22.
  std::string shown = "\"";
  for (const char ch : key) {
    // Where char is signed, a byte such as E9h would otherwise reach %02X as a negative number and
    // print with leading Fs.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      shown += ch;
    } else {
      // Room for the backslash, the x, two hex digits and the terminating zero.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return shown + "\"";
}

// What is checked: the file, its key maker and transform, and for an open
// index the header as the engine holds it.
struct Subject {
  std::string name;  // full path
  // Takes no arguments, so the work area must stand on the record whose key is wanted before it is
  // called.
  kit::KeyMaker keyMaker = nullptr;
  bool soundex = false;
  bool descending = false;
  // Empty for a file checked by name; the header stored in the file is then used.
  std::optional<IndexHeader> heldHeader;
  bool damaged = false;
};

// Good for one Run: the walk's counters and the first and last record numbers are not reset. It
// keeps references to the subject, the visitor and the result, so all three must outlive it.
class IndexChecker {
 public:
  IndexChecker(const Subject& subject, const IndexWalkVisitor& visit, IndexCheckResult& result)
      : subject_(subject), visit_(visit), result_(result) {}

  void Run() {
    if (!ReadFile() || !TakeHeader()) return;
    // Being damaged does not end the run: the tree is still walked, and the records that lost
    // their nodes are reported by number or count.
    if (subject_.damaged) Find("a key move did not finish: the index has lost the entry of a record");
    if (!DbfOpen()) return Find("no data file is open in the work area");
    recCount_ = DbfRecCount();
    // A wrong count is only noted. From here on the data file's count sizes the tables and bounds
    // the record numbers, so the header's count can do no harm to them.
    if (result_.header.IndexedRecCount != recCount_) {
      Find("the header counts " + Number(result_.header.IndexedRecCount) + " records, the data file holds " +
           Number(recCount_));
    }
    ReadDataKeys();
    if (recCount_ == 0) return CheckPlaceholder();
    WalkTree();
    CheckEveryRecordMet();
  }

 private:
  // Keeps the first findings in the order found and counts the rest: of 25 faults, 20 are listed
  // and unlisted becomes 5.
  void Find(std::string text) {
    if (result_.findings.size() < kMaxIndexFindings) {
      result_.findings.push_back(std::move(text));
    } else {
      ++result_.unlisted;
    }
  }

  // Leaves the file's bytes in bytes_; later steps work on this copy and need the file no more.
  bool ReadFile() {
    kit::RecordFile file;
    int opened = 0;
    {
      kit::ScopedValue mode(kit::FileOpenMode, kReadOnlyShared);
      // The open mode is a global that Open needs set, so the guard's scope covers just this call.
      // A record size of 1 makes SizeInRecords count bytes, since the real record size is not
      // known before the header is decoded.
      opened = file.Open(subject_.name, 1);
    }
    if (opened != kit::kIoOk) {
      Find("the file cannot be opened (I/O result " + Number(opened) + ")");
      return false;
    }
    std::int64_t size = 0;
    int result = file.SizeInRecords(size);
    if (result == kit::kIoOk) {
      bytes_.resize(static_cast<std::size_t>(size));
      result = file.ReadExact(bytes_);
    }
    (void)file.Close();  // opened for reading only: nothing to lose
    if (result != kit::kIoOk) {
      Find("the file cannot be read (I/O result " + Number(result) + ")");
      return false;
    }
    return true;
  }

  bool TakeHeader() {
    const std::optional<IndexHeader> stored = DecodeHeader(bytes_);
    if (!stored) {
      Find("the file holds " + Number(static_cast<std::int64_t>(bytes_.size())) + " bytes, less than a header");
      return false;
    }
    // The held header, when there is one, replaces the stored one for the whole check, its key
    // length included. The stored header still has to decode, which only asks for enough bytes.
    const IndexHeader& header = result_.header = subject_.heldHeader.value_or(*stored);
    if (header.IndexSignature != kIndexSignature) {
      char signature[8];
      std::snprintf(signature, sizeof signature, "%04Xh", header.IndexSignature);
      Find(std::string("the signature is ") + signature + ", not 5431h: another version of the format");
      return false;
    }
    if (!ValidKeyLen(header.KeyLen)) {
      Find("the key length " + Number(header.KeyLen) + " is not 1 to " + Number(kMaxKeyLen));
      return false;
    }
    recordBytes_ = static_cast<std::size_t>(NodeSizeFor(header.KeyLen));
    // Rounds down, so a partial record at the end is never addressed. With KeyLen 10 a record has
    // 31 bytes; a file of 100 bytes counts as 3 records, and the 7 bytes over become a finding.
    result_.fileRecords = static_cast<std::int64_t>(bytes_.size() / recordBytes_);
    if (bytes_.size() % recordBytes_ != 0) {
      Find("the file's " + Number(static_cast<std::int64_t>(bytes_.size())) + " bytes are not whole records of " +
           Number(static_cast<std::int64_t>(recordBytes_)) + " bytes");
    }
    // Record 0 is the header, so node 1 needs a second record. Both the placeholder check and the
    // walk start from node 1 and rely on this test.
    if (result_.fileRecords < 2) {
      Find("the file holds no node 1");
      return false;
    }
    return true;
  }

  std::size_t KeyLen() const { return result_.header.KeyLen; }

  // The stored form of every data record's key; a record whose key is not
  // known (unreadable, or of another length) is not compared.
  void ReadDataKeys() {
    // Remembered because the loop moves the work area through the whole data file.
    const std::int32_t here = DbfRecNo();
    keys_.assign(static_cast<std::size_t>(recCount_) * KeyLen(), 0);
    // One slot more than there are records, so a record number serves as the index; slot 0 stays
    // unused.
    keyKnown_.assign(static_cast<std::size_t>(recCount_) + 1, false);
    // Turns true at the first key of the right length. Before that, a wrong length means the key
    // maker does not fit the index, and one finding replaces one for each record; after that, it
    // concerns a single record and the loop goes on.
    bool lengthSeen = false;
    for (std::int32_t r = 1; r <= recCount_; ++r) {
      DbfGoToRecord(r);
      if (kit::ErrorCode != 0) {
        Find("data record " + Number(r) + " cannot be read: " + kit::ErrorText);
        continue;
      }
      const std::string key = TransformKey(subject_.keyMaker(), subject_.soundex, subject_.descending);
      if (key.size() != KeyLen()) {
        const std::string lengths = Number(static_cast<std::int64_t>(key.size())) +
                                    " characters, the index holds keys of " + Number(static_cast<std::int64_t>(KeyLen()));
        if (!lengthSeen) {  // another key maker altogether: no key is compared
          Find("the key maker makes keys of " + lengths);
          break;
        }
        Find("the key maker makes record " + Number(r) + "'s key of " + lengths);
        continue;
      }
      lengthSeen = true;
      // Record r's key starts at (r - 1) * KeyLen: with 10-byte keys, record 3 fills bytes 20 to
      // 29.
      std::copy(key.begin(), key.end(), keys_.begin() + static_cast<std::ptrdiff_t>((r - 1) * KeyLen()));
      keyKnown_[static_cast<std::size_t>(r)] = true;
    }
    DbfGoToRecord(here);
  }

  // Requires n from 0 to fileRecords - 1, as subspan does not check its range. Enter tests each
  // link before decoding it, and TakeHeader has made sure of node 1.
  std::span<const std::uint8_t> Record(std::int32_t n) const {
    return std::span(bytes_).subspan(static_cast<std::size_t>(n) * recordBytes_, recordBytes_);
  }

  // Node n decoded; a record that breaks the format is a finding.
  std::optional<IndexNode> Decode(std::int32_t n) {
    IndexNode node;
    switch (DecodeNode(Record(n), result_.header.KeyLen, node)) {
      case NodeDefect::kNone:
        return node;
      case NodeDefect::kKeyLength:
        Find("node " + Number(n) + ": its key length byte is not " + Number(result_.header.KeyLen));
        return std::nullopt;
      case NodeDefect::kNegativeField:
        Find("node " + Number(n) + ": it holds a negative number");
        return std::nullopt;
    }
    return std::nullopt;
  }

  // Stands in for the walk when the data file has no records, so the visitor is not called and
  // depth stays 0.
  void CheckPlaceholder() {
    const IndexHeader& header = result_.header;
    if (header.FirstRecNo != 0 || header.LastRecNo != 0) {
      Find("FirstRecNo and LastRecNo of an index of no records are not 0");
    }
    const std::optional<IndexNode> node = Decode(1);
    if (!node) return;
    const std::string_view key = node->NodeKey();
    if (node->DataRecNo != 0 || node->NodeNo != 1 || node->LeftNode != 0 || node->RightNode != 0 ||
        node->ParentNode != 0 || std::any_of(key.begin(), key.end(), [](char c) { return c != 0; })) {
      Find("node 1 is not the placeholder of an index of no records");
    }
  }

  // Takes node n, reached from parent, into the walk: inside the file, met
  // for the first time, decoding, with its own number and parent link.
  std::optional<IndexNode> Enter(std::int32_t n, std::int32_t parent) {
    // Node numbers run from 1 to fileRecords - 1: in a file of 3 records, nodes 1 and 2 exist and
    // a link to 3 is a finding. The test must come before met_ and Record are indexed with n.
    if (n < 1 || n >= result_.fileRecords) {
      Find("node " + Number(parent) + " links to node " + Number(n) + ", past the end of the file");
      return std::nullopt;
    }
    if (met_[static_cast<std::size_t>(n)]) {
      Find("node " + Number(parent) + " links to node " + Number(n) + ", which the walk has met already");
      return std::nullopt;
    }
    // Marked before decoding, so a second link to a node that does not decode is reported as a
    // repeated link and not as the same defect again. The mark is also what ends a cycle.
    met_[static_cast<std::size_t>(n)] = true;
    std::optional<IndexNode> node = Decode(n);
    if (!node) return std::nullopt;
    // A wrong number or parent link is noted but the node is kept, so its subtrees are still
    // walked.
    if (node->NodeNo != n) Find("node " + Number(n) + ": its NodeNo is " + Number(node->NodeNo));
    if (node->ParentNode != parent) {
      Find("node " + Number(n) + ": its ParentNode is " + Number(node->ParentNode) + ", not " + Number(parent));
    }
    return node;
  }

  // Pushes n and its chain of left children.
  void DescendLeft(std::int32_t n, std::int32_t parent, int level) {
    // A node refused by Enter ends this chain only; its ancestors are already on the stack and are
    // still visited, with their right subtrees.
    while (n != 0) {
      const std::optional<IndexNode> node = Enter(n, parent);
      if (!node) return;
      // Only the number and level are stacked; the node is decoded again when its turn comes.
      pending_.emplace_back(n, level);
      result_.depth = std::max(result_.depth, level);
      parent = n;
      n = node->LeftNode;
      ++level;
    }
  }

  // In key order with an explicit stack (a chain of equal keys is as deep
  // as it is long); every node is entered once at most.
  void WalkTree() {
    // Indexed by node number, with slot 0 for the header record unused.
    met_.assign(static_cast<std::size_t>(result_.fileRecords), false);
    nodeOfRecord_.assign(static_cast<std::size_t>(recCount_) + 1, 0);
    // If node 1 has left child 2 and node 2 has right child 3, this stacks 1 and 2. Node 2 is
    // visited first, then 3, stacked at level 3 by its right link, and last 1.
    DescendLeft(1, 0, 1);
    while (!pending_.empty()) {
      const auto [n, level] = pending_.back();
      pending_.pop_back();
      // Always holds a node: Enter decoded the same bytes before the number was stacked, and
      // bytes_ does not change during the walk.
      const IndexNode node = *Decode(n);
      CheckOrder(n, node);
      CheckRecord(n, node);
      if (visit_) visit_(node.NodeKey(), node.DataRecNo);
      // Must follow the visit of n: the right subtree's keys come after n's key and before those
      // of the ancestors still on the stack.
      DescendLeft(node.RightNode, n, level + 1);
    }
    const IndexHeader& header = result_.header;
    // When node 1 itself was refused, nothing was walked and both numbers are still 0, so a header
    // that names records is reported here as well.
    if (header.FirstRecNo != firstRecNo_) {
      Find("FirstRecNo is " + Number(header.FirstRecNo) + ", the first key is record " + Number(firstRecNo_) + "'s");
    }
    if (header.LastRecNo != lastRecNo_) {
      Find("LastRecNo is " + Number(header.LastRecNo) + ", the last key is record " + Number(lastRecNo_) + "'s");
    }
  }

  // Invariant 2 on the walk: no key below the one before it, and a node
  // with a left subtree greater than that subtree's greatest key, which is
  // the key before it.
  void CheckOrder(std::int32_t n, const IndexNode& node) {
    const std::string_view key = node.NodeKey();
    if (walked_ == 0) {
      firstRecNo_ = node.DataRecNo;
    } else {
      const int order = CompareKeys(key, previousKey_);
      if (order < 0) {
        Find("node " + Number(n) + ": key " + Shown(key) + " comes after the greater key " + Shown(previousKey_));
      } else if (order == 0 && node.LeftNode != 0) {
        Find("node " + Number(n) + ": its key " + Shown(key) + " lies in its left subtree too");
      }
    }
    // Updated even after a finding, so the next key is measured against this one: keys 1, 5, 2, 3
    // give one finding, for 2.
    lastRecNo_ = node.DataRecNo;
    // Copied, because key is a view into a node that lives only for one turn of the walk's loop.
    previousKey_.assign(key);
    ++walked_;
  }

  // Ties the node to its data record and compares keys. The first node met for a record keeps it;
  // a later one is reported without a key comparison.
  void CheckRecord(std::int32_t n, const IndexNode& node) {
    const std::int32_t r = node.DataRecNo;
    if (r < 1 || r > recCount_) {
      Find("node " + Number(n) + ": DataRecNo " + Number(r) + " is no record of the data file");
      return;
    }
    std::int32_t& owner = nodeOfRecord_[static_cast<std::size_t>(r)];
    if (owner != 0) {
      Find("record " + Number(r) + " has two nodes, " + Number(owner) + " and " + Number(n));
      return;
    }
    // Set before the test for a known key, so a record whose key could not be made still counts as
    // having a node.
    owner = n;
    if (!keyKnown_[static_cast<std::size_t>(r)]) return;
    const std::string_view made(keys_.data() + static_cast<std::size_t>(r - 1) * KeyLen(), KeyLen());
    if (node.NodeKey() != made) {
      Find("node " + Number(n) + ": key " + Shown(node.NodeKey()) + " of record " + Number(r) +
           ", the key maker makes " + Shown(made));
    }
  }

  // Puts the records left without a node into one finding, so a lost subtree does not use up the
  // list of findings.
  void CheckEveryRecordMet() {
    std::int32_t first = 0;
    std::int64_t missing = 0;
    for (std::int32_t r = 1; r <= recCount_; ++r) {
      if (nodeOfRecord_[static_cast<std::size_t>(r)] != 0) continue;
      if (first == 0) first = r;
      ++missing;
    }
    if (missing == 1) Find("record " + Number(first) + " has no node");
    if (missing > 1) Find(Number(missing) + " records have no node, the first record " + Number(first));
  }

  const Subject& subject_;
  const IndexWalkVisitor& visit_;
  IndexCheckResult& result_;
  std::vector<std::uint8_t> bytes_;
  std::size_t recordBytes_ = 0;
  std::int32_t recCount_ = 0;
  std::vector<char> keys_;            // record r's key at (r - 1) * KeyLen
  std::vector<bool> keyKnown_;        // [r]
  std::vector<bool> met_;             // [node]: entered by the walk
  std::vector<std::int32_t> nodeOfRecord_;  // [r]: the node holding record r, 0 = none yet
  std::vector<std::pair<std::int32_t, int>> pending_;  // node, level
  std::int64_t walked_ = 0;
  std::string previousKey_;
  std::int32_t firstRecNo_ = 0;
  std::int32_t lastRecNo_ = 0;
};

// Copies the error state first, because reading data records may change it.
IndexCheckResult RunCheck(const Subject& subject, const IndexWalkVisitor& visit) {
  const std::uint16_t code = kit::ErrorCode;
  const std::string text = kit::ErrorText;
  IndexCheckResult result;
  kit::ScopedValue halting(kit::HaltOnError, false);
  IndexChecker(subject, visit, result).Run();
  // Puts the caller's error back while halting is still off; the guard restores the switch only on
  // return.
  kit::SetError(code, text);
  return result;
}

}  // namespace

// Leaves heldHeader empty and damaged false, as a file known only by its name has no descriptor to
// take them from.
IndexCheckResult CheckIndexFile(std::string_view fileName, kit::KeyMaker keyMaker, const IndexWalkVisitor& visit) {
  assert(keyMaker != nullptr);
  const IndexFileOptions options = SplitIndexOptions(fileName);
  Subject subject;
  subject.name = IndexFullName(options.Name);
  subject.keyMaker = keyMaker;
  subject.soundex = options.Soundex;
  subject.descending = options.Descending;
  return RunCheck(subject, visit);
}

IndexCheckResult CheckOpenIndex(int order, const IndexWalkVisitor& visit) {
  const IndexDescriptor* index = SlotOf(kit::CurrentWorkArea, order);
  assert(index != nullptr);
  Subject subject;
  subject.name = index->IndexFile.Name();
  subject.keyMaker = index->KeyMaker;
  subject.soundex = index->SoundexKeys;
  subject.descending = index->DescendingKeys;
  // The header in memory can be ahead of the one in the file, which the close brings up to date.
  subject.heldHeader = index->HeaderCopy;
  subject.damaged = index->Damaged;
  return RunCheck(subject, visit);
}

}  // namespace idx
