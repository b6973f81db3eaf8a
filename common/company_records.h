// The company's data records: the buffers through which every program reads
// and writes CONFIG.DBF, a company's master file, and its asset and history
// files, and the names of those files.
//
// Each buffer maps onto its file by the kit's buffer rule (kit/dbf/record_buffer.h):
//
//   ConfigRecord (89 bytes)    Company C40, MasterFileName C8, AssetFileName C8,
//                              HistoryFileName C8, FiscalYearEnd D, Password C8
//   MasterRecord (46 bytes)    Account C2, Description C25, DeprType C1, Period N,
//                              LifeOfAsset N, WhenToStartDep N, further 2 bytes
//   AssetRecord (211 bytes)    Account C2, AssetNo C6, Description C30,
//                              SerialNo C25, Location C25, OtherInfo C25,
//                              Units N, UsedUnits N, PurchaseDate D, Cost N.2,
//                              ResidualValue N.2, BookValue N.2, LastDepDate D,
//                              YtdDep N.2, LastYrDep N.2, further 4 bytes,
//                              RemainingPeriods N, further 23 bytes (a memo
//                              field among them)
//
// N is numeric without decimals, N.2 numeric with decimals; the column
// names and numeric widths are the files' own (the demo company's are in
// the README). The further fields are read by no program and carried
// through Replace byte for byte.
//
// Each program holds one buffer of each kind (ConfigBuffer, MasterBuffer,
// AssetBuffer); the change report holds a second set for the old copies.
#ifndef COMMON_COMPANY_RECORDS_H_
#define COMMON_COMPANY_RECORDS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/dbf/record_buffer.h"

namespace common {

inline constexpr int kConfigRecordSize = 89;
inline constexpr int kMasterRecordSize = 46;
inline constexpr int kAssetRecordSize = 211;

struct ConfigRecord : kit::RecordBuffer {
  std::string Company;
  std::string MasterFileName;
  std::string AssetFileName;
  std::string HistoryFileName;
  std::string FiscalYearEnd;
  std::string Password;

  std::vector<kit::BufferSlot> Slots() override;
};

struct MasterRecord : kit::RecordBuffer {
  std::string Account;
  std::string Description;
  std::string DeprType;
  std::int32_t Period = 0;
  std::int32_t LifeOfAsset = 0;
  std::int32_t WhenToStartDep = 0;
  kit::FurtherFields Further{2};

  std::vector<kit::BufferSlot> Slots() override;
};

struct AssetRecord : kit::RecordBuffer {
  std::string Account;
  std::string AssetNo;
  std::string Description;
  std::string SerialNo;
  std::string Location;
  std::string OtherInfo;
  std::int32_t Units = 0;
  std::int32_t UsedUnits = 0;
  std::string PurchaseDate;
  double Cost = 0;
  double ResidualValue = 0;
  double BookValue = 0;
  std::string LastDepDate;
  double YtdDep = 0;
  double LastYrDep = 0;
  kit::FurtherFields FurtherAfterLastYrDep{4};
  std::int32_t RemainingPeriods = 0;
  kit::FurtherFields FurtherAfterRemainingPeriods{23};

  std::vector<kit::BufferSlot> Slots() override;
};

// The program-wide buffers.
extern ConfigRecord ConfigBuffer;
extern MasterRecord MasterBuffer;
extern AssetRecord AssetBuffer;
extern ConfigRecord OldConfigBuffer;
extern MasterRecord OldMasterBuffer;
extern AssetRecord OldAssetBuffer;

// The configuration file and the change report's old copies.
inline constexpr std::string_view kConfigFileName = "CONFIG";
inline constexpr std::string_view kOldConfigFileName = "ChConfig.dbf";
inline constexpr std::string_view kOldMasterFileName = "chgdmst";
inline constexpr std::string_view kOldAssetFileName = "chgdasst";

// A file name taken from CONFIG.DBF is outside input that becomes a path:
// true only for a plain name (no directory separator, no drive letter, not
// "." or "..", no control characters, not empty once trailing blanks are
// removed). The programs treat any other name as a missing file.
bool IsPlainFileName(std::string_view name);

}  // namespace common

#endif  // COMMON_COMPANY_RECORDS_H_
