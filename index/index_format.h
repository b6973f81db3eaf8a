// The .IND index file: the one owner of its bytes.
//
// An index file orders the records of one dBASE data file by a key. It is a
// sequence of fixed-size records of R = KeyLen + 21 bytes; record n (from 0)
// lies at byte offset n * R. Record 0 is the header, records 1 and up are
// tree nodes; record numbers and node numbers are the same thing. Integers
// are little-endian, every 32-bit field is signed, fields are unaligned and
// unpadded.
//
// Header record (record 0), R bytes:
//
//   offset  size     field            contents
//   0       2        IndexSignature   5431h, stored as the bytes 31h 54h
//   2       4        FirstRecNo       data record of the first key in key order; 0 = no key
//   6       4        LastRecNo        data record of the last key in key order; 0 = no key
//   10      1        KeyLen           key length in bytes, 1 to 100
//   11      2        reserved         written as zeros, not read
//   13      4        IndexedRecCount  data records the index covers (= the data file's count)
//   17      4        reserved         written as zeros, not read
//   21      KeyLen   filler           written as zeros, not read
//
// Node record (records 1 and up), R bytes, every byte defined:
//
//   offset  size     field       contents
//   0       4        DataRecNo   data record (from 1) of this key; 0 only in the placeholder node
//   4       4        NodeNo      this record's own number
//   8       4        RightNode   right child: keys >= this key; 0 = none
//   12      4        LeftNode    left child: keys < this key; 0 = none
//   16      4        ParentNode  parent; 0 for the root
//   20      1        key length  always KeyLen
//   21      KeyLen   NodeKey     the key after the index's transform (index_keys.h)
//
// Node number 0 names no node. -1 names the in-memory end-of-file node of a
// work area (index_state.h) and is never stored in a file.
//
// Index of an empty data file: exactly two records, the header with
// FirstRecNo = LastRecNo = IndexedRecCount = 0 and the placeholder node 1
// (DataRecNo 0, NodeNo 1, no links, KeyLen zero bytes as key). The first key
// added replaces the placeholder as node 1.
//
// The options " NOCACHE", " SOUNDEX" and " DESCENDING" travel in the file
// name (index_names.h), never in the file: whoever opens an index must give
// the transform it was built with.
//
// Tree invariants (every writer keeps them; every reader relies on them):
//   1. Node 1 is the root, also after deletions; its ParentNode is 0.
//   2. For every node reachable from node 1, every key under LeftNode is less
//      than its NodeKey and every key under RightNode is greater than or
//      equal to it. Equal keys go to the right.
//   3. Equal keys keep the order in which they entered the index: a key added
//      later lies after all equal keys already present. A build enters equal
//      keys in ascending order of their record numbers.
//   4. For every reachable node except node 1, ParentNode names the node whose
//      LeftNode or RightNode names it; NodeNo equals the record's own number.
//   5. Every data record 1 to IndexedRecCount, deleted ones included, has
//      exactly one node reachable from node 1, with that number in DataRecNo.
//   6. FirstRecNo is the DataRecNo of the node reached from node 1 by
//      following LeftNode until it is 0; LastRecNo likewise by RightNode.
//   7. A record freed by a deletion stays in the file, unreachable, until an
//      insertion into the same index reuses it. Maintenance never shrinks the
//      file; only a rebuild writes it anew. Readers follow links from node 1
//      and never scan node records in file order.
//
// What counts as corruption (reported where it is met, never asserted):
//   - KeyLen 0 or above kMaxKeyLen in a header (DecodeHeader; the open
//     reports it as a corrupted index file, 222).
//   - A link past the end of the file: a read past the end, I/O result 100.
//   - The named checks of the tree, error 254, each raised under its name
//     (enum Corruption below; the node store's RaiseCorrupt gives the text):
//       kBadNode          a node whose key length byte differs from KeyLen,
//                         whose NodeNo is not its record number, or that
//                         holds a negative DataRecNo or link (DecodeNode)
//       kNodeZero         a link of 0 where a node is required
//       kLinkCycle        one search, descent or key step meets more
//                         nodes than the file holds
//       kRecordOutOfRange a node whose DataRecNo is outside 1 to the data
//                         file's record count (0 is the placeholder's alone,
//                         in the index of an empty file)
//       kKeyOrder         a key step of a walk reaches a key that does not
//                         follow the one it left (invariant 2)
//       kRecordMetTwice   a walk in one direction meets a record a second
//                         time (invariant 5)
//       kWalkCount        a walk from the first key to the last (or back)
//                         meets more or fewer records than IndexedRecCount
//                         (invariant 5); any walk in one direction that
//                         meets more (a cycle of links)
//       kWalkStops        a key step finds no key beyond a node that is not
//                         the last (first) key the header names (invariant 6)
//       kStoredKeyMissing no node holds the old key of a replaced record
//                         together with its record number
//     Deleting node z (key maintenance), which splices z out, or for two
//     children gives z the next key's entry and removes that key's node s:
//       kDeleteLeafNotChild        z has no children; its parent names it as
//                                  neither child
//       kDeleteLeafFreeWaiting     z has no children; a record freed by an
//                                  earlier key move that failed still waits
//                                  for reuse (invariant 7)
//       kDeleteSpliceNotChild      z has one child; its parent names it as
//                                  neither child
//       kDeleteSpliceFreeWaiting   z has one child; a freed record is already
//                                  waiting
//       kDeleteNextKeyStuck        z has two children; the step to the next
//                                  key does not leave z's record
//       kDeleteNextKeyHasLeft      s has a left child (only a node without
//                                  a record on the way leads there, which
//                                  kRecordOutOfRange refuses first)
//       kDeleteNextKeyNotChild     s's parent names it as neither child
//       kDeleteNextKeyFreeWaiting  a freed record is already waiting
//   - A record reached through a node that does not carry the node's key:
//     the work area stands on the record whose number a node holds, and the
//     key the index's key maker makes from it differs from the node's
//     (kStaleEntry). The tree may be sound: the data file was rewritten by
//     a writer that does not keep the index. Error 222, like the other
//     index files that no longer describe their data file, so the programs
//     report it as a corrupt index.
// A header whose signature is not 5431h is not corruption but another
// version of the format (error 223, raised by the open).
#ifndef INDEX_INDEX_FORMAT_H_
#define INDEX_INDEX_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace idx {

