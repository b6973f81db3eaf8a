// The index work that the benchmarks time, on a generated asset file
// (bench_asset_file.h) open in work area 1 as ASSETS.DBF with its index
// ASSETS.IND: the build, the sort-and-write lower bound, record reads, FIND
// and the walk in key order. Every result is checked against the keys
// sorted with std::sort; a wrong one ends the program with exit code 1.
#ifndef BENCH_INDEX_WORK_H_
#define BENCH_INDEX_WORK_H_

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "bench/bench_asset_file.h"

namespace bench {

inline constexpr char kDataFile[] = "ASSETS.DBF";
inline constexpr char kIndexFile[] = "ASSETS.IND";
inline constexpr int kFinds = 100000;

// A record's key and number; in key order, equal keys by record number.
struct Entry {
  std::array<char, kAssetKeyBytes> key;
  std::int32_t recNo;
};
bool EntryLess(const Entry& a, const Entry& b);
std::vector<Entry> EntriesOf(const GeneratedAssetFile& file);
std::vector<Entry> SortedEntriesOf(const GeneratedAssetFile& file);

// The lower bound: the keys gathered from memory, sorted with std::sort and
// written as one buffer of N x 29 bytes. Seconds.
double Baseline(const GeneratedAssetFile& file);

// Every record read with GoToRecord and its key made, as key generation
// does. Seconds.
double RecordReads(std::int32_t records);

// FA_HEAP as bytes; a negative figure unsets it.
void SetHeap(std::int64_t bytes);

// The generated file written as ASSETS.DBF and opened in work area 1.
void OpenData(const GeneratedAssetFile& file);

// Builds ASSETS.IND under the name given (options included). Seconds.
double Build(const char* name);

// The built file checked by the engine's index check against the data file
// and the key maker, and its walk against the sorted entries; returns the
// tree's depth.
int Verify(const std::vector<Entry>& sorted);

// kFinds record numbers drawn at random: FIND looks for their keys.
std::vector<std::int32_t> WantedRecords(const GeneratedAssetFile& file, std::uint32_t seed);

// For each wanted record, the first record in key order with its key.
std::vector<std::int32_t> FirstRecordsWithKeysOf(const GeneratedAssetFile& file, const std::vector<Entry>& sorted,
                                                 const std::vector<std::int32_t>& wanted);

// FIND of the wanted records' keys on the open index; FIND i must land on
// record expected[i]. Seconds.
double TimeFinds(const GeneratedAssetFile& file, std::span<const std::int32_t> wanted,
                 std::span<const std::int32_t> expected);

// The walk in key order: GoTop, then SKIP until the end; every record once.
// Seconds.
double TimeWalk(const std::vector<Entry>& sorted);

// The records read with GoToRecord in the order given, without the index.
// Seconds.
double ReadRecords(const std::vector<std::int32_t>& order);

}  // namespace bench

#endif  // BENCH_INDEX_WORK_H_
