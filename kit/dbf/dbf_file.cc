#include "kit/dbf/dbf_file.h"

#include <algorithm>
#include <cassert>

#include "kit/base/scoped_value.h"
#include "kit/error/failure.h"
#include "kit/files/io_failure.h"
#include "kit/files/new_file.h"

namespace kit {
namespace {

// What an append may change, taken before it writes: the header's date and
// record count, and the bytes from the new record's place on (the
// end-of-file marker) as far as the append writes. Unless Keep is called,
// the destructor puts them back and cuts the file to its old length, so a
// failed append leaves the file byte for byte as it was. Putting back is
// best effort: the append's own failure is what gets reported.
class AppendUndo {
 public:
  AppendUndo(RecordFile& file, std::int64_t at, std::size_t appendBytes) : file_(file), at_(at) {
    const std::string& name = file.Name();
    CheckIo(file_.SizeInRecords(fileBytes_), "Error reading database file: ", name);
    headerCounts_.resize(kDbfRecordCountOffset + 4 - kDbfDateOffset);
    CheckIo(file_.Seek(kDbfDateOffset), "Error reading database file: ", name);
    CheckIo(file_.ReadExact(headerCounts_), "Error reading database file: ", name);
    overwritten_.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(fileBytes_ - at, 0, appendBytes)));
    CheckIo(file_.Seek(at_), "Error reading database file: ", name);
    CheckIo(file_.ReadExact(overwritten_), "Error reading database file: ", name);
  }
  ~AppendUndo() {
    if (kept_) return;
    if (file_.Seek(at_) == kIoOk) (void)file_.Write(overwritten_);
    (void)file_.Truncate(fileBytes_);
    if (file_.Seek(kDbfDateOffset) == kIoOk) (void)file_.Write(headerCounts_);
  }
  AppendUndo(const AppendUndo&) = delete;
  AppendUndo& operator=(const AppendUndo&) = delete;
  void Keep() { kept_ = true; }

 private:
  RecordFile& file_;
  std::int64_t at_;
  std::int64_t fileBytes_ = 0;
  std::vector<std::uint8_t> headerCounts_;
  std::vector<std::uint8_t> overwritten_;
  bool kept_ = false;
};

}  // namespace

DbfFile DbfFile::Open(std::string_view name) {
  DbfFile dbf;
  {
    ScopedValue<int> readWrite(FileOpenMode, 2);
    CheckIo(dbf.file_.Open(name, 1), "Unable to open database file: ", ExpandPath(name));
  }
  const std::string& fullName = dbf.file_.Name();
  std::int64_t fileBytes = 0;
  CheckIo(dbf.file_.SizeInRecords(fileBytes), "Error reading database file: ", fullName);
  // The fixed header first, then as much of the header length as the file holds.
  std::vector<std::uint8_t> prefix(kDbfHeaderBytes);
  std::size_t got = 0;
  CheckIo(dbf.file_.Seek(0), "Error reading database file: ", fullName);
  CheckIo(dbf.file_.Read(prefix, got), "Error reading database file: ", fullName);
  prefix.resize(got);
  if (got == kDbfHeaderBytes) {
    const std::size_t headerBytes = prefix[8] | (prefix[9] << 8);
    prefix.resize(static_cast<std::size_t>(std::min<std::int64_t>(fileBytes, std::max(headerBytes, kDbfHeaderBytes))));
    CheckIo(dbf.file_.Seek(0), "Error reading database file: ", fullName);
    CheckIo(dbf.file_.Read(prefix, got), "Error reading database file: ", fullName);
    prefix.resize(got);
  }
  dbf.header_ = DecodeDbfHeader(prefix, fileBytes, fullName);
  dbf.block_ = std::make_unique<ReadBlock>(dbf.file_.Identity());
  return dbf;
}

void DbfFile::CreateEmpty(std::string_view name, const std::vector<DbfField>& fields) {
  std::vector<std::uint8_t> bytes = EncodeDbfHeader(MakeDbfHeader(fields, 0, TodayDate()));
  bytes.push_back(kDbfEndOfFile);
  WriteNewFile(name, bytes, "database");
}

