// A generated asset file for the benchmarks: a real dBASE III file with
// the columns of a company's asset file (common/company_columns.h, 236-byte
// records), written through the kit's format owner
// (kit/dbf/dbf_format.h), and the keys it holds, kept in memory so that the
// benchmark can check what the index gives back.
//
// Each record's Assets key (common::AssetKey) is the account (2 characters)
// then the asset number (6 digits). Orders: kRandom draws accounts from 60
// codes and asset numbers at random (fixed seed), and about 1 record in 50
// repeats the key of an earlier record, so runs of equal keys occur;
// kTwoSortedBatches is two ascending halves (a file appended in key order
// twice), the shape that makes a middle-pivot quicksort quadratic.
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

  // Writes the data file (an existing file of that name is replaced).
  // Returns false when it cannot be written.
  [[nodiscard]] bool WriteDbf(const std::string& name) const;

  std::int32_t RecCount() const { return records_; }
  // The key of record recNo (1 to RecCount).
  std::string_view Key(std::int32_t recNo) const;

 private:
  std::int32_t records_;
  std::vector<char> keys_;  // record r at (r - 1) * kAssetKeyBytes
};

}  // namespace bench

#endif  // BENCH_BENCH_ASSET_FILE_H_
