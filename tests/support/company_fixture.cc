/*
 * Writes small company files through the kit's work areas and reads stored records back straight
 * from the file. Each writer makes a KitWriter, creates the file, opens it with Use, and then for
 * each row fills the shared record buffer and appends it. The buffers, work area 1 and the error
 * state are global, so only one KitWriter may live at a time. Halting is off meanwhile, so a
 * failure stays in kit::ErrorCode, where it is turned into a test failure.
 */
#include "support/company_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/company_columns.h"
#include "common/company_records.h"
#include "kit/dbf/dbf_file.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/memo_file.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"

namespace common::testing {
namespace {

using common::AssetBuffer;

// Cuts as well as pads: a 7-character asset number loses its last character at width 6.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The kit in this test process: core and work areas without the index
// engine, so that files are written in natural order and no index follows.
class KitWriter {
 public:
  KitWriter() {
    kit::InitCoreUnit();
    kit::ResetWorkAreas();
    kit::ErrorHaltOff();
  }
  ~KitWriter() {
    // Closing comes before the reset, so the test goes on without an error code left over from the
    // fixture.
    kit::CloseDatabases();
    kit::ResetErrorState();
  }
  KitWriter(const KitWriter&) = delete;
  KitWriter& operator=(const KitWriter&) = delete;

  void Create(const std::string& name, const std::vector<kit::DbfField>& fields) {
    // CreateEmpty is called directly and not through a work area, so it is wrapped in KitOperation
    // here; Check then reads the outcome from kit::ErrorCode as it does after USE and Append.
    kit::KitOperation([&] { kit::DbfFile::CreateEmpty(name, fields); });
    Check("create " + name);
  }
  void Use(const std::string& name, kit::RecordBuffer& buffer, int size) {
    kit::Select(1);
    kit::USE(name, buffer, size);
    Check("USE " + name);
  }
  void Append(const std::string& what) {
    kit::Append();
    Check("Append " + what);
  }

