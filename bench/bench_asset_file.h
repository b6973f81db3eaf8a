// A generated asset file for the benchmarks: N records held in memory and
// served to the index engine through kit::DbfHookTable as the data file of
// the current work area, standing in for the work-area layer. Each record's
// key is the Assets key: the account (2 characters) then the asset number
// (6 digits), 8 characters in all.
//
// Orders: kRandom draws accounts from 60 codes and asset numbers at random
// (fixed seed), and about 1 record in 50 repeats the key of an earlier
// record, so runs of equal keys occur; kTwoSortedBatches is two ascending
// halves (a file appended in key order twice), the shape that makes a
// middle-pivot quicksort quadratic.
#ifndef BENCH_BENCH_ASSET_FILE_H_
#define BENCH_BENCH_ASSET_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr std::size_t kAssetKeyBytes = 8;

enum class AssetOrder { kRandom, kTwoSortedBatches };

class GeneratedAssetFile {
 public:
  GeneratedAssetFile(std::int32_t records, AssetOrder order, std::uint32_t seed);
  ~GeneratedAssetFile();  // unlinks the hooks when installed
  GeneratedAssetFile(const GeneratedAssetFile&) = delete;
  GeneratedAssetFile& operator=(const GeneratedAssetFile&) = delete;

  // Fills kit::DbfHookTable with this file's slots and sets DbfLinked;
  // the file stands on record 1. One file is installed at a time.
  void Install();

  std::int32_t RecCount() const { return records_; }
  std::int32_t CurrentRecNo() const { return current_; }
  // The key of record recNo (1 to RecCount).
  std::string_view Key(std::int32_t recNo) const;

  // The key maker: the Assets key of the current record (blanks at the end).
  static std::string AssetKey();

 private:
  std::int32_t records_;
  std::int32_t current_ = 1;
  std::vector<char> keys_;  // record r at (r - 1) * kAssetKeyBytes
};

}  // namespace bench

#endif  // BENCH_BENCH_ASSET_FILE_H_
