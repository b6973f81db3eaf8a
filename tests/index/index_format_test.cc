/*
 * Fixes the byte layout of index headers and nodes by encoding them, comparing the result with
 * bytes written out by hand and decoding it again. A record is 21 bytes plus the key, so its size
 * follows from KeyLen, and numbers are stored low byte first. Other tests cover the records that
 * decoding must refuse and the limits of the key length.
 */
#include "index/index_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace idx {
namespace {

TEST(IndexFormatTest, HeaderBytesAreLittleEndianAndUnaligned) {
  IndexHeader header;
  header.FirstRecNo = 0x01020304;
  header.LastRecNo = 7;
  header.KeyLen = 8;
  header.IndexedRecCount = 0x0A0B0C0D;
  // Filled with EE so that a reserved or filler byte the encoder leaves alone shows up; they must
  // come out as zero. The size is that of a record with KeyLen 8: 21 + 8 = 29.
  std::vector<std::uint8_t> bytes(29, 0xEE);
  EncodeHeader(header, bytes);
  const std::vector<std::uint8_t> expected = {
      0x31, 0x54,              // signature 5431h
      0x04, 0x03, 0x02, 0x01,  // FirstRecNo
      0x07, 0x00, 0x00, 0x00,  // LastRecNo
      0x08,                    // KeyLen
      0x00, 0x00,              // reserved
      0x0D, 0x0C, 0x0B, 0x0A,  // IndexedRecCount at offset 13
      0x00, 0x00, 0x00, 0x00,  // reserved
      0, 0, 0, 0, 0, 0, 0, 0};  // filler
  EXPECT_EQ(bytes, expected);
  const auto decoded = DecodeHeader(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->IndexSignature, 0x5431);
  EXPECT_EQ(decoded->FirstRecNo, 0x01020304);
  EXPECT_EQ(decoded->IndexedRecCount, 0x0A0B0C0D);
}

TEST(IndexFormatTest, ReservedBytesAndFillerAreIgnored) {
  std::vector<std::uint8_t> bytes(23, 0);
  bytes[0] = 0x31;
  bytes[1] = 0x54;
  bytes[10] = 2;
  // IndexedRecCount at 13 to 16 lies between these bytes, so a read that starts or ends one byte
  // off would give a count other than 0.
  for (std::size_t at : {11u, 12u, 17u, 18u, 19u, 20u, 21u, 22u}) bytes[at] = 0xFF;
  const auto header = DecodeHeader(bytes);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->KeyLen, 2);
  EXPECT_EQ(header->IndexedRecCount, 0);
  EXPECT_FALSE(DecodeHeader(std::vector<std::uint8_t>(20, 0))) << "a header shorter than 21 bytes";
}

TEST(IndexFormatTest, NodeRecordOfTheMasterIndexIs23Bytes) {
  IndexNode node;
  node.DataRecNo = 5;
  node.NodeNo = 5;
  // A value above one byte makes the byte order visible: 100h is stored as 00 01 00 00.
  node.RightNode = 0x100;
  node.LeftNode = 2;
  node.ParentNode = 1;
  node.SetNodeKey("AB");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(NodeSizeFor(2)));
  EncodeNode(node, 2, bytes);
  const std::vector<std::uint8_t> expected = {5, 0, 0, 0, 5, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 'A', 'B'};
  EXPECT_EQ(bytes, expected);
  IndexNode back;
  ASSERT_EQ(DecodeNode(bytes, 2, back), NodeDefect::kNone);
  EXPECT_EQ(back.NodeKey(), "AB");
  EXPECT_EQ(back.RightNode, 0x100);
}

// Error paths follow: records that break the format.
TEST(IndexFormatTest, DecodeRefusesNodesThatBreakTheFormat) {
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    NodeDefect defect;
  };
  // Offsets 3, 11, 15 and 19 are the high bytes of their numbers, where bit 80h is the sign. The
  // key length byte must equal KeyLen exactly: for 8, both 9 and 1 are refused.
  const Case cases[] = {
      {"key length byte above KeyLen", 20, 9, NodeDefect::kKeyLength},
      {"key length byte below KeyLen", 20, 1, NodeDefect::kKeyLength},
      {"negative DataRecNo", 3, 0x80, NodeDefect::kNegativeField},
      {"negative RightNode", 11, 0xFF, NodeDefect::kNegativeField},
      {"negative LeftNode", 15, 0xFF, NodeDefect::kNegativeField},
      {"negative ParentNode", 19, 0x80, NodeDefect::kNegativeField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IndexNode node;
    node.NodeNo = 3;
    node.SetNodeKey("ABCDEFGH");
    std::vector<std::uint8_t> bytes(29);
    EncodeNode(node, 8, bytes);
    bytes[c.at] = c.value;
    IndexNode out;
    // Differs from the encoded NodeNo 3, so a decode that filled in some fields before refusing
    // would be noticed.
    out.NodeNo = 77;
    EXPECT_EQ(DecodeNode(bytes, 8, out), c.defect);
    EXPECT_EQ(out.NodeNo, 77) << "a refused record leaves the node unchanged";
  }
}

TEST(IndexFormatTest, KeysAreCutTo100Bytes) {
  IndexNode node;
  node.SetNodeKey(std::string(120, 'x'));
  EXPECT_EQ(node.NodeKey().size(), 100u);
  // The valid lengths run from 1 to 100, both included.
  EXPECT_TRUE(ValidKeyLen(100));
  EXPECT_FALSE(ValidKeyLen(0));
  EXPECT_FALSE(ValidKeyLen(101));
  EXPECT_EQ(NodeSizeFor(8), 29);
}

}  // namespace
}  // namespace idx
