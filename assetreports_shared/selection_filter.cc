/*
 * Holds the answers of the selection dialogue as shared state and tests the record in
 * common::AssetBuffer against them. InAssetRange serves as the work area's filter, while
 * PassesNarrowing is a separate test on top of it; neither moves the file or changes the answers.
 */
#include "assetreports_shared/selection_filter.h"

#include <string_view>

#include "common/company_records.h"
#include "kit/base/dates.h"
#include "kit/base/text.h"

namespace assetreports_shared {

std::string AsOfDate;
std::string RangeAccount;
std::string StartAssetNo;
std::string EndAssetNo;
std::string NarrowCriteria;
std::string SerialNoWanted;
std::string LocationWanted;
std::string OtherInfoWanted;
std::string PurchaseDateWanted;
double CostWanted = 0;
bool SelectionEnd = false;

namespace {

bool Blank(std::string_view text) { return kit::RTrim(text).empty(); }

bool SameText(std::string_view stored, std::string_view wanted) {
  return kit::UpperStr(kit::RTrim(stored)) == kit::UpperStr(kit::RTrim(wanted));
}

}  // namespace

bool InAssetRange() {
  // std::string compares by unsigned character codes, a shorter text first.
  const common::AssetRecord& asset = common::AssetBuffer;
  // Right-aligned numbers make text order follow numeric order: "   12 " lies between "    9 " and
  // "  100 " because a blank sorts before a digit. A suffix counts too, so "   12A" is beyond an
  // end of "   12 ".
  return asset.Account == RangeAccount && asset.AssetNo >= StartAssetNo && asset.AssetNo <= EndAssetNo;
}

bool NarrowingNamed(char criterion) { return NarrowCriteria.find(criterion) != std::string::npos; }

bool PassesNarrowing() {
  const common::AssetRecord& asset = common::AssetBuffer;
  bool passes = true;
  // A criterion rejects only when its digit is named and its value is filled in; an empty
  // NarrowCriteria therefore passes every asset.
  if (NarrowingNamed('1') && !Blank(SerialNoWanted) && !SameText(asset.SerialNo, SerialNoWanted)) passes = false;
  if (NarrowingNamed('2') && !Blank(LocationWanted) && !SameText(asset.Location, LocationWanted)) passes = false;
  if (NarrowingNamed('3') && !Blank(OtherInfoWanted) && !SameText(asset.OtherInfo, OtherInfoWanted)) passes = false;
  if (NarrowingNamed('4') && PurchaseDateWanted != kit::BlankDate() && asset.PurchaseDate != PurchaseDateWanted) {
    passes = false;
  }
  if (NarrowingNamed('5') && CostWanted != 0 && asset.Cost != CostWanted) passes = false;
  return passes;
}

}  // namespace assetreports_shared
