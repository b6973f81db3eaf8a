#include "assetreport/selection_filter.h"

#include "common/company_records.h"

namespace assetreport {

double BookValueWanted = 0;

bool MatchesSelection() {
  // Every test runs, whatever the earlier ones gave.
  bool matches = assetreports_shared::PassesNarrowing();
  if (assetreports_shared::NarrowingNamed('6') && BookValueWanted != 0 &&
      common::AssetBuffer.BookValue != BookValueWanted) {
    matches = false;
  }
  // At the end of the file everything matches: the walk's skip loops end
  // on it.
  if (SelectionEnd) matches = true;
  return matches;
}

}  // namespace assetreport
