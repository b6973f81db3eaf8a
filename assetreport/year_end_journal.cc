// The year-end journal file, YEAREND~.JNL in the company's folder. This
// file is the only code that knows its bytes.
//
// All integers are little-endian and unsigned (kit/bytes.h).
//
// Header, 17 bytes:
//   offset  size  meaning
//   0       8     magic "FAYEJRNL"
//   8       2     format version, 1
//   10      2     the company: its record number in CONFIG.DBF, 1 to 32767
//   12      4     journal length in bytes, header and checksum included
//   16      1     file entries that follow, 1 to 255
//
// File entries, one after the other: CONFIG.DBF first, then the reported
// asset or history file, then the other file of the pair when it is a file
// of its own. n is the name length, f the number of saved fields, c the
// number of saved records and w the sum of the saved fields' widths:
//   offset     size  meaning
//   0          1     n, 1 to 255
//   1          n     the file's name in the folder, extension included
//   1+n        8     device number of the file
//   9+n        8     inode number of the file
//   17+n       2     header's date of last update, year (1900 + the stored byte)
//   19+n       1     its month, as stored
//   20+n       1     its day, as stored
//   21+n       4     the file's record count
//   25+n       2     the file's record length in bytes
//   27+n       4     first saved record, 1-based
//   31+n       4     c; the saved records end at or before the record count
//   35+n       1     f, 1 to 255
//   36+n       4f    per saved field: offset in the record (2, at least 1),
//                    width (1), decimals (1); each field ends inside the record
//   36+n+4f    c*w   per saved record in order: each saved field's stored bytes
//
// Trailer, 4 bytes: CRC-32 (IEEE 802.3, as zlib computes it) of every byte
// before it.
//
// Invariants:
//   1. The name YEAREND~.JNL only ever holds a whole journal: Write puts it
//      together under YEAREND~.TMP, flushes it, renames it and flushes the
//      folder. A journal whose length or checksum is wrong was damaged after
//      it was written and is never applied.
//   2. While the journal exists it holds every byte that its year-end run
//      may have changed, as it was before the run: the saved fields of the
//      saved records and each file's header date.
//   3. The run writes no data file before its journal is in place and
//      removes the journal only once the data files and CONFIG.DBF are
//      flushed with its results (assetreport/year_end.cc): the run is done
//      exactly when its journal is gone.
//   4. Apply writes the saved bytes whatever the files hold, so applying a
//      journal twice gives the same bytes; the journal is removed only after
//      the files it restored are flushed.
//   5. A journal is applied only to the files it was written for: the same
//      company, the same files on disk, record counts and field layouts
//      (Mismatch).
#include "assetreport/year_end_journal.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <filesystem>
#include <span>

#include "common/company_records.h"
#include "kit/base/bytes.h"
#include "kit/dbf/dbf_file.h"
#include "kit/files/io_failure.h"
#include "kit/base/scoped_value.h"

