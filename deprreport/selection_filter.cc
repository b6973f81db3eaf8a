#include "deprreport/selection_filter.h"

#include "assetreports_shared/selection_filter.h"
#include "common/company_records.h"

namespace deprreport {

bool MatchesSelection() {
  // Every test runs, whatever the earlier ones gave.
  bool matches = true;
  if (common::AssetBuffer.RemainingPeriods > 0) matches = false;
  if (common::MasterBuffer.DeprType == "0") matches = false;
  if (!assetreports_shared::PassesNarrowing()) matches = false;
  // At the end of the file everything matches: the walk's skip loops end
  // on it.
  if (assetreports_shared::SelectionEnd) matches = true;
  return matches;
}

}  // namespace deprreport
