// Small fixture companies for the tests of the programs and their shared
// routines: CONFIG.DBF, master files and asset (or history) files written
// through the kit's work areas in the current directory, and the stored
// records read back.
//
// The files have the columns of common/company_columns.h.
#ifndef TESTS_SUPPORT_COMPANY_FIXTURE_H_
#define TESTS_SUPPORT_COMPANY_FIXTURE_H_

#include <cstddef>
#include <string>
#include <vector>

#include "kit/base/dates.h"
#include "kit/dbf/dbf_format.h"

namespace common::testing {

struct CompanyRow {
  std::string company;
  std::string master;
  std::string assets;
  std::string history;
  kit::CivilDate fiscalYearEnd;
};

struct MasterRow {
  std::string account;
  std::string description;
  std::string deprType = "S";
};

struct AssetRow {
  std::string account;
  std::string assetNo;  // 6 characters
  std::string description;
  std::string serialNo;
  std::string location;
  std::string otherInfo;
  kit::CivilDate purchaseDate;
  double cost = 0;
  double bookValue = 0;
  double ytdDep = 0;
  double lastYrDep = 0;
  bool deleted = false;
  int remainingPeriods = 12;
};

// Each writes a new file (".DBF" added) in the current directory; an asset
// file gets its memo file too. Failures are reported as test failures.
void WriteConfig(const std::vector<CompanyRow>& companies);
void WriteMaster(const std::string& name, const std::vector<MasterRow>& accounts);
// changedColumns replace the asset columns of their names (another width).
void WriteAssets(const std::string& name, const std::vector<AssetRow>& assets,
                 const std::vector<kit::DbfField>& changedColumns = {});

// A data file's stored records (deletion byte first, in record order)
// with its fields, read straight from the file.
struct StoredFile {
  std::vector<kit::DbfField> fields;
  std::vector<std::string> records;

  // The stored text of column in record (0-based); fails the test when the
  // column does not exist.
  std::string Field(std::size_t record, const std::string& column) const;
  // The record with the columns' bytes blanked out.
  std::string Without(std::size_t record, const std::vector<std::string>& columns) const;
};
StoredFile ReadStored(const std::string& name);

}  // namespace common::testing

#endif  // TESTS_SUPPORT_COMPANY_FIXTURE_H_
