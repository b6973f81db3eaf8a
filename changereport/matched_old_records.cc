#include "changereport/matched_old_records.h"

#include <set>

#include "kit/dbf/work_area.h"

namespace changereport {

namespace {

// The filter function takes no parameter, so the record numbers live here;
// written only by the two functions below.
std::set<std::int32_t> matchedOldRecords;

}  // namespace

void ForgetMatchedOldRecords() { matchedOldRecords.clear(); }

void MarkOldRecordMatched(std::int32_t recNo) { matchedOldRecords.insert(recNo); }

bool OldRecordUnmatched() { return !matchedOldRecords.contains(kit::RecNo()); }

}  // namespace changereport
