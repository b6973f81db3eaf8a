// Encoder and decoder of the DBF bytes laid out in dbf_format.h; the rule
// numbers below are that header's.
#include "kit/dbf/dbf_format.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

#include "kit/base/bytes.h"
#include "kit/error/error_codes.h"
#include "kit/error/failure.h"

namespace kit {
namespace {

// The header length is stored in two bytes, so with 32 + 32 x fields + 1 a header has room for at
// most 2046 fields (65505 bytes).
constexpr std::size_t kMaxDbfHeaderBytes = 0xFFFF;

// The decoder throws when this fails, while MakeDbfHeader only asserts it. For N and F, decimals
// must stay below the width, so N 5.2 passes and N 2.2 does not. Decimals are not looked at for D,
// L and M.
bool TypeAllowsWidth(char type, int width, int decimals) {
  switch (type) {
    case 'C': return width >= 1 && width <= 255 && decimals == 0;
    case 'D': return width == 8;
    case 'L': return width == 1;
    case 'M': return width == kMemoFieldWidth;
    case 'N': case 'F': return width >= 1 && width <= 20 && decimals >= 0 && decimals <= 15 && decimals < width;
    default: return false;
  }
}

bool IsBlankOrNul(char c) { return c == ' ' || c == '\0'; }

std::string_view TrimBlanksAndNuls(std::string_view text) {
  while (!text.empty() && IsBlankOrNul(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrNul(text.back())) text.remove_suffix(1);
  return text;
}

// A number written as the format writes them, [-]digits[.digits], read
// without std::from_chars: the digits as one whole number divided by a
// power of ten. Both are exact doubles while the digits stay below 2^53 and
// the power at most 10^22, so the one rounding of the division gives the
// nearest double, as from_chars does. nullopt for any other text.
std::optional<double> DecimalNumber(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  constexpr int kMostDigits = 15;
  std::uint64_t digits = 0;
  int count = 0;
  std::size_t at = 0;
  // Takes the digits from at on; false when there are too many.
  const auto takeDigits = [&] {
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      if (count == kMostDigits) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
      ++count;
    }
    return true;
  };
  if (!takeDigits()) return std::nullopt;
  const int whole = count;
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!takeDigits()) return std::nullopt;
  }
  if (at != text.size() || count == 0) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowersOfTen[count - whole];
  return negative ? -value : value;
}

// Requires text no longer than width, because the unsigned subtraction would otherwise wrap to a
// huge count. Both formatters check the length before they call this.
std::string Padded(std::string_view text, int width) {
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + std::string(text);
}

// Rule 4 for one descriptor at offset at.
DbfField DecodeDescriptor(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view fileName) {
  DbfField field;
  // The name ends at the first NUL or after 11 bytes, whichever comes first; bytes behind the NUL
  // are ignored.
  for (std::size_t i = 0; i < kDbfFieldNameBytes && bytes[at + i] != 0; ++i) field.name += static_cast<char>(bytes[at + i]);
  // Fields are numbered from 1 in messages: a descriptor at offset 96 gives (96 - 32) / 32 + 1 =
  // 3.
  const std::string number = std::to_string((at - kDbfHeaderBytes) / kDbfDescriptorBytes + 1);
  if (field.name.empty()) ThrowDbfCorrupt(fileName, "field " + number + " has no name");
  field.type = static_cast<char>(bytes[at + 11]);
  field.width = bytes[at + 16];
  field.decimals = bytes[at + 17];
  if (field.type == 'C') field.decimals = 0;  // some writers keep a high width byte there
  // Must follow the clearing of decimals for C, since a C field with any decimals is refused here.
  if (!TypeAllowsWidth(field.type, field.width, field.decimals)) {
    ThrowDbfCorrupt(fileName, "field " + field.name + " of type '" + std::string(1, field.type) + "' width " +
                               std::to_string(field.width) + "." + std::to_string(field.decimals));
  }
  // The offset is still 0 at this point; DecodeDbfHeader fills it in once all the descriptors are
  // read.
  return field;
}

}  // namespace

