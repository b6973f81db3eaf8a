#include "kit/dbf/dbf_file.h"

#include <algorithm>
#include <cassert>

#include "kit/base/scoped_value.h"
#include "kit/error/failure.h"
#include "kit/files/io_failure.h"
#include "kit/files/new_file.h"

namespace kit {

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
  return dbf;
}

void DbfFile::CreateEmpty(std::string_view name, const std::vector<DbfField>& fields) {
  std::vector<std::uint8_t> bytes = EncodeDbfHeader(MakeDbfHeader(fields, 0, TodayDate()));
  bytes.push_back(kDbfEndOfFile);
  WriteNewFile(name, bytes, "database");
}

std::vector<std::uint8_t> DbfFile::Read(std::int32_t recNo) {
  assert(recNo >= 1 && recNo <= header_.recordCount);
  std::vector<std::uint8_t> record(static_cast<std::size_t>(header_.recordBytes));
  CheckIo(file_.Seek(header_.RecordOffset(recNo)), "Error reading database file: ", FullName());
  CheckIo(file_.ReadExact(record), "Error reading database file: ", FullName());
  return record;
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
  // Record and marker before the count: a failure in between leaves a file
  // whose header still describes only the records before.
  std::vector<std::uint8_t> bytes(record.begin(), record.end());
  bytes.push_back(kDbfEndOfFile);
  WriteBytes(header_.RecordOffset(header_.recordCount + 1), bytes);
  WriteHeaderCounts(TodayDate(), header_.recordCount + 1);
}

void DbfFile::Close() {
  if (!file_.IsOpen()) return;
  const std::string fullName = FullName();
  CheckIo(file_.Close(), "Error closing database file: ", fullName);
}

}  // namespace kit
