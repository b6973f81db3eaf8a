// The old records of the section in progress that have been paired with a
// current record, kept in memory so that the old copies are never written.
//
// Installed as the filter of the old copy's work area, OldRecordUnmatched
// hides a matched record from FIND, GoTop and SKIP: it cannot be matched a
// second time, a later current record with the same key finds the next
// old record with that key, and the listing of old records without a
// partner passes over it.
#ifndef CHANGEREPORT_MATCHED_OLD_RECORDS_H_
#define CHANGEREPORT_MATCHED_OLD_RECORDS_H_

#include <cstdint>

namespace changereport {

// At the start of a section: no old record is matched.
void ForgetMatchedOldRecords();

void MarkOldRecordMatched(std::int32_t recNo);

// A kit::FilterFunction: true unless the record the current area has read
// is marked matched.
bool OldRecordUnmatched();

}  // namespace changereport

#endif  // CHANGEREPORT_MATCHED_OLD_RECORDS_H_
