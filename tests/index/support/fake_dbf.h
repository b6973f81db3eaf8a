// The index tests' stand-in for the work-area layer: it fills
// kit::DbfHookTable over in-memory "data files" whose records are just a
// key text and a deleted flag, and drives the engine's hooks the way the
// layer does (GoTop, SKIP, GO, Replace, Append), so the engine can be
// tested on its own. GoToRecord keeps the layer's contract: it clears
// ErrorCode, a number past the end gives the blank record, RecordHook is
// called per read and the relation runs afterwards; a record can be made
// unreadable (kit error 100, the buffer keeps what it held).
#ifndef TESTS_INDEX_SUPPORT_FAKE_DBF_H_
#define TESTS_INDEX_SUPPORT_FAKE_DBF_H_

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace idxtest {

struct FakeRecord {
  std::string key;
  bool deleted = false;
};

struct FakeArea {
  std::string dbfName;               // empty: no data file
  std::vector<FakeRecord> records;
  std::int32_t recNo = 0;            // RecCount + 1 at the end
  std::string buffer;                // the key maker's view of the buffer
  int blankKeyLength = 0;            // key length of the blank end-of-file buffer
  std::function<bool(const FakeRecord&)> filter;
  std::function<void()> relation;    // runs after every GoToRecord
  bool atEof = false;
  bool atBof = false;
  int goToRecordCalls = 0;
  std::set<std::int32_t> unreadable;  // GoToRecord of these sets kit error 100
};

// Installs the hook table (DbfLinked set) and empties every area.
void InstallFakeDbf();
FakeArea& Area(int number);
FakeArea& Current();
extern bool FakeDeletedOn;

// Opens a data file in area (name made absolute under the current
// directory) with these record keys; the area stands on record 1. The
// blank record has the first key's length unless blankKeyLength is given.
void UseFake(int area, const std::string& name, const std::vector<std::string>& keys, int blankKeyLength = -1);

// Key maker: the current area's buffer.
std::string BufferKey();

// The layer's operations over the engine's hooks (kit/dbf/work_area.h).
void FakeGoTop();
void FakeSkip(std::int32_t n);
void FakeGo(std::int32_t recNo);
void FakeReplace(const std::string& key);
void FakeAppend(const std::string& key);
bool FakeEof();

// Record numbers met walking from GoTop to the end with SKIP 1, and from
// the end back with SKIP -1.
std::vector<std::int32_t> WalkForward();
std::vector<std::int32_t> WalkBackward();

}  // namespace idxtest

#endif  // TESTS_INDEX_SUPPORT_FAKE_DBF_H_
