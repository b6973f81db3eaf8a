/*
 * Builds index keys from the records now in the shared buffers, so a buffer must be loaded before
 * its key is asked for.
 */
#include "common/key_makers.h"

#include "common/company_records.h"
#include "kit/base/text.h"

namespace common {
namespace {

std::string MasterKeyOf(const MasterRecord& record) { return kit::UpperStr(record.Account); }
// Account "a1" with AssetNo "x00042" gives "A1x00042".
std::string AssetKeyOf(const AssetRecord& record) { return kit::UpperStr(record.Account) + record.AssetNo; }

}  // namespace

std::string MasterKey() { return MasterKeyOf(MasterBuffer); }
std::string AssetKey() { return AssetKeyOf(AssetBuffer); }
std::string OldMasterKey() { return MasterKeyOf(OldMasterBuffer); }
std::string OldAssetKey() { return AssetKeyOf(OldAssetBuffer); }

}  // namespace common
