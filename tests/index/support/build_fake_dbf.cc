/*
 * Holds the fake data files in one map keyed by work area and answers the engine's hooks from it.
 * Open puts a file in the map, GoToRecord moves in it and fills the buffer, and the key makers
 * read that buffer; CurrentWorkArea picks the file in each case. The map is shared by the whole
 * program, so only one FakeDbfLayer may live at a time: creating or destroying another empties it.
 */
#include "index/support/build_fake_dbf.h"

#include <cassert>

#include "index/index_state.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_state.h"

namespace idx_test {

namespace {

std::map<int, FakeDbf> files;

// Uses find, so that asking about an unopened area does not create a file there.
FakeDbf* Current() {
  const auto it = files.find(kit::CurrentWorkArea);
  return it == files.end() ? nullptr : &it->second;
}

// Record numbers count from 1; with three records, number 4 gives the blank record, as does number
// 1 of an empty file.
void FillBuffer(FakeDbf& dbf) {
  const auto count = static_cast<std::int32_t>(dbf.records.size());
  if (dbf.recNo >= 1 && dbf.recNo <= count) {
    dbf.buffer = dbf.records[static_cast<std::size_t>(dbf.recNo - 1)];
  } else {
    dbf.buffer.assign(dbf.blankWidth, ' ');
  }
}

std::int32_t RecNo() {
  if (FakeDbf* dbf = Current()) return dbf->recNo;
  kit::SetError(215, "No database open");
  return 0;
}

std::int32_t RecCount() {
  if (FakeDbf* dbf = Current()) return static_cast<std::int32_t>(dbf->records.size());
  kit::SetError(215, "No database open");
  return 0;
}

std::string DbfName() {
  FakeDbf* dbf = Current();
  return dbf == nullptr ? std::string() : dbf->name;
}

void GoToRecord(std::int32_t recNo) {
  kit::ClearErrorCode();
  FakeDbf* dbf = Current();
  if (dbf == nullptr) return kit::SetError(215, "No database open");
  // A refused number leaves position, buffer and read count alone and calls no hook.
  if (recNo <= 0) return kit::SetError(212, "Invalid record number");
  ++dbf->reads;
  const auto count = static_cast<std::int32_t>(dbf->records.size());
  dbf->recNo = recNo > count ? count + 1 : recNo;
  // The position has already moved when a read fails, and the hooks below still run.
  if (dbf->unreadable.count(recNo) != 0) {
    kit::SetError(100, "Error reading " + dbf->name);
  } else {
    FillBuffer(*dbf);
  }
  if (kit::RecordHook != nullptr) kit::RecordHook();
  if (dbf->relation != nullptr) dbf->relation();
}

bool RecordVisible() { return true; }

}  // namespace

FakeDbfLayer::FakeDbfLayer() {
  files.clear();
  idx::ResetIndexState();
  kit::DbfHookTable = {};
  kit::DbfHookTable.RecNo = RecNo;
  kit::DbfHookTable.GoToRecord = GoToRecord;
  kit::DbfHookTable.DbfName = DbfName;
  kit::DbfHookTable.RecordVisible = RecordVisible;
  kit::DbfHookTable.RecCount = RecCount;
  kit::DbfLinked = true;
  kit::CurrentWorkArea = 1;
  kit::RecordHook = nullptr;
  kit::IndexBuilding = false;
  kit::IndexProgress = false;
}

FakeDbfLayer::~FakeDbfLayer() {
  idx::ResetIndexState();
  files.clear();
  kit::DbfHookTable = {};
  kit::DbfLinked = false;
  kit::CurrentWorkArea = 1;
  kit::RecordHook = nullptr;
  kit::IndexBuilding = false;
  kit::IndexProgress = false;
}

FakeDbf& FakeDbfLayer::Open(int area, std::vector<std::string> records, std::size_t blankWidth) {
  FakeDbf& dbf = files[area];
  dbf = FakeDbf{};
  dbf.name = area == 1 ? "/data/ASSETS.DBF" : "/data/AREA" + std::to_string(area) + ".DBF";
  // The width is taken before records is moved from; {"AB", "CD"} with blankWidth 0 gives 2, an
  // empty list 8.
  dbf.blankWidth = blankWidth != 0 ? blankWidth : records.empty() ? 8 : records.front().size();
  dbf.records = std::move(records);
  dbf.recNo = 1;
  FillBuffer(dbf);
  return dbf;
}

FakeDbf& FakeDbfLayer::Area(int area) {
  assert(files.count(area) != 0);
  return files[area];
}

std::string BufferKey() {
  FakeDbf* dbf = Current();
  return dbf == nullptr ? std::string() : dbf->buffer;
}

std::string FirstCharKey() { return BufferKey().substr(0, 1); }

std::vector<std::string> Records(std::initializer_list<const char*> keys) {
  return std::vector<std::string>(keys.begin(), keys.end());
}

}  // namespace idx_test