void ThrowDbfCorrupt(std::string_view fileName, const std::string& what, std::source_location where) {
  ThrowFailure(kDbfCorrupt, "Database file corrupted (" + what + "): " + std::string(fileName), where);
}

bool DbfHeader::HasMemoFields() const {
  for (const DbfField& field : fields) {
    if (field.type == 'M') return true;
  }
  return false;
}

// The cast widens before the multiplication, so large files do not overflow int. With a header of
// 97 bytes and records of 20, record 3 starts at 97 + 2 x 20 = 137. recNo is not checked against
// recordCount.
std::int64_t DbfHeader::RecordOffset(std::int32_t recNo) const {
  return headerBytes + static_cast<std::int64_t>(recNo - 1) * recordBytes;
}

DbfHeader DecodeDbfHeader(std::span<const std::uint8_t> prefix, std::int64_t fileBytes, std::string_view fileName) {
  // Rule 1: the fixed header.
  if (prefix.size() < kDbfHeaderBytes || fileBytes < static_cast<std::int64_t>(kDbfHeaderBytes)) {
    ThrowDbfCorrupt(fileName, "shorter than a header");
  }
  DbfHeader header;
  header.version = prefix[0];
  if (header.version != kDbfVersion && header.version != kDbfVersionWithMemo) {  // rule 2
    ThrowDbfCorrupt(fileName, "not a dBASE III file");
  }
  // One byte of year covers 1900 to 2155, so 124 reads as 2024. Month and day are taken as stored,
  // without a calendar check.
  header.lastUpdate = CivilDate{1900 + prefix[1], prefix[2], prefix[3]};
  // Kept unsigned until rule 6 has been checked, so a count above 2^31 - 1 is seen as too large
  // and not as negative.
  const std::uint32_t recordCount = GetU32Le(prefix, 4);
  header.headerBytes = GetU16Le(prefix, 8);
  header.recordBytes = GetU16Le(prefix, 10);
  // The length must fit both the file and the prefix: the descriptor loop indexes prefix up to
  // headerEnd, so a caller that passes too few bytes gets the same error.
  if (static_cast<std::int64_t>(header.headerBytes) > fileBytes || header.headerBytes > static_cast<int>(prefix.size())) {
    ThrowDbfCorrupt(fileName, "header length past the end of the file");  // rule 1
  }
  // Rule 3: descriptors up to the terminator, all inside the header length.
  std::size_t at = kDbfHeaderBytes;
  const auto headerEnd = static_cast<std::size_t>(header.headerBytes);
  // The terminator is looked for only where a descriptor would start, so a 0Dh inside a descriptor
  // does not end the list.
  while (at < headerEnd && prefix[at] != kDbfHeaderTerminator) {
    // Must come before the decoding, which reads fixed positions inside the 32 bytes without
    // checks of its own.
    if (at + kDbfDescriptorBytes > headerEnd) ThrowDbfCorrupt(fileName, "field descriptors past the header length");
    header.fields.push_back(DecodeDescriptor(prefix, at, fileName));  // rule 4
    at += kDbfDescriptorBytes;
  }
  // Reaching headerEnd means the loop ran out of header without meeting the terminator. Stopping
  // earlier is accepted, which lets padded headers through.
  if (at >= headerEnd) ThrowDbfCorrupt(fileName, "no end of the field descriptors");
  if (header.fields.empty()) ThrowDbfCorrupt(fileName, "no fields");
  // Rule 5.
  int offset = 1;
  // Offsets begin at 1, behind the deletion byte. Widths 10 and 8 give offsets 1 and 11 and a
  // final offset of 19, which must equal the stored record length.
  for (DbfField& field : header.fields) {
    field.offset = offset;
    offset += field.width;
  }
  if (offset != header.recordBytes) {
    ThrowDbfCorrupt(fileName, "record length " + std::to_string(header.recordBytes) + " does not match the fields");
  }
  // Rule 6.
  if (recordCount > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
      header.headerBytes + static_cast<std::int64_t>(recordCount) * header.recordBytes > fileBytes) {
    ThrowDbfCorrupt(fileName, "record count " + std::to_string(recordCount) + " exceeds the records present");
  }
  // The cast keeps the value, as the check above has bounded it to 2^31 - 1.
  header.recordCount = static_cast<std::int32_t>(recordCount);
  return header;
}

