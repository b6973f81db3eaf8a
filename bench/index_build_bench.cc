// Index build benchmark: the time to build the index of a generated asset
// file (bench_asset_file.h: a real .DBF in the asset file's layout, opened
// with USE and read by the kit's work-area layer, common::AssetKey as the
// key maker) of 10,000, 100,000 and 1,000,000 records with
// the kit's default memory figure (the sort spills to its file beyond about
// 39,000 keys) and with a tiny one (FA_HEAP 10000: three pages of 170
// entries), against a lower bound measured in the same run: the same keys
// sorted with std::sort and written as one buffer of N x 29 bytes. Then, on
// the 1,000,000-record index, FIND of random keys (with the node reads each
// takes, counted as read calls of the process, with and without the node
// cache) and a full walk in key order with GoTop and SKIP.
//
// A third figure separates the data layer's share: the time to read every
// record with GoToRecord and make its key, which key generation cannot
// avoid; the build less that time is the engine's own work.
//
// Last, what the record checks cost (index/index_state.h, RecordChecksOff:
// every node's record number in range, every record reached carrying its
// node's key, every walk meeting each record once) on the full walk and on
// the FIND. On a shared machine the time of one run drifts by tens of per
// cent within seconds, far more than the checks cost, so the work is cut
// into slices of 10,000 records walked (1,000 finds) that run with the
// checks and without them in turns, in two passes with the turns the other
// way round: every slice is timed both ways, and the sums are a checked and
// an unchecked full walk (100,000 finds) timed side by side. Each is shown
// as a ratio to a reference measured in the same run, best of three: for
// the walk, every record read with GoToRecord in key order; for FIND, the
// records the finds land on read with GoToRecord.
//
// Every result is checked: each built file with the engine's index check
// (index/index_check.h) and its walk against the std::sort order entry by
// entry; each FIND lands on the first record with its key; the walk meets
// every record once, in order. A wrong result ends the program with exit
// code 1.
//
//   index_build_bench                     the table above
//   index_build_bench --records N         one build of N records, checked,
//                                         for large N (memory as --heap says)
//   index_build_bench --heap BYTES        FA_HEAP for --records (default: unset)
//   index_build_bench --sizes a,b,c       other sizes for the table
//   index_build_bench --checks N          only the record checks' cost, on
//                                         an index of N records
//
// Runs in a temporary directory of its own (the sort file lives in the
// current directory) and removes it at the end.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_asset_file.h"
#include "bench/bench_timing.h"
#include "bench/index_work.h"
#include "common/company_records.h"
#include "common/key_makers.h"
#include "index/index_build.h"
#include "index/index_check.h"
#include "index/index_format.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "index/key_search.h"
#include "index/navigation.h"
#include "index/support/build_test_dir.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"

namespace {

namespace fs = std::filesystem;
using namespace bench;

// Slices of the work that the checks' comparison times in turns.
constexpr std::size_t kWalkSlice = 10000;
constexpr int kFindSlice = 1000;

int Log2Depth(std::int64_t n) { return static_cast<int>(std::ceil(std::log2(static_cast<double>(n) + 1))); }

struct BuildRow {
  std::int32_t records;
  const char* memory;
  double seconds;
  double baseline;
  double reads;  // the record reads alone
  int depth;
};

void PrintRow(const BuildRow& row) {
  std::printf("%10d  %-15s %7.3f s %9.0f rec/s %6.2f x baseline (%.3f s); less the record reads (%.3f s): %5.2f x; depth %d (log2 %d)\n",
              row.records, row.memory, row.seconds, row.records / row.seconds, row.seconds / row.baseline, row.baseline,
              row.reads, (row.seconds - row.reads) / row.baseline, row.depth, Log2Depth(row.records));
}

std::int64_t ReadSyscalls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::int64_t value = 0;
  while (io >> name >> value) {
    if (name == "syscr:") return value;
  }
  return -1;
}

// Seconds of a work with the record checks and without them.
struct CheckedPair {
  double checked = 0;
  double unchecked = 0;
};

// Times slices 0 to slices - 1 of a work, run in order: each slice with
// the record checks on or off in turns, in two passes, the second with the
// turns the other way round, so that every slice is timed both ways.
// begin() starts each pass; run(slice) does one slice.
CheckedPair TimeInTurns(int slices, const std::function<void()>& begin, const std::function<void(int)>& run) {
  CheckedPair seconds;
  for (int pass = 0; pass < 2; ++pass) {
    begin();
    for (int slice = 0; slice < slices; ++slice) {
      const bool off = (slice + pass) % 2 == 1;
      idx::RecordChecksOff = off;
      (off ? seconds.unchecked : seconds.checked) += Seconds([&] { run(slice); });
    }
  }
  idx::RecordChecksOff = false;
  return seconds;
}

