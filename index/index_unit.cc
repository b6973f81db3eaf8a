/*
 * Connects the engine to the kit: start-up puts its functions into the hook table, and the exit
 * procedure closes the indexes area by area. The small accessors look up a descriptor through
 * SlotOf, mostly in the current work area, and answer with a default when there is none, so a
 * caller need not test first whether the order is open.
 */
#include "index/index_unit.h"

#include "index/index_open.h"
#include "index/index_order.h"
#include "index/index_state.h"
#include "index/key_maintenance.h"
#include "index/key_search.h"
#include "index/navigation.h"
#include "kit/base/scoped_value.h"
#include "kit/error/program.h"

namespace idx {

namespace {

// The exit procedure that was next in the chain when the engine chained in.
kit::ExitProcedure previousExitProcedure = nullptr;

}  // namespace

void InitIndexUnit() {
  if (kit::ExitProcedureChain != IndexExitProc) {  // never chain in twice
    // Saving the head when it is already IndexExitProc would make previousExitProcedure name the
    // engine itself and lose the earlier entry.
    previousExitProcedure = kit::ExitProcedureChain;
    kit::ExitProcedureChain = IndexExitProc;
  }
  ResetIndexState();
  kit::IndexHookSlots& slots = kit::IndexHookTable;
  slots.FindHook = FindHook;
  slots.IndexActive = IndexActive;
  slots.SyncToRecordHook = SyncToRecordHook;
  slots.SkipNext = SkipNext;
  slots.SkipPrev = SkipPrev;
  slots.GoTopHook = GoTopHook;
  slots.GoBottomHook = GoBottomHook;
  slots.IndexEof = IndexEof;
  slots.IndexBof = IndexBof;
  slots.AppendKeys = AppendKeys;
  slots.IndexFileName = IndexFileName;
  slots.SaveKeys = SaveKeys;
  slots.UpdateKeys = UpdateKeys;
  slots.GetKeyMaker = GetKeyMaker;
  slots.SetIndexBof = SetIndexBof;
  slots.SetIndexEof = SetIndexEof;
  // This slot takes the flag's address, not a function, so reading through it gives the result of
  // the latest search.
  slots.IndexFound = &IndexFound;
  slots.REINDEX = REINDEX;
  slots.CloseIndexesHook = CloseIndexesHook;
  slots.IndexAscending = IndexAscending;
  slots.IndexSoundex = IndexSoundex;
  kit::IndexLinked = true;
}

void IndexExitProc() {
  kit::ExitProcedureChain = previousExitProcedure;
  kit::ScopedRestore area(kit::CurrentWorkArea);
  for (int a = 1; a <= kIndexAreaCount; ++a) {
    // The current area moves along with a, because engine helpers such as WorkingIndex take their
    // area from it.
    kit::CurrentWorkArea = a;
    CloseIndexes(a);
  }
}

void IndexProgressOff() { kit::IndexProgress = false; }

bool IndexActive() { return SlotOf(kit::CurrentWorkArea, 1) != nullptr; }

kit::KeyMaker GetKeyMaker(std::uint8_t order) {
  const IndexDescriptor* index = SlotOf(kit::CurrentWorkArea, order);
  return index == nullptr ? nullptr : index->KeyMaker;
}

bool IndexAscending(std::uint8_t order) {
  const IndexDescriptor* index = SlotOf(kit::CurrentWorkArea, order);
  // The null test comes first, so a closed order counts as ascending and is never dereferenced.
  return index == nullptr || !index->DescendingKeys;
}

bool IndexSoundex(std::uint8_t order) {
  const IndexDescriptor* index = SlotOf(kit::CurrentWorkArea, order);
  return index != nullptr && index->SoundexKeys;
}

std::string IndexFileName(std::uint8_t order) { return IndexFileNameOf(kit::CurrentWorkArea, order); }

std::string IndexFileNameOf(int area, int order) {
  const IndexDescriptor* index = SlotOf(area, order);
  return index == nullptr ? std::string() : index->IndexFile.Name();
}

}  // namespace idx
