/*
 * Loads small SQZ files written into the test's own directory and reads the text page back. Most
 * tests go through Load, which turns an ending of the program into a number, then check the page
 * and the global kit::ErrorCode and kit::ErrorText. Successful loads come first, then failures
 * caused by injected faults, a small heap or malformed files. Halting decides whether a reported
 * error returns or ends the program, so each test settles it, like the heap and the faults, before
 * it calls Load.
 */
#include "screens/sqz_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/console/screen.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"
#include "screens/support/screen_fixture.h"
#include "screens/support/sqz_bytes.h"
#include "support/scoped_env.h"

namespace screens {
namespace {

using kit::testing::ScopedEnv;
using namespace screens::testing;

// A kind-3 window on row 3, columns 1-3: "abc".
Bytes SmallKind3() {
  // The 12-byte header and three 2-byte tokens make 18 bytes; the filler brings the file to 48,
  // past the 34 bytes the loader reads first.
  return Kind3({.top = 3, .left = 1, .bottom = 3, .right = 3},
               Join({Single('a', 0x1E), Single('b', 0x1E), Single('c', 0x1E), Bytes(30, 0xEE)}));
}

class SqzLoaderTest : public ScreenFileTest {
 protected:
  // Runs LoadSQZ and returns the exit code it ended the program with, or -1
  // when it returned.
  int Load(std::string_view name) {
    // Only ProgramHalt is caught, so any other exception still fails the test. -1 is none of the
    // exit codes expected below.
    try {
      LoadSQZ(name);
      return -1;
    } catch (const kit::ProgramHalt& halt) {
      return halt.exitCode;
    }
  }
};

TEST_F(SqzLoaderTest, NameWithoutExtensionOpensTheSqzFile) {
  kit::testing::WriteFileBytes("selection.SQZ", SmallKind3());
  EXPECT_EQ(Load("selection"), -1);
  EXPECT_EQ(RowText(3, 1, 4), "abc ");
  EXPECT_EQ(kit::ErrorCode, 0);
  EXPECT_EQ(kit::ErrorText, "");
}

TEST_F(SqzLoaderTest, NameWithAnExtensionKeepsIt) {
  kit::testing::WriteFileBytes("screen.bin", SmallKind3());
  // A decoy: if .SQZ replaced .bin, this one-cell window would load and row 3 would not read
  // "abc".
  kit::testing::WriteFileBytes("screen.SQZ", Kind3({.top = 3, .left = 1, .bottom = 3, .right = 1}, Bytes(40, 'X')));
  EXPECT_EQ(Load("screen.bin"), -1);
  EXPECT_EQ(RowText(3, 1, 3), "abc");
}

TEST_F(SqzLoaderTest, OpenModeIsRestored) {
  kit::testing::WriteFileBytes("ro.SQZ", SmallKind3());
  kit::FileOpenMode = 2;
  EXPECT_EQ(Load("ro"), -1);
  EXPECT_EQ(RowText(3, 1, 3), "abc");
  EXPECT_EQ(kit::FileOpenMode, 2);
}

TEST_F(SqzLoaderTest, Kind4LoadsHeaderAndStreamOnly) {
  // The GET area behind the stream is damaged and claims far more bytes
  // than the file has: it has no effect.
  Bytes file = Kind4({.screenType = 0, .top = 7, .left = 2, .bottom = 7, .right = 3},
                     Join({Single('o', 0x2F), Single('k', 0x2F)}));
  // Bytes 8 and 9 together claim 65535 bytes, while the whole file has 34 + 4 + 146 = 184.
  file[8] = 0xFF;
  file[9] = 0xFF;
  file.insert(file.end(), 146, 0xEE);
  kit::testing::WriteFileBytes("get.SQZ", file);
  ScopedEnv heap("FA_HEAP", "38");  // header plus stream, nothing more
  EXPECT_EQ(Load("get"), -1);
  EXPECT_EQ(RowText(7, 1, 4), " ok ");
  EXPECT_EQ(kit::ErrorText, "");
}

TEST_F(SqzLoaderTest, Kind4WhoseDataEndsInsideTheHeaderShowsNothing) {
  // Stream offset 20, length 4: the data is 24 bytes, less than the header
  // the display reads its fields from.
  Bytes file = Kind4({.screenType = 2, .border = 3}, Repeats(2000, '#', 0x4F));
  // Byte 3, the high half of the offset, is already 0 because Kind4 wrote 34. The file keeps its
  // 66 bytes, so the 34-byte header read succeeds and only the claimed data is short.
  file[2] = 20;
  file[4] = 4;
  file[5] = 0;
  kit::testing::WriteFileBytes("tiny.SQZ", file);
  const std::uint64_t before = kit::ScreenVersion();
  EXPECT_EQ(Load("tiny"), -1);
  EXPECT_EQ(kit::ScreenVersion(), before);
  EXPECT_EQ(kit::ErrorText, "");
}

TEST_F(SqzLoaderTest, HeapOfExactlyTheDataIsEnough) {
  kit::testing::WriteFileBytes("fits.SQZ", SmallKind3());  // 48 bytes
  ScopedEnv heap("FA_HEAP", "48");
  EXPECT_EQ(Load("fits"), -1);
  EXPECT_EQ(RowText(3, 1, 3), "abc");
}

// The error paths follow.

TEST_F(SqzLoaderTest, MissingFileWithHaltingOnEndsWithExitCode2) {
  EXPECT_EQ(Load("selection"), kit::kIoFileNotFound);
  EXPECT_EQ(kit::ErrorCode, kit::kIoFileNotFound);
  EXPECT_EQ(kit::ErrorText, "selection.SQZ not found.");
}

TEST_F(SqzLoaderTest, OpenFailuresByCode) {
  struct Case {
    int ioResult;
    const char* text;
  };
  // Codes without a wording of their own fall back to "not found.", while kit::ErrorCode still
  // keeps the code itself.
  const Case kCases[] = {
      {kit::kIoFileNotFound, "X.SQZ not found."},
      {kit::kIoPathNotFound, "X.SQZ Path not found."},
      {kit::kIoTooManyFiles, "X.SQZ Too many files open."},
      {kit::kIoAccessDenied, "X.SQZ File access denied."},
      {kit::kIoInvalidDrive, "X.SQZ Invalid drive specified."},
      {150, "X.SQZ not found."},  // no I/O result the file layer makes
      {kit::kIoReadError, "X.SQZ not found."},
  };
  // The file exists and is well formed, so each failure comes from the injected fault.
  kit::testing::WriteFileBytes("X.SQZ", SmallKind3());
  kit::ErrorHaltOff();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ioResult);
    // Set anew for each case, so the check after Load shows that a failed open leaves the mode as
    // it was too.
    kit::FileOpenMode = 1;
    kit::InjectIoFault(kit::IoOperation::kOpen, "X.SQZ", 0, c.ioResult);
    EXPECT_EQ(Load("X"), -1);
    EXPECT_EQ(kit::ErrorCode, c.ioResult);
    EXPECT_EQ(kit::ErrorText, c.text);
    EXPECT_EQ(kit::FileOpenMode, 1);
  }
  EXPECT_EQ(RowText(3, 1, 3), "   ");
}

