/*
 * Pins down what setting an error does: the code and text land in the globals ErrorCode and
 * ErrorText, and a nonzero code then throws ProgramHalt unless halting was turned off. Tests that
 * expect SetError to return with a nonzero code therefore call ErrorHaltOff first. The wording and
 * wrapping of the fatal lines, the optional window hook and the turning of a thrown failure into
 * the error state are checked as well.
 */
#include "kit/error/error_state.h"

#include <gtest/gtest.h>

#include "kit/base/scoped_value.h"
#include "kit/error/error_codes.h"
#include "kit/error/failure.h"
#include "kit/error/program.h"
#include "support/program_state.h"

namespace kit {
namespace {

class ErrorStateTest : public ::testing::Test {
 protected:
  // Resetting before as well as after keeps a test independent of code that ran earlier in the
  // same process, since halting, code and text are global.
  void SetUp() override { testing::ResetProgramState(); }
  void TearDown() override { testing::ResetProgramState(); }
};

TEST_F(ErrorStateTest, CodeZeroIsSilentAndKeepsItsText) {
  // Halting is still on here, so the return from this call is itself part of the check.
  SetError(kSilentError, "ERROR reading SQZ file data from X.SQZ");
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(ErrorText, "ERROR reading SQZ file data from X.SQZ");
}

TEST_F(ErrorStateTest, HaltingOffRecordsAndReturns) {
  ErrorHaltOff();
  SetError(kBadRecordNumber, "bad record");
  EXPECT_EQ(ErrorCode, kBadRecordNumber);
  EXPECT_EQ(ErrorText, "bad record");
}

TEST_F(ErrorStateTest, HaltingOnEndsWithTheLowEightBits) {
  try {
    // 468 is 256 + 212, so the low eight bits are 212, or 0xD4.
    SetError(0x01D4, "x");  // 468
    FAIL() << "SetError returned with halting on";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.exitCode, 0xD4);
  }
}

TEST_F(ErrorStateTest, LinesOfAFatalError) {
  struct Case {
    const char* name;
    std::uint16_t code;
    std::string text;
    std::vector<std::string> lines;
  };
  // CR LF and LF CR each count as one line break. 0xFF80 is shown as a signed 16-bit number, 65408
  // - 65536 = -128. The long text of 91 characters breaks at its blank, which is dropped, and an
  // empty text adds no line.
  const Case kCases[] = {
      {"plain", 212, "Record out of range [GO]", {"Program halted.", "Error # 212", "Record out of range [GO]"}},
      {"CR LF lines", 222, "Record count mismatch between A and B\r\nDelete the index", {"Program halted.", "Error # 222", "Record count mismatch between A and B", "Delete the index"}},
      {"LF CR lines", 220, "Index file already open:\n\rC:\\X.IND", {"Program halted.", "Error # 220", "Index file already open:", "C:\\X.IND"}},
      {"negative screen type", 0xFF80, "Unknown Screen Type in SQZ file.", {"Program halted.", "Error # -128", "Unknown Screen Type in SQZ file."}},
      {"no text", 5, "", {"Program halted.", "Error # 5"}},
      {"long text wraps", 101, std::string(70, 'a') + " " + std::string(20, 'b'), {"Program halted.", "Error # 101", std::string(70, 'a'), std::string(20, 'b')}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorWindowLines(c.code, c.text), c.lines);
  }
}

std::vector<std::string> shownLines;
// The hook is a plain function pointer, so what it receives has to go into a global.
void RecordWindow(const std::vector<std::string>& lines) { shownLines = lines; }

TEST_F(ErrorStateTest, FatalErrorShowsItsLinesThroughTheHookAndEndsWithThem) {
  for (const bool hooked : {false, true}) {
    SCOPED_TRACE(hooked ? "window hook installed" : "no window hook");
    shownLines.clear();
    const ScopedValue<void (*)(const std::vector<std::string>&)> window(ErrorWindowHook,
                                                                         hooked ? RecordWindow : nullptr);
    try {
      SetError(kCorruptIndex, "Corrupted index file\r\nDelete it");
      FAIL() << "SetError returned with halting on";
    } catch (const ProgramHalt& halt) {
      // The code is 222, which fits in eight bits, so here the exit code equals it.
      EXPECT_EQ(halt.exitCode, kCorruptIndex);
      EXPECT_EQ(halt.message, "Program halted.\nError # 222\nCorrupted index file\nDelete it");
    }
    EXPECT_EQ(shownLines, hooked ? ErrorWindowLines(kCorruptIndex, "Corrupted index file\r\nDelete it")
                                 : std::vector<std::string>{});
  }
}

TEST_F(ErrorStateTest, TextIsCutTo255Characters) {
  ErrorHaltOff();
  SetError(5, std::string(300, 'x'));
  EXPECT_EQ(ErrorText.size(), kMaxErrorText);
}

TEST_F(ErrorStateTest, KitOperationTurnsAFailureIntoTheErrorState) {
  ErrorHaltOff();
  // With halting off, the failure thrown inside must come back as false plus code and text, and
  // must not leave KitOperation as an exception.
  const bool completed = KitOperation([] { ThrowFailure(kNoDatabase, "No database in use"); });
  EXPECT_FALSE(completed);
  EXPECT_EQ(ErrorCode, kNoDatabase);
  EXPECT_EQ(ErrorText, "No database in use");
}

}  // namespace
}  // namespace kit
