// The speed table: every figure of the data layer beside a reference
// measured in the same run, best of 3, as a ratio with its target.
//
// On a generated asset file of N records (default 1,000,000; --records N)
// and the same rows in SQLite (sqlite_reference.h):
//   - the index build against SQLite's CREATE INDEX and against the
//     sort-and-write lower bound (index_work.h), with the share of its
//     record reads;
//   - every record read through the work area (GoToRecord) in record
//     order and in key order against reading the file's bytes once, and
//     against cat of the file to /dev/null run as a process;
//   - the walk in key order (GoTop, SKIP) against SQLite's full ordered
//     scan through its index;
//   - FIND of 100,000 random keys against SQLite's prepared SELECT ...
//     LIMIT 1 in one read transaction;
//   - the build with a tiny FA_HEAP (3 pages of 170 entries) against the
//     build with the default memory figure.
// With --report-folder DIR --report PROGRAM (and --old-report PROGRAM), a
// data folder of the demo company: the fixed asset report over all assets
// of company 1, its indexes present, against SQLite's ordered scan of the
// same asset file written to a file, and against the old program; with
// the peak memory of each run.
//
// Every result is checked (index_work.h, sqlite_reference.h); a wrong one
// ends the program with exit code 1. Runs in a temporary directory of its
// own, removed at the end.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_asset_file.h"
#include "bench/bench_timing.h"
#include "bench/index_work.h"
#include "bench/report_run.h"
#include "bench/sqlite_reference.h"
#include "common/key_makers.h"
#include "index/index_open.h"
#include "index/index_unit.h"
#include "index/support/build_test_dir.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"

