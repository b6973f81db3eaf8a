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
//   D  the date text of the stored date (kit/base/dates.h), the blank date for
//      none; a changed date takes its century nearest to the field's stored
//      date (DateTextToStored with that date as reference, today when the
//      field held none)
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
  // fileName. The buffer is not touched.
  static RecordBinding Bind(const DbfHeader& header, RecordBuffer& buffer, int bufferSize,
                            std::string_view fileName);

  // Puts the record's values into the buffer (Deleted and every slot) and
  // remembers them, with the record's bytes. Bytes that do not read by the
  // format are kDbfCorrupt naming fileName and recNo; a whole number that
  // does not fit its 32-bit slot is kFieldValueUnfit. On failure the
  // buffer may be partly filled and the binding keeps what it had.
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

  std::vector<SlotValue> Snapshot(RecordBuffer& buffer) const;

  std::vector<DbfField> fields_;
  std::vector<SlotFields> slotFields_;
  std::vector<std::uint8_t> stored_;   // the record as last read or written
  std::vector<SlotValue> lastPut_;     // per slot, what was last put into the buffer
  bool lastPutDeleted_ = false;
};

}  // namespace kit

#endif  // KIT_DBF_RECORD_BINDING_H_
