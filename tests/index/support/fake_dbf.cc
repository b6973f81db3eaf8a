/*
 * Serves the index engine's record hooks from an array of in-memory areas and replays the database
 * commands that drive the engine. InstallFakeDbf must run first, then UseFake for an area; the
 * hooks work on whichever area kit::CurrentWorkArea selects. A move asks kit::IndexHookTable for a
 * record number, HookGoToRecord goes there and loads its key into the buffer, and BufferKey hands
 * that text to the engine. An engine error ends FakeGoTop and FakeSkip at once, with
 * kit::ErrorCode left set.
 */
#include "tests/index/support/fake_dbf.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"

namespace idxtest {

bool FakeDeletedOn = false;

namespace {

// Area() uses its number as the index without an offset, so 0 to 35 are the valid numbers.
std::array<FakeArea, 36> areas;

std::int32_t Count() { return static_cast<std::int32_t>(Current().records.size()); }

bool IndexOn() { return kit::IndexLinked && kit::IndexHookTable.IndexActive(); }

std::int32_t HookRecNo() {
  if (Current().dbfName.empty()) {
    kit::SetError(kit::kNoDatabase, "no file");
    return 0;
  }
  return Current().recNo;
}

std::int32_t HookRecCount() {
  if (Current().dbfName.empty()) {
    kit::SetError(kit::kNoDatabase, "no file");
    return 0;
  }
  return Count();
}

std::string HookDbfName() { return Current().dbfName; }

void FillBuffer(FakeArea& area) {
  if (area.recNo > static_cast<std::int32_t>(area.records.size())) {
    area.buffer = std::string(static_cast<std::size_t>(area.blankKeyLength), ' ');
  } else {
    area.buffer = area.records[static_cast<std::size_t>(area.recNo - 1)].key;
  }
}

void HookGoToRecord(std::int32_t recNo) {
  FakeArea& area = Current();
  const int self = kit::CurrentWorkArea;
  kit::ClearErrorCode();
  if (area.dbfName.empty()) return kit::SetError(kit::kNoDatabase, "no file");
  ++area.goToRecordCalls;
  if (recNo <= 0) return kit::SetError(kit::kBadRecordNumber, "bad record number");
  // A request past the end lands one beyond the last record: with 3 records, 9 gives recNo 4 and a
  // blank buffer. The move comes before the unreadable check, so a failed read leaves the new
  // number beside the old buffer.
  area.recNo = std::min(recNo, Count() + 1);
  if (area.unreadable.count(recNo) != 0) {
    kit::SetError(kit::kIoReadError, "Error reading " + area.dbfName);
  } else {
    FillBuffer(area);
  }
  if (kit::RecordHook != nullptr) kit::RecordHook();
  if (area.relation) {
    // The relation may select another area or search an index there, so the found flag and the
    // work area are put back afterwards.
    const bool found = *kit::IndexHookTable.IndexFound;
    area.relation();
    *kit::IndexHookTable.IndexFound = found;
    kit::CurrentWorkArea = self;
  }
}

bool HookRecordVisible() {
  FakeArea& area = Current();
  // Positions without a record count as visible, which also keeps the index below in range.
  if (area.recNo < 1 || area.recNo > Count()) return true;
  const FakeRecord& record = area.records[static_cast<std::size_t>(area.recNo - 1)];
  if (FakeDeletedOn && record.deleted) return false;
  return !area.filter || area.filter(record);
}

void HookTick() {}

bool Visible() { return HookRecordVisible(); }

void GoEnd() {
  HookGoToRecord(Count() + 1);
  Current().atEof = true;
}

}  // namespace

FakeArea& Area(int number) { return areas[static_cast<std::size_t>(number)]; }
FakeArea& Current() { return Area(kit::CurrentWorkArea); }

void InstallFakeDbf() {
  for (FakeArea& area : areas) area = FakeArea{};
  FakeDeletedOn = false;
  kit::DbfHookTable.RecNo = HookRecNo;
  kit::DbfHookTable.GoToRecord = HookGoToRecord;
  kit::DbfHookTable.DbfName = HookDbfName;
  kit::DbfHookTable.RecordVisible = HookRecordVisible;
  kit::DbfHookTable.RecCount = HookRecCount;
  kit::DbfHookTable.BusyIndicatorTick = HookTick;
  kit::DbfLinked = true;
}

void UseFake(int number, const std::string& name, const std::vector<std::string>& keys, int blankKeyLength) {
  FakeArea& area = Area(number);
  area = FakeArea{};
  area.dbfName = std::filesystem::absolute(name).string();
  for (const std::string& key : keys) area.records.push_back({key, false});
  area.blankKeyLength = blankKeyLength >= 0 ? blankKeyLength : keys.empty() ? 0 : static_cast<int>(keys.front().size());
  // With no keys, record 1 is already the position past the end, so FillBuffer loads the blank
  // key.
  area.recNo = 1;
  FillBuffer(area);
}

std::string BufferKey() { return Current().buffer; }

void FakeGoTop() {
  FakeArea& area = Current();
  area.atEof = area.atBof = false;
  if (!IndexOn()) return;
  if (Count() == 0) {
    GoEnd();
    return;
  }
  std::int32_t recNo = kit::IndexHookTable.GoTopHook();
  if (kit::ErrorCode != 0) return;
  HookGoToRecord(recNo);
  // Hidden records are passed in index order; when the index runs out, Count() + 1 ends the loop.
  while (!Visible() && area.recNo <= Count()) {
    recNo = kit::IndexHookTable.SkipNext();
    if (kit::ErrorCode != 0) return;
    if (kit::IndexHookTable.IndexEof()) recNo = Count() + 1;
    HookGoToRecord(recNo);
  }
  if (area.recNo > Count()) {
    area.atEof = true;
    kit::IndexHookTable.SyncToRecordHook();
  }
  kit::IndexHookTable.SaveKeys();
}

void FakeSkip(std::int32_t n) {
  FakeArea& area = Current();
  area.atBof = false;
  const bool forward = n > 0;
  std::int32_t left = forward ? n : -n;
  while (left > 0) {
    const std::int32_t before = area.recNo;
    const std::int32_t recNo = forward ? kit::IndexHookTable.SkipNext() : kit::IndexHookTable.SkipPrev();
    if (kit::ErrorCode != 0) return;  // the engine's error stands
    // The same record number coming back means that the engine could not move further.
    if (recNo == before) {
      if (forward) {
        GoEnd();
        kit::IndexHookTable.SyncToRecordHook();
      } else {
        FakeGoTop();
        // Set after FakeGoTop, which clears both flags.
        area.atBof = true;
        kit::IndexHookTable.SetIndexBof();
      }
      break;
    }
    HookGoToRecord(recNo);
    area.atEof = false;
    // Only visible records use up the count, so a skip of 1 over one hidden record reads two.
    if (Visible()) --left;
  }
  kit::IndexHookTable.SaveKeys();
}

void FakeGo(std::int32_t recNo) {
  HookGoToRecord(recNo);
  Current().atEof = false;
  kit::IndexHookTable.SyncToRecordHook();
  kit::IndexHookTable.SaveKeys();
}

void FakeReplace(const std::string& key) {
  FakeArea& area = Current();
  kit::ClearErrorCode();
  // Needs a real record as the current one. The buffer takes the new key before UpdateKeys,
  // because BufferKey reads the buffer and not the record.
  area.records[static_cast<std::size_t>(area.recNo - 1)].key = key;
  area.buffer = key;
  if (IndexOn()) {
    kit::IndexHookTable.UpdateKeys();
    kit::IndexHookTable.SaveKeys();
  }
}

void FakeAppend(const std::string& key) {
  FakeArea& area = Current();
  kit::ClearErrorCode();
  area.records.push_back({key, false});
  area.recNo = Count();
  area.buffer = key;
  if (IndexOn()) {
    kit::IndexHookTable.AppendKeys();
    kit::IndexHookTable.SaveKeys();
  }
}

bool FakeEof() { return IndexOn() ? kit::IndexHookTable.IndexEof() : Current().atEof; }

std::vector<std::int32_t> WalkForward() {
  std::vector<std::int32_t> met;
  FakeGoTop();
  // The bound ends the walk when an engine error or a loop in the tree keeps atEof from being set.
  for (std::size_t guard = 0; !Current().atEof && guard < 10000; ++guard) {
    met.push_back(Current().recNo);
    FakeSkip(1);
  }
  return met;
}

std::vector<std::int32_t> WalkBackward() {
  std::vector<std::int32_t> met;
  FakeGoTop();
  while (!Current().atEof) FakeSkip(1);
  // The skip that cannot move back sets atBof after FakeGoTop has gone to the first record again;
  // leaving before push_back keeps that record from being listed twice.
  for (std::size_t guard = 0; guard < 10000; ++guard) {
    FakeSkip(-1);
    if (Current().atBof) break;
    met.push_back(Current().recNo);
  }
  return met;
}

}  // namespace idxtest
