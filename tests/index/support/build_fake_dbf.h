// A stand-in for the work-area layer behind kit::DbfHookTable: data files
// held in memory, one per work area, each record a text that the record
// buffer holds after a move. The key makers below read the current area's
// buffer. GoToRecord keeps the layer's contract (it clears ErrorCode, a
// number past the end gives the blank record, RecordHook is called per
// read, the relation runs afterwards) and can be told that a record cannot
// be read (kit error 100, the buffer keeps what it held).
#ifndef TESTS_INDEX_SUPPORT_BUILD_FAKE_DBF_H_
#define TESTS_INDEX_SUPPORT_BUILD_FAKE_DBF_H_

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace idx_test {

struct FakeDbf {
  std::string name = "/data/ASSETS.DBF";
  std::vector<std::string> records;
  std::size_t blankWidth = 0;          // width of the blank record past the end
  std::int32_t recNo = 1;              // current record
  std::string buffer;                  // what the key makers read
  std::set<std::int32_t> unreadable;   // reads that fail with kit error 100
  std::int64_t reads = 0;              // GoToRecord calls
  void (*relation)() = nullptr;
};

// Installs the layer (DbfLinked set, CurrentWorkArea 1, engine tables and
// the kit flags the build uses reset); the destructor unlinks it.
class FakeDbfLayer {
 public:
  FakeDbfLayer();
  ~FakeDbfLayer();
  FakeDbfLayer(const FakeDbfLayer&) = delete;
  FakeDbfLayer& operator=(const FakeDbfLayer&) = delete;

  // The data file of area (created empty, without records, on first use),
  // positioned on record 1 with its buffer filled as USE leaves it.
  FakeDbf& Open(int area, std::vector<std::string> records, std::size_t blankWidth = 0);
  FakeDbf& Area(int area);
};

// Key makers: the current area's record buffer, and its first character.
std::string BufferKey();
std::string FirstCharKey();

// Records of the given keys, in record order.
std::vector<std::string> Records(std::initializer_list<const char*> keys);

}  // namespace idx_test

#endif  // TESTS_INDEX_SUPPORT_BUILD_FAKE_DBF_H_