namespace {

using namespace bench;

constexpr int kRepeats = 3;

struct Row {
  std::string work;
  double project;
  std::string reference;
  double referenceSeconds;
  double target;  // the ratio project / reference must not exceed it
};

void PrintTable(const std::vector<Row>& rows) {
  std::printf("\n| work | this project | reference in the same run | ratio | target | met? |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    const double ratio = row.project / row.referenceSeconds;
    std::printf("| %s | %.3f s | %s: %.3f s | %.2fx | <= %.2fx | %s |\n", row.work.c_str(), row.project,
                row.reference.c_str(), row.referenceSeconds, ratio, row.target, ratio <= row.target ? "yes" : "NO");
  }
}

// Reads the file's bytes once, in blocks of 1 MB, as cat does.
double ReadBytes(const char* name) {
  return Seconds([&] {
    const int fd = ::open(name, O_RDONLY);
    if (fd < 0) Fail(std::string("open ") + name);
    std::vector<char> block(1 << 20);
    long long total = 0;
    for (ssize_t got; (got = ::read(fd, block.data(), block.size())) > 0;) total += got;
    ::close(fd);
    if (total != static_cast<long long>(std::filesystem::file_size(name))) Fail(std::string("read ") + name);
  });
}

// Runs cat of the file to /dev/null as a process of its own.
double CatBytes(const char* name) {
  return Seconds([&] {
    const pid_t child = ::fork();
    if (child < 0) Fail("fork");
    if (child == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0) ::_exit(127);
      ::execlp("cat", "cat", name, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) Fail("wait for cat");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(std::string("cat ") + name);
  });
}

void AddIndexRows(std::int32_t records, std::vector<Row>& rows) {
  const GeneratedAssetFile file(records, AssetOrder::kRandom, 20260101u);
  OpenData(file);
  const std::vector<Entry> sorted = SortedEntriesOf(file);
  std::vector<std::int32_t> inKeyOrder;
  std::vector<std::int32_t> inRecordOrder;
  for (const Entry& entry : sorted) inKeyOrder.push_back(entry.recNo);
  for (std::int32_t r = 1; r <= records; ++r) inRecordOrder.push_back(r);
  const std::string n = std::to_string(records);

  std::printf("Loading %s rows into SQLite...\n", n.c_str());
  SqliteAssets sqlite(kDataFile, "assets.sqlite");
  const double createIndex = Best(kRepeats, [&] { return sqlite.CreateIndex(); });
  const double baseline = Best(kRepeats, [&] { return Baseline(file); });
  SetHeap(-1);
  const double build = Best(kRepeats, [&] { return Build("ASSETS"); });
  Verify(sorted);
  SetHeap(10000);
  const double spill = Best(kRepeats, [&] { return Build("ASSETS"); });
  Verify(sorted);
  SetHeap(-1);
  // The data layer's share of the build: every record read and its key made.
  const double reads = Best(kRepeats, [&] { return RecordReads(records); });
  std::printf("The build's record reads and keys alone: %.3f s; the engine's own work in it: %.3f s = %.2fx the lower bound\n",
              reads, build - reads, (build - reads) / baseline);
  rows.push_back({"index build, " + n + " records", build, "SQLite CREATE INDEX", createIndex, 0.7});
  rows.push_back({"the same build", build, "sort-and-write lower bound", baseline, 2.5});
  rows.push_back({"build with FA_HEAP=10000 (spill)", spill, "build with default memory", build, 1.3});

  const double bytes = Best(kRepeats, [&] { return ReadBytes(kDataFile); });
  const double cat = Best(kRepeats, [&] { return CatBytes(kDataFile); });
  const double recordOrder = Best(kRepeats, [&] { return ReadRecords(inRecordOrder); });
  const double keyOrder = Best(kRepeats, [&] { return ReadRecords(inKeyOrder); });
  const std::string work = "every record through the work area, ";
  rows.push_back({work + "record order", recordOrder, "reading the file's bytes once", bytes, 3.0});
  rows.push_back({work + "record order", recordOrder, "cat of the file to /dev/null", cat, 3.0});
  rows.push_back({work + "key order", keyOrder, "reading the file's bytes once", bytes, 3.0});
  rows.push_back({work + "key order", keyOrder, "cat of the file to /dev/null", cat, 3.0});

  idx::Set_Index_To(common::AssetKey, "ASSETS", 1);
  if (kit::ErrorCode != 0) Fail("open: " + kit::ErrorText);
  rows.push_back({"GoTop + SKIP over all records in key order", Best(kRepeats, [&] { return TimeWalk(sorted); }),
                  "SQLite ordered scan", Best(kRepeats, [&] { return sqlite.OrderedScan(inKeyOrder); }), 1.0});
  const std::vector<std::int32_t> wanted = WantedRecords(file, 99u);
  const std::vector<std::int32_t> expected = FirstRecordsWithKeysOf(file, sorted, wanted);
  std::vector<std::string> keys;
  for (const std::int32_t r : wanted) keys.emplace_back(file.Key(r));
  rows.push_back({"FIND of 100,000 random keys", Best(kRepeats, [&] { return TimeFinds(file, wanted, expected); }),
                  "SQLite prepared SELECT ... LIMIT 1", Best(kRepeats, [&] { return sqlite.PointLookups(keys, expected); }),
                  1.0});
  kit::USE("");
}

struct ReportArgs {
  std::string folder;
  std::string program;
  std::string oldProgram;
};

ReportRun BestRun(const std::string& program, const ReportArgs& args, const std::string& keys) {
  ReportRun best = RunReport(program, args.folder, keys, "report.txt");
  for (int i = 1; i < kRepeats; ++i) {
    const ReportRun run = RunReport(program, args.folder, keys, "report.txt");
    if (run.seconds < best.seconds) best.seconds = run.seconds;
    best.maxRssKb = std::max(best.maxRssKb, run.maxRssKb);
  }
  return best;
}

void AddReportRows(const ReportArgs& args, std::vector<Row>& rows) {
  namespace fs = std::filesystem;
  const std::string keys = (fs::current_path() / "all.keys").string();
  if (std::FILE* out = std::fopen(keys.c_str(), "w")) {
    std::fputs("C{Enter}113026{Enter}xA{Enter}", out);
    std::fclose(out);
  }
  // A first run builds any missing index; the timed runs find them present.
  RunReport(args.program, args.folder, keys, "report.txt");
  const ReportRun run = BestRun(args.program, args, keys);
  std::printf("Loading the report's asset file into SQLite...\n");
  SqliteAssets sqlite((fs::path(args.folder) / "ACMEASST.DBF").string(), "report.sqlite");
  sqlite.CreateIndex();
  const double scan = Best(kRepeats, [&] { return sqlite.ScanToFile("scan.txt"); });
  rows.push_back({"assetreport 1, all assets, indexes present", run.seconds, "SQLite ordered scan to a file", scan, 1.0});
  std::printf("Peak memory (max RSS) of assetreport: %ld KB\n", run.maxRssKb);
  if (!args.oldProgram.empty()) {
    const ReportRun old = BestRun(args.oldProgram, args, keys);
    rows.push_back({"assetreport 1, new against old", run.seconds, "the old program", old.seconds, 1.0 / 3});
    std::printf("Peak memory (max RSS) of the old assetreport: %ld KB\n", old.maxRssKb);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::int32_t records = 1000000;
  ReportArgs report;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--records") {
      records = static_cast<std::int32_t>(std::stol(argv[i + 1]));
    } else if (option == "--report-folder") {
      report.folder = argv[i + 1];
    } else if (option == "--report") {
      report.program = argv[i + 1];
    } else if (option == "--old-report") {
      report.oldProgram = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: %s [--records N] [--report-folder DIR --report PROGRAM [--old-report PROGRAM]]\n",
                   argv[0]);
      return 2;
    }
  }
  // The directory resets all program-wide state: the units start after it.
  const idx_test::BuildTestDir dir;
  kit::InitCoreUnit();
  kit::InitWorkAreaUnit();
  idx::InitIndexUnit();
  kit::ErrorHaltOff();
  std::vector<Row> rows;
  AddIndexRows(records, rows);
  if (!report.folder.empty()) AddReportRows(report, rows);
  PrintTable(rows);
  return 0;
}
