// The area table: selecting areas, the queries the index engine calls
// through DbfHookTable, the deleted switch, and the unit's start-up and
// exit procedure.
#include <string>

#include "kit/base/scoped_value.h"
#include "kit/dbf/work_area_internal.h"
#include "kit/error/error_codes.h"
#include "kit/error/program.h"

namespace kit {

// Area numbers index this array directly; Select takes 0 as a request for a free area and never
// makes slot 0 current.
std::array<WorkArea, kWorkAreaCount + 1> WorkAreas;
bool DeletedOn = false;

namespace {

ExitProcedure previousExitProcedure = nullptr;  // the chain's entry before InitWorkAreaUnit

std::string NoDatabaseText(std::string_view operation, int area) {
  return "No database in use [" + std::string(operation) + "]  WorkArea = " + std::to_string(area);
}

void FillDbfHookTable() {
  DbfHookTable.RecNo = RecNo;
  DbfHookTable.FatalError = FatalError;
  DbfHookTable.GoToRecord = GoToRecord;
  DbfHookTable.DbfName = DbfName;
  DbfHookTable.RecordVisible = RecordVisible;
  DbfHookTable.RecCount = RecCount;
  DbfHookTable.BusyIndicatorTick = TickBusyIndicator;
  DbfLinked = true;
}

// Areas 34 and 35 first, then the programs' areas; halting off meanwhile,
// so a failing close is recorded and the closing goes on.
void WorkAreaExitProcedure() {
  // The earlier entry goes back first, so the chain no longer names this procedure while the areas
  // are being closed.
  ExitProcedureChain = previousExitProcedure;
  ScopedValue<bool> haltOff(HaltOnError, false);
  for (const int area : {34, 35}) {
    CurrentWorkArea = area;
    KitOperation([&] { CloseArea(area); });
  }
  for (int area = 1; area <= kProgramWorkAreas; ++area) {
    CurrentWorkArea = area;
    KitOperation([&] { CloseArea(area); });
  }
}

}  // namespace

// Throws when the current area is empty, so call it inside a KitOperation. The reference is to the
// table slot itself: closing the area empties the object behind it.
WorkArea& AreaInUse(std::string_view operation) {
  WorkArea& area = WorkAreas[static_cast<std::size_t>(CurrentWorkArea)];
  if (!area.InUse()) ThrowFailure(kNoDatabase, NoDatabaseText(operation, CurrentWorkArea));
  return area;
}

// Raises a recorded error again as a failure with the same code and text. ErrorCode must be
// cleared before the hook runs, or an older error is raised here.
void CheckHookError() {
  if (ErrorCode != 0) ThrowFailure(ErrorCode, ErrorText);
}

// Call this once: a second call would store WorkAreaExitProcedure as its own predecessor.
void InitWorkAreaUnit() {
  FillDbfHookTable();
  previousExitProcedure = ExitProcedureChain;
  ExitProcedureChain = WorkAreaExitProcedure;
}

// Overwrites the slots without calling CloseIndexesHook or DbfFile::Close, and leaves the exit
// chain as it is.
void ResetWorkAreas() {
  for (WorkArea& area : WorkAreas) area = WorkArea{};
  DeletedOn = false;
  CurrentWorkArea = 1;
  FillDbfHookTable();
}

void Select(int area) {
  KitOperation([&] {
    if (area < 0 || area > kWorkAreaCount) {
      ThrowFailure(kNoDatabase, "Invalid work area [Select]  WorkArea = " + std::to_string(area));
    }
    // The lowest free program area wins: with 1 and 2 in use and 3 free, area 3 becomes current.
    // Higher areas are reached only by their number, and a failure leaves the current area
    // unchanged.
    if (area == 0) {
      for (int free = 1; free <= kProgramWorkAreas; ++free) {
        if (!WorkAreas[static_cast<std::size_t>(free)].InUse()) {
          CurrentWorkArea = free;
          return;
        }
      }
      ThrowFailure(kNoDatabase, "No free work area [Select]  WorkArea = 0");
    }
    CurrentWorkArea = area;
  });
}

std::int32_t RecNo() {
  // This 0 is the answer when no file is in use and halting is off. At the end the result is one
  // past the last record, 11 for a file of 10.
  std::int32_t recNo = 0;
  KitOperation([&] { recNo = AreaInUse("RecNo").recNo; });
  return recNo;
}

std::int32_t RecCount() {
  std::int32_t count = 0;
  KitOperation([&] { count = AreaInUse("RecCount").file.RecordCount(); });
  return count;
}

std::string DbfName() {
  const WorkArea& area = WorkAreas[static_cast<std::size_t>(CurrentWorkArea)];
  return area.InUse() ? area.file.FullName() : std::string();
}

bool dEOF() {
  const WorkArea& area = WorkAreas[static_cast<std::size_t>(CurrentWorkArea)];
  if (!area.InUse()) return true;
  // With an index in use the engine's answer counts, not the area's own flag.
  if (IndexInUse()) return IndexHookTable.IndexEof();
  return area.eof;
}

bool dBOF() {
  const WorkArea& area = WorkAreas[static_cast<std::size_t>(CurrentWorkArea)];
  return !area.InUse() || area.bof;
}

// The switch is shared by all areas and moves none: a record it hides stays current until the next
// move.
void SetDeletedOn() { DeletedOn = true; }
void SetDeletedOff() { DeletedOn = false; }
bool DeletedSwitchOn() { return DeletedOn; }
void ClearDbfSwitch() { DeletedOn = false; }

void CloseDatabases() {
  // Each area on its own: a failing close does not keep the others open.
  for (int area = 1; area <= kProgramWorkAreas; ++area) {
    CurrentWorkArea = area;
    KitOperation([&] { CloseArea(area); });
  }
  // The loop leaves the last program area current, so area 1 is selected again.
  CurrentWorkArea = 1;
}

}  // namespace kit
