#include "kit/files/read_block.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace kit {
namespace {

// Every ReadBlock alive in the process, so that the file layer's writes
// reach them. Written only by ReadBlock's constructor and destructor.
std::vector<ReadBlock*> liveBlocks;

}  // namespace

ReadBlock::ReadBlock(const FileIdentity& identity) : identity_(identity) { liveBlocks.push_back(this); }

ReadBlock::~ReadBlock() { std::erase(liveBlocks, this); }

int ReadBlock::Load(RecordFile& file, std::int64_t start, std::size_t size) {
  valid_ = 0;
  if (bytes_.size() < size) bytes_.resize(size);
  if (const int result = file.Seek(start)) return result;
  std::size_t got = 0;
  if (const int result = file.Read(std::span(bytes_.data(), size), got)) return result;
  start_ = start;
  valid_ = got;
  return kIoOk;
}

int ReadBlock::Read(RecordFile& file, std::int64_t at, std::size_t size, std::span<const std::uint8_t>& bytes) {
  assert(size <= kMaxWindowBytes && file.RecordSize() == 1);
  const std::int64_t end = at + static_cast<std::int64_t>(size);
  if (at < start_ || end > End()) {
    const bool forward = valid_ > 0 && at >= start_ && at <= End();
    const bool back = valid_ > 0 && at < start_ && end >= start_;
    window_ = forward || back ? std::min(window_ * 2, kMaxWindowBytes) : kMinWindowBytes;
    window_ = std::max(window_, size);
    const std::int64_t start = back ? std::max<std::int64_t>(0, end - static_cast<std::int64_t>(window_)) : at;
    if (const int result = Load(file, start, window_)) return result;
  }
  const auto from = static_cast<std::size_t>(at - start_);
  bytes = std::span<const std::uint8_t>(bytes_.data() + from, std::min(size, valid_ - std::min(valid_, from)));
  return kIoOk;
}

void ReadBlock::Written(const FileIdentity& identity, std::int64_t at, std::span<const std::uint8_t> bytes) {
  const std::int64_t end = at + static_cast<std::int64_t>(bytes.size());
  for (ReadBlock* block : liveBlocks) {
    if (block->identity_ != identity) continue;
    const std::int64_t from = std::max(at, block->start_);
    const std::int64_t to = std::min(end, block->End());
    if (from >= to) continue;
    std::memcpy(block->bytes_.data() + (from - block->start_), bytes.data() + (from - at),
                static_cast<std::size_t>(to - from));
  }
}

void ReadBlock::Resized(const FileIdentity& identity, std::int64_t sizeBytes) {
  for (ReadBlock* block : liveBlocks) {
    if (block->identity_ != identity || block->End() <= sizeBytes) continue;
    block->valid_ = static_cast<std::size_t>(std::max<std::int64_t>(0, sizeBytes - block->start_));
  }
}

}  // namespace kit
