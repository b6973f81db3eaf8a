/*
 * Creates, opens, reads and extends .DBT memo files. Open loads the next free block and the file
 * size into the MemoFile; Read checks block numbers against these two, and Append advances them
 * after its writes, so a new memo can be read back through the same object.
 */
#include "kit/dbf/memo_file.h"

#include <cctype>
#include <vector>

#include "kit/base/bytes.h"
#include "kit/base/scoped_value.h"
#include "kit/dbf/dbf_format.h"
#include "kit/error/error_codes.h"
#include "kit/error/failure.h"
#include "kit/files/io_failure.h"
#include "kit/files/new_file.h"

namespace kit {
namespace {

[[noreturn]] void ThrowCorrupt(std::string_view name, const std::string& what) {
  ThrowFailure(kDbfCorrupt, "Memo file corrupted (" + what + "): " + std::string(name));
}

std::vector<std::uint8_t> HeaderBlock(std::int32_t nextFreeBlock) {
  std::vector<std::uint8_t> block(kMemoBlockBytes, 0);
  PutU32Le(block, 0, static_cast<std::uint32_t>(nextFreeBlock));
  return block;
}

}  // namespace

std::string MemoFileName(std::string_view dbfName) {
  const std::size_t lastSeparator = dbfName.find_last_of("/\\");
  const std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
  std::size_t dot = dbfName.find_last_of('.');
  // A dot before the last separator belongs to a directory: "v1.2/CUST" has no extension and
  // becomes "v1.2/CUST.DBT".
  if (dot == std::string_view::npos || dot < nameStart) dot = dbfName.size();
  // The first character of the extension alone decides the case; without an extension the result
  // is upper case.
  const bool lower = dot + 1 < dbfName.size() && std::islower(static_cast<unsigned char>(dbfName[dot + 1]));
  return std::string(dbfName.substr(0, dot)) + (lower ? ".dbt" : ".DBT");
}

void MemoFile::CreateEmpty(std::string_view name) { WriteNewFile(name, HeaderBlock(1), "memo"); }

MemoFile MemoFile::Open(std::string_view name) {
  MemoFile memo;
  {
    // The inner scope ends this setting of FileOpenMode right after the open, ahead of the header
    // reads.
    ScopedValue<int> readWrite(FileOpenMode, 2);
    CheckIo(memo.file_.Open(name, 1), "Unable to open memo file: ", ExpandPath(name));
  }
  CheckIo(memo.file_.SizeInRecords(memo.fileBytes_), "Error reading memo file: ", memo.FullName());
  std::vector<std::uint8_t> header(4);
  std::size_t got = 0;
  CheckIo(memo.file_.Read(header, got), "Error reading memo file: ", memo.FullName());
  if (got < header.size()) ThrowCorrupt(memo.FullName(), "no header");
  const std::uint32_t nextFree = GetU32Le(header, 0);
  // Block 0 is the header and can never be free, and a number above 2^31 - 1 would not fit
  // nextFreeBlock_.
  if (nextFree == 0 || nextFree > 0x7FFFFFFF) ThrowCorrupt(memo.FullName(), "next free block " + std::to_string(nextFree));
  memo.nextFreeBlock_ = static_cast<std::int32_t>(nextFree);
  return memo;
}

std::string MemoFile::Read(std::int32_t block) {
  if (block == 0) return {};
  const std::int64_t start = static_cast<std::int64_t>(block) * kMemoBlockBytes;
  // Both limits are needed, as the file may end before the next free block or run on past it.
  // Block 3 starts at byte 1536.
  if (block < 0 || block >= nextFreeBlock_ || start >= fileBytes_) {
    ThrowCorrupt(FullName(), "memo block " + std::to_string(block) + " outside the file");
  }
  std::string text;
  std::vector<std::uint8_t> chunk(kMemoBlockBytes);
  CheckIo(file_.Seek(start), "Error reading memo file: ", FullName());
  // Each pass reads one block; the file size bounds the passes.
  for (std::int64_t at = start; at < fileBytes_; at += kMemoBlockBytes) {
    std::size_t got = 0;
    CheckIo(file_.Read(chunk, got), "Error reading memo file: ", FullName());
    for (std::size_t i = 0; i < got; ++i) {
      // One end byte is enough; the second that Append writes is not required.
      if (chunk[i] == static_cast<std::uint8_t>(kEndOfMemo)) return text;
      text += static_cast<char>(chunk[i]);
    }
    // A short read means the end of the file, which is normal for a last memo that does not fill
    // its block.
    if (got < chunk.size()) break;
  }
  ThrowCorrupt(FullName(), "memo at block " + std::to_string(block) + " has no end");
}

std::int32_t MemoFile::Append(std::string_view text) {
  // Checked before anything is written, because Read would end the memo at that byte.
  if (text.find(kEndOfMemo) != std::string_view::npos) {
    ThrowFailure(kFieldValueUnfit, "Memo text holds an end-of-memo byte: " + FullName());
  }
  const std::int32_t block = nextFreeBlock_;
  const std::int64_t bytes = static_cast<std::int64_t>(text.size()) + 2;
  // Rounds up to whole blocks, end bytes included: 510 characters need 512 bytes and one block,
  // 511 need 513 and two.
  const auto blocks = static_cast<std::int32_t>((bytes + kMemoBlockBytes - 1) / kMemoBlockBytes);
  std::vector<std::uint8_t> memo(static_cast<std::size_t>(blocks) * kMemoBlockBytes, 0);
  std::copy(text.begin(), text.end(), memo.begin());
  memo[text.size()] = memo[text.size() + 1] = static_cast<std::uint8_t>(kEndOfMemo);
  // The memo goes out before the header. If this write fails, the header still names the old free
  // block, and the next Append starts there again.
  CheckIo(file_.Seek(static_cast<std::int64_t>(block) * kMemoBlockBytes), "Error writing memo file: ", FullName());
  CheckIo(file_.Write(memo), "Error writing memo file: ", FullName());
  CheckIo(file_.Seek(0), "Error writing memo file: ", FullName());
  std::vector<std::uint8_t> nextFree(4);
  PutU32Le(nextFree, 0, static_cast<std::uint32_t>(block + blocks));
  CheckIo(file_.Write(nextFree), "Error writing memo file: ", FullName());
  // Changed only once both writes have succeeded, so a failed Append leaves the object's state as
  // it was.
  nextFreeBlock_ = block + blocks;
  // The maximum keeps the known size when the file already reached beyond the new memo.
  fileBytes_ = std::max(fileBytes_, static_cast<std::int64_t>(nextFreeBlock_) * kMemoBlockBytes);
  return block;
}

}  // namespace kit
