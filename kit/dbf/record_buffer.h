// Record buffers: a program's record variable that the work-area layer
// fills on every move of the work area it is bound to and writes back on
// Replace and Append.
//
// A buffer is Deleted followed by one slot per field of the file, in file
// order. The buffer rule gives each field kind its form and its size in
// buffer bytes; the size passed to USE must equal 1 (for Deleted) plus the
// sum of the sizes of the file's fields:
//
//   file type                 slot          form in the buffer                          bytes
//   C, width w                TextSlot      exactly w characters, trailing blanks kept  w + 1
//   D, width 8                DateSlot      8-character date text (kit/base/dates.h)         11
//   N or F with decimals      RealSlot      real number                                 6
//   N or F without decimals   IntegerSlot   32-bit signed integer                       4
//   M                         IntegerSlot   32-bit memo block number                    4
//   L                         LogicalSlot   boolean                                     1
//   any run of fields         FurtherSlot   their stored bytes, never interpreted       declared size
//
// The sizes are those of the system's record layouts, whatever C++ keeps
// in the slot: a RealSlot holds a double and counts 6 bytes, a TextSlot or
// DateSlot a std::string and counts its capacity + 1. How values travel
// between the stored bytes and the slots is kit/dbf/record_binding.h.
//
// A FurtherSlot stands for fields that no program reads: it takes file
// fields in order until their buffer sizes add up to its declared size, and
// carries their stored bytes through every Replace unchanged.
//
// The buffer belongs to the program; binding it to a work area (USE) does
// not copy it, one buffer may be bound to two areas at once, and closing an
// area leaves the buffer's values as they were.
#ifndef KIT_DBF_RECORD_BUFFER_H_
#define KIT_DBF_RECORD_BUFFER_H_

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kit {

struct FurtherFields {
  explicit FurtherFields(int sizeBytes) : sizeBytes(sizeBytes) {}
  int sizeBytes;                    // buffer bytes the covered fields take by the rule above
  std::vector<std::string> stored;  // stored bytes of each covered field, as last read
};

struct TextSlot { std::string* value; int width; };
struct DateSlot { std::string* value; };
struct RealSlot { double* value; };
struct IntegerSlot { std::int32_t* value; };
struct LogicalSlot { bool* value; };
struct FurtherSlot { FurtherFields* value; };

using BufferSlot = std::variant<TextSlot, DateSlot, RealSlot, IntegerSlot, LogicalSlot, FurtherSlot>;

class RecordBuffer {
 public:
  virtual ~RecordBuffer() = default;

  // The slots after Deleted, in file field order. Each call returns slots
  // pointing into this buffer.
  virtual std::vector<BufferSlot> Slots() = 0;

  bool Deleted = false;  // the record's deletion byte is "*"
};

inline TextSlot TextField(std::string& value, int width) { return {&value, width}; }
inline DateSlot DateField(std::string& value) { return {&value}; }
inline RealSlot RealField(double& value) { return {&value}; }
inline IntegerSlot IntegerField(std::int32_t& value) { return {&value}; }
inline LogicalSlot LogicalField(bool& value) { return {&value}; }
inline FurtherSlot FurtherField(FurtherFields& value) { return {&value}; }

}  // namespace kit

#endif  // KIT_DBF_RECORD_BUFFER_H_