// The walk of TimeWalk in slices of kWalkSlice records.
CheckedPair TimeWalkInTurns(const std::vector<Entry>& sorted) {
  const int slices = static_cast<int>((sorted.size() + kWalkSlice - 1) / kWalkSlice);
  std::size_t at = 0;
  const CheckedPair seconds = TimeInTurns(
      slices,
      [&] {
        at = 0;
        kit::GoTop();
      },
      [&](int) {
        for (std::size_t n = 0; n < kWalkSlice && !kit::dEOF(); ++n, kit::SKIP(1)) {
          if (at >= sorted.size() || kit::RecNo() != sorted[at].recNo) {
            Fail("walk at " + std::to_string(at) + ": " + kit::ErrorText);
          }
          ++at;
        }
      });
  if (at != sorted.size() || !kit::dEOF() || kit::ErrorCode != 0) Fail("walk length");
  return seconds;
}

// The finds of TimeFinds in slices of kFindSlice.
CheckedPair TimeFindsInTurns(const GeneratedAssetFile& file, const std::vector<Entry>& sorted,
                             const std::vector<std::int32_t>& wanted) {
  const std::vector<std::int32_t> expected = FirstRecordsWithKeysOf(file, sorted, wanted);
  const auto slice = [](const std::vector<std::int32_t>& all, int n) {
    return std::span(all).subspan(static_cast<std::size_t>(n) * kFindSlice, kFindSlice);
  };
  return TimeInTurns(
      kFinds / kFindSlice, [] {}, [&](int n) { TimeFinds(file, slice(wanted, n), slice(expected, n)); });
}

// The record checks' cost on the index open in area 1 (see the top).
void CompareRecordChecks(const GeneratedAssetFile& file, const std::vector<Entry>& sorted) {
  std::vector<std::int32_t> inKeyOrder;
  for (const Entry& entry : sorted) inKeyOrder.push_back(entry.recNo);
  const std::vector<std::int32_t> wanted = WantedRecords(file, 99u);
  const double walkReference = Best(3, [&] { return ReadRecords(inKeyOrder); });
  const double findReference = Best(3, [&] { return ReadRecords(wanted); });
  const CheckedPair walk = TimeWalkInTurns(sorted);
  const CheckedPair find = TimeFindsInTurns(file, sorted, wanted);
  std::printf("\nThe record checks on the %d-record index (x ref: seconds / reference):\n", file.RecCount());
  std::printf("  %-28s %10s %10s %10s %6s %6s %7s\n", "", "reference", "checked", "unchecked", "x ref", "x ref",
              "cost");
  const auto row = [](const char* what, double reference, const CheckedPair& seconds) {
    std::printf("  %-28s %9.3fs %9.3fs %9.3fs %6.2f %6.2f %+6.1f%%\n", what, reference, seconds.checked,
                seconds.unchecked, seconds.checked / reference, seconds.unchecked / reference,
                100.0 * (seconds.checked / seconds.unchecked - 1));
  };
  row("walk (GoTop, SKIP)", walkReference, walk);
  row("FIND (100,000 random keys)", findReference, find);
}

void RunTable(const std::vector<std::int32_t>& sizes) {
  std::printf("Index build of a generated asset DBF (235-byte records, 8-byte Assets key), best of 3;\n"
              "baseline = the same keys from memory, std::sort, one write of N x 29 bytes\n");
  std::vector<BuildRow> defaults;
  for (const std::int32_t n : sizes) {
    GeneratedAssetFile file(n, AssetOrder::kRandom, 20260101u + static_cast<std::uint32_t>(n));
    OpenData(file);
    std::vector<Entry> sorted = EntriesOf(file);
    std::sort(sorted.begin(), sorted.end(), EntryLess);
    const double baseline = Best(3, [&] { return Baseline(file); });
    const double reads = Best(3, [&] { return RecordReads(n); });
    for (const auto& [label, heap] : {std::pair<const char*, std::int64_t>{"default memory", -1},
                                      std::pair<const char*, std::int64_t>{"FA_HEAP=10000", 10000}}) {
      SetHeap(heap);
      const double seconds = Best(3, [&] { return Build("ASSETS"); });
      const BuildRow row{n, label, seconds, baseline, reads, Verify(sorted)};
      PrintRow(row);
      if (heap < 0) defaults.push_back(row);
    }
    SetHeap(-1);
  }
  if (defaults.size() > 1) {
    std::printf("\nGrowth of the default-memory build against N log N (1.00 = exactly N log N):\n");
    const BuildRow& first = defaults.front();
    const double unit = first.seconds / (first.records * std::log2(first.records));
    for (const BuildRow& row : defaults) {
      std::printf("%10d  %5.2f\n", row.records, row.seconds / (row.records * std::log2(row.records)) / unit);
    }
  }
  const std::int32_t largest = sizes.back();
  {
    GeneratedAssetFile file(largest, AssetOrder::kTwoSortedBatches, 77u);
    OpenData(file);
    std::vector<Entry> sorted = EntriesOf(file);
    std::sort(sorted.begin(), sorted.end(), EntryLess);
    const double baseline = Best(3, [&] { return Baseline(file); });
    const double reads = Best(3, [&] { return RecordReads(largest); });
    const BuildRow row{largest, "two sorted runs", Best(3, [&] { return Build("ASSETS"); }), baseline, reads,
                       Verify(sorted)};
    std::printf("\nRecords appended in key order in two batches:\n");
    PrintRow(row);
  }

  GeneratedAssetFile file(largest, AssetOrder::kRandom, 20260101u + static_cast<std::uint32_t>(largest));
  OpenData(file);
  std::vector<Entry> sorted = EntriesOf(file);
  std::sort(sorted.begin(), sorted.end(), EntryLess);
  Build("ASSETS");
  const int depth = Verify(sorted);
  std::printf("\nOn the %d-record index (depth %d):\n", largest, depth);
  for (const char* name : {"ASSETS", "ASSETS NOCACHE"}) {
    idx::Set_Index_To(common::AssetKey, name, 1);
    if (kit::ErrorCode != 0) Fail("open: " + kit::ErrorText);
    // A hit reads its data record once; count what one record read costs.
    std::int64_t readsBefore = ReadSyscalls();
    for (int i = 0; i < kFinds; ++i) kit::GoToRecord(1 + i % largest);
    const double perRecordRead = static_cast<double>(ReadSyscalls() - readsBefore) / kFinds;
    const std::vector<std::int32_t> wanted = WantedRecords(file, 99u);
    const std::vector<std::int32_t> expected = FirstRecordsWithKeysOf(file, sorted, wanted);
    readsBefore = ReadSyscalls();
    const double seconds = TimeFinds(file, wanted, expected);
    const double reads = static_cast<double>(ReadSyscalls() - readsBefore) / kFinds - perRecordRead;
    std::printf("  FIND %-15s %7d finds %8.3f s %10.0f finds/s  %5.2f node reads per FIND (log2 N = %.1f)\n",
                std::strstr(name, "NOCACHE") ? "without cache" : "with cache", kFinds, seconds, kFinds / seconds,
                reads, std::log2(static_cast<double>(largest)));
    if (reads > 2.0 * (depth + 1)) Fail("FIND reads more than O(log N) nodes");
  }
  idx::Set_Index_To(common::AssetKey, "ASSETS", 1);
  const double walk = TimeWalk(sorted);
  std::printf("  SKIP walk over all %d records %8.3f s %10.0f records/s\n", largest, walk, largest / walk);
  CompareRecordChecks(file, sorted);
  kit::USE("");
}

