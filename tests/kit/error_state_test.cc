#include "kit/error/error_state.h"

#include <gtest/gtest.h>

#include "kit/error/failure.h"
#include "kit/error/program.h"

namespace kit {
namespace {

class ErrorStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetErrorState(); }
  void TearDown() override { ResetErrorState(); }
};

TEST_F(ErrorStateTest, CodeZeroIsSilentAndKeepsItsText) {
  SetError(0, "ERROR reading SQZ file data from X.SQZ");
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(ErrorText, "ERROR reading SQZ file data from X.SQZ");
}

TEST_F(ErrorStateTest, HaltingOffRecordsAndReturns) {
  ErrorHaltOff();
  SetError(212, "bad record");
  EXPECT_EQ(ErrorCode, 212);
  EXPECT_EQ(ErrorText, "bad record");
}

TEST_F(ErrorStateTest, HaltingOnEndsWithTheLowEightBits) {
  try {
    SetError(0x01D4, "x");  // 468
    FAIL() << "SetError returned with halting on";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.exitCode, 0xD4);
  }
}

TEST_F(ErrorStateTest, TextIsCutTo255Characters) {
  ErrorHaltOff();
  SetError(5, std::string(300, 'x'));
  EXPECT_EQ(ErrorText.size(), kMaxErrorText);
}

TEST_F(ErrorStateTest, KitOperationTurnsAFailureIntoTheErrorState) {
  ErrorHaltOff();
  const bool completed = KitOperation([] { ThrowFailure(215, "No database in use"); });
  EXPECT_FALSE(completed);
  EXPECT_EQ(ErrorCode, 215);
  EXPECT_EQ(ErrorText, "No database in use");
}

}  // namespace
}  // namespace kit