namespace assetreport {
namespace {

constexpr std::string_view kMagic = "FAYEJRNL";
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 17;
constexpr std::size_t kChecksumBytes = 4;

constexpr std::string_view kReadError = "Error reading year-end journal: ";
constexpr std::string_view kWriteError = "Error writing year-end journal: ";
constexpr std::string_view kEraseError = "Error erasing year-end journal: ";

// Field positions in the record layouts of common/company_records.h (each
// slot before them stands for exactly one field).
constexpr std::size_t kFiscalYearEndField = 4;
constexpr std::size_t kYtdDepField = 13;
constexpr std::size_t kLastYrDepField = 14;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Appends fields in turn, in the byte order of kit/bytes.h.
class ByteWriter {
 public:
  void U8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void U16(std::uint32_t value) { kit::PutU16Le(Grow(2), 0, static_cast<std::uint16_t>(value)); }
  void U32(std::uint32_t value) { kit::PutU32Le(Grow(4), 0, value); }
  void U64(std::uint64_t value) {
    U32(static_cast<std::uint32_t>(value));
    U32(static_cast<std::uint32_t>(value >> 32));
  }
  void Text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  void Bytes(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  std::vector<std::uint8_t>& Result() { return bytes_; }

 private:
  std::span<std::uint8_t> Grow(std::size_t size) {
    bytes_.resize(bytes_.size() + size);
    return std::span<std::uint8_t>(bytes_).last(size);
  }
  std::vector<std::uint8_t> bytes_;
};

// Reads fields in turn, in the byte order of kit/bytes.h; a read past the
// end yields zeros and marks the reader short, which the caller checks once
// at the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t U8() {
    const std::span<const std::uint8_t> taken = Take(1);
    return taken.empty() ? 0 : taken[0];
  }
  std::uint32_t U16() {
    const std::span<const std::uint8_t> taken = Take(2);
    return taken.empty() ? 0 : kit::GetU16Le(taken, 0);
  }
  std::uint32_t U32() {
    const std::span<const std::uint8_t> taken = Take(4);
    return taken.empty() ? 0 : kit::GetU32Le(taken, 0);
  }
  std::uint64_t U64() {
    const std::uint64_t low = U32();
    return low | (static_cast<std::uint64_t>(U32()) << 32);
  }
  std::span<const std::uint8_t> Take(std::size_t size) {
    if (bytes_.size() - at_ < size) {
      short_ = true;
      return {};
    }
    const std::span<const std::uint8_t> taken = bytes_.subspan(at_, size);
    at_ += size;
    return taken;
  }
  bool Short() const { return short_; }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool short_ = false;
};

std::size_t SavedWidth(const JournalFile& file) {
  std::size_t width = 0;
  for (const kit::DbfField& field : file.fields) width += static_cast<std::size_t>(field.width);
  return width;
}

// The fields fieldIndexes of record onlyRecord of the file, or of every
// record when none is given.
JournalFile CaptureFile(std::string_view fullName, std::optional<std::int32_t> onlyRecord,
                        const std::vector<std::size_t>& fieldIndexes) {
  kit::DbfFile file = kit::DbfFile::Open(fullName);
  const kit::DbfHeader& header = file.Header();
  const std::int32_t firstRecord = onlyRecord.value_or(1);
  const std::int32_t lastRecord = onlyRecord.value_or(header.recordCount);
  const std::optional<kit::FileIdentity> identity = kit::IdentifyFile(fullName);
  if (!identity) kit::ThrowIoFailure(kit::kIoFileNotFound, "Unable to open database file: ", fullName);
  JournalFile entry;
  entry.name = std::filesystem::path(fullName).filename().string();
  entry.identity = *identity;
  entry.lastUpdate = header.lastUpdate;
  entry.recordCount = header.recordCount;
  entry.recordBytes = header.recordBytes;
  entry.firstRecord = firstRecord;
  entry.savedRecords = std::max(0, lastRecord - firstRecord + 1);
  for (const std::size_t index : fieldIndexes) {
    if (index >= header.fields.size()) kit::ThrowDbfCorrupt(file.FullName(), "too few fields for a year-end run");
    entry.fields.push_back(header.fields[index]);
  }
  entry.saved.reserve(static_cast<std::size_t>(entry.savedRecords) * SavedWidth(entry));
  for (std::int32_t recNo = firstRecord; recNo <= lastRecord; ++recNo) {
    const std::vector<std::uint8_t> record = file.Read(recNo);
    for (const kit::DbfField& field : entry.fields) {
      const std::string_view bytes = kit::FieldBytes(record, field);
      entry.saved.insert(entry.saved.end(), bytes.begin(), bytes.end());
    }
  }
  file.Close();
  return entry;
}

void EncodeFile(const JournalFile& file, ByteWriter& out) {
  out.U8(static_cast<std::uint32_t>(file.name.size()));
  out.Text(file.name);
  out.U64(file.identity.device);
  out.U64(file.identity.inode);
  out.U16(static_cast<std::uint32_t>(file.lastUpdate.year));
  out.U8(static_cast<std::uint32_t>(file.lastUpdate.month));
  out.U8(static_cast<std::uint32_t>(file.lastUpdate.day));
  out.U32(static_cast<std::uint32_t>(file.recordCount));
  out.U16(static_cast<std::uint32_t>(file.recordBytes));
  out.U32(static_cast<std::uint32_t>(file.firstRecord));
  out.U32(static_cast<std::uint32_t>(file.savedRecords));
  out.U8(static_cast<std::uint32_t>(file.fields.size()));
  for (const kit::DbfField& field : file.fields) {
    out.U16(static_cast<std::uint32_t>(field.offset));
    out.U8(static_cast<std::uint32_t>(field.width));
    out.U8(static_cast<std::uint32_t>(field.decimals));
  }
  out.Bytes(file.saved);
}

// One file entry; false when the entry breaks the format's ranges.
bool DecodeFile(ByteReader& in, JournalFile& file) {
  const std::span<const std::uint8_t> name = in.Take(in.U8());
  file.name.assign(name.begin(), name.end());
  file.identity.device = in.U64();
  file.identity.inode = in.U64();
  file.lastUpdate.year = static_cast<int>(in.U16());
  file.lastUpdate.month = static_cast<int>(in.U8());
  file.lastUpdate.day = static_cast<int>(in.U8());
  const std::uint32_t recordCount = in.U32();
  file.recordBytes = static_cast<int>(in.U16());
  const std::uint32_t firstRecord = in.U32();
  const std::uint32_t savedRecords = in.U32();
  const std::uint32_t fieldCount = in.U8();
  for (std::uint32_t i = 0; i < fieldCount && !in.Short(); ++i) {
    kit::DbfField field;
    field.offset = static_cast<int>(in.U16());
    field.width = static_cast<int>(in.U8());
    field.decimals = static_cast<int>(in.U8());
    if (field.offset < 1 || field.offset + field.width > file.recordBytes) return false;
    file.fields.push_back(field);
  }
  if (in.Short() || !common::IsPlainFileName(file.name) || fieldCount == 0 || recordCount > 0x7FFFFFFF ||
      firstRecord < 1 || savedRecords > recordCount || firstRecord - 1 > recordCount - savedRecords) {
    return false;
  }
  file.recordCount = static_cast<std::int32_t>(recordCount);
  file.firstRecord = static_cast<std::int32_t>(firstRecord);
  file.savedRecords = static_cast<std::int32_t>(savedRecords);
  const std::span<const std::uint8_t> saved = in.Take(static_cast<std::size_t>(savedRecords) * SavedWidth(file));
  file.saved.assign(saved.begin(), saved.end());
  return !in.Short();
}

std::string CutShort(std::size_t size, std::size_t expected) {
  return "is cut short (" + std::to_string(size) + " of " + std::to_string(expected) + " bytes)";
}

// The file as it is now against its entry: empty when they agree.
// appendsAllowed: records added since (a new company in CONFIG.DBF) leave
// the saved records where they were, so the journal still applies.
std::string FileMismatch(const JournalFile& entry, bool appendsAllowed) {
  const std::string names = "names " + entry.name;
  if (!kit::FileExists(entry.name)) return names + ", which is not there";
  if (kit::IdentifyFile(entry.name) != entry.identity) return names + ", which is another file now";
  kit::DbfFile file = kit::DbfFile::Open(entry.name);
  const kit::DbfHeader header = file.Header();
  file.Close();
  if (header.recordCount != entry.recordCount && !(appendsAllowed && header.recordCount > entry.recordCount)) {
    return names + " of " + std::to_string(entry.recordCount) + " records, which has " +
           std::to_string(header.recordCount) + " now";
  }
  const auto sameField = [&](const kit::DbfField& saved) {
    return std::any_of(header.fields.begin(), header.fields.end(), [&](const kit::DbfField& field) {
      return field.offset == saved.offset && field.width == saved.width && field.decimals == saved.decimals;
    });
  };
  if (header.recordBytes != entry.recordBytes || !std::all_of(entry.fields.begin(), entry.fields.end(), sameField)) {
    return names + ", whose fields have changed since";
  }
  return {};
}

void ApplyFile(const JournalFile& entry) {
  kit::DbfFile file = kit::DbfFile::Open(entry.name);
  for (std::int32_t recNo = entry.firstRecord; recNo < entry.firstRecord + entry.savedRecords; ++recNo) {
    std::vector<std::uint8_t> record = file.Read(recNo);
    bool changed = false;
    for (std::size_t i = 0; i < entry.fields.size(); ++i) {
      const std::string_view saved = entry.SavedField(recNo, i);
      const auto at = record.begin() + entry.fields[i].offset;
      const auto sameByte = [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; };
      if (std::equal(saved.begin(), saved.end(), at, sameByte)) continue;
      std::copy(saved.begin(), saved.end(), at);
      changed = true;
    }
    if (changed) file.Write(recNo, record);
  }
  file.WriteLastUpdate(entry.lastUpdate);
  file.Commit();
  file.Close();
}

// Removes whatever the journal's names hold unless dismissed: a journal
// that failed to be written must not outlive its run.
class UnwrittenJournal {
 public:
  UnwrittenJournal() = default;
  ~UnwrittenJournal() {
    if (dismissed_) return;
    // Nothing was written through the journal yet; a name that cannot be
    // removed now is found by the next start.
    (void)kit::RemoveFile(kJournalDraftName);
    if (renamed_) (void)kit::RemoveFile(kJournalName);
  }
  UnwrittenJournal(const UnwrittenJournal&) = delete;
  UnwrittenJournal& operator=(const UnwrittenJournal&) = delete;
  void Renamed() { renamed_ = true; }
  void Dismiss() { dismissed_ = true; }

