#include "index/index_format.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "kit/base/bytes.h"

namespace idx {

namespace {

// Node field offsets (see the table in index_format.h).
constexpr std::size_t kDataRecNoAt = 0;
constexpr std::size_t kNodeNoAt = 4;
constexpr std::size_t kRightNodeAt = 8;
constexpr std::size_t kLeftNodeAt = 12;
constexpr std::size_t kParentNodeAt = 16;
constexpr std::size_t kKeyLengthAt = 20;
constexpr std::size_t kKeyAt = 21;

// Header field offsets.
constexpr std::size_t kSignatureAt = 0;
constexpr std::size_t kFirstRecNoAt = 2;
constexpr std::size_t kLastRecNoAt = 6;
constexpr std::size_t kKeyLenAt = 10;
// Offset 13, not 11: two reserved bytes follow the key length.
constexpr std::size_t kIndexedRecCountAt = 13;

}  // namespace

void IndexNode::SetNodeKey(std::string_view key) {
  const std::size_t length = std::min<std::size_t>(key.size(), kMaxKeyLen);
  std::copy_n(key.begin(), length, KeyBytes.begin());
  // Clears the rest of the array, so no bytes of a longer earlier key stay behind.
  std::fill(KeyBytes.begin() + static_cast<std::ptrdiff_t>(length), KeyBytes.end(), '\0');
  KeyLength = static_cast<std::uint8_t>(length);
}

void EncodeHeader(const IndexHeader& header, std::span<std::uint8_t> out) {
  assert(ValidKeyLen(header.KeyLen));
  assert(out.size() == static_cast<std::size_t>(NodeSizeFor(header.KeyLen)));
  // Must come before the fields: it supplies the zeros of the reserved bytes and the filler, which
  // are not written again.
  std::fill(out.begin(), out.end(), 0);
  kit::PutU16Le(out, kSignatureAt, header.IndexSignature);
  kit::PutI32Le(out, kFirstRecNoAt, header.FirstRecNo);
  kit::PutI32Le(out, kLastRecNoAt, header.LastRecNo);
  out[kKeyLenAt] = header.KeyLen;
  kit::PutI32Le(out, kIndexedRecCountAt, header.IndexedRecCount);
}

std::optional<IndexHeader> DecodeHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  IndexHeader header;
  header.IndexSignature = kit::GetU16Le(bytes, kSignatureAt);
  header.FirstRecNo = kit::GetI32Le(bytes, kFirstRecNoAt);
  header.LastRecNo = kit::GetI32Le(bytes, kLastRecNoAt);
  header.KeyLen = bytes[kKeyLenAt];
  header.IndexedRecCount = kit::GetI32Le(bytes, kIndexedRecCountAt);
  return header;
}

void EncodeNode(const IndexNode& node, int keyLen, std::span<std::uint8_t> out) {
  assert(ValidKeyLen(keyLen));
  assert(out.size() == static_cast<std::size_t>(NodeSizeFor(keyLen)));
  kit::PutI32Le(out, kDataRecNoAt, node.DataRecNo);
  kit::PutI32Le(out, kNodeNoAt, node.NodeNo);
  kit::PutI32Le(out, kRightNodeAt, node.RightNode);
  kit::PutI32Le(out, kLeftNodeAt, node.LeftNode);
  kit::PutI32Le(out, kParentNodeAt, node.ParentNode);
  out[kKeyLengthAt] = static_cast<std::uint8_t>(keyLen);
  // A shorter key is padded and its own length is lost: with keyLen 10, a 4-byte key fills bytes
  // 21 to 24, zeros fill 25 to 30, and decoding gives a key of 10 bytes.
  const std::size_t keyBytes = std::min<std::size_t>(node.KeyLength, static_cast<std::size_t>(keyLen));
  for (std::size_t i = 0; i < static_cast<std::size_t>(keyLen); ++i) {
    out[kKeyAt + i] = i < keyBytes ? static_cast<std::uint8_t>(node.KeyBytes[i]) : 0;
  }
}

NodeDefect DecodeNode(std::span<const std::uint8_t> bytes, int keyLen, IndexNode& node) {
  assert(ValidKeyLen(keyLen));
  assert(bytes.size() == static_cast<std::size_t>(NodeSizeFor(keyLen)));
  if (bytes[kKeyLengthAt] != keyLen) return NodeDefect::kKeyLength;
  const std::int32_t dataRecNo = kit::GetI32Le(bytes, kDataRecNoAt);
  const std::int32_t nodeNo = kit::GetI32Le(bytes, kNodeNoAt);
  const std::int32_t rightNode = kit::GetI32Le(bytes, kRightNodeAt);
  const std::int32_t leftNode = kit::GetI32Le(bytes, kLeftNodeAt);
  const std::int32_t parentNode = kit::GetI32Le(bytes, kParentNodeAt);
  if ((dataRecNo | nodeNo | rightNode | leftNode | parentNode) < 0) return NodeDefect::kNegativeField;
  node.DataRecNo = dataRecNo;
  node.NodeNo = nodeNo;
  node.RightNode = rightNode;
  node.LeftNode = leftNode;
  node.ParentNode = parentNode;
  node.KeyLength = static_cast<std::uint8_t>(keyLen);
  const auto length = static_cast<std::size_t>(keyLen);
  std::memcpy(node.KeyBytes.data(), bytes.data() + kKeyAt, length);
  std::fill(node.KeyBytes.begin() + keyLen, node.KeyBytes.end(), '\0');
  return NodeDefect::kNone;
}

}  // namespace idx