TEST_F(SqzLoaderTest, RealOpenFailuresGiveTheirCodes) {
  // A directory under the expected name makes the open fail with access denied rather than not
  // found.
  std::filesystem::create_directory("dir.SQZ");
  kit::ErrorHaltOff();
  Load("nodir/x");
  EXPECT_EQ(kit::ErrorCode, kit::kIoPathNotFound);
  EXPECT_EQ(kit::ErrorText, "nodir/x.SQZ Path not found.");
  Load("dir");
  EXPECT_EQ(kit::ErrorCode, kit::kIoAccessDenied);
  EXPECT_EQ(kit::ErrorText, "dir.SQZ File access denied.");
}

TEST_F(SqzLoaderTest, TooLittleHeapIsError217) {
  struct Case {
    const char* heap;
    const char* name;
  };
  // The header read needs 34 bytes and the data of this file 48, so 33 fails at the first and 47
  // at the second.
  const Case kCases[] = {
      {"33", "less than the header"},
      {"47", "less than the data"},
      {"0", "none"},
  };
  kit::testing::WriteFileBytes("big.SQZ", SmallKind3());
  kit::ErrorHaltOff();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScopedEnv heap("FA_HEAP", c.heap);
    EXPECT_EQ(Load("big"), -1);
    EXPECT_EQ(kit::ErrorCode, kit::kNoMemory);
    EXPECT_EQ(kit::ErrorText, "Insufficient Memory  to load SQZ file from big.SQZ");
  }
  // 40 lies between the two sizes: the header fits, the data does not. With halting on, the same
  // error now ends the program.
  ScopedEnv heap("FA_HEAP", "40");
  kit::ErrorHaltOn();
  EXPECT_EQ(Load("big"), kit::kNoMemory);
  EXPECT_EQ(RowText(3, 1, 3), "   ");
}

