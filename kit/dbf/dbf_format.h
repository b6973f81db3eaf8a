// The dBASE III data file format (.DBF): header, field descriptors, records,
// deletion flag and end-of-file marker. This file and dbf_format.cc are the
// only code that knows these bytes; the file layer (kit/dbf/dbf_file.h), the
// work-area layer and the tools call them.
//
// All integers are little-endian and unsigned (kit/base/bytes.h).
//
// Header, 32 bytes at offset 0:
//   offset  size  meaning
//   0       1     version: 03h without memo fields, 83h with a .DBT memo file
//   1       3     date of last update: year - 1900, month 1-12, day 1-31
//   4       4     record count (records present, deleted ones included)
//   8       2     header length in bytes: where record 1 starts
//   10      2     record length in bytes: 1 (deletion flag) + sum of widths
//   12      20    reserved; written as zeros, not read
//
// Field descriptors, 32 bytes each, from offset 32, one per field in order,
// ended by the terminator byte 0Dh where the next descriptor would start:
//   offset  size  meaning
//   0       11    field name, ASCII, padded with NUL bytes (at least one character)
//   11      1     type: C character, D date, N numeric, F float, L logical, M memo
//   12      4     reserved (other tools keep the field's offset here); written as zeros
//   16      1     width in bytes
//   17      1     decimals (N and F only)
//   18      14    reserved; written as zeros, not read
// The header length may exceed 32 + 32 x fields + 1 (other tools pad it);
// the bytes between the terminator and the first record are not read.
//
// Records, record length bytes each, record n (1-based) at
// header length + (n - 1) x record length: one deletion byte (" " for a
// record in use, "*" for a record flagged deleted), then the fields in
// descriptor order, each exactly its width:
//   C  text, padded with blanks
//   D  YYYYMMDD, or 8 blanks for no date
//   N  a decimal number right-aligned with leading blanks, "." as the point,
//   F  exactly `decimals` digits after it (none and no point when 0); all
//      blanks reads as 0
//   L  "T", "t", "Y" or "y" for true; "F", "f", "N", "n", "?" or blank for false
//   M  the memo's first block in the .DBT file (kit/dbf/memo_file.h) as decimal
//      digits right-aligned in 10 bytes; all blanks for no memo
// After the last record the writer puts one end-of-file byte 1Ah; readers do
// not require it, and bytes after the records are not read.
//
// What counts as a corrupt file (error kDbfCorrupt, raised where it is found):
//   1. fewer bytes than the 32-byte header, or than the header length says;
//   2. a version byte other than 03h and 83h;
//   3. no terminator inside the header length, or no field at all;
//   4. a field with an empty name, an unknown type, or a width the type does
//      not allow (C 1-255, D 8, L 1, M 10, N and F 1-20 with fewer decimals
//      than the width and at most 15);
//   5. a record length other than 1 + the sum of the widths;
//   6. a record count above 2^31 - 1, or more records than the file holds;
//   7. (records) a deletion byte other than blank and "*", a numeric, date,
//      logical or memo field whose bytes do not read as the table above says.
#ifndef KIT_DBF_DBF_FORMAT_H_
#define KIT_DBF_DBF_FORMAT_H_

#include <cstdint>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/dates.h"
#include "kit/error/error_codes.h"