int DbfHeaderBytesFor(std::size_t fieldCount) {
  return static_cast<int>(kDbfHeaderBytes + kDbfDescriptorBytes * fieldCount + 1);
}

DbfHeader MakeDbfHeader(std::vector<DbfField> fields, std::int32_t recordCount, const CivilDate& lastUpdate) {
  DbfHeader header;
  header.fields = std::move(fields);
  // Has to follow the move, because HasMemoFields reads header.fields.
  header.version = header.HasMemoFields() ? kDbfVersionWithMemo : kDbfVersion;
  header.lastUpdate = lastUpdate;
  header.recordCount = recordCount;
  header.headerBytes = DbfHeaderBytesFor(header.fields.size());
  int offset = 1;
  for (DbfField& field : header.fields) {
    // The preconditions are asserted only, so a build with NDEBUG does not check them; callers
    // must pass valid fields.
    assert(TypeAllowsWidth(field.type, field.width, field.decimals) && !field.name.empty() &&
           field.name.size() < kDbfFieldNameBytes);
    field.offset = offset;
    offset += field.width;
  }
  header.recordBytes = offset;
  // Both lengths are written as two-byte integers, and EncodeDbfHeader would cut off anything
  // larger.
  assert(static_cast<std::size_t>(header.headerBytes) <= kMaxDbfHeaderBytes && offset <= 0xFFFF);
  return header;
}

// The result is meant for file offset kDbfDateOffset (1), so index 0 is the year at offset 1 and
// index 3 puts the count at offset 4. The year must lie in 1900 to 2155 to fit its byte.
std::vector<std::uint8_t> EncodeDbfHeaderCounts(const CivilDate& lastUpdate, std::int32_t recordCount) {
  std::vector<std::uint8_t> bytes(7);
  bytes[0] = static_cast<std::uint8_t>(lastUpdate.year - 1900);
  bytes[1] = static_cast<std::uint8_t>(lastUpdate.month);
  bytes[2] = static_cast<std::uint8_t>(lastUpdate.day);
  PutU32Le(bytes, 3, static_cast<std::uint32_t>(recordCount));
  return bytes;
}

// The count comes back unsigned and without the rule 6 checks that DecodeDbfHeader makes, so the
// caller has to bound it.
std::uint32_t DecodeDbfRecordCount(std::span<const std::uint8_t> fourBytes) { return GetU32Le(fourBytes, 0); }

std::vector<std::uint8_t> EncodeDbfHeader(const DbfHeader& header) {
  // The zero fill supplies the NUL padding of the names and the reserved bytes, which are not
  // written again below.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(DbfHeaderBytesFor(header.fields.size())), 0);
  bytes[0] = header.version;
  const std::vector<std::uint8_t> counts = EncodeDbfHeaderCounts(header.lastUpdate, header.recordCount);
  std::copy(counts.begin(), counts.end(), bytes.begin() + kDbfDateOffset);
  // The length comes from the bytes built here, not from header.headerBytes; for a header decoded
  // from a padded file it is therefore the shorter, unpadded length.
  PutU16Le(bytes, 8, static_cast<std::uint16_t>(bytes.size()));
  PutU16Le(bytes, 10, static_cast<std::uint16_t>(header.recordBytes));
  std::size_t at = kDbfHeaderBytes;
  for (const DbfField& field : header.fields) {
    std::copy(field.name.begin(), field.name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    bytes[at + 11] = static_cast<std::uint8_t>(field.type);
    bytes[at + 16] = static_cast<std::uint8_t>(field.width);
    bytes[at + 17] = static_cast<std::uint8_t>(field.decimals);
    at += kDbfDescriptorBytes;
  }
  bytes[at] = kDbfHeaderTerminator;
  return bytes;
}

// A blank is also kRecordInUse, so the record starts undeleted, and the decoders below read its
// blank fields as 0, false, no date and no memo.
std::vector<std::uint8_t> BlankDbfRecord(const DbfHeader& header) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(header.recordBytes), ' ');
}

