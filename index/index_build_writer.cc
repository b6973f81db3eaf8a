/*
 * Gathers fixed-size node records in a memory window so that neighbouring numbers reach the file
 * in one write. Write places a record by its distance from base_, or bypasses the window when the
 * number lies below it. Flush empties the window and moves base_ on, and WriteSubtree calls it
 * last so that the remaining records are written.
 */
#include "index/index_build_writer.h"

#include <algorithm>
#include <cassert>

namespace idx {

BuildNodeWriter::BuildNodeWriter(kit::RecordFile& file, std::size_t recordBytes, std::size_t windowRecords)
    : file_(file),
      recordBytes_(recordBytes),
      windowRecords_(windowRecords),
      window_(recordBytes * windowRecords),
      present_(windowRecords, false) {
  assert(recordBytes > 0 && windowRecords > 0);
}

int BuildNodeWriter::WriteRun(std::int64_t first, std::size_t from, std::size_t count) {
  ++fileWrites_;
  if (const int result = file_.Seek(first)) return result;
  return file_.Write(std::span<const std::uint8_t>(window_).subspan(from * recordBytes_, count * recordBytes_));
}

int BuildNodeWriter::Write(std::int64_t recordNo, std::span<const std::uint8_t> record) {
  assert(record.size() == recordBytes_ && recordNo >= 1);
  if (recordNo < base_) {  // an old number: straight to the file
    ++fileWrites_;
    if (const int result = file_.Seek(recordNo)) return result;
    return file_.Write(record);
  }
  // With base_ 1 and 2048 slots, record 2049 flushes and becomes the new base_; numbers skipped by
  // the jump are later written directly.
  if (recordNo >= base_ + static_cast<std::int64_t>(windowRecords_)) {
    if (const int result = Flush()) return result;
    base_ = recordNo;
  }
  const auto slot = static_cast<std::size_t>(recordNo - base_);
  assert(!present_[slot]);
  std::copy(record.begin(), record.end(), window_.begin() + static_cast<std::ptrdiff_t>(slot * recordBytes_));
  present_[slot] = true;
  used_ = std::max(used_, slot + 1);
  return 0;
}

int BuildNodeWriter::Flush() {
  int failure = 0;
  std::size_t slot = 0;
  while (slot < used_ && failure == 0) {
    if (!present_[slot]) {
      ++slot;
      continue;
    }
    // A run stops at the first gap, so stale window bytes never overwrite the file: slots 0, 1 and
    // 3 make two writes.
    std::size_t end = slot;
    while (end < used_ && present_[end]) ++end;
    failure = WriteRun(base_ + static_cast<std::int64_t>(slot), slot, end - slot);
    slot = end;
  }
  // The marks are cleared after a failure too, so a second Flush does not retry the lost records.
  std::fill(present_.begin(), present_.begin() + static_cast<std::ptrdiff_t>(used_), false);
  base_ += static_cast<std::int64_t>(used_);  // records below stay with direct writes
  used_ = 0;
  return failure;
}

}  // namespace idx
