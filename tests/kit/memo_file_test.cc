/*
 * Checks memo files on disk: a header block holding the number of the next free block, then texts
 * that each start on a 512-byte block and end with 0x1A marks. Append returns the starting block,
 * which Read takes to find the text again, and damaged files must give a Failure.
 */
#include "kit/dbf/memo_file.h"

#include <gtest/gtest.h>

#include "kit/dbf/dbf_format.h"
#include "kit/error/error_codes.h"
#include "kit/error/failure.h"
#include "support/test_dir.h"

namespace kit {
namespace {

using testing::Bytes;
using testing::DbfTestDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class MemoFileTest : public ::testing::Test {
 protected:
  DbfTestDir dir_;
};

TEST_F(MemoFileTest, EmptyFileIsOneHeaderBlock) {
  MemoFile::CreateEmpty("A.DBT");
  std::vector<std::uint8_t> expected(512, 0);
  expected[0] = 1;  // next free block
  EXPECT_EQ(ReadFileBytes("A.DBT"), expected);
  // The name matches the existing file despite its case, and existing memos must not be wiped.
  EXPECT_THROW(MemoFile::CreateEmpty("a.dbt"), Failure);
}

TEST_F(MemoFileTest, MemosRunOverWholeBlocks) {
  MemoFile::CreateEmpty("A.DBT");
  MemoFile memo = MemoFile::Open("a.dbt");
  const std::string longText(600, 'x');
  EXPECT_EQ(memo.Append("first"), 1);
  EXPECT_EQ(memo.Append(longText), 2);  // 602 bytes: blocks 2 and 3
  // An empty memo still takes a block of its own, which moves the next free block to 5.
  EXPECT_EQ(memo.Append(""), 4);
  const std::vector<std::uint8_t> bytes = ReadFileBytes("A.DBT");
  ASSERT_EQ(bytes.size(), 5u * 512);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(std::string(bytes.begin() + 512, bytes.begin() + 519), "first\x1A\x1A");
  EXPECT_EQ(bytes[2 * 512 + 600], 0x1A);

  MemoFile again = MemoFile::Open("A.DBT");
  EXPECT_EQ(again.Read(1), "first");
  EXPECT_EQ(again.Read(2), longText);
  EXPECT_EQ(again.Read(4), "");
  // Block 0 is the header, so as a memo number it gives an empty text and no error.
  EXPECT_EQ(again.Read(0), "");
  EXPECT_EQ(again.Append("next"), 5);
}

// The error paths follow.
TEST_F(MemoFileTest, CorruptMemosAreReported) {
  // The header says block 3 is the next free one. Block 1 has no end mark, block 2 lies behind the
  // end of the file, and 3 and -1 are outside the used range.
  std::string bytes(512, '\0');
  bytes[0] = 3;
  bytes += "no end in sight";
  WriteFileBytes("B.DBT", Bytes(bytes));
  MemoFile file = MemoFile::Open("B.DBT");
  for (const std::int32_t block : {1, 2, 3, -1}) {
    SCOPED_TRACE(block);
    try {
      file.Read(block);
      ADD_FAILURE() << "read";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, kDbfCorrupt);
    }
  }
  // An end mark inside the text would cut it short when read back, so it is refused. The literal
  // is split because "b" would otherwise join the hex escape.
  EXPECT_THROW(file.Append("a\x1A" "b"), Failure);
  WriteFileBytes("C.DBT", Bytes(std::string("\0\0\0\0", 4)));  // next free block 0
  EXPECT_THROW(MemoFile::Open("C.DBT"), Failure);
  WriteFileBytes("D.DBT", Bytes("\x01"));
  EXPECT_THROW(MemoFile::Open("D.DBT"), Failure);
}

TEST(MemoFileNameTest, ExtensionFollowsTheDataFile) {
  EXPECT_EQ(MemoFileName("ASSETS.DBF"), "ASSETS.DBT");
  EXPECT_EQ(MemoFileName("chgdasst.dbf"), "chgdasst.dbt");
  // The dot in the directory name is not taken for an extension.
  EXPECT_EQ(MemoFileName("dir.x/NAME"), "dir.x/NAME.DBT");
}

}  // namespace
}  // namespace kit
