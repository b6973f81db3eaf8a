// The controlling order of a work area and REINDEX.
//
// SET_ORDER_TO(n) makes opened order n controlling: the active arrangement
// becomes the opened one with positions 1 and n exchanged (index_state.h).
// It always starts again from the opened arrangement, so two calls do not
// compound and SET_ORDER_TO(1) restores the arrangement as opened.
#ifndef INDEX_INDEX_ORDER_H_
#define INDEX_INDEX_ORDER_H_

#include <cstdint>

namespace idx {

// Catch boundary. The opened order that controls the current work area when
// any of its positions is open, else 0. 215 "No database open in current
// work area [CurrentOrder]" (result 0) without a data file.
std::uint8_t CurrentOrder();

// Public operation and catch boundary: makes opened order `order` the
// controlling index and positions it on the data file's current record (at
// the end-of-file position when the previous controlling index was there);
// the area's cache is emptied. Refusals (215 no data file, 221 no position
// 1, 220 order outside 1 to 16, 221 "Index not open.." for an order not
// open) change nothing; SET_ORDER_TO of the controlling order does nothing.
void SET_ORDER_TO(int order);

// Slot 18, public operation and catch boundary: every open index of the
// current work area is rebuilt from its key maker in place and reopened at
// the same position with the same SOUNDEX and DESCENDING options; the order
// that controlled before controls again. 215 without a data file, 221 "No
// open indexes with " + data file name when none is open.
void REINDEX();

}  // namespace idx

#endif  // INDEX_INDEX_ORDER_H_
