// The index engine's start-up and exit, and the small accessors that fill
// some IndexHookTable slots (kit/dbf/hook_tables.h).
//
// The engine and the work-area layer never call each other by name:
// InitIndexUnit fills all 21 IndexHookTable slots and sets IndexLinked; the
// engine reaches the layer only through DbfHookTable (dbf_access.h).
#ifndef INDEX_INDEX_UNIT_H_
#define INDEX_INDEX_UNIT_H_

#include <cstdint>
#include <string>

#include "kit/dbf/hook_tables.h"

namespace idx {

// Start-up, once per program after the kit's core (kit::InitCoreUnit) and
// before any work-area operation: chains IndexExitProc into
// kit::ExitProcedureChain, clears every engine table and switch
// (ResetIndexState), fills IndexHookTable and sets IndexLinked.
void InitIndexUnit();

// The exit procedure: puts the chain's previous entry back, then closes
// every index of work areas 1 to 34 (headers written when dirty; failures
// recorded in the error state, never halting) and makes the work area that
// was current current again.
void IndexExitProc();

// kit::IndexProgress := false.
void IndexProgressOff();

// Slot 2: the current work area has an index at position 1.
bool IndexActive();

// Slot 14: the key maker at position order of the current area; nullptr
// when that position is not open.
kit::KeyMaker GetKeyMaker(std::uint8_t order);

// Slots 20 and 21: the order is not " DESCENDING" / is " SOUNDEX". An order
// that is not open gives true / false.
bool IndexAscending(std::uint8_t order);
bool IndexSoundex(std::uint8_t order);

// Slot 11: the full path of that order's index file; empty when not open.
std::string IndexFileName(std::uint8_t order);

// The same for any area (empty outside the tables or when not open).
std::string IndexFileNameOf(int area, int order);

}  // namespace idx

#endif  // INDEX_INDEX_UNIT_H_