 private:
  bool renamed_ = false;
  bool dismissed_ = false;
};

// The journal's company and files from bytes; false with problem set when
// the bytes cannot be trusted.
bool Decode(std::span<const std::uint8_t> bytes, std::string& problem, std::int16_t& companyRecordNo,
            std::vector<JournalFile>& files) {
  if (bytes.size() < kHeaderBytes + kChecksumBytes) {
    problem = CutShort(bytes.size(), kHeaderBytes + kChecksumBytes);
    return false;
  }
  ByteReader in(bytes);
  const std::span<const std::uint8_t> magic = in.Take(kMagic.size());
  if (!std::equal(magic.begin(), magic.end(), kMagic.begin(), kMagic.end())) {
    problem = "is not a year-end journal";
    return false;
  }
  if (const std::uint32_t version = in.U16(); version != kVersion) {
    problem = "is of another version (" + std::to_string(version) + ")";
    return false;
  }
  const std::uint32_t company = in.U16();
  const std::uint32_t length = in.U32();
  if (bytes.size() < length) {
    problem = CutShort(bytes.size(), length);
    return false;
  }
  if (bytes.size() > length || length < kHeaderBytes + kChecksumBytes ||
      Crc32(bytes.first(length - kChecksumBytes)) != kit::GetU32Le(bytes, length - kChecksumBytes)) {
    problem = "is damaged (its checksum does not match)";
    return false;
  }
  const std::uint32_t fileCount = in.U8();
  ByteReader entries(bytes.subspan(kHeaderBytes, length - kHeaderBytes - kChecksumBytes));
  for (std::uint32_t i = 0; i < fileCount; ++i) {
    JournalFile file;
    if (!DecodeFile(entries, file)) break;
    files.push_back(std::move(file));
  }
  // The first entry is the company's configuration record.
  if (company < 1 || company > 0x7FFF || fileCount == 0 || files.size() != fileCount || !entries.AtEnd() ||
      files.front().firstRecord != static_cast<std::int32_t>(company) || files.front().savedRecords != 1) {
    problem = "is damaged (its entries do not add up)";
    return false;
  }
  companyRecordNo = static_cast<std::int16_t>(company);
  return true;
}

}  // namespace

