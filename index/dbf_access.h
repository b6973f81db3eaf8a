// The engine's one way into the work-area layer: the DbfHookTable slots,
// always for the current work area (kit/dbf/hook_tables.h). While DbfLinked is
// clear every area counts as having no data file: DbfName is empty and
// RecCount and RecNo are 0, and nothing of the layer is called.
#ifndef INDEX_DBF_ACCESS_H_
#define INDEX_DBF_ACCESS_H_

#include <cstdint>
#include <string>

namespace idx {

// The current area's data file name; empty when none is open.
std::string DbfName();

// True when the layer is linked and the current area has a data file.
bool DbfOpen();

// Number of records, and the current record number (RecCount + 1 at the
// end); 0 for an area without a file (the layer then records its error 215).
std::int32_t DbfRecCount();
std::int32_t DbfRecNo();

// Positions the current area on recNo and fills its buffer without touching
// any index; the area's relation procedure runs afterwards and may re-enter
// the engine. Kit errors are the layer's (kit error state).
void DbfGoToRecord(std::int32_t recNo);

// The deleted switch and the filter accept the record in the buffer.
bool DbfRecordVisible();

// Advances the kit's busy indicator.
void DbfBusyIndicatorTick();

}  // namespace idx

#endif  // INDEX_DBF_ACCESS_H_