TEST_F(SqzLoaderTest, SilentRefusals) {
  struct Case {
    const char* name;
    Bytes file;
    const char* text;
  };
  const Bytes kind3 = SmallKind3();
  // This makes 34 + 4 = 38 bytes. With the last one gone the header can still be read whole, so it
  // is the stream that gets the file refused.
  Bytes kind4Short = Kind4({.screenType = 0, .top = 1, .left = 1, .bottom = 1, .right = 2},
                           Join({Single('n', 0x2F), Single('o', 0x2F)}));
  kind4Short.pop_back();  // the stream reaches one byte past the end
  // Data that is too short gives the reading error, a wrong letter or kind the format error. 33
  // bytes is one short of the header read.
  const Case kCases[] = {
      {"kind 3 of 33 bytes", Bytes(kind3.begin(), kind3.begin() + 33), "ERROR reading SQZ file data from F.SQZ"},
      {"empty file", {}, "ERROR reading SQZ file data from F.SQZ"},
      {"kind 4 stream past the end", kind4Short, "ERROR reading SQZ file data from F.SQZ"},
      {"letter other than S", [&] { Bytes b = kind3; b[0] = 'T'; return b; }(),
       "Invalid SQZ Format  found in F.SQZ"},
      {"lower-case s", [&] { Bytes b = kind3; b[0] = 's'; return b; }(), "Invalid SQZ Format  found in F.SQZ"},
      {"kind 5", [&] { Bytes b = kind3; b[1] = 5; return b; }(), "Invalid SQZ Format  found in F.SQZ"},
      {"kind 0", [&] { Bytes b = kind3; b[1] = 0; return b; }(), "Invalid SQZ Format  found in F.SQZ"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // This also clears the text of the previous case, which a load that reported nothing could
    // otherwise pass with.
    kit::ResetErrorState();  // halting on: code 0 must still not end the program
    kit::testing::WriteFileBytes("F.SQZ", c.file);
    const std::uint64_t before = kit::ScreenVersion();
    EXPECT_EQ(Load("F"), -1);
    EXPECT_EQ(kit::ErrorCode, 0);
    EXPECT_EQ(kit::ErrorText, c.text);
    EXPECT_EQ(kit::ScreenVersion(), before);
  }
}

TEST_F(SqzLoaderTest, FailedSeekReportsItsCode) {
  kit::testing::WriteFileBytes("seek.SQZ", SmallKind3());
  kit::ErrorHaltOff();
  // The 0 lets no seek pass, so the first one fails. The text is that of a short file, but the
  // code is the seek's own instead of 0.
  kit::InjectIoFault(kit::IoOperation::kSeek, "seek.SQZ", 0, kit::kIoFileNotOpen);
  EXPECT_EQ(Load("seek"), -1);
  EXPECT_EQ(kit::ErrorCode, kit::kIoFileNotOpen);
  EXPECT_EQ(kit::ErrorText, "ERROR reading SQZ file data from seek.SQZ");
  EXPECT_EQ(RowText(3, 1, 3), "   ");

  kit::ErrorHaltOn();
  kit::InjectIoFault(kit::IoOperation::kSeek, "seek.SQZ", 0, kit::kIoReadError);
  EXPECT_EQ(Load("seek"), kit::kIoReadError);
}

TEST_F(SqzLoaderTest, IoErrorsOfReadsSizeAndCloseAreRunTimeErrors) {
  struct Case {
    const char* name;
    kit::IoOperation operation;
    int passingCalls;
  };
  // The number is how many calls succeed before the fault: 1 lets the header read through, so the
  // second read, that of the data, fails.
  const Case kCases[] = {
      {"header read", kit::IoOperation::kRead, 0},
      {"data read", kit::IoOperation::kRead, 1},
      {"file size", kit::IoOperation::kSize, 0},
      {"close", kit::IoOperation::kClose, 0},
  };
  kit::testing::WriteFileBytes("io.SQZ", SmallKind3());
  kit::ErrorHaltOff();  // the I/O check ends the program whatever halting says
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    kit::ClearIoFaults();
    kit::InjectIoFault(c.operation, "io.SQZ", c.passingCalls, kit::kIoReadError);
    EXPECT_EQ(Load("io"), kit::kIoReadError);
  }
}

TEST_F(SqzLoaderTest, GetSQZKindNeedsTheSignature) {
  // The result is the second byte unchecked, so 77 comes back as it is; 0 means a wrong first
  // letter or fewer than two bytes.
  EXPECT_EQ(GetSQZKind(Bytes{'S', 3}), 3);
  EXPECT_EQ(GetSQZKind(Bytes{'S', 77, 1}), 77);
  EXPECT_EQ(GetSQZKind(Bytes{'X', 3}), 0);
  EXPECT_EQ(GetSQZKind(Bytes{'S'}), 0);
  EXPECT_EQ(GetSQZKind(Bytes{}), 0);
}

TEST_F(SqzLoaderTest, ReadSQZDataReadsFromThePosition) {
  kit::testing::WriteFileBytes("data.bin", Bytes{1, 2, 3, 4, 5, 6});
  kit::RecordFile file;
  ASSERT_EQ(file.Open("data.bin", 1), kit::kIoOk);
  std::vector<std::uint8_t> image{9, 9};
  // The position counts from 0, so 2 skips the bytes 1 and 2. The old contents of image are
  // replaced, not extended.
  ASSERT_TRUE(ReadSQZData(file, "data.bin", 2, 3, image));
  EXPECT_EQ(image, (std::vector<std::uint8_t>{3, 4, 5}));
  kit::ErrorHaltOff();
  // Only the bytes 5 and 6 lie from position 4 on, so three cannot be read; image ends up empty
  // rather than holding those two.
  EXPECT_FALSE(ReadSQZData(file, "data.bin", 4, 3, image));
  EXPECT_TRUE(image.empty());
  EXPECT_EQ(kit::ErrorCode, 0);
  EXPECT_EQ(kit::ErrorText, "ERROR reading SQZ file data from data.bin");
}

}  // namespace
}  // namespace screens
