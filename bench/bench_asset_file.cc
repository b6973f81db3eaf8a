#include "bench/bench_asset_file.h"

#include <algorithm>
#include <array>
#include <random>

#include "kit/error_state.h"
#include "kit/hook_tables.h"

namespace bench {

namespace {

GeneratedAssetFile* installed = nullptr;

constexpr char kBlankKey[kAssetKeyBytes + 1] = "        ";

std::string AccountCode(unsigned n) {
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return {letters[n % 26], static_cast<char>('0' + n / 26 % 10)};
}

std::int32_t HookRecNo() { return installed->CurrentRecNo(); }
std::int32_t HookRecCount() { return installed->RecCount(); }
std::string HookDbfName() { return "/bench/ASSETS.DBF"; }
bool HookRecordVisible() { return true; }

}  // namespace

GeneratedAssetFile::GeneratedAssetFile(std::int32_t records, AssetOrder order, std::uint32_t seed)
    : records_(records), keys_(static_cast<std::size_t>(records) * kAssetKeyBytes) {
  std::mt19937 random(seed);
  auto makeKey = [&](char* into) {
    const std::string account = AccountCode(random() % 60);
    unsigned assetNo = random() % 1000000;
    into[0] = account[0];
    into[1] = account[1];
    for (int digit = 7; digit >= 2; --digit, assetNo /= 10) into[digit] = static_cast<char>('0' + assetNo % 10);
  };
  for (std::int32_t r = 0; r < records; ++r) {
    char* key = keys_.data() + static_cast<std::size_t>(r) * kAssetKeyBytes;
    if (r > 0 && random() % 50 == 0) {
      std::copy_n(keys_.data() + (random() % static_cast<unsigned>(r)) * kAssetKeyBytes, kAssetKeyBytes, key);
    } else {
      makeKey(key);
    }
  }
  if (order == AssetOrder::kTwoSortedBatches) {
    using Key = std::array<char, kAssetKeyBytes>;
    auto sortRange = [&](std::size_t from, std::size_t to) {
      std::vector<Key> part(to - from);
      for (std::size_t i = from; i < to; ++i) std::copy_n(keys_.data() + i * kAssetKeyBytes, kAssetKeyBytes, part[i - from].data());
      std::sort(part.begin(), part.end());
      for (std::size_t i = from; i < to; ++i) std::copy_n(part[i - from].data(), kAssetKeyBytes, keys_.data() + i * kAssetKeyBytes);
    };
    const auto half = static_cast<std::size_t>(records) / 2;
    sortRange(0, half);
    sortRange(half, static_cast<std::size_t>(records));
  }
}

GeneratedAssetFile::~GeneratedAssetFile() {
  if (installed != this) return;
  installed = nullptr;
  kit::DbfHookTable = {};
  kit::DbfLinked = false;
}

void GeneratedAssetFile::Install() {
  installed = this;
  current_ = 1;
  kit::DbfHookTable = {};
  kit::DbfHookTable.RecNo = HookRecNo;
  kit::DbfHookTable.RecCount = HookRecCount;
  kit::DbfHookTable.DbfName = HookDbfName;
  kit::DbfHookTable.RecordVisible = HookRecordVisible;
  kit::DbfHookTable.GoToRecord = [](std::int32_t recNo) {
    kit::ClearErrorCode();
    if (recNo <= 0) return kit::SetError(212, "Invalid record number");
    installed->current_ = std::min(recNo, installed->records_ + 1);
  };
  kit::DbfLinked = true;
}

std::string_view GeneratedAssetFile::Key(std::int32_t recNo) const {
  return {keys_.data() + static_cast<std::size_t>(recNo - 1) * kAssetKeyBytes, kAssetKeyBytes};
}

std::string GeneratedAssetFile::AssetKey() {
  const GeneratedAssetFile& file = *installed;
  if (file.current_ < 1 || file.current_ > file.records_) return kBlankKey;
  return std::string(file.Key(file.current_));
}

}  // namespace bench
