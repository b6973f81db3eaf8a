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
#include <string>
#include <vector>

#include "bench/bench_asset_file.h"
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
using bench::AssetOrder;
using bench::GeneratedAssetFile;

constexpr char kDataFile[] = "ASSETS.DBF";
constexpr char kIndexFile[] = "ASSETS.IND";
constexpr int kFinds = 100000;
// Slices of the work that the checks' comparison times in turns.
constexpr std::size_t kWalkSlice = 10000;
constexpr int kFindSlice = 1000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "CHECK FAILED: %s\n", what.c_str());
  std::exit(1);
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Best(int repeats, const std::function<double()>& run) {
  double best = run();
  for (int i = 1; i < repeats; ++i) best = std::min(best, run());
  return best;
}

struct Entry {
  std::array<char, bench::kAssetKeyBytes> key;
  std::int32_t recNo;
};

bool EntryLess(const Entry& a, const Entry& b) {
  const int c = std::memcmp(a.key.data(), b.key.data(), a.key.size());
  return c != 0 ? c < 0 : a.recNo < b.recNo;
}

std::vector<Entry> EntriesOf(const GeneratedAssetFile& file) {
  std::vector<Entry> entries(static_cast<std::size_t>(file.RecCount()));
  for (std::int32_t r = 1; r <= file.RecCount(); ++r) {
    std::copy_n(file.Key(r).data(), bench::kAssetKeyBytes, entries[static_cast<std::size_t>(r - 1)].key.data());
    entries[static_cast<std::size_t>(r - 1)].recNo = r;
  }
  return entries;
}

// The lower bound: the keys gathered, sorted and written as one buffer of
// node-sized records.
double Baseline(const GeneratedAssetFile& file) {
  return Seconds([&] {
    std::vector<Entry> entries = EntriesOf(file);
    std::sort(entries.begin(), entries.end(), EntryLess);
    constexpr std::size_t kRecord = 29;
    std::vector<std::uint8_t> buffer(entries.size() * kRecord, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      std::memcpy(buffer.data() + i * kRecord, &entries[i].recNo, 4);
      std::memcpy(buffer.data() + i * kRecord + 21, entries[i].key.data(), bench::kAssetKeyBytes);
    }
    kit::RecordFile out;
    if (out.Create("BASELINE.BIN", kRecord) || out.Write(buffer) || out.Close()) Fail("baseline write");
  });
}

// What the build cannot go below with this data layer: every record read
// with GoToRecord and its key made, as key generation does.
double RecordReads(std::int32_t records) {
  return Seconds([&] {
    std::size_t length = 0;
    for (std::int32_t r = 1; r <= records; ++r) {
      kit::GoToRecord(r);
      length += common::AssetKey().size();
    }
    if (length != static_cast<std::size_t>(records) * bench::kAssetKeyBytes || kit::ErrorCode != 0) Fail("record reads");
    kit::GoToRecord(1);
  });
}

void SetHeap(std::int64_t bytes) {
  if (bytes < 0) {
    ::unsetenv("FA_HEAP");
  } else {
    ::setenv("FA_HEAP", std::to_string(bytes).c_str(), 1);
  }
}

// The generated file written as ASSETS.DBF and opened in work area 1.
void OpenData(const GeneratedAssetFile& file) {
  kit::Select(1);
  kit::USE("");
  if (!file.WriteDbf(kDataFile)) Fail("cannot write the data file");
  kit::USE("ASSETS", common::AssetBuffer, common::kAssetRecordSize);
  if (kit::ErrorCode != 0) Fail("USE: " + kit::ErrorText);
}

double Build(const char* name) {
  std::error_code ec;
  fs::remove(kIndexFile, ec);
  const double seconds = Seconds([&] { idx::BuildIndexFile(common::AssetKey, name); });
  if (kit::ErrorCode != 0) Fail("build: " + std::to_string(kit::ErrorCode) + " " + kit::ErrorText);
  return seconds;
}

// The built file checked by the engine's index check against the data file
// and the key maker, and its walk against the sorted entries; returns the
// tree's depth.
int Verify(const std::vector<Entry>& sorted) {
  std::size_t at = 0;
  bool same = true;
  const idx::IndexCheckResult result =
      idx::CheckIndexFile(kIndexFile, common::AssetKey, [&](std::string_view key, std::int32_t recNo) {
        same = same && at < sorted.size() && recNo == sorted[at].recNo &&
               key == std::string_view(sorted[at].key.data(), sorted[at].key.size());
        ++at;
      });
  if (!result.Sound()) Fail("built tree: " + result.findings.front());
  if (!same || at != sorted.size()) Fail("built tree: walk differs from the sorted keys");
  if (fs::exists("843~~567.$$$")) Fail("sort file left behind");
  return result.depth;
}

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

// kFinds record numbers drawn at random: FIND looks for their keys.
std::vector<std::int32_t> WantedRecords(const GeneratedAssetFile& file, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::int32_t> wanted(kFinds);
  for (std::int32_t& r : wanted) r = static_cast<std::int32_t>(random() % static_cast<unsigned>(file.RecCount())) + 1;
  return wanted;
}

// FIND of the wanted records' keys on the open index; each must land on the
// first record with its key. Returns the seconds.
double TimeFinds(const GeneratedAssetFile& file, const std::vector<Entry>& sorted, const std::vector<std::int32_t>& wanted) {
  return Seconds([&] {
    for (const std::int32_t r : wanted) {
      const std::string key(file.Key(r));
      idx::FIND(key);
      const bool found = *kit::IndexHookTable.IndexFound;
      Entry probe{};
      std::copy_n(key.data(), key.size(), probe.key.data());
      probe.recNo = 0;
      const auto first = std::lower_bound(sorted.begin(), sorted.end(), probe, EntryLess);
      if (!found || kit::RecNo() != first->recNo) Fail("FIND " + key);
    }
  });
}

// The walk in key order: GoTop, then SKIP until the end; every record once.
double TimeWalk(const std::vector<Entry>& sorted) {
  return Seconds([&] {
    std::size_t at = 0;
    for (kit::GoTop(); !kit::dEOF(); kit::SKIP(1)) {
      if (at >= sorted.size() || kit::RecNo() != sorted[at].recNo) {
        Fail("walk at " + std::to_string(at) + ": " + kit::ErrorText);
      }
      ++at;
    }
    if (at != sorted.size() || kit::ErrorCode != 0) Fail("walk length");
  });
}

// The records read with GoToRecord in the order given, without the index.
double ReadRecords(const std::vector<std::int32_t>& order) {
  return Seconds([&] {
    for (const std::int32_t r : order) kit::GoToRecord(r);
    if (kit::ErrorCode != 0) Fail("record reads: " + kit::ErrorText);
  });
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
  const auto slice = [&](int n) {
    const auto from = wanted.begin() + static_cast<std::ptrdiff_t>(n) * kFindSlice;
    return std::vector<std::int32_t>(from, from + kFindSlice);
  };
  return TimeInTurns(
      kFinds / kFindSlice, [] {}, [&](int n) { TimeFinds(file, sorted, slice(n)); });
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
    readsBefore = ReadSyscalls();
    const double seconds = TimeFinds(file, sorted, WantedRecords(file, 99u));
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
