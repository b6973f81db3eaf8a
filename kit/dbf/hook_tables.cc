/*
 * Holds the hook tables, links and flags shared by the work-area layer and the index engine, and
 * resets them at start-up.
 */
#include "kit/dbf/hook_tables.h"

namespace kit {

IndexHookSlots IndexHookTable;
bool IndexLinked = false;
DbfHookSlots DbfHookTable;
bool DbfLinked = false;
int CurrentWorkArea = 1;
void (*RecordHook)() = nullptr;
void (*BusyIndicatorHook)() = nullptr;
bool IndexBuilding = false;
bool IndexProgress = false;
bool IndexCacheOff = false;

// Run later, this would wipe slots and links already filled. BusyIndicatorHook keeps its value.
void InitCoreUnit() {
  IndexHookTable = {};
  IndexLinked = false;
  DbfHookTable = {};
  DbfLinked = false;
  CurrentWorkArea = 1;
  RecordHook = nullptr;
  IndexBuilding = false;
  IndexProgress = false;
  IndexCacheOff = false;
}

}  // namespace kit
