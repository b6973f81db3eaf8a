/*
 * Compares what a year-end run left with the records or bytes read before it, and sets up runs
 * that fail part way. The runs happen in this process, so I/O faults armed here reach them. File
 * names are relative to the current directory, which must be the test's own: RestoreFolder deletes
 * every regular file in it.
 */
#include "assetreport/support/year_end_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/files/files.h"
#include "kit/files/io_faults.h"
#include "support/test_dir.h"

namespace assetreport::testing {

void ExpectRolled(const StoredFile& before, const StoredFile& after, const std::string& file) {
  SCOPED_TRACE(file);
  ASSERT_EQ(after.records.size(), before.records.size());
  for (std::size_t record = 0; record < before.records.size(); ++record) {
    SCOPED_TRACE("record " + std::to_string(record + 1));
    EXPECT_EQ(after.Field(record, "LASTYRDEP"), before.Field(record, "YTDDEP"));
    // Compared as a number, so that 0 and 0.00 both pass.
    EXPECT_EQ(std::stod(after.Field(record, "YTDDEP")), 0.0);
    EXPECT_EQ(after.Without(record, {"YTDDEP", "LASTYRDEP"}), before.Without(record, {"YTDDEP", "LASTYRDEP"}));
  }
}

void ExpectUnchanged(const StoredFile& before, const StoredFile& after, const std::string& file) {
  SCOPED_TRACE(file);
  EXPECT_EQ(after.records, before.records);
}

void ExpectYearEnd(const StoredFile& before, const StoredFile& after, std::size_t company, const std::string& yearEnd) {
  ASSERT_EQ(after.records.size(), before.records.size());
  EXPECT_EQ(after.Field(company - 1, "FYEND"), yearEnd);
  for (std::size_t record = 0; record < before.records.size(); ++record) {
    EXPECT_EQ(after.Without(record, {"FYEND"}), before.Without(record, {"FYEND"}));
    // The company's own record may differ in FYEND; the others must match whole. For company 1
    // that is record 0.
    if (record != company - 1) {
      EXPECT_EQ(after.records[record], before.records[record]);
    }
  }
}

Snapshot TakeSnapshot() { return {ReadStored("CONFIG.DBF"), ReadStored("TASST.DBF"), ReadStored("THIST.DBF")}; }

Folder SaveFolder() {
  Folder folder;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    folder[name] = kit::testing::ReadFileBytes(name);
  }
  return folder;
}

void RestoreFolder(const Folder& folder) {
  // Removing first also clears files that a run added, such as a journal, which rewriting the
  // saved ones would leave.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.is_regular_file()) std::filesystem::remove(entry.path());
  }
  for (const auto& [name, bytes] : folder) kit::testing::WriteFileBytes(name, bytes);
}

void YearEndRunTest::SetUp() {
  ReportTest::SetUp();
  WriteStandardCompany();
  // The indexes are built once, so that the runs of a test write the same.
  ASSERT_EQ(RunReportInProcess(AllAssetsKeys(), "1", kRunDate).exitCode, 0);
}

void YearEndRunTest::TearDown() {
  // A fault that never fired would otherwise stay armed for the next test in this process.
  kit::ClearIoFaults();
  ReportTest::TearDown();
}

InProcessRun YearEndRunTest::RunYearEnd(const std::string& printer) {
  // Esc answers the box of a run put back; the dialogue passes it over.
  return RunReportInProcess("{Esc}" + AllAssetsKeys("C", "063008"), "1", kRunDate, printer);
}

void YearEndRunTest::LeaveUnfinishedRun() {
  // The count is of calls let through first: 2 fails the third write, 0 the first read. Both
  // faults are armed beforehand because the undo happens within the same run.
  kit::InjectIoFault(kit::IoOperation::kWrite, "TASST.DBF", 2, kit::kIoWriteError);  // the second record
  kit::InjectIoFault(kit::IoOperation::kRead, "YEAREND~.JNL", 0, kit::kIoReadError);  // the undo at the end
  const InProcessRun run = RunYearEnd();
  // The exit code stays that of the write failure, not of the failed undo.
  EXPECT_EQ(run.exitCode, kit::kIoWriteError);
  EXPECT_NE(run.errorOutput.find("The year-end run did not finish and could not be undone now (Error reading "
                                 "year-end journal: "),
            std::string::npos)
      << run.errorOutput;
  // Nothing left armed means that both faults fired.
  EXPECT_FALSE(kit::IoFaultArmed());
  ASSERT_TRUE(std::filesystem::exists("YEAREND~.JNL"));
}

std::vector<std::vector<std::uint8_t>> YearEndRunTest::CompanyFiles() {
  // Whole files are read, so a changed header shows too, which comparing records would miss.
  return {kit::testing::ReadFileBytes("CONFIG.DBF"), kit::testing::ReadFileBytes("TASST.DBF"),
          kit::testing::ReadFileBytes("THIST.DBF")};
}

}  // namespace assetreport::testing
