#include "kit/dbf/record_binding.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "kit/base/dates.h"
#include "kit/error/error_codes.h"
#include "kit/error/failure.h"

namespace kit {
namespace {

// True when a number or logical field is nothing but blanks in the stored record. Text, date and
// memo fields give false even when blank, so Encode leaves them as stored.
bool IsBlankNumberOrLogical(const DbfField& field, const std::vector<std::uint8_t>& record) {
  if (field.type != 'N' && field.type != 'F' && field.type != 'L') return false;
  const auto first = record.begin() + field.offset;
  return std::all_of(first, first + field.width, [](std::uint8_t b) { return b == ' '; });
}


// The value's T, made T first when it holds another kind.
template <typename T, typename Variant>
T& Holding(Variant& value) {
  if (!std::holds_alternative<T>(value)) value.template emplace<T>();
  return std::get<T>(value);
}

// target := text; a text of the same length (a field's width, as every
// fill after the first) is copied over without reallocating anything.
void CopyText(std::string& target, std::string_view text) {
  if (target.size() == text.size()) {
    std::copy(text.begin(), text.end(), target.begin());
  } else {
    target.assign(text);
  }
}

// parts := others, text by text as CopyText does.
void CopyTexts(std::vector<std::string>& parts, const std::vector<std::string>& others) {
  parts.resize(others.size());
  for (std::size_t k = 0; k < others.size(); ++k) CopyText(parts[k], others[k]);
}

bool IsNumeric(const DbfField& field) { return field.type == 'N' || field.type == 'F'; }

// Text and further slots take the field bytes as they stand.
bool CopiesBytes(const BufferSlot& slot) {
  return std::holds_alternative<TextSlot>(slot) || std::holds_alternative<FurtherSlot>(slot);
}

// Gives the field as an error text shows it: a text field NAME of width 20 becomes "NAME C(20)", a
// number PRICE of width 8 with 2 decimals "PRICE N(8,2)".
std::string FieldTitle(const DbfField& field) {
  std::string title = field.name + " " + std::string(1, field.type) + "(" + std::to_string(field.width);
  if (IsNumeric(field)) title += "," + std::to_string(field.decimals);
  return title + ")";
}

// For a value that is readable but too big or malformed for its destination, in either direction;
// ThrowBadField is for stored bytes that cannot be read at all.
[[noreturn]] void ThrowUnfit(const DbfField& field, std::string_view fileName) {
  ThrowFailure(kFieldValueUnfit, "Value does not fit field " + FieldTitle(field) + ": " + std::string(fileName));
}

[[noreturn]] void ThrowBadField(const DbfField& field, std::string_view stored, std::string_view fileName,
                                std::int32_t recNo) {
  ThrowDbfCorrupt(fileName, "record " + std::to_string(recNo) + " field " + field.name + " holds '" +
                                std::string(stored) + "'");
}

// Does slot stand for the fields from first on? Sets count to how many.
bool SlotMatches(const BufferSlot& slot, const std::vector<DbfField>& fields, std::size_t first, std::size_t& count) {
  // More slots than fields: refused here, before fields is indexed.
  if (first >= fields.size()) return false;
  const DbfField& field = fields[first];
  count = 1;
  struct Matcher {
    const std::vector<DbfField>& fields;
    const DbfField& field;
    std::size_t first;
    // A reference, so the FurtherSlot case can replace the count of 1 set above.
    std::size_t& count;
    bool operator()(const TextSlot& s) const { return field.type == 'C' && field.width == s.width; }
    bool operator()(const DateSlot&) const { return field.type == 'D'; }
    bool operator()(const RealSlot&) const { return IsNumeric(field) && field.decimals > 0; }
    bool operator()(const IntegerSlot&) const {
      return (IsNumeric(field) && field.decimals == 0) || field.type == 'M';
    }
    bool operator()(const LogicalSlot&) const { return field.type == 'L'; }
    bool operator()(const FurtherSlot& s) const {
      // Takes whole fields until the declared size is reached or passed. With a date (11) followed
      // by a whole number (4), size 15 covers both; size 12 also takes both, arrives at 15 and is
      // refused. Size 0 takes no field and is refused too.
      int bytes = 0;
      count = 0;
      while (first + count < fields.size() && bytes < s.value->sizeBytes) bytes += BufferBytes(fields[first + count++]);
      return count > 0 && bytes == s.value->sizeBytes;
    }
  };
  return std::visit(Matcher{fields, field, first, count}, slot);
}

}  // namespace

int BufferBytes(const DbfField& field) {
  switch (field.type) {
    case 'C': return field.width + 1;
    case 'D': return 11;
    case 'N': case 'F': return field.decimals > 0 ? 6 : 4;
    case 'M': return 4;
    default: return 1;  // L
  }
}

// Starts at 1 for Deleted. A text field of width 10, a whole number and a logical need 1 + 11 + 4
// + 1 = 17.
int BufferBytes(const std::vector<DbfField>& fields) {
  int bytes = 1;
  for (const DbfField& field : fields) bytes += BufferBytes(field);
  return bytes;
}

RecordBinding RecordBinding::Bind(const DbfHeader& header, RecordBuffer& buffer, int bufferSize,
                                  std::string_view fileName) {
  const std::string mismatch = "Database record/buffer size mismatch: " + std::string(fileName);
  if (bufferSize != BufferBytes(header.fields)) ThrowFailure(kSizeMismatch, mismatch);
  RecordBinding binding;
  binding.fields_ = header.fields;
  binding.slots_ = buffer.Slots();
  std::size_t next = 0;
  for (const BufferSlot& slot : binding.slots_) {
    std::size_t count = 0;
    if (!SlotMatches(slot, header.fields, next, count)) ThrowFailure(kSizeMismatch, mismatch);
    binding.slotFields_.push_back({next, count});
    next += count;
  }
  if (next != header.fields.size()) ThrowFailure(kSizeMismatch, mismatch);
  binding.country_ = CurrentCountryFormat();
  binding.stored_ = BlankDbfRecord(header);
  binding.lastPut_.resize(binding.slots_.size());
  binding.decoded_.resize(binding.slots_.size());
  binding.changed_.resize(binding.slots_.size());
  binding.slotOfByte_.assign(static_cast<std::size_t>(header.recordBytes), 0);
  for (std::size_t i = 0; i < binding.slotFields_.size(); ++i) {
    const SlotFields& covered = binding.slotFields_[i];
    const DbfField& last = header.fields[covered.first + covered.count - 1];
    const auto from = binding.slotOfByte_.begin() + header.fields[covered.first].offset;
    std::fill(from, binding.slotOfByte_.begin() + last.offset + last.width, static_cast<std::uint16_t>(i));
  }
  return binding;
}

void RecordBinding::MarkChanged(std::span<const std::uint8_t> record) {
  if (!lastPutDecoded_) {
    std::fill(changed_.begin(), changed_.end(), 1);
    return;
  }
  std::fill(changed_.begin(), changed_.end(), 0);
  // Eight bytes at a time: every slot a differing word touches counts as
  // changed (one decoded for nothing is only slower).
  constexpr std::size_t kWord = 8;
  const std::size_t size = record.size();
  const auto markWord = [&](std::size_t from, std::size_t to) {
    const std::uint16_t first = slotOfByte_[from == 0 ? 1 : from];
    const std::uint16_t last = slotOfByte_[to - 1];
    for (std::size_t slot = first; slot <= last; ++slot) changed_[slot] = 1;  // one to three slots
  };
  std::size_t at = 0;
  for (; at + kWord <= size; at += kWord) {
    if (std::memcmp(record.data() + at, stored_.data() + at, kWord) != 0) markWord(at, at + kWord);
  }
  if (at < size && std::memcmp(record.data() + at, stored_.data() + at, size - at) != 0) markWord(at, size);
}

void RecordBinding::Decode(std::size_t slot, std::span<const std::uint8_t> record, std::string_view fileName,
                           std::int32_t recNo, SlotValue& value) const {
  const SlotFields& covered = slotFields_[slot];
  const DbfField& field = fields_[covered.first];
  const std::string_view stored = FieldBytes(record, field);
  struct Decoder {
    const RecordBinding& binding;
    const DbfField& field;
    std::string_view stored;
    std::span<const std::uint8_t> record;
    const SlotFields& covered;
    std::string_view fileName;
    std::int32_t recNo;
    SlotValue& value;
    void operator()(const TextSlot&) const { CopyText(Holding<std::string>(value), stored); }
    void operator()(const DateSlot&) const {
      const StoredDateField date = DecodeDateField(stored);
      if (!date.valid) ThrowBadField(field, stored, fileName, recNo);
      const DateText text = date.date ? DateTextOf(*date.date, binding.country_) : BlankDateText(binding.country_);
      CopyText(Holding<std::string>(value), std::string_view(text.data(), text.size()));
    }
    void operator()(const RealSlot&) const {
      const std::optional<double> number = DecodeNumber(stored);
      if (!number) ThrowBadField(field, stored, fileName, recNo);
      value = *number;
    }
    void operator()(const IntegerSlot&) const {
      if (field.type == 'M') {
        const std::optional<std::int32_t> block = DecodeMemoBlock(stored);
        if (!block) ThrowBadField(field, stored, fileName, recNo);
        value = *block;
        return;
      }
      const std::optional<std::int64_t> number = DecodeWholeNumber(stored);
      if (!number) ThrowBadField(field, stored, fileName, recNo);
      if (*number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max()) {
        ThrowUnfit(field, fileName);
      }
      value = static_cast<std::int32_t>(*number);
    }
    void operator()(const LogicalSlot&) const {
      const std::optional<bool> logical = DecodeLogical(stored);
      if (!logical) ThrowBadField(field, stored, fileName, recNo);
      value = *logical;
    }
    void operator()(const FurtherSlot&) const {
      std::vector<std::string>& parts = Holding<std::vector<std::string>>(value);
      parts.resize(covered.count);
      for (std::size_t k = 0; k < covered.count; ++k) CopyText(parts[k], FieldBytes(record, binding.fields_[covered.first + k]));
    }
  };
  std::visit(Decoder{*this, field, stored, record, covered, fileName, recNo, value}, slots_[slot]);
}

void RecordBinding::CopyValue(SlotValue& target, const SlotValue& value) {
  if (std::holds_alternative<std::string>(value) && std::holds_alternative<std::string>(target)) {
    CopyText(std::get<std::string>(target), std::get<std::string>(value));
  } else if (std::holds_alternative<std::vector<std::string>>(value) &&
             std::holds_alternative<std::vector<std::string>>(target)) {
    CopyTexts(std::get<std::vector<std::string>>(target), std::get<std::vector<std::string>>(value));
  } else {
    target = value;
  }
}

void RecordBinding::Put(std::size_t slot, const SlotValue& value) const {
  std::visit([&](const auto& s) {
    using Slot = std::decay_t<decltype(s)>;
    if constexpr (std::is_same_v<Slot, TextSlot> || std::is_same_v<Slot, DateSlot>) {
      CopyText(*s.value, std::get<std::string>(value));
    } else if constexpr (std::is_same_v<Slot, RealSlot>) {
      *s.value = std::get<double>(value);
    } else if constexpr (std::is_same_v<Slot, IntegerSlot>) {
      *s.value = std::get<std::int32_t>(value);
    } else if constexpr (std::is_same_v<Slot, LogicalSlot>) {
      *s.value = std::get<bool>(value);
    } else {
      CopyTexts(s.value->stored, std::get<std::vector<std::string>>(value));
    }
  }, slots_[slot]);
}

void RecordBinding::Fill(std::span<const std::uint8_t> record, RecordBuffer& buffer, std::string_view fileName,
                         std::int32_t recNo) {
  if (record[0] != kRecordInUse && record[0] != kRecordDeleted) {
    ThrowDbfCorrupt(fileName, "record " + std::to_string(recNo) + " has deletion byte " + std::to_string(record[0]));
  }
  // Fields with the bytes of the record filled before decode as they did
  // then; the others are decoded apart, so a failure changes nothing.
  // Slots that only copy bytes cannot fail and are decoded in place below.
  MarkChanged(record);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (changed_[i] && !CopiesBytes(slots_[i])) Decode(i, record, fileName, recNo, decoded_[i]);
  }
  // Every field decoded: now the buffer and the binding change together.
  buffer.Deleted = record[0] == kRecordDeleted;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (changed_[i]) {
      if (CopiesBytes(slots_[i])) {
        Decode(i, record, fileName, recNo, lastPut_[i]);
      } else {
        CopyValue(lastPut_[i], decoded_[i]);
      }
    }
    Put(i, lastPut_[i]);
  }
  stored_.assign(record.begin(), record.end());
  lastPutDecoded_ = true;
  lastPutDeleted_ = buffer.Deleted;
}

