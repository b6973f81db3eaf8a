#include "assetreport/selection_filter.h"

#include <string_view>

#include "common/company_records.h"
#include "kit/base/dates.h"
#include "kit/base/text.h"

namespace assetreport {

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
double BookValueWanted = 0;
bool SelectionEnd = false;

namespace {

bool Named(char criterion) { return NarrowCriteria.find(criterion) != std::string::npos; }

bool Blank(std::string_view text) { return kit::RTrim(text).empty(); }

bool SameText(std::string_view stored, std::string_view wanted) {
  return kit::UpperStr(kit::RTrim(stored)) == kit::UpperStr(kit::RTrim(wanted));
}

}  // namespace

bool InAssetRange() {
  // std::string compares by unsigned character codes, a shorter text first.
  const common::AssetRecord& asset = common::AssetBuffer;
  return asset.Account == RangeAccount && asset.AssetNo >= StartAssetNo && asset.AssetNo <= EndAssetNo;
}

bool MatchesSelection() {
  const common::AssetRecord& asset = common::AssetBuffer;
  bool matches = true;
  // Every test runs, whatever the earlier ones gave.
  if (Named('1') && !Blank(SerialNoWanted) && !SameText(asset.SerialNo, SerialNoWanted)) matches = false;
  if (Named('2') && !Blank(LocationWanted) && !SameText(asset.Location, LocationWanted)) matches = false;
  if (Named('3') && !Blank(OtherInfoWanted) && !SameText(asset.OtherInfo, OtherInfoWanted)) matches = false;
  if (Named('4') && PurchaseDateWanted != kit::BlankDate() && asset.PurchaseDate != PurchaseDateWanted) {
    matches = false;
  }
  if (Named('5') && CostWanted != 0 && asset.Cost != CostWanted) matches = false;
  if (Named('6') && BookValueWanted != 0 && asset.BookValue != BookValueWanted) matches = false;
  // At the end of the file everything matches: the walk's skip loops end
  // on it.
  if (SelectionEnd) matches = true;
  return matches;
}

}  // namespace assetreport
