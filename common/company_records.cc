/*
 * Defines the shared record buffers and binds their members to file columns through Slots, in file
 * order. The key makers read the same buffers, so a key follows whichever record was loaded last.
 */
#include "common/company_records.h"

#include "kit/base/text.h"

namespace common {

ConfigRecord ConfigBuffer;
MasterRecord MasterBuffer;
AssetRecord AssetBuffer;
ConfigRecord OldConfigBuffer;
MasterRecord OldMasterBuffer;
AssetRecord OldAssetBuffer;

std::vector<kit::BufferSlot> ConfigRecord::Slots() {
  return {kit::TextField(Company, 40),        kit::TextField(MasterFileName, 8),
          kit::TextField(AssetFileName, 8),   kit::TextField(HistoryFileName, 8),
          kit::DateField(FiscalYearEnd),      kit::TextField(Password, 8)};
}

std::vector<kit::BufferSlot> MasterRecord::Slots() {
  return {kit::TextField(Account, 2),         kit::TextField(Description, 25),
          kit::TextField(DeprType, 1),        kit::IntegerField(Period),
          kit::IntegerField(LifeOfAsset),     kit::IntegerField(WhenToStartDep),
          kit::FurtherField(Further)};
}

std::vector<kit::BufferSlot> AssetRecord::Slots() {
  // Binding goes by position and kind: exchanging two neighbours of one kind, such as Cost and
  // ResidualValue, would still fit but swap their amounts.
  return {kit::TextField(Account, 2),         kit::TextField(AssetNo, 6),
          kit::TextField(Description, 30),    kit::TextField(SerialNo, 25),
          kit::TextField(Location, 25),       kit::TextField(OtherInfo, 25),
          kit::IntegerField(Units),           kit::IntegerField(UsedUnits),
          kit::DateField(PurchaseDate),       kit::RealField(Cost),
          kit::RealField(ResidualValue),      kit::RealField(BookValue),
          kit::DateField(LastDepDate),        kit::RealField(YtdDep),
          kit::RealField(LastYrDep),          kit::FurtherField(FurtherAfterLastYrDep),
          kit::IntegerField(RemainingPeriods), kit::FurtherField(FurtherAfterRemainingPeriods)};
}

bool IsPlainFileName(std::string_view name) {
  // Trimming comes before the tests, so a blank field of eight spaces counts as empty.
  const std::string trimmed = kit::RTrim(name);
  if (trimmed.empty() || trimmed == "." || trimmed == "..") return false;
  for (const char c : trimmed) {
    // Without the unsigned cast, a byte of 80h or above could be negative where char is signed and
    // be refused as a control character.
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

}  // namespace common
