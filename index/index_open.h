// Opening and closing indexes.
//
// Set_Index_To attaches an .IND file (index_format.h) to the current work
// area as one of its sixteen orders; position 1 is the controlling index
// that GoTop, SKIP, GO and FIND follow, the others are kept current by key
// maintenance. Closing writes the header back when it is dirty and releases
// everything of the order.
//
// Both Set_Index_To and the close operations work on a position of the
// active arrangement (index_state.h) and keep both slot tables in step.
// An area's orders 2 to 16 live only while its position 1 is open: an open
// of another order over an area without position 1 is refused, and an
// operation that leaves position 1 empty closes the other orders too, so no
// index ever outlives its data file (the work-area layer closes an area's
// indexes only while position 1 is open).
#ifndef INDEX_INDEX_OPEN_H_
#define INDEX_INDEX_OPEN_H_

#include <string_view>

#include "kit/dbf/hook_tables.h"

namespace idx {

// Public operation and catch boundary. Opens fileName (options in the name,
// index_names.h) as position order (1 to 16) of the current work area,
// closing what that position held first; a blank name only closes it. After
// success ErrorCode is 0, every open order has saved the current record's
// key and, for order 1, the data file stands on the first record in key
// order that the deleted switch and the filter accept (or at its end).
// Failure: ErrorCode and ErrorText set (with halting on the program ends),
// nothing of the failed open left allocated or in the tables, WorkingOrder 1,
// the caller's work area current. Codes: 220 order out of range, nil key
// maker, area outside 1 to 34, already open elsewhere; 215 no data file;
// 221 order 2 to 16 without order 1; 217 memory; 222 record count mismatch
// or a header key length outside 1 to 100; 223 signature; 216 key length;
// the I/O result for file failures (100 for a short read).
void Set_Index_To(kit::KeyMaker keyMaker, std::string_view fileName, int order);

// Closes position order of area: header written when dirty, file closed,
// descriptor (and for position 1 the area's cache and end-of-file node)
// released, both table entries cleared. Nothing happens for an empty or
// out-of-range position. A failed header write or close is raised (I/O
// result, "Error writing index file: " / "Error closing index file: " + the
// full name) after everything has been released.
void CloseIndex(int area, int order);

// Closes positions 1 to 16 of area with halting off meanwhile (it never ends
// the program); ControllingOrder and the arrangement of area are reset. When
// closes fail, ErrorCode and ErrorText hold the first failure. Not a catch
// boundary itself: it catches every order's failure.
void CloseIndexes(int area);

// Slot 19: CloseIndexes(CurrentWorkArea).
void CloseIndexesHook();

// Closes positions 2 to 16 of area when its position 1 is empty (the end of
// every operation that may leave it empty). An error already recorded
// stays; otherwise a failed close is recorded. Never halts.
void CloseOrphanedOrders(int area);

}  // namespace idx

#endif  // INDEX_INDEX_OPEN_H_
