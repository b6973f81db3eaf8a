// The work-area layer's own state and the steps its files share. Only the
// kit/dbf/work_area_*.cc files and their tests include this header; everyone
// else uses kit/dbf/work_area.h.
//
// Invariants of an area, kept by every operation that returns normally:
//   1. An area holds a file exactly when file.IsOpen(); then buffer points
//      to the bound buffer and binding maps it onto the file's fields.
//   2. 1 <= recNo <= RecordCount() with eof false: the buffer was last
//      filled from record recNo; recNo = RecordCount() + 1 with eof true:
//      the buffer was last filled with the blank record.
//   3. An area without a file has no filter and no relation.
//   4. Index hooks are called only with the area current, and only while
//      IndexInUse() holds for it (slot 2 itself excepted).
#ifndef KIT_DBF_WORK_AREA_INTERNAL_H_
#define KIT_DBF_WORK_AREA_INTERNAL_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "kit/dbf/dbf_file.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/record_binding.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"

namespace kit {

struct WorkArea {
  DbfFile file;
  RecordBuffer* buffer = nullptr;
  RecordBinding binding;
  std::int32_t recNo = 0;
  bool eof = true;
  bool bof = true;
  FilterFunction filter = nullptr;
  RelationProcedure relation = nullptr;

  bool InUse() const { return file.IsOpen(); }
};

// Areas 1 to kWorkAreaCount; entry 0 is never used. Written only by the
// kit/dbf/work_area_*.cc files.
extern std::array<WorkArea, kWorkAreaCount + 1> WorkAreas;
extern bool DeletedOn;  // the deleted switch

// The current area when it holds a file; otherwise throws 215 with
// "No database in use [" + operation + "]  WorkArea = " + its number.
WorkArea& AreaInUse(std::string_view operation);

// The index engine is linked and the current area has an order-1 index.
inline bool IndexInUse() {
  return IndexLinked && IndexHookTable.IndexActive != nullptr && IndexHookTable.IndexActive();
}

// Calls an index hook; when it comes back with ErrorCode set (halting
// off), the running operation ends there with that error.
void CheckHookError();
template <typename Result>
Result CallIndexHook(Result (*hook)()) {
  const Result result = hook();
  CheckHookError();
  return result;
}
inline void CallIndexHook(void (*hook)()) {
  hook();
  CheckHookError();
}

// Ticks the busy indicator while it is on (BusyIndicatorHook).
void TickBusyIndicator();

// Fills the buffer from record recNo (1 to RecordCount()), ticks the busy
// indicator and calls RecordHook. eof becomes false; bof is the caller's.
void ReadRecord(WorkArea& area, std::int32_t recNo);
// The end position: record RecordCount() + 1, the blank record in the
// buffer, eof set.
void GoToEnd(WorkArea& area);
// The deleted switch and the filter accept the area's record.
bool Visible(WorkArea& area);
// Runs the area's relation, if any, with IndexFound saved and written back
// around it; area becomes current again afterwards.
void RunRelation(int area);
// Closes the area if it holds a file: its indexes first (CloseIndexesHook,
// with the area current), then the file; filter and relation are dropped,
// the buffer keeps its values. Leaves the area current.
void CloseArea(int area);

}  // namespace kit

#endif  // KIT_DBF_WORK_AREA_INTERNAL_H_
