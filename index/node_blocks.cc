#include "index/node_blocks.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "kit/error/error_codes.h"

namespace idx {

int NodeBlocks::Read(kit::RecordFile& file, std::int64_t recNo, std::span<const std::uint8_t>& record) {
  assert(recNo >= 0);
  if (recordSize_ != file.RecordSize()) {
    Clear();
    slots_.resize(kSets * kWays);
    recordSize_ = file.RecordSize();
    recordsPerBlock_ = std::max<std::size_t>(1, kBlockBytes / recordSize_);
  }
  const auto perBlock = static_cast<std::int64_t>(recordsPerBlock_);
  const std::int64_t number = recNo / perBlock;
  Block* block = Find(number);
  if (block == nullptr) {
    block = &Victim(number);
    block->number = -1;  // holds no block until the read has succeeded
    block->bytes.resize(recordsPerBlock_ * recordSize_);
    if (const int result = file.Seek(number * perBlock)) return result;
    std::size_t recordsRead = 0;
    if (const int result = file.Read(block->bytes, recordsRead)) return result;
    block->records = recordsRead;
    block->number = number;
    if (recordsRead < recordsPerBlock_) lowestShort_ = std::min(lowestShort_, number);
  }
  block->lastUse = ++uses_;
  const auto inBlock = static_cast<std::size_t>(recNo - number * perBlock);
  if (inBlock >= block->records) return kit::kIoReadError;  // past the end of the file
  record = std::span<const std::uint8_t>(block->bytes).subspan(inBlock * recordSize_, recordSize_);
  return kit::kIoOk;
}

NodeBlocks::Block* NodeBlocks::Find(std::int64_t number) {
  Block* set = &slots_[static_cast<std::size_t>(number) % kSets * kWays];
  for (std::size_t way = 0; way < kWays; ++way) {
    if (set[way].number == number) return &set[way];
  }
  return nullptr;
}

NodeBlocks::Block& NodeBlocks::Victim(std::int64_t number) {
  Block* set = &slots_[static_cast<std::size_t>(number) % kSets * kWays];
  Block* victim = set;
  for (std::size_t way = 0; way < kWays; ++way) {
    if (set[way].number < 0) return set[way];
    if (set[way].lastUse < victim->lastUse) victim = &set[way];
  }
  return *victim;
}

void NodeBlocks::Written(std::int64_t recNo, std::span<const std::uint8_t> bytes) {
  if (recordSize_ != bytes.size()) return;  // nothing read yet in this record size
  const auto perBlock = static_cast<std::int64_t>(recordsPerBlock_);
  const std::int64_t number = recNo / perBlock;
  if (lowestShort_ < number) ForgetShortBlocksBefore(number);
  Block* block = Find(number);
  if (block == nullptr) return;
  const auto inBlock = static_cast<std::size_t>(recNo - number * perBlock);
  if (inBlock > block->records) {  // the file now has a gap of zeros before it
    block->number = -1;
    return;
  }
  std::memcpy(block->bytes.data() + inBlock * recordSize_, bytes.data(), recordSize_);
  block->records = std::max(block->records, inBlock + 1);
}

void NodeBlocks::ForgetShortBlocksBefore(std::int64_t number) {
  lowestShort_ = kNoShortBlock;
  for (Block& block : slots_) {
    if (block.number < 0 || block.records == recordsPerBlock_) continue;
    if (block.number < number) {
      block.number = -1;  // the file grew past the end of this block
    } else {
      lowestShort_ = std::min(lowestShort_, block.number);
    }
  }
}

void NodeBlocks::Clear() {
  for (Block& block : slots_) block.number = -1;
  lowestShort_ = kNoShortBlock;
}

}  // namespace idx