std::string_view JournalFile::SavedField(std::int32_t recNo, std::size_t field) const {
  assert(recNo >= firstRecord && recNo < firstRecord + savedRecords && field < fields.size());
  std::size_t at = static_cast<std::size_t>(recNo - firstRecord) * SavedWidth(*this);
  for (std::size_t i = 0; i < field; ++i) at += static_cast<std::size_t>(fields[i].width);
  return {reinterpret_cast<const char*>(saved.data()) + at, static_cast<std::size_t>(fields[field].width)};
}

YearEndJournal YearEndJournal::Capture(std::int16_t companyRecordNo, std::string_view configFile,
                                       const std::vector<std::string>& assetFiles) {
  YearEndJournal journal;
  journal.companyRecordNo_ = companyRecordNo;
  journal.files_.push_back(CaptureFile(configFile, companyRecordNo, {kFiscalYearEndField}));
  for (const std::string& name : assetFiles) {
    journal.files_.push_back(CaptureFile(name, std::nullopt, {kYtdDepField, kLastYrDepField}));
  }
  return journal;
}

void YearEndJournal::Write() const {
  ByteWriter out;
  out.Text(kMagic);
  out.U16(kVersion);
  out.U16(static_cast<std::uint32_t>(companyRecordNo_));
  out.U32(0);  // the length, once known
  out.U8(static_cast<std::uint32_t>(files_.size()));
  for (const JournalFile& file : files_) EncodeFile(file, out);
  std::vector<std::uint8_t>& bytes = out.Result();
  kit::PutU32Le(bytes, 12, static_cast<std::uint32_t>(bytes.size() + kChecksumBytes));
  const std::uint32_t crc = Crc32(bytes);
  out.U32(crc);

  UnwrittenJournal unwritten;
  const std::string draftName = kit::ExpandPath(kJournalDraftName);
  kit::RecordFile draft;
  kit::CheckIo(draft.Create(kJournalDraftName, 1), kWriteError, draftName);
  kit::CheckIo(draft.Write(bytes), kWriteError, draftName);
  kit::CheckIo(draft.Commit(), kWriteError, draftName);
  kit::CheckIo(draft.Close(), kWriteError, draftName);
  const std::string journalName = kit::ExpandPath(kJournalName);
  kit::CheckIo(kit::RenameFile(kJournalDraftName, kJournalName), kWriteError, journalName);
  unwritten.Renamed();
  kit::CheckIo(kit::CommitDirectory(kJournalName), kWriteError, journalName);
  unwritten.Dismiss();
}

