// The finish: the last page printed, then the old copies erased (or kept
// after a missing current file), and a failed erase never taken for a
// normal end.
#include "changereport/finish_change_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "changereport/support/change_fixture.h"
#include "common/support/in_process.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"
#include "kit/print/page_image.h"
#include "support/test_dir.h"

namespace changereport::testing {
namespace {

using kit::testing::Halted;

// Calls the finish inside the test process instead of running the whole program, so that an erase
// can be made to fail and the halt caught with its exit code and message.
class FinishChangeReportTest : public ChangeReportTest {
 protected:
  // The old copies afresh, with an index beside two of them.
  void WriteOldCopies() {
    // Empties the folder, so neither PRINTER.TXT nor a copy kept by the previous case carries
    // over.
    for (const std::string& name : FileNames()) std::filesystem::remove(Dir() / name);
    WriteStandardOldCopies();
    for (const char* index : {"CHGDASST.IND", "chgdmst.IND"}) {
      kit::testing::WriteFileBytes(index, kit::testing::Bytes("x"));
    }
  }

  void TearDown() override {
    kit::ClearIoFaults();
    // Repeats the call at the end of the loop body, for a case that a failed ASSERT leaves early.
    common::testing::EndUnitsInProcess();
    kit::ResetWorkAreas();
    ChangeReportTest::TearDown();
  }
};

TEST_F(FinishChangeReportTest, PrintsTheLastPageThenErasesTheOldCopiesInOrder) {
  struct Case {
    const char* name;
    OldCopies oldCopies;
    const char* failingErase;  // empty: none fails
    int exitCode;
    std::set<std::string> left;
  };
  const std::set<std::string> all = {"CHGDASST.IND", "ChConfig.DBF", "chgdasst.DBF", "chgdasst.DBT",
                                     "chgdmst.DBF",  "chgdmst.IND"};
  // The failing case also fixes the order: with the erase of ChgdMst.dbf refused, the chgdasst
  // files are already gone, while the master copy, its index and ChConfig.DBF remain. The finish
  // stops at the first failure.
  const Case cases[] = {
      {"a normal end", OldCopies::kErase, "", 0, {}},
      {"after a missing current file", OldCopies::kKeep, "", 0, all},
      {"an erase that fails", OldCopies::kErase, "ChgdMst.dbf", kit::kIoAccessDenied,
       {"ChConfig.DBF", "chgdmst.DBF", "chgdmst.IND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteOldCopies();
    common::testing::StartUnitsInProcess();
    // The fault is given the spelling that the error message shows, not the chgdmst.DBF on disk.
    if (*c.failingErase != '\0') kit::InjectIoFault(kit::IoOperation::kRemove, c.failingErase, 0, kit::kIoAccessDenied);
    kit::ErrorHaltOff();  // as after a missing current file
    kit::AtPrint(1, 1, "last page");
    const std::optional<kit::ProgramHalt> halt = Halted([&] { FinishChangeReport(c.oldCopies); });
    // A normal end is a halt too, with exit code 0.
    ASSERT_TRUE(halt.has_value());
    EXPECT_EQ(halt->exitCode, c.exitCode);
    if (c.exitCode != 0) {
      EXPECT_NE(halt->message.find("Error erasing ChgdMst.dbf"), std::string::npos) << halt->message;
    }
    common::testing::EndUnitsInProcess();
    // One printed row and 65 empty ones make a full page of 66 lines. It is expected even when an
    // erase fails, which shows that printing comes first.
    std::string page = "last page\r\n";
    for (int row = 2; row <= 66; ++row) page += "\r\n";
    EXPECT_EQ(kit::testing::ReadFileBytes("PRINTER.TXT"), kit::testing::Bytes(page));
    std::set<std::string> left;
    for (const std::string& name : FileNames()) {
      // Other files in the folder, such as PRINTER.TXT, don't count.
      if (all.contains(name)) left.insert(name);
    }
    EXPECT_EQ(left, c.left);
  }
}

}  // namespace
}  // namespace changereport::testing
