/*
 * Exercises the file layer on real files in a test directory. Names are matched whatever their
 * case, record files are positioned, read and written in whole records, and operations hand back a
 * result code, while EraseFile reports through the global error state that the fixture resets.
 * Failures come partly from real conditions, such as a missing directory, and partly from injected
 * faults, which are armed for one operation and fire once.
 */
#include "kit/files/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/files/io_faults.h"
#include "support/program_state.h"
#include "support/test_dir.h"

namespace kit {
namespace {

using testing::Bytes;
using testing::DbfTestDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetProgramState(); }
  void TearDown() override { testing::ResetProgramState(); }
  // Reads from the current record on. The buffer is made for the number asked and then cut to the
  // number that arrived, so a comparison sees only bytes really read.
  std::vector<std::uint8_t> ReadAll(RecordFile& file, std::size_t records, std::size_t size) {
    std::vector<std::uint8_t> buffer(records * size);
    std::size_t got = 0;
    EXPECT_EQ(file.Read(buffer, got), kIoOk);
    buffer.resize(got * size);
    return buffer;
  }
  // The tests use bare relative names and expect them under this directory's path, so it has to be
  // set up before a test body runs.
  DbfTestDir dir_;
};

TEST_F(FilesTest, NamesResolveWhateverTheirCase) {
  std::filesystem::create_directory("Data");
  WriteFileBytes("Data/ChConfig.dbf", Bytes("x"));
  WriteFileBytes("chgdmst.DBF", Bytes("y"));
  EXPECT_FALSE(FileExists("CHCONFIG.DBF"));  // not in this directory
  EXPECT_TRUE(FileExists("data/CHCONFIG.DBF"));
  EXPECT_TRUE(FileExists("ChgdMst.dbf"));
  EXPECT_FALSE(FileExists("data"));  // a directory is no file
  // Each part of the path is matched by itself, the directory as well as the file name.
  EXPECT_EQ(ResolveFileName("DATA/chconfig.DBF"), "Data/ChConfig.dbf");
  EXPECT_EQ(ResolveFileName("DATA/NEW.DBF"), "Data/NEW.DBF");   // a new file keeps its spelling
  EXPECT_EQ(ResolveFileName("NODIR/new.dbf"), "NODIR/new.dbf");
  // The dots are folded away and the last part takes the spelling on disk, so different ways to
  // write a path end in one string.
  EXPECT_EQ(ExpandPath("./data/../CHGDMST.dbf"), dir_.Path() + "/chgdmst.DBF");
  EXPECT_EQ(ExpandPath("chgdmst.dbf"), ExpandPath(dir_.Path() + "/CHGDMST.DBF"));
  // Several spellings: the first in byte order.
  WriteFileBytes("twin.txt", Bytes("1"));
  // Needs a file system that tells case apart, since both spellings must exist side by side.
  // Capitals come first in byte order.
  WriteFileBytes("TWIN.TXT", Bytes("2"));
  EXPECT_EQ(ResolveFileName("Twin.Txt"), "TWIN.TXT");
  EXPECT_EQ(ResolveFileName("twin.txt"), "twin.txt");  // an exact match wins
}