bool YearEndJournal::Exists() { return kit::FileExists(kJournalName); }

std::optional<YearEndJournal> YearEndJournal::Read(std::string& problem) {
  const std::string fullName = kit::ExpandPath(kJournalName);
  kit::RecordFile file;
  {
    kit::ScopedValue<int> readOnly(kit::FileOpenMode, 0);
    kit::CheckIo(file.Open(kJournalName, 1), kReadError, fullName);
  }
  std::int64_t size = 0;
  kit::CheckIo(file.SizeInRecords(size), kReadError, fullName);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  kit::CheckIo(file.ReadExact(bytes), kReadError, fullName);
  kit::CheckIo(file.Close(), kReadError, fullName);
  YearEndJournal journal;
  if (!Decode(bytes, problem, journal.companyRecordNo_, journal.files_)) return std::nullopt;
  return journal;
}

std::string YearEndJournal::Mismatch(std::int16_t companyRecordNo) const {
  if (companyRecordNo != companyRecordNo_) {
    return "is company " + std::to_string(companyRecordNo_) + "'s, not company " + std::to_string(companyRecordNo) +
           "'s";
  }
  for (const JournalFile& file : files_) {
    const bool isConfig = &file == &files_.front();
    if (std::string problem = FileMismatch(file, isConfig); !problem.empty()) return problem;
  }
  return {};
}

void YearEndJournal::Apply() const {
  for (const JournalFile& file : files_) ApplyFile(file);
}

void YearEndJournal::Remove() {
  const std::string fullName = kit::ExpandPath(kJournalName);
  kit::CheckIo(kit::RemoveFile(kJournalName), kEraseError, fullName);
  kit::CheckIo(kit::CommitDirectory(kJournalName), kEraseError, fullName);
}

}  // namespace assetreport
