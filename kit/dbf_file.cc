/*
 * Gives access to a data file by record number and keeps its header in memory in step with the
 * disk. Open decodes the header once; record offsets and the record count then come from that
 * copy. Write and Append store the record bytes first and then renew the header's date and count,
 * and the copy changes only after that disk write has succeeded. Failed file operations are thrown
 * with their I/O result as the error code, so callers need a KitOperation around them.
 */
#include "kit/dbf_file.h"

#include <algorithm>
#include <cassert>

#include "kit/failure.h"
#include "kit/scoped_value.h"

namespace kit {
namespace {

[[noreturn]] void ThrowIo(int result, std::string_view what, std::string_view name) {
  ThrowFailure(static_cast<std::uint16_t>(result), std::string(what) + std::string(name));
}

void Check(int result, std::string_view what, std::string_view name) {
  if (result != kIoOk) ThrowIo(result, what, name);
}

}  // namespace

DbfFile DbfFile::Open(std::string_view name) {
  DbfFile dbf;
  {
    // FileOpenMode is global, so it is changed for this one open and put back at the closing
    // brace.
    ScopedValue<int> readWrite(FileOpenMode, 2);
    // Record size 1 makes the file layer count in bytes, so SizeInRecords yields the file size and
    // Seek takes byte offsets.
    Check(dbf.file_.Open(name, 1), "Unable to open database file: ", ExpandPath(name));
  }
  const std::string& fullName = dbf.file_.Name();
  std::int64_t fileBytes = 0;
  Check(dbf.file_.SizeInRecords(fileBytes), "Error reading database file: ", fullName);
  // The fixed header first, then as much of the header length as the file holds.
  std::vector<std::uint8_t> prefix(kDbfHeaderBytes);
  std::size_t got = 0;
  Check(dbf.file_.Seek(0), "Error reading database file: ", fullName);
  Check(dbf.file_.Read(prefix, got), "Error reading database file: ", fullName);
  prefix.resize(got);
  // A shorter file skips the second read, and DecodeDbfHeader gets the few bytes there are.
  if (got == kDbfHeaderBytes) {
    // The length is stored low byte first: bytes 65 and 1 give 65 + 256 = 321.
    const std::size_t headerBytes = prefix[8] | (prefix[9] << 8);
    // The stated length is held between the fixed header and the file size: 321 in a file of 200
    // bytes reads 200, and 0 still reads the fixed header.
    prefix.resize(static_cast<std::size_t>(std::min<std::int64_t>(fileBytes, std::max(headerBytes, kDbfHeaderBytes))));
    Check(dbf.file_.Seek(0), "Error reading database file: ", fullName);
    Check(dbf.file_.Read(prefix, got), "Error reading database file: ", fullName);
    prefix.resize(got);
  }
  dbf.header_ = DecodeDbfHeader(prefix, fileBytes, fullName);
  return dbf;
}

void DbfFile::CreateEmpty(std::string_view name, const std::vector<DbfField>& fields) {
  const std::string fullName = ExpandPath(name);
  if (FileExists(name)) ThrowIo(kIoAccessDenied, "File already exists: ", fullName);
  RecordFile file;
  Check(file.CreateNew(name, 1), "Unable to create database file: ", fullName);
  std::vector<std::uint8_t> bytes = EncodeDbfHeader(MakeDbfHeader(fields, 0, TodayDate()));
  bytes.push_back(kDbfEndOfFile);
  const int written = file.Write(bytes);
  // The file is closed even after a failed write, before it is removed. When both fail, the
  // write's result is reported, since it came first.
  const int closed = file.Close();
  if (written != kIoOk || closed != kIoOk) {
    (void)RemoveFile(fullName);  // nothing half-written stays behind
    ThrowIo(written != kIoOk ? written : closed, "Error writing database file: ", fullName);
  }
}

std::vector<std::uint8_t> DbfFile::Read(std::int32_t recNo) {
  // Callers check the range beforehand, as Position and GO do; the assert is gone in builds with
  // NDEBUG.
  assert(recNo >= 1 && recNo <= header_.recordCount);
  std::vector<std::uint8_t> record(static_cast<std::size_t>(header_.recordBytes));
  Check(file_.Seek(header_.RecordOffset(recNo)), "Error reading database file: ", FullName());
  Check(file_.ReadExact(record), "Error reading database file: ", FullName());
  return record;
}

void DbfFile::WriteBytes(std::int64_t at, std::span<const std::uint8_t> bytes) {
  Check(file_.Seek(at), "Error writing database file: ", FullName());
  Check(file_.Write(bytes), "Error writing database file: ", FullName());
}

void DbfFile::WriteHeaderCounts(std::int32_t recordCount) {
  const CivilDate today = TodayDate();
  WriteBytes(1, EncodeDbfHeaderCounts(today, recordCount));
  // Reached only when the bytes are on their way without error; after a failure the old count
  // stays in force here.
  header_.lastUpdate = today;
  header_.recordCount = recordCount;
}

void DbfFile::Write(std::int32_t recNo, std::span<const std::uint8_t> record) {
  assert(recNo >= 1 && recNo <= header_.recordCount && record.size() == static_cast<std::size_t>(header_.recordBytes));
  WriteBytes(header_.RecordOffset(recNo), record);
  // The count is unchanged; this renews the date of the last update.
  WriteHeaderCounts(header_.recordCount);
}

void DbfFile::Append(std::span<const std::uint8_t> record) {
  assert(record.size() == static_cast<std::size_t>(header_.recordBytes));
  // Record and marker before the count: a failure in between leaves a file
  // whose header still describes only the records before.
  std::vector<std::uint8_t> bytes(record.begin(), record.end());
  bytes.push_back(kDbfEndOfFile);
  // With 10 records this writes at the offset of record 11, over the old end marker. After a
  // failure the count is still 10, so another Append starts at the same place.
  WriteBytes(header_.RecordOffset(header_.recordCount + 1), bytes);
  WriteHeaderCounts(header_.recordCount + 1);
}

void DbfFile::Close() {
  if (!file_.IsOpen()) return;
  // The name is copied while the file is open, for the message of a failing close.
  const std::string fullName = FullName();
  Check(file_.Close(), "Error closing database file: ", fullName);
}

}  // namespace kit