// Only the record checks' cost, on a built index of n records.
void RunChecks(std::int32_t n) {
  GeneratedAssetFile file(n, AssetOrder::kRandom, 20260101u + static_cast<std::uint32_t>(n));
  OpenData(file);
  std::vector<Entry> sorted = EntriesOf(file);
  std::sort(sorted.begin(), sorted.end(), EntryLess);
  Build("ASSETS");
  Verify(sorted);
  idx::Set_Index_To(common::AssetKey, "ASSETS", 1);
  if (kit::ErrorCode != 0) Fail("open: " + kit::ErrorText);
  CompareRecordChecks(file, sorted);
  kit::USE("");
}

void RunOne(std::int32_t n, std::int64_t heap) {
  SetHeap(heap);
  GeneratedAssetFile file(n, AssetOrder::kRandom, 4242u);
  OpenData(file);
  std::vector<Entry> sorted = EntriesOf(file);
  std::sort(sorted.begin(), sorted.end(), EntryLess);
  const double baseline = Baseline(file);
  const double reads = RecordReads(n);
  const double seconds = Build("ASSETS");
  std::printf("Checking the built index...\n");
  const std::string memory = heap < 0 ? "default memory" : "FA_HEAP=" + std::to_string(heap);
  const BuildRow row{n, memory.c_str(), seconds, baseline, reads, Verify(sorted)};
  PrintRow(row);
  std::printf("Index of %d records built and checked: invariants hold and the walk equals the sorted keys.\n", n);
  kit::USE("");
}

std::vector<std::int32_t> ParseSizes(const std::string& text) {
  std::vector<std::int32_t> sizes;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t comma = text.find(',', from);
    sizes.push_back(static_cast<std::int32_t>(std::stol(text.substr(from, comma - from))));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::int32_t> sizes = {10000, 100000, 1000000};
  std::int32_t single = 0;
  std::int32_t checks = 0;
  std::int64_t heap = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--records") {
      single = static_cast<std::int32_t>(std::stol(argv[i + 1]));
    } else if (option == "--heap") {
      heap = std::stoll(argv[i + 1]);
    } else if (option == "--sizes") {
      sizes = ParseSizes(argv[i + 1]);
    } else if (option == "--checks") {
      checks = static_cast<std::int32_t>(std::stol(argv[i + 1]));
    } else {
      std::fprintf(stderr, "usage: %s [--records N [--heap BYTES] | --sizes a,b,c | --checks N]\n", argv[0]);
      return 2;
    }
  }
  // The directory resets all program-wide state: the units start after it.
  const idx_test::BuildTestDir dir;  // a fresh current directory, removed at the end
  kit::InitCoreUnit();
  kit::InitWorkAreaUnit();
  idx::InitIndexUnit();
  kit::ErrorHaltOff();
  if (single > 0) {
    RunOne(single, heap);
  } else if (checks > 0) {
    RunChecks(checks);
  } else {
    RunTable(sizes);
  }
  return 0;
}