std::vector<RecordBinding::SlotValue> RecordBinding::Snapshot() const {
  std::vector<SlotValue> values;
  for (const BufferSlot& slot : slots_) {
    values.push_back(std::visit([](const auto& s) -> SlotValue {
      using Slot = std::decay_t<decltype(s)>;
      if constexpr (std::is_same_v<Slot, FurtherSlot>) {
        return s.value->stored;
      } else {
        return *s.value;
      }
    }, slot));
  }
  return values;
}

std::vector<std::uint8_t> RecordBinding::Encode(RecordBuffer& buffer, std::string_view fileName, bool newRecord) const {
  std::vector<std::uint8_t> record = stored_;
  const bool deletedChanged = buffer.Deleted != lastPutDeleted_;
  if (newRecord) {
    record[0] = deletedChanged && buffer.Deleted ? kRecordDeleted : kRecordInUse;
  } else if (deletedChanged) {
    record[0] = buffer.Deleted ? kRecordDeleted : kRecordInUse;
  }
  const std::vector<SlotValue> now = Snapshot();
  for (std::size_t i = 0; i < now.size(); ++i) {
    const DbfField& field = fields_[slotFields_[i].first];
    // Unchanged: the stored bytes stay; but a new record made from the blank
    // record gets its numbers and logicals written out, so that other xBase
    // tools read them as values, not as empty fields.
    if (now[i] == lastPut_[i] && !(newRecord && IsBlankNumberOrLogical(field, stored_))) continue;
    std::optional<std::string> bytes;
    switch (now[i].index()) {
      case 0:  // text or date
        if (field.type == 'D') {
          bytes = DateTextToStored(std::get<std::string>(now[i]), DecodeDateField(FieldBytes(stored_, field)).date);
        } else if (std::get<std::string>(now[i]).size() <= static_cast<std::size_t>(field.width)) {
          bytes = std::get<std::string>(now[i]);
          bytes->resize(static_cast<std::size_t>(field.width), ' ');
        }
        break;
      case 1: bytes = FormatNumber(std::get<double>(now[i]), field.width, field.decimals); break;
      case 2:
        bytes = field.type == 'M' ? FormatMemoBlock(std::get<std::int32_t>(now[i]))
                                  : FormatWholeNumber(std::get<std::int32_t>(now[i]), field.width);
        break;
      case 3: bytes = std::string(1, EncodeLogical(std::get<bool>(now[i]))); break;
      default: {  // further fields
        const auto& parts = std::get<std::vector<std::string>>(now[i]);
        const SlotFields& covered = slotFields_[i];
        if (parts.size() != covered.count) ThrowUnfit(field, fileName);
        for (std::size_t k = 0; k < covered.count; ++k) {
          const DbfField& part = fields_[covered.first + k];
          if (parts[k].size() != static_cast<std::size_t>(part.width)) ThrowUnfit(part, fileName);
          std::copy(parts[k].begin(), parts[k].end(), record.begin() + part.offset);
        }
        continue;
      }
    }
    if (!bytes) ThrowUnfit(field, fileName);
    std::copy(bytes->begin(), bytes->end(), record.begin() + field.offset);
  }
  return record;
}

void RecordBinding::Written(std::vector<std::uint8_t> record, RecordBuffer& buffer) {
  stored_ = std::move(record);
  lastPut_ = Snapshot();
  lastPutDecoded_ = false;  // the buffer's values, not what the bytes decode to
  lastPutDeleted_ = buffer.Deleted;
}

// Updates the stored byte, the buffer and the remembered flag together, so the next Encode sees no
// change of Deleted. lastPut_ is left alone: field edits not yet written still count as changes.
void RecordBinding::MarkedDeleted(RecordBuffer& buffer) {
  stored_[0] = kRecordDeleted;
  buffer.Deleted = true;
  lastPutDeleted_ = true;
}

// Looks at the stored byte, not at Deleted, which the program may have altered since. A binding
// that was never bound has no bytes and gives false.
bool RecordBinding::StoredDeleted() const { return !stored_.empty() && stored_[0] == kRecordDeleted; }

}  // namespace kit
