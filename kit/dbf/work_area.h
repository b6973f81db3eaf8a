// The work-area layer: numbered slots that each hold one open dBASE III file
// with its bound record buffer, its filter and its relation, moved in
// natural order or, when the index engine is linked and the area has an
// order-1 index, in key order through IndexHookTable (kit/dbf/hook_tables.h).
//
// Areas are numbered 1 to kWorkAreaCount; programs use 1 to 33, 34 and 35
// are the kit's. One area is current (CurrentWorkArea). Every operation here
// works on the current area and is a public kit operation: it clears
// ErrorCode where its contract says so (every operation that moves or
// writes an area does, at its start), and a failure sets the error state
// (kit/error/error_state.h), which ends the program while halting is on and
// otherwise makes the operation return with ErrorCode set.
//
// Errors of the layer:
//   212  "Invalid record number " + n + ": " + file + " [GO]" (or
//        " [GoToRecord]"); "No current record: " + file + " [Replace]" (or
//        " [DeleteRec]")
//   215  "No database in use [" + operation + "]  WorkArea = " + area, for
//        every operation on an area without a file; "Invalid work area
//        [Select]  WorkArea = " + area
//   216  "Database record/buffer size mismatch: " + file
//   218  "Database file corrupted (" + what + "): " + file, and the memo
//        file's "Memo file corrupted (...)" (kit/dbf/dbf_format.h)
//   224  "Value does not fit field " + field + ": " + file, on Replace and
//        Append (kit/dbf/record_binding.h)
//   I/O  the run time's I/O result with "Unable to open database file: ",
//        "Error reading database file: ", "Error writing database file: ",
//        "Error closing database file: " + file
// File names in texts are full paths, as DbfName gives them.
//
// Positions: record numbers are 1-based and signed 32-bit. An area at its
// end stands on record RecCount + 1 with a blank buffer (text fields of
// blanks at full width, the blank date, numbers 0, logicals false, Deleted
// false) and its end flag set; with an index active, dEOF reports the
// index's end flag instead.
//
// Visibility: a record is visible when the deleted switch (one switch for
// all areas) does not hide it and the area's filter accepts it. GoTop, SKIP,
// FIND and the index positioning pass over invisible records; GO and
// GoToRecord do not look; RecCount counts every record.
//
// Relation: after every move (GO, GoTop, SKIP, GoToRecord, Replace,
// Append) the area's relation procedure runs once, on the final position,
// with IndexFound saved before and written back after it, and the moved
// area is made current again.
//
// Index hooks (IndexHookTable, kit/dbf/hook_tables.h) are called only while
// IndexLinked is set and IndexActive is true for the area, always with the
// area current; the order of the calls is given in kit/dbf/work_area_moves.cc.
// A move hook that returns with ErrorCode set (halting off) ends the move
// where it stands; Replace and Append go on as their contracts say.
#ifndef KIT_DBF_WORK_AREA_H_
#define KIT_DBF_WORK_AREA_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/dbf/record_buffer.h"

