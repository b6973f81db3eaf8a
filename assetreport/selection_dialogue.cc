/*
 * Asks what to report on and turns the filled narrowing fields into the digits that
 * MatchesSelection tests.
 */
#include "assetreport/selection_dialogue.h"

#include "assetreport/company_files.h"
#include "assetreport/selection_filter.h"
#include "assetreports_shared/selection_dialogue.h"
#include "kit/ui/data_entry.h"

namespace assetreport {
namespace {

constexpr assetreports_shared::NarrowingColumns kNarrowingColumns = {11, 11, 11, 26, 28};

}  // namespace

void AskSelection() {
  assetreports_shared::AskFileChoice(20, "F I X E D   A S S E T S   R E P O R T",
                                     assetreports_shared::FileAnswer::kWhole);
  // FileChoice decides which file is opened, so this has to follow the question above.
  OpenAssetFiles();
  assetreports_shared::AskAsOfDate();
  assetreports_shared::AskRangeOrAll("You can narrow the selection of assets to print          ", AskNarrowing);
}

void AskNarrowing() {
  BookValueWanted = 0;
  assetreports_shared::SayNarrowingFields(kNarrowingColumns);
  kit::SayGet(23, 19, "Book Value: ", BookValueWanted, kit::kFieldReal, 12, 2);
  kit::ReadGets();
  // Each criterion given is marked by its digit, in the order of the tests.
  NarrowCriteria = assetreports_shared::FilledNarrowingDigits();
  // Appended after the assignment, which replaces the whole text; a lone book value of 250.00
  // gives "6", while 0 means no criterion.
  if (BookValueWanted != 0) NarrowCriteria += '6';
}

}  // namespace assetreport
