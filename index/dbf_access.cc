/*
 * Forwards requests to the hook table, testing DbfLinked first and then the slot for null, so an
 * unfilled slot yields a neutral result instead of a call through a null pointer.
 */
#include "index/dbf_access.h"

#include "kit/dbf/hook_tables.h"

namespace idx {

std::string DbfName() {
  if (!kit::DbfLinked || kit::DbfHookTable.DbfName == nullptr) return {};
  return kit::DbfHookTable.DbfName();
}

bool DbfOpen() { return !DbfName().empty(); }

std::int32_t DbfRecCount() {
  if (!kit::DbfLinked || kit::DbfHookTable.RecCount == nullptr) return 0;
  return kit::DbfHookTable.RecCount();
}

std::int32_t DbfRecNo() {
  if (!kit::DbfLinked || kit::DbfHookTable.RecNo == nullptr) return 0;
  return kit::DbfHookTable.RecNo();
}

void DbfGoToRecord(std::int32_t recNo) {
  if (kit::DbfLinked && kit::DbfHookTable.GoToRecord != nullptr) kit::DbfHookTable.GoToRecord(recNo);
}

// The fallback is true here: with no hook to judge the record, nothing hides it.
bool DbfRecordVisible() {
  if (!kit::DbfLinked || kit::DbfHookTable.RecordVisible == nullptr) return true;
  return kit::DbfHookTable.RecordVisible();
}

void DbfBusyIndicatorTick() {
  if (kit::DbfLinked && kit::DbfHookTable.BusyIndicatorTick != nullptr) kit::DbfHookTable.BusyIndicatorTick();
}

}  // namespace idx
