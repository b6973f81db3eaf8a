// A stand-in for the index engine in the work-area tests: it fills
// IndexHookTable, keeps one order-1 "index" over one work area as a list of
// record numbers in key order, moves through it as the engine's navigation
// does (an unchanged record number at either end, the end-of-file position
// behind the last key), and records every hook call but IndexActive.
#ifndef TESTS_KIT_SUPPORT_WORK_AREA_FAKE_INDEX_H_
#define TESTS_KIT_SUPPORT_WORK_AREA_FAKE_INDEX_H_

#include <cstdint>
#include <string>
#include <vector>

#include "kit/dbf/hook_tables.h"

namespace kit::testing {

struct FakeIndex {
  int area = 1;                      // the work area that has the index
  bool open = true;                  // order 1 is open
  std::vector<std::int32_t> order;   // record numbers in key order
  std::size_t position = 0;          // into order; order.size() is the end-of-file node
  bool atBof = false;
  bool atEof = false;
  bool found = false;                // IndexFound, slot 17
  KeyMaker key = nullptr;            // when set, SaveKeys, UpdateKeys and AppendKeys log its key
  std::vector<std::string> calls;    // "SkipNext 3" and the like; "WRONG AREA ..." when misused
  std::string failingHook;           // this hook sets error failCode (halting off) once
  std::uint16_t failCode = 0;
};

// Fills IndexHookTable with the fake's hooks and sets IndexLinked.
void InstallFakeIndex(FakeIndex& index);
// Clears IndexHookTable and IndexLinked.
void RemoveFakeIndex();

}  // namespace kit::testing

#endif  // TESTS_KIT_SUPPORT_WORK_AREA_FAKE_INDEX_H_
