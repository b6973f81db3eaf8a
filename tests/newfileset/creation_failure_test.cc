// A creation that fails half-way, run in this process so that the kit's
// fault injection can fail one write or creation: the files of the pass
// are removed, CONFIG.DBF is left byte for byte as it was, and the kit's
// error window shows the failure and ends the program with its code.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/support/in_process.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"
#include "newfileset/new_file_set_main.h"
#include "newfileset/support/file_set_fixture.h"
#include "support/run_command.h"
#include "support/test_dir.h"

namespace newfileset::testing {
namespace {

struct Fault {
  const char* name;
  kit::IoOperation operation;
  const char* file;  // as the form names it
  int passingCalls;
  int ioResult;
  const char* text;  // the start of the error text
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class CreationFailureTest : public common::testing::InProcessTest,
                            public ::testing::WithParamInterface<Fault> {
 protected:
  void TearDown() override {
    kit::ClearIoFaults();
    InProcessTest::TearDown();
  }
};

TEST_P(CreationFailureTest, NothingOfThePassStaysAndConfigIsUnchanged) {
  const Fault& fault = GetParam();
  WriteTemplateCompany();
  std::filesystem::copy_file(kit::testing::BuiltProgram("screens-out/QB731.SQZ"), "QB731.SQZ");
  common::testing::StartKeyScript(FormKeys() + "N");
  const std::vector<std::uint8_t> config = kit::testing::ReadFileBytes("CONFIG.DBF");
  const std::set<std::string> before = FilesHere();

  kit::InjectIoFault(fault.operation, fault.file, fault.passingCalls, fault.ioResult);
  const std::optional<kit::ProgramHalt> halt = kit::testing::Halted(NewFileSetMain);
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, fault.ioResult);
  EXPECT_NE(halt->message.find("Error # " + std::to_string(fault.ioResult)), std::string::npos) << halt->message;
  EXPECT_NE(halt->message.find(fault.text), std::string::npos) << halt->message;
  EXPECT_EQ(FilesHere(), before);
  EXPECT_EQ(kit::testing::ReadFileBytes("CONFIG.DBF"), config);
  common::testing::StopKeyScript();
}

// The form makes Nasst (with its memo file), then Nmast, then Nhist (with
// its memo file), then appends to CONFIG.DBF.
INSTANTIATE_TEST_SUITE_P(
    EachStep, CreationFailureTest,
    ::testing::Values(
        Fault{"FirstFileCannotBeCreated", kit::IoOperation::kCreate, "Nasst.DBF", 0, kit::kIoAccessDenied,
              "Unable to create database file: "},
        Fault{"FirstMemoFileCannotBeCreated", kit::IoOperation::kCreate, "Nasst.DBT", 0, kit::kIoAccessDenied,
              "Unable to create memo file: "},
        Fault{"DiskFullAtTheSecondFile", kit::IoOperation::kWrite, "Nmast.DBF", 0, kit::kIoWriteError,
              "Error writing database file: "},
        Fault{"DiskFullAtTheLastMemoFile", kit::IoOperation::kWrite, "Nhist.DBT", 0, kit::kIoWriteError,
              "Error writing memo file: "},
        Fault{"RecordDoesNotReachConfig", kit::IoOperation::kWrite, "CONFIG.DBF", 0, kit::kIoWriteError,
              "Error writing database file: "},
        Fault{"ConfigHeaderFailsAfterTheRecordGrewTheFile", kit::IoOperation::kWrite, "CONFIG.DBF", 1,
              kit::kIoWriteError, "Error writing database file: "}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newfileset::testing