namespace kit {

// Throws kDbfCorrupt with "Database file corrupted (" + what + "): " + fileName.
[[noreturn]] void ThrowDbfCorrupt(std::string_view fileName, const std::string& what,
                                  std::source_location where = std::source_location::current());

inline constexpr std::size_t kDbfHeaderBytes = 32;
inline constexpr std::size_t kDbfDescriptorBytes = 32;
inline constexpr std::size_t kDbfFieldNameBytes = 11;
inline constexpr std::uint8_t kDbfVersion = 0x03;
inline constexpr std::uint8_t kDbfVersionWithMemo = 0x83;
inline constexpr std::uint8_t kDbfHeaderTerminator = 0x0D;
inline constexpr std::uint8_t kDbfEndOfFile = 0x1A;
inline constexpr std::uint8_t kRecordInUse = ' ';
inline constexpr std::uint8_t kRecordDeleted = '*';
inline constexpr int kMemoFieldWidth = 10;

struct DbfField {
  std::string name;     // 1 to 10 characters
  char type = 'C';      // C D N F L M
  int width = 1;        // bytes in the record
  int decimals = 0;     // N and F only
  int offset = 0;       // of the field's first byte in the record (the deletion byte is 0)
};

struct DbfHeader {
  std::uint8_t version = kDbfVersion;
  CivilDate lastUpdate{1980, 1, 1};
  std::int32_t recordCount = 0;
  int headerBytes = 0;   // where record 1 starts
  int recordBytes = 0;   // 1 + sum of the widths
  std::vector<DbfField> fields;

  bool HasMemoFields() const;
  // Byte offset of record recNo (1-based) in the file.
  std::int64_t RecordOffset(std::int32_t recNo) const;
};

// Decodes the header and the field descriptors. prefix holds the first
// bytes of the file (at least the header length when the file has that
// many), fileBytes is the size of the whole file; every length and count is
// checked against them (rules 1 to 6 above). A failure is error kDbfCorrupt
// naming fileName.
DbfHeader DecodeDbfHeader(std::span<const std::uint8_t> prefix, std::int64_t fileBytes,
                          std::string_view fileName);

// The header length a file with these fields needs: 32 + 32 x fields + 1.
int DbfHeaderBytesFor(std::size_t fieldCount);

// A header for fields (offsets, header and record length filled in), with
// the version that the field types ask for. Requires: every field passes
// rule 4 and the names fit 10 characters.
DbfHeader MakeDbfHeader(std::vector<DbfField> fields, std::int32_t recordCount, const CivilDate& lastUpdate);

// The header bytes (32 + 32 x fields + 1) of header.
std::vector<std::uint8_t> EncodeDbfHeader(const DbfHeader& header);

// Bytes 1 to 7 (last update and record count) of an encoded header, and
// the record count from bytes 4 to 7 read back (fourBytes holds them).
inline constexpr std::size_t kDbfDateOffset = 1;
inline constexpr std::size_t kDbfRecordCountOffset = 4;
std::vector<std::uint8_t> EncodeDbfHeaderCounts(const CivilDate& lastUpdate, std::int32_t recordCount);
std::uint32_t DecodeDbfRecordCount(std::span<const std::uint8_t> fourBytes);

// The blank record: deletion byte and every field all blanks.
std::vector<std::uint8_t> BlankDbfRecord(const DbfHeader& header);

// The stored bytes of a field of a record. Requires: record has the
// header's record length.
std::string_view FieldBytes(std::span<const std::uint8_t> record, const DbfField& field);

// Field texts, both ways. The decoders return nullopt for bytes that do not
// read as the format table says (rule 7); the encoders return nullopt for a
// value that does not fit the field.
std::optional<double> DecodeNumber(std::string_view stored);
std::optional<std::int64_t> DecodeWholeNumber(std::string_view stored);
// The value with exactly decimals digits after the point (rounded to
// nearest), right-aligned in width; nullopt when longer or not finite.
std::optional<std::string> FormatNumber(double value, int width, int decimals);
std::optional<std::string> FormatWholeNumber(std::int64_t value, int width);
std::optional<bool> DecodeLogical(std::string_view stored);
char EncodeLogical(bool value);
// The memo field's block number: 0 for no memo.
std::optional<std::int32_t> DecodeMemoBlock(std::string_view stored);
std::optional<std::string> FormatMemoBlock(std::int32_t block);
// A date field: no date for blanks (and for the zeros or NUL bytes some
// writers leave); valid false for bytes that are neither that nor YYYYMMDD
// of a calendar date.
struct StoredDateField {
  bool valid = true;
  std::optional<CivilDate> date;
};
StoredDateField DecodeDateField(std::string_view stored);

}  // namespace kit

#endif  // KIT_DBF_DBF_FORMAT_H_
