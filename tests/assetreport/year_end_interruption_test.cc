// A year-end run is all or nothing: whatever stops it, the files end up
// either with every record rolled once and the fiscal year end advanced
// once, or exactly as before the run; and the natural re-run with the same
// date then closes the year properly.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "assetreport/support/year_end_fixture.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"
#include "support/run_command.h"
#include "support/test_dir.h"
#include "support/ui_process.h"

namespace assetreport::testing {
namespace {

class YearEndInterruptionTest : public YearEndRunTest {
 protected:
  void SetUp() override {
    YearEndRunTest::SetUp();
    initial_ = SaveFolder();
    before_ = CompanyFiles();
    const Snapshot records = TakeSnapshot();
    // The run that is not interrupted, checked against the rule once: every
    // other run must end in its bytes or in the bytes before it.
    ASSERT_EQ(RunYearEnd().exitCode, 0);
    const Snapshot rolled = TakeSnapshot();
    ExpectRolled(records.assets, rolled.assets, "TASST");
    ExpectRolled(records.history, rolled.history, "THIST");
    ExpectYearEnd(records.config, rolled.config, 1, "20090630");
    finished_ = CompanyFiles();
    RestoreFolder(initial_);
  }

  // After a run that was stopped: all or nothing, no journal left; then the
  // re-run closes the year.
  void ExpectAllOrNothingThenReRun() {
    const std::vector<std::vector<std::uint8_t>> left = CompanyFiles();
    EXPECT_TRUE(left == before_ || left == finished_) << "the files are part rolled";
    EXPECT_FALSE(std::filesystem::exists("YEAREND~.JNL"));
    EXPECT_FALSE(std::filesystem::exists("YEAREND~.TMP"));
    const InProcessRun again = RunYearEnd();
    EXPECT_EQ(again.exitCode, 0) << again.errorOutput;
    EXPECT_TRUE(CompanyFiles() == finished_) << "the re-run did not close the year as an uninterrupted run does";
  }

