/*
 * Supplies the field lists from which new company files are created, built afresh on each call.
 * The programs bind fields by position, so the order here must stay in step with the Slots lists
 * in company_records.cc.
 */
#include "common/company_columns.h"

#include "kit/dbf/memo_file.h"

namespace common {
namespace {

kit::DbfField Column(const char* name, char type, int width, int decimals = 0) {
  return kit::DbfField{name, type, width, decimals, 0};
}

}  // namespace

std::vector<kit::DbfField> ConfigColumns() {
  return {Column("COMPANY", 'C', 40), Column("MASTFILE", 'C', 8), Column("ASSETFILE", 'C', 8),
          Column("HISTFILE", 'C', 8), Column("FYEND", 'D', 8),    Column("PASSWORD", 'C', 8)};
}

std::vector<kit::DbfField> MasterColumns() {
  // GLCLASS, the seventh column, meets the Further slot of MasterRecord.
  return {Column("ACCOUNT", 'C', 2), Column("DESCRIPT", 'C', 25), Column("DEPRTYPE", 'C', 1),
          Column("PERIOD", 'N', 3),  Column("LIFE", 'N', 3),      Column("STARTDEP", 'N', 2),
          Column("GLCLASS", 'C', 1)};
}

std::vector<kit::DbfField> AssetColumns() {
  // These 19 columns meet 18 slots of AssetRecord: DEPMETHOD falls to FurtherAfterLastYrDep, and
  // NOTES and TAGNO together to FurtherAfterRemainingPeriods.
  return {Column("ACCOUNT", 'C', 2),   Column("ASSETNO", 'C', 6),      Column("DESCRIPT", 'C', 30),
          Column("SERIALNO", 'C', 25), Column("LOCATION", 'C', 25),    Column("OTHERINFO", 'C', 25),
          Column("UNITS", 'N', 6),     Column("USEDUNITS", 'N', 6),    Column("PURCHDATE", 'D', 8),
          Column("COST", 'N', 12, 2),  Column("RESIDUAL", 'N', 12, 2), Column("BOOKVALUE", 'N', 12, 2),
          Column("LASTDEP", 'D', 8),   Column("YTDDEP", 'N', 12, 2),   Column("LASTYRDEP", 'N', 12, 2),
          Column("DEPMETHOD", 'N', 2), Column("REMPERIODS", 'N', 4),   Column("NOTES", 'M', kit::kMemoFieldWidth),
          Column("TAGNO", 'C', 18)};
}

}  // namespace common