std::span<const std::uint8_t> DbfFile::RecordBytes(std::int32_t recNo) {
  assert(recNo >= 1 && recNo <= header_.recordCount);
  const auto size = static_cast<std::size_t>(header_.recordBytes);
  std::span<const std::uint8_t> record;
  CheckIo(block_->Read(file_, header_.RecordOffset(recNo), size, record), "Error reading database file: ", FullName());
  if (record.size() != size) ThrowIoFailure(kIoReadError, "Error reading database file: ", FullName());
  return record;
}

std::vector<std::uint8_t> DbfFile::Read(std::int32_t recNo) {
  const std::span<const std::uint8_t> record = RecordBytes(recNo);
  return {record.begin(), record.end()};
}

void DbfFile::WriteBytes(std::int64_t at, std::span<const std::uint8_t> bytes) {
  CheckIo(file_.Seek(at), "Error writing database file: ", FullName());
  CheckIo(file_.Write(bytes), "Error writing database file: ", FullName());
}

void DbfFile::WriteHeaderCounts(const CivilDate& lastUpdate, std::int32_t recordCount) {
  std::vector<std::uint8_t> bytes = EncodeDbfHeaderCounts(lastUpdate, recordCount);
  if (recordCount == header_.recordCount) bytes.resize(kDbfRecordCountOffset - kDbfDateOffset);  // the date alone
  WriteBytes(kDbfDateOffset, bytes);
  header_.lastUpdate = lastUpdate;
  header_.recordCount = recordCount;
}

void DbfFile::WriteLastUpdate(const CivilDate& date) { WriteHeaderCounts(date, header_.recordCount); }

void DbfFile::Commit() { CheckIo(file_.Commit(), "Error writing database file: ", FullName()); }

void DbfFile::Write(std::int32_t recNo, std::span<const std::uint8_t> record) {
  assert(recNo >= 1 && recNo <= header_.recordCount && record.size() == static_cast<std::size_t>(header_.recordBytes));
  WriteBytes(header_.RecordOffset(recNo), record);
  WriteHeaderCounts(TodayDate(), header_.recordCount);
}

void DbfFile::RefreshRecordCount() {
  std::vector<std::uint8_t> count(4);
  std::int64_t fileBytes = 0;
  CheckIo(file_.Seek(kDbfRecordCountOffset), "Error reading database file: ", FullName());
  CheckIo(file_.ReadExact(count), "Error reading database file: ", FullName());
  CheckIo(file_.SizeInRecords(fileBytes), "Error reading database file: ", FullName());
  const std::uint32_t onDisk = DecodeDbfRecordCount(count);
  if (onDisk > 0x7FFFFFFF || header_.RecordOffset(static_cast<std::int32_t>(onDisk) + 1) > fileBytes) {
    ThrowDbfCorrupt(FullName(), "record count " + std::to_string(onDisk) + " exceeds the records present");
  }
  header_.recordCount = static_cast<std::int32_t>(onDisk);
}

void DbfFile::Append(std::span<const std::uint8_t> record) {
  assert(record.size() == static_cast<std::size_t>(header_.recordBytes));
  // Another area may hold the same file and have appended since this one
  // read the header: the new record goes after the last one on disk.
  RefreshRecordCount();
  // Record and marker before the count, so that a failure in between leaves
  // a header that describes only the records before; the undo then puts
  // back the bytes the record went over as well.
  std::vector<std::uint8_t> bytes(record.begin(), record.end());
  bytes.push_back(kDbfEndOfFile);
  const std::int64_t at = header_.RecordOffset(header_.recordCount + 1);
  AppendUndo undo(file_, at, bytes.size());
  WriteBytes(at, bytes);
  WriteHeaderCounts(TodayDate(), header_.recordCount + 1);
  undo.Keep();
}

void DbfFile::Close() {
  if (!file_.IsOpen()) return;
  const std::string fullName = FullName();
  CheckIo(file_.Close(), "Error closing database file: ", fullName);
}

}  // namespace kit