  Folder initial_;
  std::vector<std::vector<std::uint8_t>> before_;
  std::vector<std::vector<std::uint8_t>> finished_;
};

// Each kind of file operation is made to fail at its first, second, ...
// call of the run (every record write and header write of the three files,
// the journal's writes, flushes, renaming and removal, the CONFIG write),
// until the run no longer reaches that many.
TEST_F(YearEndInterruptionTest, FailureAtAnyFileOperationLeavesAllOrNothing) {
  struct Kind {
    const char* name;
    kit::IoOperation operation;
    int ioResult;
  };
  const Kind kinds[] = {
      {"write", kit::IoOperation::kWrite, kit::kIoWriteError},
      {"flush", kit::IoOperation::kCommit, kit::kIoWriteError},
      {"create", kit::IoOperation::kCreate, kit::kIoAccessDenied},
      {"close", kit::IoOperation::kClose, kit::kIoWriteError},
      {"rename", kit::IoOperation::kRename, kit::kIoAccessDenied},
      {"removal", kit::IoOperation::kRemove, kit::kIoAccessDenied},
  };
  for (const Kind& kind : kinds) {
    int failedCalls = 0;
    for (int passing = 0;; ++passing) {
      SCOPED_TRACE(std::string(kind.name) + " number " + std::to_string(passing + 1) + " fails");
      RestoreFolder(initial_);
      kit::InjectIoFault(kind.operation, "", passing, kind.ioResult);
      const InProcessRun run = RunYearEnd();
      const bool failed = !kit::IoFaultArmed();
      kit::ClearIoFaults();
      if (!failed) {
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
        EXPECT_TRUE(CompanyFiles() == finished_);
        break;
      }
      ++failedCalls;
      // A failure that spares the year's data may pass in silence (the
      // index engine closes its files so); any other is reported.
      if (run.exitCode == 0) {
        EXPECT_TRUE(CompanyFiles() == finished_) << "a failure reported as success";
      }
      ExpectAllOrNothingThenReRun();
    }
    EXPECT_GT(failedCalls, 0) << "no " << kind.name << " in a year-end run";
  }
}

// The printer's trouble ends the run after its rollovers: a print command
// that fails when the job is closed, and the printer wait ended with Esc.
TEST_F(YearEndInterruptionTest, PrinterTroubleUndoesTheRun) {
  struct Case {
    const char* name;
    std::string printer;
  };
  const Case cases[] = {
      {"the command fails at the close", "|cat >/dev/null; exit 1"},
      {"a full disk, the wait ended with Esc", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreFolder(initial_);
    // The walk takes no key while idle; the printer's wait takes Esc.
    const InProcessRun run = RunReportInProcess("{Esc}" + AllAssetsKeys("C", "063008") + "{Idle 1000}{Esc}", "1",
                                                kRunDate, c.printer);
    EXPECT_EQ(run.exitCode, kit::kPrinterNotAvailable);
    EXPECT_NE(run.errorOutput.find("The year-end run did not finish; its files were put back as they were before it."),
              std::string::npos)
        << run.errorOutput;
    EXPECT_TRUE(CompanyFiles() == before_);
    ExpectAllOrNothingThenReRun();
  }
}

// When the run cannot undo itself before it ends, the next start of the
// program for the company puts the files back, says so, and carries on.
TEST_F(YearEndInterruptionTest, NextStartPutsBackWhatTheRunCouldNotUndo) {
  for (const char* asOf : {"053108", "063008"}) {
    SCOPED_TRACE(std::string("the next run as of ") + asOf);
    RestoreFolder(initial_);
    LeaveUnfinishedRun();
    const std::vector<std::vector<std::uint8_t>> left = CompanyFiles();
    EXPECT_TRUE(left != before_ && left != finished_);
    const InProcessRun run = RunReportInProcess("{Dump}x{Dump}{Esc}" + AllAssetsKeys("C", asOf), "1", kRunDate);
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::vector<ScreenDump> dumps = ReadScreenDumps("screen.txt");
    ASSERT_GE(dumps.size(), 2u);
    for (const ScreenDump& dump : {dumps[0], dumps[1]}) {  // the box waits for Esc alone
      EXPECT_TRUE(DumpShows(dump, "The year-end run for 06/30/08 did not finish."));
      EXPECT_TRUE(DumpShows(dump, "Its files were put back as they were before it...Press Esc"));
    }
    EXPECT_FALSE(std::filesystem::exists("YEAREND~.JNL"));
    // Put back to the byte, then as asked: a report only, or the year closed.
    EXPECT_TRUE(CompanyFiles() == (std::string(asOf) == "053108" ? before_ : finished_));
  }
}

// A signal part way through the year end of a company of 100,000 assets
// (the demo company). A hang-up ends the program in order, and it puts the
// files back itself; after a real kill -9 nothing of the program runs any
// more, so the next start puts them back. The re-run then closes the year.
TEST(YearEndSignalTest, StoppedRunIsPutBackAndTheReRunClosesTheYear) {
  if (FA_SANITIZED_BUILD) GTEST_SKIP() << "runs over 100,000 assets are too slow under the sanitizers";
  const kit::testing::DbfTestDir dir;
  const kit::testing::EnvChanges env = {
      {"FA_TODAY", "20270630"},   {"FA_KEYS", "keys.txt"},     {"FA_SCREEN", "screen.txt"},
      {"FA_PRINTER", "PRINTER.TXT"}, {"FA_VIDEO", std::nullopt}, {"COUNTRY", std::nullopt},
  };
  const kit::testing::ProcessOptions options{env, dir.Path(), false};
  const kit::testing::ProcessResult demo = kit::testing::RunProcess(
      {kit::testing::BuiltProgram("tools/makedemo"), "--assets", "100000", "--screens",
       kit::testing::BuiltProgram("screens-out"), "."},
      options);
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  const auto companyFiles = [] {
    return std::vector<std::vector<std::uint8_t>>{kit::testing::ReadFileBytes("CONFIG.DBF"),
                                                  kit::testing::ReadFileBytes("ACMEASST.DBF"),
                                                  kit::testing::ReadFileBytes("ACMEHIST.DBF")};
  };
  const std::vector<std::vector<std::uint8_t>> before = companyFiles();
  const StoredFile assets = ReadStored("ACMEASST.DBF");
  const StoredFile history = ReadStored("ACMEHIST.DBF");
  const StoredFile config = ReadStored("CONFIG.DBF");
  ASSERT_EQ(assets.records.size(), 100000u);
  const std::string program = kit::testing::BuiltProgram("assetreport/assetreport");
  const std::string yearEnd = "C{Enter}063027{Enter}xA{Enter}";
  kit::testing::WriteFileBytes("keys.txt", kit::testing::Bytes(yearEnd));

  for (const int signal : {SIGHUP, SIGKILL}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    std::filesystem::remove("PRINTER.TXT");
    kit::testing::RunningProcess run({program, "1"}, options);
    // Part way: the journal written and about a quarter of the pages printed.
    const auto partWay = [] {
      std::error_code ec;
      const std::uintmax_t printed = std::filesystem::file_size("PRINTER.TXT", ec);
      return !ec && printed >= 5000000 && std::filesystem::exists("YEAREND~.JNL");
    };
    while (!run.Ended() && !partWay()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(run.Ended()) << "the run ended before the signal";
    const kit::testing::ProcessResult stopped = run.Stop(signal);
    EXPECT_EQ(stopped.exitCode, 128 + signal);
    if (signal == SIGHUP) {
      EXPECT_NE(stopped.err.find("The year-end run did not finish; its files were put back as they were before it."),
                std::string::npos)
          << stopped.err;
      EXPECT_FALSE(std::filesystem::exists("YEAREND~.JNL"));
      EXPECT_TRUE(companyFiles() == before) << "not put back to the byte";
    } else {
      ASSERT_TRUE(std::filesystem::exists("YEAREND~.JNL"));
      EXPECT_TRUE(ReadStored("ACMEASST.DBF").records != assets.records) << "nothing was rolled before the kill";
    }
  }

  kit::testing::WriteFileBytes("keys.txt", kit::testing::Bytes("{Dump}{Esc}" + yearEnd));
  const kit::testing::ProcessResult again = kit::testing::RunProcess({program, "1"}, options);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const std::vector<ScreenDump> dumps = ReadScreenDumps("screen.txt");
  ASSERT_FALSE(dumps.empty());
  EXPECT_TRUE(DumpShows(dumps[0], "The year-end run for 06/30/27 did not finish."));
  EXPECT_FALSE(std::filesystem::exists("YEAREND~.JNL"));
  ExpectRolled(assets, ReadStored("ACMEASST.DBF"), "ACMEASST");
  ExpectRolled(history, ReadStored("ACMEHIST.DBF"), "ACMEHIST");
  ExpectYearEnd(config, ReadStored("CONFIG.DBF"), 1, "20280630");
}

}  // namespace
}  // namespace assetreport::testing