 private:
  static void Check(const std::string& what) {
    EXPECT_EQ(kit::ErrorCode, 0) << what << ": " << kit::ErrorText;
  }
};

// The buffer is global and outlives each row, so the constant members are set again along with
// those taken from the row.
void FillAsset(const AssetRow& row, int tag) {
  AssetBuffer.Deleted = row.deleted;
  AssetBuffer.Account = Padded(row.account, 2);
  AssetBuffer.AssetNo = Padded(row.assetNo, 6);
  AssetBuffer.Description = Padded(row.description, 30);
  AssetBuffer.SerialNo = Padded(row.serialNo, 25);
  AssetBuffer.Location = Padded(row.location, 25);
  AssetBuffer.OtherInfo = Padded(row.otherInfo, 25);
  AssetBuffer.Units = 1;
  AssetBuffer.UsedUnits = 0;
  AssetBuffer.PurchaseDate = kit::FormatDateText(row.purchaseDate);
  AssetBuffer.Cost = row.cost;
  AssetBuffer.ResidualValue = 0;
  AssetBuffer.BookValue = row.bookValue;
  AssetBuffer.LastDepDate = kit::FormatDateText({2008, 5, 31});
  AssetBuffer.YtdDep = row.ytdDep;
  AssetBuffer.LastYrDep = row.lastYrDep;
  AssetBuffer.FurtherAfterLastYrDep.stored = {" 1"};
  AssetBuffer.RemainingPeriods = row.remainingPeriods;
  // Ten blanks, then a tag padded to 18 characters, such as TAG-1, which numbers the records in
  // the order they are written.
  AssetBuffer.FurtherAfterRemainingPeriods.stored = {std::string(10, ' '), Padded("TAG-" + std::to_string(tag), 18)};
}

}  // namespace

void WriteConfig(const std::vector<CompanyRow>& companies) {
  // The variable does not hide the namespace: a name before :: is not looked up among variables,
  // so kit::FormatDateText below still works.
  KitWriter kit;
  kit.Create("CONFIG.DBF", ConfigColumns());
  kit.Use("CONFIG", common::ConfigBuffer, common::kConfigRecordSize);
  for (const CompanyRow& row : companies) {
    common::ConfigBuffer.Company = Padded(row.company, 40);
    common::ConfigBuffer.MasterFileName = Padded(row.master, 8);
    common::ConfigBuffer.AssetFileName = Padded(row.assets, 8);
    common::ConfigBuffer.HistoryFileName = Padded(row.history, 8);
    common::ConfigBuffer.FiscalYearEnd = kit::FormatDateText(row.fiscalYearEnd);
    common::ConfigBuffer.Password = Padded("secret", 8);
    kit.Append(row.company);
  }
}

void WriteMaster(const std::string& name, const std::vector<MasterRow>& accounts) {
  KitWriter kit;
  kit.Create(name + ".DBF", MasterColumns());
  kit.Use(name, common::MasterBuffer, common::kMasterRecordSize);
  for (const MasterRow& row : accounts) {
    common::MasterBuffer.Account = Padded(row.account, 2);
    common::MasterBuffer.Description = Padded(row.description, 25);
    common::MasterBuffer.DeprType = row.deprType;
    // These terms are the same for each account; only account, description and type come from the
    // row.
    common::MasterBuffer.Period = 12;
    common::MasterBuffer.LifeOfAsset = 10;
    common::MasterBuffer.WhenToStartDep = 1;
    common::MasterBuffer.Further.stored = {"Y"};
    kit.Append(row.account);
  }
}

void WriteAssets(const std::string& name, const std::vector<AssetRow>& assets,
                 const std::vector<kit::DbfField>& changedColumns) {
  std::vector<kit::DbfField> columns = AssetColumns();
  for (const kit::DbfField& changed : changedColumns) {
    for (kit::DbfField& column : columns) {
      // The whole definition is replaced in place, so the column order stays as it was. A changed
      // column whose name matches none is passed over.
      if (column.name == changed.name) column = changed;
    }
  }
  KitWriter kit;
  kit.Create(name + ".DBF", columns);
  kit::KitOperation([&] { kit::MemoFile::CreateEmpty(kit::MemoFileName(name + ".DBF")); });
  EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  kit.Use(name, AssetBuffer, common::kAssetRecordSize);
  int tag = 0;
  for (const AssetRow& row : assets) {
    // The tag is raised before use, so the first record gets 1, the same as its record number in
    // the new file.
    FillAsset(row, ++tag);
    kit.Append(row.assetNo);
  }
}

StoredFile ReadStored(const std::string& name) {
  StoredFile stored;
  // The reset turns halting on, so ErrorHaltOff has to come after it.
  kit::ResetErrorState();
  kit::ErrorHaltOff();
  kit::KitOperation([&] {
    kit::DbfFile file = kit::DbfFile::Open(name);
    stored.fields = file.Header().fields;
    // Record numbers start at 1, so record n lands in records[n - 1]. The deletion byte is not
    // looked at, so deleted records are returned too.
    for (std::int32_t recNo = 1; recNo <= file.RecordCount(); ++recNo) {
      const std::vector<std::uint8_t> bytes = file.Read(recNo);
      stored.records.emplace_back(bytes.begin(), bytes.end());
    }
    file.Close();
  });
  EXPECT_EQ(kit::ErrorCode, 0) << name << ": " << kit::ErrorText;
  kit::ResetErrorState();
  return stored;
}

std::string StoredFile::Field(std::size_t record, const std::string& column) const {
  for (const kit::DbfField& field : fields) {
    if (field.name != column) continue;
    if (record >= records.size()) break;
    // The offset is applied to the record with its deletion byte in front, so it has to count that
    // byte.
    return records[record].substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width));
  }
  ADD_FAILURE() << "no column " << column << " or record " << record;
  return {};
}

std::string StoredFile::Without(std::size_t record, const std::vector<std::string>& columns) const {
  // at() throws for a record that does not exist, whereas Field reports a test failure and returns
  // an empty string.
  std::string bytes = records.at(record);
  for (const kit::DbfField& field : fields) {
    for (const std::string& column : columns) {
      if (field.name == column) {
        // Puts in as many blanks as it takes out, so the offsets of the other columns stay valid.
        bytes.replace(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width),
                      static_cast<std::size_t>(field.width), ' ');
      }
    }
  }
  return bytes;
}

}  // namespace common::testing
