// USE: binding a data file and a record buffer to the current area, and
// closing an area.
#include "kit/base/text.h"
#include "kit/dbf/work_area_internal.h"
#include "kit/error/error_codes.h"

namespace kit {

void CloseArea(int number) {
  WorkArea& area = WorkAreas[static_cast<std::size_t>(number)];
  if (!area.InUse()) return;
  CurrentWorkArea = number;
  if (IndexInUse()) IndexHookTable.CloseIndexesHook();
  // The area is empty from here on, even when closing the file fails.
  DbfFile file = std::move(area.file);
  area = WorkArea{};
  file.Close();
}

void USE(std::string_view name, RecordBuffer& buffer, int bufferSize) {
  KitOperation([&] {
    ClearErrorCode();
    const int number = CurrentWorkArea;
    CloseArea(number);
    const std::string trimmed = RTrim(name);
    if (trimmed.empty()) return;
    // Prepared apart, so that any failure leaves the area empty.
    WorkArea opened;
    opened.file = DbfFile::Open(DefaultExt(trimmed, "DBF"));
    opened.binding = RecordBinding::Bind(opened.file.Header(), buffer, bufferSize, opened.file.FullName());
    opened.buffer = &buffer;
    if (opened.file.RecordCount() > 0) {
      ReadRecord(opened, 1);
    } else {
      GoToEnd(opened);
    }
    opened.bof = opened.eof;
    WorkAreas[static_cast<std::size_t>(number)] = std::move(opened);
  });
}

void USE(std::string_view emptyName) {
  KitOperation([&] {
    ClearErrorCode();
    CloseArea(CurrentWorkArea);
    const std::string trimmed = RTrim(emptyName);
    if (!trimmed.empty()) {
      // Without a buffer no file can be bound: the size rule fails.
      ThrowFailure(kSizeMismatch, "Database record/buffer size mismatch: " + ExpandPath(DefaultExt(trimmed, "DBF")));
    }
  });
}

}  // namespace kit