// The view points into record and owns nothing, so it must not outlive that buffer.
std::string_view FieldBytes(std::span<const std::uint8_t> record, const DbfField& field) {
  assert(static_cast<std::size_t>(field.offset + field.width) <= record.size());
  return std::string_view(reinterpret_cast<const char*>(record.data()) + field.offset,
                          static_cast<std::size_t>(field.width));
}

std::optional<double> DecodeNumber(std::string_view stored) {
  std::string_view text = TrimBlanksAndNuls(stored);
  if (text.empty()) return 0.0;
  if (text.front() == '+') text.remove_prefix(1);
  if (const std::optional<double> decimal = DecimalNumber(text)) return decimal;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Only integers pass: "12.0" is refused because parsing stops at the point. A value beyond 64 bits
// fails too.
std::optional<std::int64_t> DecodeWholeNumber(std::string_view stored) {
  std::string_view text = TrimBlanksAndNuls(stored);
  if (text.empty()) return 0;
  if (text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> FormatNumber(double value, int width, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  // Field widths end at 20, so a text too long for this buffer would not fit the field either.
  char text[32];
  const auto [ptr, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return std::nullopt;
  std::string_view digits(text, static_cast<std::size_t>(ptr - text));
  // A negative value that rounds to zero is written without its sign.
  if (digits.front() == '-' && digits.find_first_not_of("-0.") == std::string_view::npos) digits.remove_prefix(1);
  // A number that is too long is refused, not cut, since dropping digits would store another
  // value.
  if (digits.size() > static_cast<std::size_t>(width)) return std::nullopt;
  return Padded(digits, width);
}

std::optional<std::string> FormatWholeNumber(std::int64_t value, int width) {
  // The longest 64-bit value takes 20 characters with its sign, so in practice only the width can
  // make this fail.
  char text[24];
  const auto [ptr, ec] = std::to_chars(text, text + sizeof text, value);
  const std::string_view digits(text, static_cast<std::size_t>(ptr - text));
  if (ec != std::errc() || digits.size() > static_cast<std::size_t>(width)) return std::nullopt;
  return Padded(digits, width);
}

std::optional<bool> DecodeLogical(std::string_view stored) {
  if (stored.size() != 1) return std::nullopt;
  switch (stored[0]) {
    case 'T': case 't': case 'Y': case 'y': return true;
    case 'F': case 'f': case 'N': case 'n': case '?': case ' ': return false;
    default: return std::nullopt;
  }
}

char EncodeLogical(bool value) { return value ? 'T' : 'F'; }

std::optional<std::int32_t> DecodeMemoBlock(std::string_view stored) {
  const std::string_view text = TrimBlanksAndNuls(stored);
  if (text.empty()) return 0;
  std::int32_t block = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), block);
  // Numbers above 2^31 - 1 fail in from_chars. Unlike the number decoders, this one strips no plus
  // sign, so "+5" is refused.
  if (ec != std::errc() || ptr != text.data() + text.size() || block < 0) return std::nullopt;
  return block;
}

std::optional<std::string> FormatMemoBlock(std::int32_t block) {
  if (block < 0) return std::nullopt;
  // Blanks are what DecodeMemoBlock reads back as 0. Any other block has at most 10 digits and so
  // fits the field.
  if (block == 0) return std::string(kMemoFieldWidth, ' ');
  return FormatWholeNumber(block, kMemoFieldWidth);
}

StoredDateField DecodeDateField(std::string_view stored) {
  // Tested before the date is parsed, so that blanks, zeros and NUL bytes count as a valid field
  // without a date rather than as a bad one.
  if (stored.find_first_not_of(std::string_view(" 0\0", 3)) == std::string_view::npos) return {true, std::nullopt};
  const std::optional<CivilDate> date = StoredDate(stored);
  if (!date) return {false, std::nullopt};
  return {true, date};
}

}  // namespace kit
