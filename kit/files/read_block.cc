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

ReadBlock::Window& ReadBlock::WindowFor(std::int64_t at, std::size_t size) {
  const std::int64_t end = at + static_cast<std::int64_t>(size);
  const auto grown = [size](const Window& window) { return std::max(std::min(window.size * 2, kMaxWindowBytes), size); };
  // A window whose reader goes on forward (from inside it or not far past
  // its end, skipping records) or back grows; any other read takes the
  // window used longest ago, at the smallest size.
  constexpr auto reach = static_cast<std::int64_t>(kMaxWindowBytes);
  for (Window& window : windows_) {
    if (window.valid == 0) continue;
    if (at >= window.start && at <= window.End() + reach) {
      window.size = grown(window);
      window.wantedStart = at;
      return window;
    }
    if (at < window.start && end >= window.start - reach) {
      window.size = grown(window);
      window.wantedStart = std::max<std::int64_t>(0, end - static_cast<std::int64_t>(window.size));
      return window;
    }
  }
  Window& oldest = *std::min_element(windows_.begin(), windows_.end(),
                                     [](const Window& a, const Window& b) { return a.lastUse < b.lastUse; });
  oldest.size = std::max(kMinWindowBytes, size);
  oldest.wantedStart = at;
  return oldest;
}

int ReadBlock::Load(RecordFile& file, Window& window) {
  window.valid = 0;
  if (window.bytes.size() < window.size) window.bytes.resize(window.size);
  if (const int result = file.Seek(window.wantedStart)) return result;
  std::size_t got = 0;
  if (const int result = file.Read(std::span(window.bytes.data(), window.size), got)) return result;
  window.start = window.wantedStart;
  window.valid = got;
  return kIoOk;
}

int ReadBlock::Read(RecordFile& file, std::int64_t at, std::size_t size, std::span<const std::uint8_t>& bytes) {
  assert(size <= kMaxWindowBytes && file.RecordSize() == 1);
  const std::int64_t end = at + static_cast<std::int64_t>(size);
  const auto holds = [&](const Window& window) { return at >= window.start && end <= window.End(); };
  auto hit = std::find_if(windows_.begin(), windows_.end(), holds);
  if (hit == windows_.end()) {
    Window& window = WindowFor(at, size);
    if (const int result = Load(file, window)) return result;
    hit = windows_.begin() + (&window - windows_.data());
  }
  hit->lastUse = ++uses_;
  const auto from = static_cast<std::size_t>(at - hit->start);
  bytes = std::span<const std::uint8_t>(hit->bytes.data() + from, std::min(size, hit->valid - std::min(hit->valid, from)));
  return kIoOk;
}

void ReadBlock::Written(const FileIdentity& identity, std::int64_t at, std::span<const std::uint8_t> bytes) {
  const std::int64_t end = at + static_cast<std::int64_t>(bytes.size());
  for (ReadBlock* block : liveBlocks) {
    if (block->identity_ != identity) continue;
    for (Window& window : block->windows_) {
      const std::int64_t from = std::max(at, window.start);
      const std::int64_t to = std::min(end, window.End());
      if (from >= to) continue;
      std::memcpy(window.bytes.data() + (from - window.start), bytes.data() + (from - at),
                  static_cast<std::size_t>(to - from));
    }
  }
}

void ReadBlock::Resized(const FileIdentity& identity, std::int64_t sizeBytes) {
  for (ReadBlock* block : liveBlocks) {
    if (block->identity_ != identity) continue;
    for (Window& window : block->windows_) {
      if (window.End() > sizeBytes) {
        window.valid = static_cast<std::size_t>(std::max<std::int64_t>(0, sizeBytes - window.start));
      }
    }
  }
}

}  // namespace kit