inline constexpr std::uint16_t kIndexSignature = 0x5431;
inline constexpr std::size_t kHeaderBytes = 21;     // IndexHeader, and the fixed part of a node
inline constexpr std::size_t kNodeFixedBytes = 21;  // node fields before NodeKey's bytes
inline constexpr int kMaxKeyLen = 100;
inline constexpr std::size_t kMaxNodeBytes = kNodeFixedBytes + kMaxKeyLen;  // 121

// The record size of an index whose keys have keyLen bytes.
constexpr std::int32_t NodeSizeFor(int keyLen) { return keyLen + static_cast<std::int32_t>(kNodeFixedBytes); }

// True for the key lengths a file may hold (1 to kMaxKeyLen).
constexpr bool ValidKeyLen(int keyLen) { return keyLen >= 1 && keyLen <= kMaxKeyLen; }

// The 21 header bytes, decoded. Reserved bytes are not kept.
struct IndexHeader {
  std::uint16_t IndexSignature = kIndexSignature;
  std::int32_t FirstRecNo = 0;
  std::int32_t LastRecNo = 0;
  std::uint8_t KeyLen = 0;
  std::int32_t IndexedRecCount = 0;
};

// One node record in memory: the node store's buffers, the cache slots and
// the end-of-file nodes all hold this form. The key is a counted string of
// at most kMaxKeyLen bytes.
struct IndexNode {
  std::int32_t DataRecNo = 0;
  std::int32_t NodeNo = 0;
  std::int32_t RightNode = 0;
  std::int32_t LeftNode = 0;
  std::int32_t ParentNode = 0;
  std::uint8_t KeyLength = 0;
  std::array<char, kMaxKeyLen> KeyBytes{};

  std::string_view NodeKey() const { return {KeyBytes.data(), KeyLength}; }
  // The node is the entry of record recNo under key (in stored form).
  bool Holds(std::string_view key, std::int32_t recNo) const { return NodeKey() == key && DataRecNo == recNo; }
  // NodeKey := key, cut to kMaxKeyLen bytes.
  void SetNodeKey(std::string_view key);
};

// Writes the header as R = NodeSizeFor(header.KeyLen) bytes: the 21 header
// bytes, then zeros. Requires: out.size() == R, ValidKeyLen(header.KeyLen).
void EncodeHeader(const IndexHeader& header, std::span<std::uint8_t> out);

// Reads the 21 header bytes (anything after them is filler and ignored).
// Returns nullopt when bytes holds fewer than 21 bytes. The signature and
// KeyLen are returned as stored: the caller checks them (ValidKeyLen).
std::optional<IndexHeader> DecodeHeader(std::span<const std::uint8_t> bytes);

// Writes the node as NodeSizeFor(keyLen) bytes: the five numbers, the length
// byte keyLen and keyLen key bytes (the node's key, zero-filled when it is
// shorter). Requires: out.size() == NodeSizeFor(keyLen), ValidKeyLen(keyLen).
void EncodeNode(const IndexNode& node, int keyLen, std::span<std::uint8_t> out);

// Why a node record was refused.
enum class NodeDefect { kNone, kKeyLength, kNegativeField };

// The named corruption checks of the tree (see "What counts as corruption").
enum class Corruption {
  kBadNode,
  kNodeZero,
  kLinkCycle,
  kRecordOutOfRange,
  kKeyOrder,
  kRecordMetTwice,
  kWalkCount,
  kWalkStops,
  kStaleEntry,
  kStoredKeyMissing,
  kDeleteLeafNotChild,
  kDeleteLeafFreeWaiting,
  kDeleteSpliceNotChild,
  kDeleteSpliceFreeWaiting,
  kDeleteNextKeyStuck,
  kDeleteNextKeyHasLeft,
  kDeleteNextKeyNotChild,
  kDeleteNextKeyFreeWaiting,
};

// Reads a node record of an index with keyLen-byte keys into node. Refuses
// (and leaves node unchanged) a record whose key length byte is not keyLen
// or that holds a negative number. Requires: bytes.size() == NodeSizeFor(keyLen).
NodeDefect DecodeNode(std::span<const std::uint8_t> bytes, int keyLen, IndexNode& node);

}  // namespace idx

#endif  // INDEX_INDEX_FORMAT_H_
