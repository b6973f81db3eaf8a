#include "bench/index_work.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_timing.h"
#include "common/company_records.h"
#include "common/key_makers.h"
#include "index/index_build.h"
#include "index/index_check.h"
#include "index/key_search.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"

namespace bench {

namespace fs = std::filesystem;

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

std::vector<std::int32_t> WantedRecords(const GeneratedAssetFile& file, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::int32_t> wanted(kFinds);
  for (std::int32_t& r : wanted) r = static_cast<std::int32_t>(random() % static_cast<unsigned>(file.RecCount())) + 1;
  return wanted;
}

double TimeFinds(const GeneratedAssetFile& file, std::span<const std::int32_t> wanted,
                 std::span<const std::int32_t> expected) {
  bool right = true;
  const double seconds = Seconds([&] {
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      idx::FIND(file.Key(wanted[i]));
      right = right && *kit::IndexHookTable.IndexFound && kit::RecNo() == expected[i];
    }
  });
  if (!right) Fail("FIND landed elsewhere than on the first record with its key");
  return seconds;
}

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

double ReadRecords(const std::vector<std::int32_t>& order) {
  return Seconds([&] {
    for (const std::int32_t r : order) kit::GoToRecord(r);
    if (kit::ErrorCode != 0) Fail("record reads: " + kit::ErrorText);
  });
}

std::vector<Entry> SortedEntriesOf(const GeneratedAssetFile& file) {
  std::vector<Entry> sorted = EntriesOf(file);
  std::sort(sorted.begin(), sorted.end(), EntryLess);
  return sorted;
}

std::vector<std::int32_t> FirstRecordsWithKeysOf(const GeneratedAssetFile& file, const std::vector<Entry>& sorted,
                                                 const std::vector<std::int32_t>& wanted) {
  std::vector<std::int32_t> first;
  for (const std::int32_t r : wanted) {
    Entry probe{};
    std::copy_n(file.Key(r).data(), kAssetKeyBytes, probe.key.data());
    probe.recNo = 0;
    first.push_back(std::lower_bound(sorted.begin(), sorted.end(), probe, EntryLess)->recNo);
  }
  return first;
}

}  // namespace bench
