// The tree writer's path to the index file: node records handed over one at
// a time, in the writer's order, reach the file in runs of consecutive
// records.
//
// The tree writer numbers a node's children when it writes the node and
// writes the left subtree before the right one, so node numbers arrive
// almost in ascending order: only right children whose left sibling's
// subtree is large come back to an old, lower number. Records whose number
// falls inside a window of the next numbers are collected and written, one
// run of consecutive records per write, when a number beyond the window
// arrives and at Flush; a number below the window is written at once.
// Every record reaches the file exactly once, and a write past the end of
// the file extends it (the records skipped over are filled by later runs).
#ifndef INDEX_INDEX_BUILD_WRITER_H_
#define INDEX_INDEX_BUILD_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/files/files.h"

namespace idx {

class BuildNodeWriter {
 public:
  // Records of recordBytes bytes into file, collected windowRecords at a time.
  BuildNodeWriter(kit::RecordFile& file, std::size_t recordBytes, std::size_t windowRecords);
  BuildNodeWriter(const BuildNodeWriter&) = delete;
  BuildNodeWriter& operator=(const BuildNodeWriter&) = delete;

  // Hands over record recordNo (1 or more). Returns the I/O result of any
  // write that had to be made now, 0 when none failed.
  // Requires: record.size() == recordBytes; each number handed over once.
  [[nodiscard]] int Write(std::int64_t recordNo, std::span<const std::uint8_t> record);

  // Writes every record still collected; the I/O result.
  [[nodiscard]] int Flush();

  // Writes made to the file so far (for the benchmark's figures and tests).
  std::int64_t FileWrites() const { return fileWrites_; }

 private:
  [[nodiscard]] int WriteRun(std::int64_t first, std::size_t from, std::size_t count);

  kit::RecordFile& file_;
  std::size_t recordBytes_;
  std::size_t windowRecords_;
  std::int64_t base_ = 1;       // record number of window slot 0
  std::vector<std::uint8_t> window_;
  std::vector<bool> present_;
  std::size_t used_ = 0;        // slots up to the highest present one
  std::int64_t fileWrites_ = 0;
};

}  // namespace idx

#endif  // INDEX_INDEX_BUILD_WRITER_H_
