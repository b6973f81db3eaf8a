// The two procedure tables through which the work-area layer and the index
// engine meet, and the kit data both sides read.
//
// Neither side calls the other by name. The index engine's start-up
// (idx::InitIndexUnit) fills IndexHookTable and sets IndexLinked; the
// work-area layer's start-up (InitWorkAreaUnit) fills DbfHookTable and sets
// DbfLinked. InitCoreUnit clears both tables before either fills its own.
//
// Calling rules the work-area layer keeps:
//   1. It calls an index slot only while IndexLinked is set, and, except for
//      slot 2 (IndexActive) itself, only when IndexActive is true for the
//      current work area.
//   2. Around every relation procedure it saves *IndexFound (slot 17) and
//      writes the saved value back afterwards.
// The engine calls DbfHookTable slots only for the current work area, and
// treats every area as having no data file while DbfLinked is clear.
#ifndef KIT_DBF_HOOK_TABLES_H_
#define KIT_DBF_HOOK_TABLES_H_

#include <cstdint>
#include <string>

namespace kit {

// A program's key maker: the key of the record in its buffer.
using KeyMaker = std::string (*)();

// Filled by the index engine, called by the work-area layer. Slot numbers
// are the table's own; every slot is filled once the engine is linked.
struct IndexHookSlots {
  void (*FindHook)(const std::string& key) = nullptr;         //  1 FIND on the current area
  bool (*IndexActive)() = nullptr;                            //  2 the area has an order-1 index
  void (*SyncToRecordHook)() = nullptr;                       //  3 index follows the current record
  std::int32_t (*SkipNext)() = nullptr;                       //  4 record number of the next key
  std::int32_t (*SkipPrev)() = nullptr;                       //  5 record number of the previous key
  std::int32_t (*GoTopHook)() = nullptr;                      //  6 record number of the first key
  std::int32_t (*GoBottomHook)() = nullptr;                   //  7 record number of the last key
  bool (*IndexEof)() = nullptr;                               //  8 AtEof of the controlling index
  bool (*IndexBof)() = nullptr;                               //  9 AtBof of the controlling index
  void (*AppendKeys)() = nullptr;                             // 10 key insert after Append
  std::string (*IndexFileName)(std::uint8_t order) = nullptr; // 11 full path of that order's file
  void (*SaveKeys)() = nullptr;                               // 12 remember every order's key
  void (*UpdateKeys)() = nullptr;                             // 13 key update after Replace
  KeyMaker (*GetKeyMaker)(std::uint8_t order) = nullptr;      // 14 that order's key maker, or nullptr
  void (*SetIndexBof)() = nullptr;                            // 15
  void (*SetIndexEof)() = nullptr;                            // 16
  bool* IndexFound = nullptr;                                 // 17 a data pointer, not a procedure
  void (*REINDEX)() = nullptr;                                // 18
  void (*CloseIndexesHook)() = nullptr;                       // 19 close the current area's indexes
  bool (*IndexAscending)(std::uint8_t order) = nullptr;       // 20 the order is not DESCENDING
  bool (*IndexSoundex)(std::uint8_t order) = nullptr;         // 21 the order is SOUNDEX
};

// Filled by the work-area layer, called by the index engine, always for the
// current work area. Slots 1 to 3 (natural-order moves) serve the kit alone
// and are not part of this table.
struct DbfHookSlots {
  std::int32_t (*RecNo)() = nullptr;           //  4 0 and error 215 for an area without a file
  void (*FatalError)() = nullptr;              //  5 the kit's fatal error routine (never returns)
  void (*GoToRecord)(std::int32_t recNo) = nullptr;  //  6 position and fill the buffer; no index touched
  std::string (*DbfName)() = nullptr;          //  7 full data file name, empty when none
  bool (*RecordVisible)() = nullptr;           //  8 deleted switch and filter accept the buffer's record
  std::int32_t (*RecCount)() = nullptr;        //  9 0 and error 215 for an area without a file
  void (*BusyIndicatorTick)() = nullptr;       // 10 ticks BusyIndicatorHook
};

extern IndexHookSlots IndexHookTable;
extern bool IndexLinked;   // set by the index engine when IndexHookTable is filled
extern DbfHookSlots DbfHookTable;
extern bool DbfLinked;     // set by the work-area layer when DbfHookTable is filled

// The current work area (1 to 35). Written by Select and by the work-area
// layer when it switches areas around its own work; read afresh by the
// engine at each entry.
extern int CurrentWorkArea;

// The progress scale's step procedure, or nullptr. Called when the
// work-area layer reads a record and once per node an index build writes.
extern void (*RecordHook)();

// The busy indicator's tick while it is on (kit/ui/busy_indicator.h puts
// it here), or nullptr. Called when the work-area layer reads a record and
// through DbfHookTable slot 10.
extern void (*BusyIndicatorHook)();

extern bool IndexBuilding;  // set by an index build of two or more records while it runs
extern bool IndexProgress;  // Index_On writes progress texts while set; false at start
extern bool IndexCacheOff;  // no index gets a node cache while set; off at start

// The kit core's start-up: both tables cleared, both links and the flags
// above false, RecordHook nullptr, CurrentWorkArea 1.
void InitCoreUnit();

}  // namespace kit

#endif  // KIT_DBF_HOOK_TABLES_H_
