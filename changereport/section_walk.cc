/*
 * Walks the current file once to pair or list its records, then the old copy once for what is
 * left. The matched marks link the two passes: they filter area 2 during both.
 */
#include "changereport/section_walk.h"

#include <cstdint>

#include "changereport/file_pairs.h"
#include "changereport/line_forms.h"
#include "changereport/matched_old_records.h"

namespace changereport {

void CompareSection(const SectionWalk& walk) {
  PrintChangeHeading(SectionName(walk.section));
  const std::int32_t oldCount = kit::RecCount();
  kit::Select(kCurrentFileWorkArea);
  const std::int32_t newCount = kit::RecCount();
  kit::Select(kOldCopyWorkArea);
  if (oldCount != newCount) PrintCountLine(walk.section, oldCount, newCount);
  ForgetMatchedOldRecords();
  kit::Set_Filter_To(OldRecordUnmatched);

  kit::Select(kCurrentFileWorkArea);
  kit::GoTop();
  // The loop reads OldPartnerFound without calling the relation itself, so the relation must be in
  // place before it starts.
  kit::Set_Relation_To(walk.relation);
  while (!kit::dEOF()) {
    if (OldPartnerFound) {
      walk.printChangedFields();
      kit::Select(kOldCopyWorkArea);
      // Must precede the SKIP, whose relation searches area 2 again. With three current records
      // and two old ones under one key, the third is listed as new.
      MarkOldRecordMatched(kit::RecNo());
      kit::Select(kCurrentFileWorkArea);
    } else {
      walk.printNewOnly();
    }
    if (!kit::dEOF()) kit::SKIP(1);
  }

  kit::Select(kOldCopyWorkArea);
  kit::GoTop();
  while (!kit::dEOF()) {
    walk.printOldOnly();
    if (!kit::dEOF()) kit::SKIP(1);
  }

  if (!ChangesPrinted) PrintNoChanges(walk.section);
  kit::USE("");
  kit::Select(kCurrentFileWorkArea);
  kit::USE("");
}

}  // namespace changereport
