// Writes of the current area: Replace, Append, DeleteRec, and CommitDbf
// that makes them durable. The record bytes come from the area's binding
// (kit/dbf/record_binding.h), which keeps unchanged fields byte for byte; the
// file layer keeps the header's count and date right on disk.
#include "kit/dbf/work_area_internal.h"

namespace kit {
namespace {

std::string NoRecordText(const WorkArea& area, std::string_view operation) {
  return "No current record: " + area.file.FullName() + " [" + std::string(operation) + "]";
}

// What Replace and Append do after the record is written.
void AfterWrite(int number, bool indexed, void (*keyHook)()) {
  if (indexed) {
    keyHook();
    IndexHookTable.SaveKeys();
  }
  if (ErrorCode != 0 && HaltOnError) FatalError();
  RunRelation(number);
}

}  // namespace

void Replace() {
  KitOperation([&] {
    ClearErrorCode();
    const int number = CurrentWorkArea;
    WorkArea& area = AreaInUse("Replace");
    if (area.file.RecordCount() == 0 || area.eof) ThrowFailure(kBadRecordNumber, NoRecordText(area, "Replace"));
    const bool indexed = IndexInUse();
    std::vector<std::uint8_t> record = area.binding.Encode(*area.buffer, area.file.FullName());
    area.file.Write(area.recNo, record);
    area.binding.Written(std::move(record), *area.buffer);
    AfterWrite(number, indexed, IndexHookTable.UpdateKeys);
  });
}

void Append() {
  KitOperation([&] {
    ClearErrorCode();
    const int number = CurrentWorkArea;
    WorkArea& area = AreaInUse("Append");
    const bool indexed = IndexInUse();
    std::vector<std::uint8_t> record = area.binding.Encode(*area.buffer, area.file.FullName(), true);
    area.file.Append(record);
    area.buffer->Deleted = record[0] == kRecordDeleted;
    area.binding.Written(std::move(record), *area.buffer);
    area.recNo = area.file.RecordCount();
    area.eof = false;
    area.bof = false;
    AfterWrite(number, indexed, IndexHookTable.AppendKeys);
  });
}

void DeleteRec() {
  KitOperation([&] {
    ClearErrorCode();
    WorkArea& area = AreaInUse("DeleteRec");
    if (area.file.RecordCount() == 0 || area.eof) ThrowFailure(kBadRecordNumber, NoRecordText(area, "DeleteRec"));
    std::vector<std::uint8_t> record = area.binding.StoredRecord();
    record[0] = kRecordDeleted;
    area.file.Write(area.recNo, record);
    area.binding.MarkedDeleted(*area.buffer);
  });
}

void CommitDbf() {
  KitOperation([] {
    ClearErrorCode();
    AreaInUse("CommitDbf").file.Commit();
  });
}

}  // namespace kit