namespace kit {

inline constexpr int kWorkAreaCount = 35;
inline constexpr int kProgramWorkAreas = 33;

using FilterFunction = bool (*)();
using RelationProcedure = void (*)();

// The work-area layer's start-up: fills DbfHookTable, sets DbfLinked and
// chains its exit procedure (which closes areas 34 and 35, then 1 to 33,
// each made current while it closes, with halting off meanwhile; a failing
// close is recorded in the error state and the closing goes on).
void InitWorkAreaUnit();

// Area becomes current; 0 makes the lowest of areas 1 to 33 without an open
// file current (error 215 when all are taken). Areas outside 0 to
// kWorkAreaCount are refused (error 215) and the current area stays.
void Select(int area);

// Clears ErrorCode; closes the current area when it holds a file (its
// indexes first, through CloseIndexesHook); opens name (".DBF" added when
// it has no extension; found whatever the case) bound to buffer, and fills
// the buffer with record 1 (the blank record when the file is empty). A
// bufferSize that differs from the file's size by the buffer rule, or file
// fields that do not map onto the buffer's slots, is error 216 with
// "Database record/buffer size mismatch: " + the file name. On any failure
// the area is left empty.
void USE(std::string_view name, RecordBuffer& buffer, int bufferSize);
// USE with an empty (or blank) name: clears ErrorCode and closes the
// current area. A name that is not blank is closed over and refused with
// error 216, as no buffer comes with it.
void USE(std::string_view emptyName);

// Reads record recNo whatever the deleted switch and the filter say, then
// the index follows (SyncToRecordHook, SaveKeys) and the relation runs.
// recNo outside 1 to RecCount is error 212.
void GO(std::int32_t recNo);

// The first visible record (in key order with an index); the end position
// when there is none, an empty file included (with an index: no GoTopHook,
// then SyncToRecordHook and SaveKeys).
void GoTop();

// n visible records forward (n > 0) or back (n < 0). Forward past the last
// record gives the end position, and a forward step from the end stays
// there; back before the first gives the first visible record with the
// begin flag set. SKIP(0) reads the current record again.
void SKIP(std::int32_t n = 1);

// The end and begin flags; true for an area without a file (no error).
bool dEOF();
bool dBOF();

// Current record number (RecCount + 1 at the end) and the number of records
// (deleted ones included). An area without a file gives 0 and error 215.
std::int32_t RecNo();
std::int32_t RecCount();

// The full file name of the current area's data file; empty when none.
std::string DbfName();

// Clears ErrorCode; writes the buffer into the current record. Fields whose
// buffer value is the one this area last put there are written back byte
// for byte as they were stored; the deletion byte follows Deleted only when
// the program changed it (kit/dbf/record_binding.h has the field rules). An
// empty file or the end position is error 212; a value that does not fit
// is 224 and nothing is written. Then, with an index active, UpdateKeys and
// SaveKeys; FatalError when ErrorCode is then set and halting is on; last
// the relation.
void Replace();

// Clears ErrorCode; writes the buffer as record RecCount + 1, which becomes
// current (the header's count and date on disk at once); unchanged fields
// take the stored bytes of the record the area last read (blanks from the
// end position). The new record is flagged deleted only when the program
// changed Deleted to true; Deleted then shows the new record's flag. Then
// AppendKeys and SaveKeys with an index active, the same FatalError test as
// Replace, and the relation.
void Append();

// Clears ErrorCode; flags the current record deleted in the file (and
// Deleted in the buffer); nothing else of the buffer is written. The end
// position is error 212. No index hook and no relation: nothing moved.
void DeleteRec();

// Clears ErrorCode; makes the operating system write the current area's
// data file to disk, so that what Replace and Append wrote survives a
// power loss. A failure is its I/O result with "Error writing database
// file: " + the file name.
void CommitDbf();

// Creates name (".DBF" added, trailing blanks dropped) in the current
// directory: an empty dBASE III file with exactly the fields of the current
// area's file, and an empty memo file beside it when there are memo fields.
// An area without a file is error 215, "No database in use [CopyStruTo]
// WorkArea = " + the area number (two blanks after "]"). An existing file of
// that name (or memo file, when one is needed) is never replaced: the copy
// is refused with error 5 and "File already exists: " + its full name +
// " [CopyStruTo]", and nothing is created. A blank name is error 3, "No
// file name given [CopyStruTo]". The current area is unchanged.
void CopyStruTo(std::string_view name);

// The filter and the relation of the current area (nullptr removes them).
// Closing an area removes both. Set_Relation_To runs the relation at once.
void Set_Filter_To(FilterFunction filter);
void Set_Relation_To(RelationProcedure relation);

// The deleted switch: on hides records flagged deleted.
void SetDeletedOn();
void SetDeletedOff();
bool DeletedSwitchOn();

// Resets the kit's database switches to their start values (deleted switch
// off). Nothing the programs see depends on it.
void ClearDbfSwitch();

// Closes every area 1 to 33 (indexes first, each area made current while it
// closes; a failing close does not stop the others) and selects area 1.
void CloseDatabases();

// DbfHookTable slot 6: clears ErrorCode; positions the current area on
// recNo and fills the buffer, whatever the deleted switch and the filter say,
// without touching any index: 1 to RecCount reads that record, above RecCount
// gives the end position, 0 or less is error 212. Reading a record ticks the
// busy indicator and calls RecordHook. Then the relation runs.
void GoToRecord(std::int32_t recNo);

// DbfHookTable slot 8: the record the current area last read is visible:
// not flagged deleted in the file while the deleted switch is on, and
// accepted by the filter (called with the record in the buffer). True for
// an area without a file.
bool RecordVisible();

// Tests: every area closed without writing, deleted switch off, area 1
// current, DbfHookTable filled and DbfLinked set.
void ResetWorkAreas();

}  // namespace kit

#endif  // KIT_DBF_WORK_AREA_H_