TEST_F(FilesTest, RecordFilesReadWriteAndExtendByRecord) {
  RecordFile file;
  // The 4 is the record size in bytes; Seek and SizeInRecords count in this unit, starting from
  // record 0.
  ASSERT_EQ(file.Create("Nodes.ind", 4), kIoOk);
  ASSERT_EQ(file.Write(Bytes("AAAABBBB")), kIoOk);
  ASSERT_EQ(file.Seek(3), kIoOk);  // past the end: a gap filled later
  ASSERT_EQ(file.Write(Bytes("DDDD")), kIoOk);
  ASSERT_EQ(file.Seek(2), kIoOk);
  // Records 0 and 1 came first, then 3 at byte 12, and this fills the gap at byte 8, which makes
  // four records in all.
  ASSERT_EQ(file.Write(Bytes("CCCC")), kIoOk);
  std::int64_t records = 0;
  ASSERT_EQ(file.SizeInRecords(records), kIoOk);
  EXPECT_EQ(records, 4);
  ASSERT_EQ(file.Seek(1), kIoOk);
  EXPECT_EQ(ReadAll(file, 5, 4), Bytes("BBBBCCCCDDDD"));  // fewer than asked is no error
  std::vector<std::uint8_t> two(8);
  ASSERT_EQ(file.Seek(3), kIoOk);
  // Only record 3 is left, four bytes of the eight asked for. Read would report the smaller count,
  // but ReadExact treats it as an error.
  EXPECT_EQ(file.ReadExact(two), kIoReadError);
  EXPECT_EQ(file.Name(), dir_.Path() + "/Nodes.ind");
  RecordFile moved = std::move(file);
  // The open file passes to the new owner, so the old object counts as closed and only the new one
  // can close it.
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(moved.Close(), kIoOk);
  EXPECT_EQ(moved.Close(), kIoFileNotOpen);

  RecordFile again;
  ASSERT_EQ(again.Open("NODES.IND", 4), kIoOk);  // found whatever the case
  EXPECT_EQ(ReadAll(again, 4, 4), Bytes("AAAABBBBCCCCDDDD"));
  RecordFile emptied;
  ASSERT_EQ(emptied.Create("nodes.IND", 4), kIoOk);  // an existing file is emptied
  EXPECT_EQ(ReadFileBytes("Nodes.ind").size(), 0u);
}

TEST_F(FilesTest, IdentityTellsWhichFileANameLeadsTo) {
  WriteFileBytes("Assets.dbf", Bytes("a"));
  WriteFileBytes("other.dbf", Bytes("a"));
  std::filesystem::create_hard_link("Assets.dbf", "hard.dbf");
  std::filesystem::create_symlink("Assets.dbf", "soft.dbf");
  const std::optional<FileIdentity> assets = IdentifyFile("ASSETS.DBF");
  ASSERT_TRUE(assets);
  // Identity belongs to the file and not to its name: a hard link, a symbolic link and a longer
  // path all lead to the same value.
  EXPECT_EQ(IdentifyFile("HARD.DBF"), assets);
  EXPECT_EQ(IdentifyFile("soft.dbf"), assets);
  EXPECT_EQ(IdentifyFile(dir_.Path() + "/./Assets.dbf"), assets);
  EXPECT_NE(IdentifyFile("other.dbf"), assets);  // equal bytes, another file
  EXPECT_FALSE(IdentifyFile("missing.dbf"));
  EXPECT_FALSE(IdentifyFile(""));
}

TEST_F(FilesTest, RenameReplacesTheTargetWhateverItsCase) {
  WriteFileBytes("Draft.tmp", Bytes("new"));
  WriteFileBytes("Final.JNL", Bytes("old"));
  EXPECT_EQ(RenameFile("DRAFT.TMP", "final.jnl"), kIoOk);
  EXPECT_FALSE(FileExists("Draft.tmp"));
  // The replaced file keeps its spelling on disk, although the call named it in small letters.
  EXPECT_EQ(ReadFileBytes("Final.JNL"), Bytes("new"));
  EXPECT_EQ(CommitDirectory("final.jnl"), kIoOk);
  EXPECT_EQ(RenameFile("Draft.tmp", "x"), kIoFileNotFound);
  EXPECT_EQ(CommitDirectory("nodir/x"), kIoPathNotFound);
}

