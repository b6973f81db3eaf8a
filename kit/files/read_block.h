// Windows of an open file held in memory, from which small reads are
// served: a reader that moves forward (or back) through the file gets its
// bytes from one large read instead of one read each.
//
// Windows: a block keeps kWindows of them, so that readers that go forward
// through several parts of the file at once (records in key order that
// come from runs of appends) each keep theirs. On a miss, a window whose
// reader goes on from it (forward from inside it or at most kMaxWindowBytes
// past its end, or back as far before its start) reads anew with twice its
// size, up to kMaxWindowBytes, from the wanted bytes on (or ending with
// them); any other read takes the window used longest ago at
// kMinWindowBytes, so that scattered reads cost one small read each. A
// block holds at most kWindows x kMaxWindowBytes (1 MB).
//
// Coherence: every block in the process is known to the file layer. Each
// RecordFile::Write of any RecordFile open on the same file (the same
// FileIdentity) copies its bytes into the blocks it overlaps, and
// RecordFile::Truncate and RecordFile::Create cut the blocks to the file's
// new length, so a block never serves bytes other than those this process
// last wrote or read. Writes of other processes are not seen until the
// window moves.
//
// Failures are the file layer's I/O results (kit/files/files.h); a read
// that fails leaves the window it was reading into empty.
#ifndef KIT_FILES_READ_BLOCK_H_
#define KIT_FILES_READ_BLOCK_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/files/files.h"

namespace kit {

inline constexpr std::size_t kMinWindowBytes = 512;
inline constexpr std::size_t kMaxWindowBytes = 64 * 1024;

class ReadBlock {
 public:
  // A block for reads of the file with this identity (RecordFile::Identity).
  explicit ReadBlock(const FileIdentity& identity);
  ~ReadBlock();
  ReadBlock(const ReadBlock&) = delete;
  ReadBlock& operator=(const ReadBlock&) = delete;

  // bytes := the file's bytes from byte offset at on, size of them, or
  // fewer when the file ends before (as RecordFile::Read counts them).
  // They stay valid until the next Read of this block. Requires: file is
  // open with record size 1 on the block's file and size <= kMaxWindowBytes.
  [[nodiscard]] int Read(RecordFile& file, std::int64_t at, std::size_t size, std::span<const std::uint8_t>& bytes);

  // The file layer's side: bytes were written at offset at of the file
  // with this identity; the file was cut (or extended) to sizeBytes.
  static void Written(const FileIdentity& identity, std::int64_t at, std::span<const std::uint8_t> bytes);
  static void Resized(const FileIdentity& identity, std::int64_t sizeBytes);

 private:
  static constexpr std::size_t kWindows = 16;
  struct Window {
    std::vector<std::uint8_t> bytes;  // its first valid bytes hold the file from start on
    std::int64_t start = 0;
    std::size_t valid = 0;
    std::size_t size = kMinWindowBytes;  // the bytes it reads next
    std::int64_t wantedStart = 0;        // where it reads next
    std::uint64_t lastUse = 0;
    std::int64_t End() const { return start + static_cast<std::int64_t>(valid); }
  };

  // The window to read [at, at + size) into, its size and wantedStart set.
  Window& WindowFor(std::int64_t at, std::size_t size);
  static int Load(RecordFile& file, Window& window);

  FileIdentity identity_;
  std::array<Window, kWindows> windows_;
  std::uint64_t uses_ = 0;
};

}  // namespace kit

#endif  // KIT_FILES_READ_BLOCK_H_
