// Blocks of an open index file held in memory beneath the node cache: a
// node read is served from the block that holds its record, and a block is
// read whole (one pread of about 1 KB) the first time one of its records
// is asked for. The blocks follow every write the engine makes to the file
// through its descriptor (node records, the header, records that extend
// the file), so they never hold bytes older than the file as the engine
// left it. Writes by anyone else are not seen while a block is held.
//
// Block b holds records b * RecordsPerBlock to (b + 1) * RecordsPerBlock - 1
// (fewer at the end of the file). Block b may sit in any of the kWays slots
// of set b mod kSets; a block read into a full set takes the place of the
// one used longest ago there, so the blocks of the upper tree levels, which
// every search passes, stay. A search of a tree of a million keys meets a
// node a level, the upper ones each in a block of its own: it reads the
// file about twice with these 8 MB of blocks, three times with 4 MB. The
// slots are taken with the first read, each slot's buffer the first time
// it is used: an index costs at most kSets * kWays * kBlockBytes (8 MB) of
// memory, a small one a block or two.
#ifndef INDEX_NODE_BLOCKS_H_
#define INDEX_NODE_BLOCKS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/files/files.h"

namespace idx {

class NodeBlocks {
 public:
  static constexpr std::size_t kBlockBytes = 1024;
  static constexpr std::size_t kSets = 2048;
  static constexpr std::size_t kWays = 4;

  // Points record at record recNo of file (file.RecordSize() bytes) in its
  // block, valid until the next call of any member. Returns the I/O result
  // of the block read; kIoReadError when the file does not hold the whole
  // record.
  [[nodiscard]] int Read(kit::RecordFile& file, std::int64_t recNo, std::span<const std::uint8_t>& record);

  // Record recNo of the file now holds bytes (one whole record), written
  // by the engine.
  void Written(std::int64_t recNo, std::span<const std::uint8_t> bytes);

  // Forgets every block.
  void Clear();

 private:
  struct Block {
    std::int64_t number = -1;  // -1: the slot holds no block
    std::size_t records = 0;   // whole records the file had in it when read
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> bytes;
  };

  // The slot holding block number, or nullptr.
  Block* Find(std::int64_t number);
  // The slot of number's set that a block read takes: an empty one, or the
  // one used longest ago.
  Block& Victim(std::int64_t number);

  // Forgets every block numbered below number that the file ended in when
  // it was read: the file now goes on past it.
  void ForgetShortBlocksBefore(std::int64_t number);

  static constexpr std::int64_t kNoShortBlock = INT64_MAX;

  std::size_t recordSize_ = 0;
  std::size_t recordsPerBlock_ = 0;
  std::uint64_t uses_ = 0;
  std::vector<Block> slots_;  // kSets * kWays once anything was read
  // At most the lowest number of a block held with fewer records than
  // recordsPerBlock_, so that a write scans the slots only when the file
  // may have grown past such a block.
  std::int64_t lowestShort_ = kNoShortBlock;
};

}  // namespace idx

#endif  // INDEX_NODE_BLOCKS_H_
