// The binding of a program's record buffer (kit/dbf/record_buffer.h) to the
// fields of one open data file: which slot stands for which fields, and
// what this binding last put into the buffer.
//
// Each work area has its own binding, so one buffer bound to two areas is
// compared, on Replace, with what the area being written last put there.
//
// Values between the file and the buffer (field bytes in kit/dbf/dbf_format.h):
//   C  the stored bytes, blanks kept; a shorter buffer text is filled up
//      with blanks when written, a longer one is refused
//   D  the date text of the stored date (kit/base/dates.h) in the country's
//      format as it was at Bind, the blank date for none; a changed date
//      takes its century nearest to the field's stored date
//      (DateTextToStored with that date as reference, today when the field
//      held none)
//   N  real slot: the value; written with the field's decimals, right-aligned
//      in its width; integer slot: the whole number (it must fit 32 bits)
//   M  the memo block number, 0 for none
//   L  the logical value; written as "T" or "F"
//   further fields: their stored bytes, carried unchanged
// A slot whose buffer value equals what the binding last put there is
// written back exactly as it was stored, whatever the rule above would
// make of it; the deletion byte likewise follows Deleted only when the
// program changed Deleted. A value that cannot be written (a number that
// does not fit its width, a text too long, a date text that is neither
// blank nor a calendar date, further-field bytes of the wrong size) is
// refused with kFieldValueUnfit naming the field, and nothing is written.
#ifndef KIT_DBF_RECORD_BINDING_H_
#define KIT_DBF_RECORD_BINDING_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/base/country.h"
#include "kit/dbf/dbf_format.h"
#include "kit/dbf/record_buffer.h"

namespace kit {

// The buffer bytes a field takes by the buffer rule.
int BufferBytes(const DbfField& field);

// The buffer size a file with these fields needs: 1 for Deleted + the sum.
int BufferBytes(const std::vector<DbfField>& fields);

class RecordBinding {
 public:
  RecordBinding() = default;

  // Binds buffer to the fields of header. bufferSize must be the size by
  // the buffer rule and every slot must stand for fields of its kind;
  // otherwise error 216 with "Database record/buffer size mismatch: " +
  // fileName. The buffer is not touched; its slots are taken now, so it
  // must stay where it is while bound (Requires: every later call passes
  // this buffer).
  static RecordBinding Bind(const DbfHeader& header, RecordBuffer& buffer, int bufferSize,
                            std::string_view fileName);

  // Puts the record's values into the buffer (Deleted and every slot) and
  // remembers them, with the record's bytes. Bytes that do not read by the
  // format are kDbfCorrupt naming fileName and recNo; a whole number that
  // does not fit its 32-bit slot is kFieldValueUnfit. On failure the
  // buffer and the binding keep what they had. Only fields whose bytes
  // differ from the record filled before are decoded again; every slot
  // is written, so a value the program changed in the buffer goes.
  void Fill(std::span<const std::uint8_t> record, RecordBuffer& buffer, std::string_view fileName,
            std::int32_t recNo);

  // The record bytes for the buffer's values (see above); throws
  // kFieldValueUnfit. Nothing changes. For a new record (newRecord) the
  // deletion byte is "*" only when the program changed Deleted to true; a
  // record is never born deleted because the one read before it was.
  std::vector<std::uint8_t> Encode(RecordBuffer& buffer, std::string_view fileName, bool newRecord = false) const;

  // After record (from Encode) reached the file: the buffer's values and
  // record become what the binding last put and stored.
  void Written(std::vector<std::uint8_t> record, RecordBuffer& buffer);

  // The record's deletion byte was changed to deleted in the file and in
  // the buffer.
  void MarkedDeleted(RecordBuffer& buffer);

  // The deletion byte of the record the binding last read or wrote.
  bool StoredDeleted() const;

  // The bytes the binding last read or wrote (empty before the first Fill).
  const std::vector<std::uint8_t>& StoredRecord() const { return stored_; }

 private:
  using SlotValue = std::variant<std::string, double, std::int32_t, bool, std::vector<std::string>>;
  struct SlotFields {
    std::size_t first;  // index of the slot's first field
    std::size_t count;  // 1, or the fields a FurtherSlot covers
  };

  std::vector<SlotValue> Snapshot() const;
  void MarkChanged(std::span<const std::uint8_t> record);
  void Decode(std::size_t slot, std::span<const std::uint8_t> record, std::string_view fileName,
              std::int32_t recNo, SlotValue& value) const;
  void Put(std::size_t slot, const SlotValue& value) const;
  // target := value, texts copied over texts of their length.
  static void CopyValue(SlotValue& target, const SlotValue& value);

  std::vector<DbfField> fields_;
  std::vector<SlotFields> slotFields_;
  std::vector<BufferSlot> slots_;      // the bound buffer's slots
  CountryFormat country_{};            // the date format at Bind
  std::vector<std::uint8_t> stored_;   // the record as last read or written
  std::vector<SlotValue> lastPut_;     // per slot, what was last put into the buffer
  bool lastPutDecoded_ = false;        // lastPut_ is what Fill decoded from stored_
  bool lastPutDeleted_ = false;
  // Fill's working space, kept so that a fill allocates nothing.
  std::vector<std::uint16_t> slotOfByte_;  // per record byte from 1 on, the slot of its field
  std::vector<SlotValue> decoded_;
  std::vector<char> changed_;
};

}  // namespace kit

#endif  // KIT_DBF_RECORD_BINDING_H_
