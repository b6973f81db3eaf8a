// Moves of the current area: GO, GoTop, SKIP and the engine's GoToRecord,
// in natural order or, with an index in use, through the index hooks in
// the order the engine expects:
//
//   GoTop      GoTopHook; per invisible record SkipNext and IndexEof;
//              SyncToRecordHook when the end is reached; SaveKeys
//   SKIP n>0   SkipNext per step (an unchanged record number: the index
//              stands on its last key, the area goes to its end and
//              SyncToRecordHook follows); SaveKeys
//   SKIP n<0   SkipPrev per step (unchanged: the top is passed, the area
//              does the GoTop steps, sets its begin flag and calls
//              SetIndexBof); SaveKeys
//   GO n       SyncToRecordHook; SaveKeys
// GoToRecord calls no index hook. Every move then runs the area's relation
// once, on the final position. A hook that returns with ErrorCode set
// (halting off) ends the move where it stands, with that error.
#include <cstdlib>

#include "kit/dbf/work_area_internal.h"
#include "kit/error/error_codes.h"

namespace kit {
namespace {

std::string BadRecordText(std::int32_t recNo, const WorkArea& area, std::string_view operation) {
  return "Invalid record number " + std::to_string(recNo) + ": " + area.file.FullName() + " [" +
         std::string(operation) + "]";
}

// Reads recNo when it names a record, else goes to the end.
void Position(WorkArea& area, std::int32_t recNo) {
  if (recNo >= 1 && recNo <= area.file.RecordCount()) {
    ReadRecord(area, recNo);
  } else {
    GoToEnd(area);
  }
}

void NaturalGoTopSteps(WorkArea& area) {
  for (std::int32_t recNo = 1; recNo <= area.file.RecordCount(); ++recNo) {
    ReadRecord(area, recNo);
    if (Visible(area)) return;
  }
  GoToEnd(area);
}

void IndexedGoTopSteps(WorkArea& area) {
  const std::int32_t count = area.file.RecordCount();
  if (count > 0) {
    Position(area, CallIndexHook(IndexHookTable.GoTopHook));
    while (!area.eof && !Visible(area)) {
      const std::int32_t before = area.recNo;
      std::int32_t next = CallIndexHook(IndexHookTable.SkipNext);
      if (IndexHookTable.IndexEof() || next == before) next = count + 1;
      Position(area, next);
    }
  } else {
    GoToEnd(area);
  }
  if (area.eof) CallIndexHook(IndexHookTable.SyncToRecordHook);
}

void GoTopSteps(WorkArea& area, bool indexed) {
  if (indexed) {
    IndexedGoTopSteps(area);
  } else {
    NaturalGoTopSteps(area);
  }
  area.bof = area.eof;
}

// One visible record forward; false when the end was reached instead.
bool StepForward(WorkArea& area, bool indexed) {
  const std::int32_t count = area.file.RecordCount();
  if (area.eof) return false;  // a forward step from the end stays there
  while (true) {
    const std::int32_t before = area.recNo;
    const std::int32_t next = indexed ? CallIndexHook(IndexHookTable.SkipNext) : before + 1;
    if (next == before || next < 1 || next > count) {
      GoToEnd(area);
      if (indexed) CallIndexHook(IndexHookTable.SyncToRecordHook);
      return false;
    }
    ReadRecord(area, next);
    if (Visible(area)) return true;
  }
}

// One visible record back; false when the top was passed (the area then
// stands on the first visible record with its begin flag set).
bool StepBack(WorkArea& area, bool indexed) {
  while (true) {
    const std::int32_t before = area.recNo;
    const std::int32_t next = indexed ? CallIndexHook(IndexHookTable.SkipPrev) : before - 1;
    if (next == before || next < 1 || next > area.file.RecordCount()) {
      GoTopSteps(area, indexed);
      area.bof = true;
      if (indexed) CallIndexHook(IndexHookTable.SetIndexBof);
      return false;
    }
    ReadRecord(area, next);
    if (Visible(area)) return true;
  }
}

}  // namespace

void TickBusyIndicator() {
  if (BusyIndicatorHook != nullptr) BusyIndicatorHook();
}

void ReadRecord(WorkArea& area, std::int32_t recNo) {
  area.binding.Fill(area.file.RecordBytes(recNo), *area.buffer, area.file.FullName(), recNo);
  area.recNo = recNo;
  area.eof = false;
  TickBusyIndicator();
  if (RecordHook != nullptr) RecordHook();
}

void GoToEnd(WorkArea& area) {
  const std::int32_t end = area.file.RecordCount() + 1;
  area.binding.Fill(BlankDbfRecord(area.file.Header()), *area.buffer, area.file.FullName(), end);
  area.recNo = end;
  area.eof = true;
}

void GO(std::int32_t recNo) {
  KitOperation([&] {
    ClearErrorCode();
    const int number = CurrentWorkArea;
    WorkArea& area = AreaInUse("GO");
    if (recNo < 1 || recNo > area.file.RecordCount()) ThrowFailure(kBadRecordNumber, BadRecordText(recNo, area, "GO"));
    const bool indexed = IndexInUse();
    ReadRecord(area, recNo);
    area.bof = false;
    if (indexed) {
      CallIndexHook(IndexHookTable.SyncToRecordHook);
      CallIndexHook(IndexHookTable.SaveKeys);
    }
    RunRelation(number);
  });
}

void GoTop() {
  KitOperation([&] {
    ClearErrorCode();
    const int number = CurrentWorkArea;
    WorkArea& area = AreaInUse("GoTop");
    const bool indexed = IndexInUse();
    GoTopSteps(area, indexed);
    if (indexed) CallIndexHook(IndexHookTable.SaveKeys);
    RunRelation(number);
  });
}

void SKIP(std::int32_t n) {
  KitOperation([&] {
    ClearErrorCode();
    const int number = CurrentWorkArea;
    WorkArea& area = AreaInUse("SKIP");
    const bool indexed = IndexInUse();
    if (n == 0) {
      Position(area, area.recNo);  // the current record read again
    } else {
      area.bof = false;
      const std::int64_t steps = std::llabs(static_cast<std::int64_t>(n));
      for (std::int64_t done = 0; done < steps; ++done) {
        if (!(n > 0 ? StepForward(area, indexed) : StepBack(area, indexed))) break;
      }
    }
    if (indexed) CallIndexHook(IndexHookTable.SaveKeys);
    RunRelation(number);
  });
}

void GoToRecord(std::int32_t recNo) {
  KitOperation([&] {
    ClearErrorCode();
    const int number = CurrentWorkArea;
    WorkArea& area = AreaInUse("GoToRecord");
    if (recNo < 1) ThrowFailure(kBadRecordNumber, BadRecordText(recNo, area, "GoToRecord"));
    Position(area, recNo);
    area.bof = false;
    RunRelation(number);
  });
}

}  // namespace kit