// The error paths follow.
TEST_F(FilesTest, FailuresAreTheRunTimesIoResults) {
  RecordFile file;
  EXPECT_EQ(file.Open("missing.dat", 1), kIoFileNotFound);
  // A missing directory on the way gives another code than a missing file in an existing
  // directory.
  EXPECT_EQ(file.Open("nodir/missing.dat", 1), kIoPathNotFound);
  std::filesystem::create_directory("adir");
  EXPECT_EQ(file.Open("adir", 1), kIoAccessDenied);
  std::uint8_t byte = 0;
  EXPECT_EQ(file.Write(std::span<const std::uint8_t>(&byte, 1)), kIoFileNotOpen);
  WriteFileBytes("Keep.dat", Bytes("keep"));
  // The existing file is found despite the different case, and it must keep its bytes.
  EXPECT_EQ(file.CreateNew("KEEP.DAT", 1), kIoAccessDenied);
  EXPECT_EQ(ReadFileBytes("Keep.dat"), Bytes("keep"));

  // A global that applies to files opened afterwards; it goes back to 2 below so that the later
  // part of this test opens normally.
  FileOpenMode = 0x40;  // read only, deny none
  RecordFile readOnly;
  ASSERT_EQ(readOnly.Open("keep.dat", 1), kIoOk);
  EXPECT_EQ(readOnly.Write(Bytes("x")), kIoAccessDenied);
  EXPECT_EQ(ReadFileBytes("Keep.dat"), Bytes("keep"));
  FileOpenMode = 2;

  RecordFile faulty;
  ASSERT_EQ(faulty.Open("Keep.dat", 1), kIoOk);
  // The count is the number of matching calls let through first: with 1, the reads below succeed,
  // fail and succeed again.
  InjectIoFault(IoOperation::kRead, "keep.DAT", 1, kIoReadError);  // the second read fails
  std::vector<std::uint8_t> one(1);
  EXPECT_EQ(faulty.ReadExact(one), kIoOk);
  EXPECT_EQ(faulty.ReadExact(one), kIoReadError);
  EXPECT_EQ(faulty.ReadExact(one), kIoOk);
  InjectIoFault(IoOperation::kClose, "Keep.dat", 0, kIoWriteError);
  EXPECT_EQ(faulty.Close(), kIoWriteError);
  // A failed close still leaves the object closed, so there is nothing to close a second time.
  EXPECT_FALSE(faulty.IsOpen());
}

TEST_F(FilesTest, RenamingRemovalAndDirectoryFlushTakeInjectedFaults) {
  WriteFileBytes("a.tmp", Bytes("a"));
  // The fault is matched against the new name of the rename, again whatever its case.
  InjectIoFault(IoOperation::kRename, "B.JNL", 0, kIoWriteError);
  EXPECT_TRUE(IoFaultArmed());
  EXPECT_EQ(RenameFile("a.tmp", "b.jnl"), kIoWriteError);
  EXPECT_FALSE(IoFaultArmed());
  EXPECT_TRUE(FileExists("a.tmp"));  // untouched
  InjectIoFault(IoOperation::kCommit, "", 0, kIoWriteError);
  EXPECT_EQ(CommitDirectory("a.tmp"), kIoWriteError);
  InjectIoFault(IoOperation::kRemove, "A.TMP", 0, kIoAccessDenied);
  EXPECT_EQ(RemoveFile("a.tmp"), kIoAccessDenied);
  EXPECT_TRUE(FileExists("a.tmp"));
  // The fault was spent on the first attempt, so the same removal now goes through.
  EXPECT_EQ(RemoveFile("A.TMP"), kIoOk);
}

TEST_F(FilesTest, EraseFileReportsThroughTheErrorState) {
  WriteFileBytes("Old.dbf", Bytes("x"));
  EraseFile("OLD.DBF");
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_FALSE(FileExists("Old.dbf"));
  // From here on errors are expected; with halting on, the missing file would end the test with an
  // exception.
  ErrorHaltOff();
  EraseFile("OLD.DBF");
  EXPECT_EQ(ErrorCode, kIoFileNotFound);
  // The message repeats the name as the caller spelled it.
  EXPECT_EQ(ErrorText, "Error erasing OLD.DBF");
  EXPECT_EQ(RemoveFile("nodir/x"), kIoPathNotFound);

  WriteFileBytes("Kept.dbf", Bytes("x"));
  InjectIoFault(IoOperation::kRemove, "kept.DBF", 0, kIoAccessDenied);
  EraseFile("KEPT.DBF");
  EXPECT_EQ(ErrorCode, kIoAccessDenied);
  EXPECT_EQ(ErrorText, "Error erasing KEPT.DBF");
  EXPECT_TRUE(FileExists("Kept.dbf"));
  // Cleared first, so that the zero below shows that the second erase set no error of its own.
  ClearErrorCode();
  EraseFile("KEPT.DBF");  // the fault fired once
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_FALSE(FileExists("Kept.dbf"));
}

}  // namespace
}  // namespace kit
