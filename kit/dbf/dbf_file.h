// An open dBASE III data file: its decoded header and record-by-number
// reads and writes, with the header's record count and date of last update
// kept right on disk after every change. The bytes are those of
// kit/dbf/dbf_format.h; names go through the case-insensitive file layer
// (kit/files/files.h).
//
// Writes go to the file at once (no cache): after Write or Append returns,
// the record, the header and the end-of-file marker are on disk as another
// program reading the file would need them. Reads come from a window of the
// file held in memory (kit/files/read_block.h), which every write of this
// process to the file keeps right.
//
// Failures throw Failure (kit/error/failure.h), so the caller must be inside a kit
// operation: I/O failures carry the I/O result as code and a text naming
// the file ("Unable to open database file: " and the like); a file that
// breaks the format is kDbfCorrupt.
#ifndef KIT_DBF_DBF_FILE_H_
#define KIT_DBF_DBF_FILE_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/dbf/dbf_format.h"
#include "kit/files/files.h"
#include "kit/files/read_block.h"

namespace kit {

class DbfFile {
 public:
  DbfFile() = default;
  DbfFile(DbfFile&&) noexcept = default;
  DbfFile& operator=(DbfFile&&) noexcept = default;
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  // Opens an existing file for reading and writing (whatever FileOpenMode
  // holds, which is left as it was) and decodes its header.
  static DbfFile Open(std::string_view name);

  // Creates a new, empty file with these fields and today's date; an
  // existing file of that name (in any case) is refused with
  // kIoAccessDenied and "File already exists: " + its full name.
  static void CreateEmpty(std::string_view name, const std::vector<DbfField>& fields);

  bool IsOpen() const { return file_.IsOpen(); }
  const DbfHeader& Header() const { return header_; }
  const std::string& FullName() const { return file_.Name(); }
  std::int32_t RecordCount() const { return header_.recordCount; }

  // The stored bytes of record recNo, valid until the next read or write
  // of this file; a file that ends inside the record is kIoReadError with
  // "Error reading database file: " + its name. Requires: 1 <= recNo <=
  // RecordCount().
  std::span<const std::uint8_t> RecordBytes(std::int32_t recNo);
  // The same bytes, copied.
  std::vector<std::uint8_t> Read(std::int32_t recNo);

  // Rewrites record recNo, then the header's date. Requires: 1 <= recNo <=
  // RecordCount() and record has the record length.
  void Write(std::int32_t recNo, std::span<const std::uint8_t> record);

  // Writes record after the last record the file holds on disk (the count
  // is read afresh, so another area's appends to the same file are kept)
  // with the end-of-file marker after it, then the header's count and date.
  // A failure puts back what the append had written, so the file is left
  // byte for byte as it was (as far as the file system lets it be written).
  // Rewriting a record (Write) never touches the count.
  void Append(std::span<const std::uint8_t> record);

  // Writes date into the header as the date of last update (a later Write
  // or Append puts today's date there again).
  void WriteLastUpdate(const CivilDate& date);

  // Makes the operating system write the file's data to disk; a failure is
  // thrown with "Error writing database file: " + its name.
  void Commit();

  // Closes the file; a close failure is thrown after the file is released.
  void Close();

 private:
  void WriteBytes(std::int64_t at, std::span<const std::uint8_t> bytes);
  void WriteHeaderCounts(const CivilDate& lastUpdate, std::int32_t recordCount);
  void RefreshRecordCount();

  RecordFile file_;  // opened with record size 1: positions are byte offsets
  std::unique_ptr<ReadBlock> block_;  // record reads; apart, so that moves keep its address
  DbfHeader header_;
};

}  // namespace kit

#endif  // KIT_DBF_DBF_FILE_H_
