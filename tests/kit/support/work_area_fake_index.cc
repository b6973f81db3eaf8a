/*
 * Implements the index hooks as free functions over the one FakeIndex that fake points to. The
 * navigation hooks move its position, set the end flags and return the record number there, while
 * the key hooks log the current key. Most of them go through Log, which also notes a wrong work
 * area and raises the failure a test has asked for. InstallFakeIndex has to come before any hook
 * call.
 */
#include "kit/support/work_area_fake_index.h"

#include <algorithm>

#include "kit/error/error_state.h"

namespace kit::testing {
namespace {

// Not owned. It is null outside InstallFakeIndex and RemoveFakeIndex, and the hooks use it without
// a test.
FakeIndex* fake = nullptr;

std::int32_t Current() {
  // Record number 0 stands for no record: an empty index or the end-of-file node.
  if (fake->order.empty()) return 0;
  return fake->position < fake->order.size() ? fake->order[fake->position] : 0;
}

// Logs the call; true when the hook should fail now.
bool Log(const std::string& name, const std::string& detail = {}) {
  // The warning is an extra entry before the normal one, so a misused call leaves two.
  if (CurrentWorkArea != fake->area || !fake->open) fake->calls.push_back("WRONG AREA " + name);
  fake->calls.push_back(detail.empty() ? name : name + " " + detail);
  if (fake->failingHook == name) {
    // Cleared before SetError, so the failure happens once even if SetError does not return.
    fake->failingHook.clear();
    SetError(fake->failCode, "fake " + name + " failed");
    return true;
  }
  return false;
}

std::string Key() { return fake->key != nullptr ? fake->key() : std::string(); }

bool IndexActive() { return fake->open && CurrentWorkArea == fake->area; }

std::int32_t GoTopHook() {
  fake->position = 0;
  fake->atBof = fake->atEof = fake->order.empty();
  const std::int32_t recNo = Current();
  Log("GoTopHook", std::to_string(recNo));
  return recNo;
}

std::int32_t SkipNext() {
  if (fake->position == fake->order.size() && !fake->order.empty()) {
    fake->position = fake->order.size() - 1;  // from the end-of-file node to the last key
  } else if (fake->order.empty() || fake->position + 1 == fake->order.size()) {
    // Only the flag changes: with order {3, 1, 2} at position 2, record 2 is returned again.
    fake->atEof = true;
  } else {
    ++fake->position;
  }
  // A step forward clears the flag for the beginning, except in an empty index, which is at both
  // ends. SkipPrev mirrors this for the end.
  fake->atBof = fake->order.empty();
  const std::int32_t recNo = Current();
  Log("SkipNext", std::to_string(recNo));
  return recNo;
}

std::int32_t SkipPrev() {
  if (fake->position == fake->order.size() && !fake->order.empty()) {
    fake->position = fake->order.size() - 1;
  } else if (fake->order.empty() || fake->position == 0) {
    fake->atBof = true;
  } else {
    --fake->position;
  }
  fake->atEof = fake->order.empty();
  const std::int32_t recNo = Current();
  Log("SkipPrev", std::to_string(recNo));
  return recNo;
}

void SyncToRecordHook() {
  const std::int32_t recNo = DbfHookTable.RecNo();
  // Logged before anything moves, so a requested failure leaves the position alone. The skips and
  // GoTopHook log last and have already moved by then.
  if (Log("SyncToRecordHook", std::to_string(recNo))) return;
  const auto it = std::find(fake->order.begin(), fake->order.end(), recNo);
  // A record that is not in the index gives order.size(), the end-of-file node.
  fake->position = static_cast<std::size_t>(it - fake->order.begin());
  if (it == fake->order.end()) fake->atEof = true;
}

bool IndexEof() {
  // Logged directly, so the queries check no work area and cannot be made to fail.
  fake->calls.push_back("IndexEof");
  return fake->atEof;
}
bool IndexBof() {
  fake->calls.push_back("IndexBof");
  return fake->atBof;
}
void SetIndexBof() {
  Log("SetIndexBof");
  fake->atBof = true;
}
void SetIndexEof() {
  Log("SetIndexEof");
  fake->atEof = true;
}
void SaveKeys() { Log("SaveKeys", Key()); }
void UpdateKeys() { Log("UpdateKeys", Key()); }
void AppendKeys() {
  if (Log("AppendKeys", Key())) return;
  // The new record goes behind the last one whatever its key is; nothing is sorted.
  fake->order.push_back(DbfHookTable.RecNo());
  fake->position = fake->order.size() - 1;
  fake->atEof = false;
}
void CloseIndexesHook() {
  // Logged while the index is still open, as Log would otherwise report a wrong area.
  Log("CloseIndexesHook");
  fake->open = false;
}

// Slots the work-area layer must never call.
void FindHook(const std::string&) { fake->calls.push_back("UNEXPECTED FindHook"); }
std::int32_t GoBottomHook() { fake->calls.push_back("UNEXPECTED GoBottomHook"); return 0; }
std::string IndexFileName(std::uint8_t) { fake->calls.push_back("UNEXPECTED IndexFileName"); return {}; }
KeyMaker GetKeyMaker(std::uint8_t) { fake->calls.push_back("UNEXPECTED GetKeyMaker"); return nullptr; }
void REINDEX() { fake->calls.push_back("UNEXPECTED REINDEX"); }
bool IndexAscending(std::uint8_t) { fake->calls.push_back("UNEXPECTED IndexAscending"); return true; }
bool IndexSoundex(std::uint8_t) { fake->calls.push_back("UNEXPECTED IndexSoundex"); return false; }

}  // namespace

void InstallFakeIndex(FakeIndex& index) {
  fake = &index;
  // The table is filled by position, so this order must match its declaration. It keeps the
  // address of index.found, so the FakeIndex must live until RemoveFakeIndex.
  IndexHookTable = {FindHook,   IndexActive,    SyncToRecordHook, SkipNext,    SkipPrev,       GoTopHook,
                    GoBottomHook, IndexEof,     IndexBof,         AppendKeys,  IndexFileName,  SaveKeys,
                    UpdateKeys, GetKeyMaker,    SetIndexBof,      SetIndexEof, &index.found,   REINDEX,
                    CloseIndexesHook, IndexAscending, IndexSoundex};
  IndexLinked = true;
}

void RemoveFakeIndex() {
  IndexHookTable = {};
  IndexLinked = false;
  fake = nullptr;
}

}  // namespace kit::testing
