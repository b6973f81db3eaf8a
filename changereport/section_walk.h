// The comparison that the asset and the master sections share: the
// current file (area 3) walked in key order, each record compared with its
// old partner or listed as new, then the old records left without a
// partner listed as not found.
#ifndef CHANGEREPORT_SECTION_WALK_H_
#define CHANGEREPORT_SECTION_WALK_H_

#include "changereport/change_page.h"
#include "kit/dbf/work_area.h"

namespace changereport {

struct SectionWalk {
  ChangeSection section;
  kit::RelationProcedure relation;  // sets OldPartnerFound (changereport/file_pairs.h)
  void (*printChangedFields)();     // the pair in the current and the old buffer
  void (*printNewOnly)();           // the current record, which has no partner
  void (*printOldOnly)();           // the old record, which has none: header, key line, lines
};

// Prints the section from a new page: the count line when the record
// counts differ (deleted records counted), the changed fields of every
// matched pair, the current records without a partner, the old records
// without one, and the "No Changes" page when nothing else was printed.
// Each old record is matched once at most (changereport/
// matched_old_records.h); nothing is written to either file.
// Requires: area 2 current, holding the old copy with its index; area 3
// holding the current file with its index; ChangesPrinted false.
// Leaves both areas closed.
void CompareSection(const SectionWalk& walk);

}  // namespace changereport

#endif  // CHANGEREPORT_SECTION_WALK_H_
