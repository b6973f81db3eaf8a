/*
 * Collects the report's selection by driving the shared dialogue with this report's own texts,
 * columns and file opening. AskNarrowing is handed over as a callback, so AskRangeOrAll decides
 * whether it runs.
 */
#include "deprreport/selection_dialogue.h"

#include "assetreports_shared/selection_dialogue.h"
#include "assetreports_shared/selection_filter.h"
#include "deprreport/company_files.h"
#include "kit/ui/data_entry.h"

namespace deprreport {
namespace {

constexpr assetreports_shared::NarrowingColumns kNarrowingColumns = {11, 11, 11, 11, 11};

}  // namespace

void AskSelection() {
  assetreports_shared::AskFileChoice(16, "D E P R E C I A T E D   A S S E T S   R E P O R T",
                                     assetreports_shared::FileAnswer::kFirstCharacter);
  OpenAssetFiles();
  assetreports_shared::AskAsOfDate();
  assetreports_shared::AskRangeOrAll("You can narrow the selection of assets to print               ",
                                     AskNarrowing);
}

void AskNarrowing() {
  assetreports_shared::SayNarrowingFields(kNarrowingColumns);
  kit::ReadGets();
  // Computed after ReadGets, once the entries are in; serial number and other info alone give
  // "13".
  assetreports_shared::NarrowCriteria = assetreports_shared::FilledNarrowingDigits();
}

}  // namespace deprreport
