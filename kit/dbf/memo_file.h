// The dBASE III memo file (.DBT) beside a data file with memo fields. The
// data file's memo field holds the number of the memo's first block
// (kit/dbf/dbf_format.h); this file and memo_file.cc are the only code that
// knows the memo bytes.
//
// The file is a sequence of 512-byte blocks, numbered from 0; integers are
// little-endian:
//   block 0 (header):
//     offset  size  meaning
//     0       4     next free block: where the next memo is written (1 in an empty file)
//     4       508   reserved; written as zeros, not read
//   a memo, from its first block on: the text, then the end-of-memo bytes
//   1Ah 1Ah; it runs on through as many whole blocks as it needs, the next
//   memo starting on the block after. The last memo may end without
//   filling its block.
// Memo text never holds 1Ah. A memo is corrupt (kDbfCorrupt) when its block
// lies at or past the next free block or past the end of the file, or when
// the file ends before its end-of-memo byte; a header shorter than 4 bytes
// or naming block 0 as free is corrupt too.
#ifndef KIT_DBF_MEMO_FILE_H_
#define KIT_DBF_MEMO_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/files/files.h"

namespace kit {

inline constexpr int kMemoBlockBytes = 512;
inline constexpr char kEndOfMemo = 0x1A;

// The memo file name of a data file: its extension replaced by DBT (dbt
// when the data file's extension is in lower case).
std::string MemoFileName(std::string_view dbfName);

// Failures throw Failure (kit/error/failure.h): I/O results as code with a text
// naming the file, kDbfCorrupt for a file that breaks the format.
class MemoFile {
 public:
  MemoFile() = default;
  MemoFile(MemoFile&&) noexcept = default;
  MemoFile& operator=(MemoFile&&) noexcept = default;
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // A new memo file holding no memo (one header block, next free block 1);
  // an existing file of that name (in any case) is refused with
  // kIoAccessDenied and "File already exists: " + its full name.
  static void CreateEmpty(std::string_view name);

  // Opens an existing memo file for reading and writing and reads its header.
  static MemoFile Open(std::string_view name);

  // The text of the memo starting at block; the empty text for block 0.
  std::string Read(std::int32_t block);

  // Writes text as a new memo at the next free block and returns that
  // block. Text holding 1Ah is refused with kFieldValueUnfit.
  std::int32_t Append(std::string_view text);

  const std::string& FullName() const { return file_.Name(); }

 private:
  RecordFile file_;  // record size 1: positions are byte offsets
  std::int32_t nextFreeBlock_ = 1;
  std::int64_t fileBytes_ = 0;
};

}  // namespace kit

#endif  // KIT_DBF_MEMO_FILE_H_
