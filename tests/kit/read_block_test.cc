#include "kit/files/read_block.h"

#include <gtest/gtest.h>

#include <memory>

#include "kit/error/error_codes.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"
#include "support/program_state.h"
#include "support/test_dir.h"

namespace kit {
namespace {

// A file whose every byte tells its offset apart from its neighbours'.
constexpr std::size_t kFileBytes = 6 * kMaxWindowBytes + 1000;

std::uint8_t ByteAt(std::int64_t at) { return static_cast<std::uint8_t>((at * 7 + at / 251) % 256); }

std::vector<std::uint8_t> FileContents() {
  std::vector<std::uint8_t> bytes(kFileBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ByteAt(static_cast<std::int64_t>(i));
  return bytes;
}

class ReadBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetProgramState();
    testing::WriteFileBytes("DATA.DBF", FileContents());
    ASSERT_EQ(file_.Open("DATA.DBF", 1), kIoOk);
    block_ = std::make_unique<ReadBlock>(file_.Identity());
  }
  void TearDown() override { testing::ResetProgramState(); }

  // The bytes the block gives for [at, at + size), checked against the file.
  void ExpectRead(std::int64_t at, std::size_t size, std::size_t expectedSize) {
    std::span<const std::uint8_t> bytes;
    ASSERT_EQ(block_->Read(file_, at, size, bytes), kIoOk) << at;
    ASSERT_EQ(bytes.size(), expectedSize) << at;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      ASSERT_EQ(bytes[i], ByteAt(at + static_cast<std::int64_t>(i))) << "offset " << at + static_cast<std::int64_t>(i);
    }
  }

  testing::DbfTestDir dir_;
  RecordFile file_;
  std::unique_ptr<ReadBlock> block_;
};

// Record-sized reads in file order: records straddle every window
// boundary, the windows grow, and the last record is cut by the file's end.
TEST_F(ReadBlockTest, ReadsInFileOrderComeFromFewLargeWindows) {
  ReadBlock& block = *block_;
  constexpr std::size_t kRecord = 235;
  // Every byte of the file in windows that double up to the largest: far
  // fewer reads than records.
  int mostReads = static_cast<int>(kFileBytes / kMaxWindowBytes) + 2;
  for (std::size_t window = kMinWindowBytes; window < kMaxWindowBytes; window *= 2) ++mostReads;
  InjectIoFault(IoOperation::kRead, "DATA.DBF", mostReads, kIoReadError);
  std::int64_t at = 0;
  for (; at + static_cast<std::int64_t>(kRecord) <= static_cast<std::int64_t>(kFileBytes); at += kRecord) {
    std::span<const std::uint8_t> bytes;
    ASSERT_EQ(block.Read(file_, at, kRecord, bytes), kIoOk) << at;
    ASSERT_EQ(bytes.size(), kRecord);
    ASSERT_EQ(bytes.front(), ByteAt(at));
    ASSERT_EQ(bytes.back(), ByteAt(at + kRecord - 1));
  }
  EXPECT_TRUE(IoFaultArmed()) << "more reads than windows";
  ClearIoFaults();
  std::span<const std::uint8_t> last;
  ASSERT_EQ(block.Read(file_, at, kRecord, last), kIoOk);
  EXPECT_EQ(last.size(), kFileBytes - static_cast<std::size_t>(at));  // the file ends inside it
  ASSERT_EQ(block.Read(file_, static_cast<std::int64_t>(kFileBytes), kRecord, last), kIoOk);
  EXPECT_TRUE(last.empty());
}

// Records in key order that come from two runs of appends: two readers
// going forward through two parts of the file at once keep a window each.
TEST_F(ReadBlockTest, TwoReadersGoingForwardInTurnsEachKeepAWindow) {
  constexpr std::int64_t kRecord = 235;
  constexpr int kRecordsEach = 300;
  int mostReads = 2;
  for (std::size_t window = kMinWindowBytes; window < kRecord * kRecordsEach; window *= 2) mostReads += 2;
  InjectIoFault(IoOperation::kRead, "DATA.DBF", mostReads, kIoReadError);
  for (std::int64_t r = 0; r < kRecordsEach; ++r) {
    for (const std::int64_t from : {std::int64_t{0}, static_cast<std::int64_t>(4 * kMaxWindowBytes)}) {
      ExpectRead(from + r * kRecord, kRecord, kRecord);
    }
  }
  EXPECT_TRUE(IoFaultArmed()) << "the readers took each other's window";
}

TEST_F(ReadBlockTest, ReadsBackwardAndScatteredGiveTheFileBytes) {
  struct Case { const char* name; std::int64_t at; std::size_t size; };
  const Case kCases[] = {
      {"the start", 0, 100},
      {"a jump far ahead", 2 * kMaxWindowBytes + 17, 300},
      {"straddling the window's start, backward", 2 * kMaxWindowBytes - 100, 300},
      {"the bytes just before, backward", 2 * kMaxWindowBytes - 400, 300},
      {"a record ending where the window begins", 2 * kMaxWindowBytes - 4400, 4000},
      {"back to the start of the file", 50, 20},
      {"the largest read, straddling", kMaxWindowBytes - 5, kMaxWindowBytes},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectRead(c.at, c.size, c.size);
  }
}

// Writes of any RecordFile of this process on the same file reach the
// block; cutting the file shortens what it serves.
TEST_F(ReadBlockTest, TheProcesssOwnWritesAndCutsReachTheBlock) {
  ExpectRead(1000, 200, 200);
  RecordFile other;
  ASSERT_EQ(other.Open("data.dbf", 1), kIoOk);
  ASSERT_EQ(other.Seek(1100), kIoOk);
  ASSERT_EQ(other.Write(testing::Bytes("NEW BYTES")), kIoOk);
  std::span<const std::uint8_t> bytes;
  ASSERT_EQ(block_->Read(file_, 1100, 9, bytes), kIoOk);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "NEW BYTES");
  ASSERT_EQ(block_->Read(file_, 1099, 11, bytes), kIoOk);  // its neighbours are the file's
  EXPECT_EQ(bytes.front(), ByteAt(1099));
  EXPECT_EQ(bytes.back(), ByteAt(1109));

  ASSERT_EQ(other.Truncate(1150), kIoOk);
  ExpectRead(1110, 100, 40);
  ExpectRead(1150, 10, 0);
  ASSERT_EQ(other.Close(), kIoOk);

  RecordFile emptied;
  ASSERT_EQ(emptied.Create("DATA.DBF", 1), kIoOk);  // an existing file is emptied
  ExpectRead(1100, 10, 0);
  ASSERT_EQ(emptied.Write(testing::Bytes("abc")), kIoOk);
  ASSERT_EQ(block_->Read(file_, 0, 10, bytes), kIoOk);  // the file grew again
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
}

// The error paths follow.
TEST_F(ReadBlockTest, AFailedReadIsReportedAndTheNextOneReadsAgain) {
  ExpectRead(0, 100, 100);
  std::span<const std::uint8_t> bytes;
  for (const IoOperation operation : {IoOperation::kSeek, IoOperation::kRead}) {
    InjectIoFault(operation, "DATA.DBF", 0, kIoReadError);
    EXPECT_EQ(block_->Read(file_, 2 * kMaxWindowBytes, 100, bytes), kIoReadError);
    EXPECT_EQ(block_->Read(file_, 50, 10, bytes), kIoOk);  // the window was given up, not left half-read
    EXPECT_EQ(bytes.front(), ByteAt(50));
  }
}

}  // namespace
}  // namespace kit
