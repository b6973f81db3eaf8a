// The index key makers of the master and asset files. Each reads one of the
// program-wide record buffers (common/company_records.h) and nothing else.
//
//   MasterKey     UpperStr(Account) of MasterBuffer                   2 characters
//   AssetKey      UpperStr(Account) + AssetNo of AssetBuffer          8 characters
//   OldMasterKey  as MasterKey, over OldMasterBuffer
//   OldAssetKey   as AssetKey, over OldAssetBuffer
//
// AssetNo is not upper-cased. The asset and history files share the
// AssetRecord layout and the buffer, so AssetKey serves both indexes.
#ifndef COMMON_KEY_MAKERS_H_
#define COMMON_KEY_MAKERS_H_

#include <string>

namespace common {

std::string MasterKey();
std::string AssetKey();
std::string OldMasterKey();
std::string OldAssetKey();

}  // namespace common

#endif  // COMMON_KEY_MAKERS_H_
