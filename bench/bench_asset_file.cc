/*
 * Generates asset keys in memory from a seed and writes them out as a data file, so that a
 * benchmark can compare what an index returns with what was put in. The constructor fixes all
 * keys; Key and WriteDbf only read them, which keeps file and memory in step. Columns other than
 * the key, serial number and book value are the same in each record.
 */
#include "bench/bench_asset_file.h"

#include <algorithm>
#include <array>
#include <random>

#include "common/company_columns.h"
#include "kit/dbf/dbf_format.h"
#include "kit/files/files.h"

namespace bench {

namespace {

// The letter changes fastest: 0 gives A0, 25 gives Z0, 26 gives A1 and 59 gives H2. Codes repeat
// from 260 on.
std::string AccountCode(unsigned n) {
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return {letters[n % 26], static_cast<char>('0' + n / 26 % 10)};
}

// Writes text into the named field of record (cut to the field's width).
void Put(std::vector<std::uint8_t>& record, const std::vector<kit::DbfField>& fields, std::string_view name,
         std::string_view text) {
  // The name must be one of the file's columns, as the search result is used at once. A text
  // shorter than the field leaves the remaining bytes as they were, so a field rewritten for each
  // record needs texts of one length.
  const auto field = std::find_if(fields.begin(), fields.end(), [&](const kit::DbfField& f) { return f.name == name; });
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(field->width)),
              record.begin() + field->offset);
}

}  // namespace

GeneratedAssetFile::GeneratedAssetFile(std::int32_t records, AssetOrder order, std::uint32_t seed)
    : records_(records), keys_(static_cast<std::size_t>(records) * kAssetKeyBytes) {
  std::mt19937 random(seed);
  for (std::int32_t r = 0; r < records; ++r) {
    char* key = keys_.data() + static_cast<std::size_t>(r) * kAssetKeyBytes;
    // Record 0 has no earlier key to repeat. Later ones copy from an index below r, which is
    // already filled.
    if (r > 0 && random() % 50 == 0) {
      std::copy_n(keys_.data() + (random() % static_cast<unsigned>(r)) * kAssetKeyBytes, kAssetKeyBytes, key);
      continue;
    }
    const std::string account = AccountCode(random() % 60);
    unsigned assetNo = random() % 1000000;
    key[0] = account[0];
    key[1] = account[1];
    // Fills the six digits from the right, keeping leading zeros: 1234 becomes 001234.
    for (int digit = 7; digit >= 2; --digit, assetNo /= 10) key[digit] = static_cast<char>('0' + assetNo % 10);
  }
  if (order == AssetOrder::kTwoSortedBatches) {
    using Key = std::array<char, kAssetKeyBytes>;
    auto sortRange = [&](std::size_t from, std::size_t to) {
      std::vector<Key> part(to - from);
      for (std::size_t i = from; i < to; ++i) std::copy_n(&keys_[i * kAssetKeyBytes], kAssetKeyBytes, part[i - from].data());
      std::sort(part.begin(), part.end());
      for (std::size_t i = from; i < to; ++i) std::copy_n(part[i - from].data(), kAssetKeyBytes, &keys_[i * kAssetKeyBytes]);
    };
    // With an odd count the second batch is the longer one: 5 records split into 2 and 3.
    const auto half = static_cast<std::size_t>(records) / 2;
    sortRange(0, half);
    sortRange(half, static_cast<std::size_t>(records));
  }
}

// Record numbers start at 1, so record 3 is bytes 16 to 23. The view points into keys_ and is
// valid only while this object lives.
std::string_view GeneratedAssetFile::Key(std::int32_t recNo) const {
  return {keys_.data() + static_cast<std::size_t>(recNo - 1) * kAssetKeyBytes, kAssetKeyBytes};
}

bool GeneratedAssetFile::WriteDbf(const std::string& name) const {
  const kit::DbfHeader header = kit::MakeDbfHeader(common::AssetColumns(), records_, kit::CivilDate{2026, 1, 2});
  const std::vector<kit::DbfField>& f = header.fields;
  std::vector<std::uint8_t> bytes = kit::EncodeDbfHeader(header);
  static_cast<void>(kit::RemoveFile(name));
  kit::RecordFile file;
  if (file.CreateNew(name, 1) != 0) return false;
  // One record buffer serves the whole file: the constant fields are set once here, and the loop
  // overwrites just those that vary.
  std::vector<std::uint8_t> record = kit::BlankDbfRecord(header);
  Put(record, f, "DESCRIPT", "OFFICE EQUIPMENT");
  Put(record, f, "LOCATION", "HEAD OFFICE");
  Put(record, f, "UNITS", "     1");
  Put(record, f, "USEDUNITS", "     0");
  Put(record, f, "PURCHDATE", "20190315");
  Put(record, f, "COST", "     1250.00");
  Put(record, f, "RESIDUAL", "      125.00");
  Put(record, f, "YTDDEP", "      187.50");
  Put(record, f, "LASTYRDEP", "      187.50");
  Put(record, f, "DEPMETHOD", " 1");
  Put(record, f, "REMPERIODS", "  36");
  // Output is gathered to about 4 MiB before each write, so memory stays bounded for large files.
  // The header leaves with the first chunk.
  constexpr std::size_t kChunkBytes = 1 << 22;
  for (std::int32_t r = 1; r <= records_; ++r) {
    const std::string_view key = Key(r);
    Put(record, f, "ACCOUNT", key.substr(0, 2));
    Put(record, f, "ASSETNO", key.substr(2));
    Put(record, f, "SERIALNO", "SN-" + std::string(key));
    // Ranges from 100.00 (record 100000) to 100099.00 (record 99999), which fits the 12 characters
    // asked for.
    const std::string bookValue = *kit::FormatNumber(100.0 + r % 100000, 12, 2);
    Put(record, f, "BOOKVALUE", bookValue);
    bytes.insert(bytes.end(), record.begin(), record.end());
    if (bytes.size() >= kChunkBytes) {
      if (file.Write(bytes) != 0) return false;
      bytes.clear();
    }
  }
  // The end mark follows the last record and goes out with whatever the loop has not yet written.
  bytes.push_back(kit::kDbfEndOfFile);
  return file.Write(bytes) == 0 && file.Close() == 0;
}

}  // namespace bench
