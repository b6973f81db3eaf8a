// The columns of the company files as this system writes them: the demo
// company (tools/makedemo), the test fixtures and the benchmarks all create
// their files with these. The programs bind fields by position and kind
// (kit/dbf/record_buffer.h), so any structure that maps onto the records of
// common/company_records.h is valid; this is the one written here:
//
//   CONFIG.DBF       COMPANY C40, MASTFILE C8, ASSETFILE C8, HISTFILE C8,
//                    FYEND D, PASSWORD C8
//   master           ACCOUNT C2, DESCRIPT C25, DEPRTYPE C1, PERIOD N3, LIFE N3,
//                    STARTDEP N2, GLCLASS C1
//   asset, history   ACCOUNT C2, ASSETNO C6, DESCRIPT C30, SERIALNO C25,
//                    LOCATION C25, OTHERINFO C25, UNITS N6, USEDUNITS N6,
//                    PURCHDATE D, COST N12.2, RESIDUAL N12.2, BOOKVALUE N12.2,
//                    LASTDEP D, YTDDEP N12.2, LASTYRDEP N12.2, DEPMETHOD N2,
//                    REMPERIODS N4, NOTES M, TAGNO C18
//
// An amount column of 12 with 2 decimals holds up to 999,999,999.99.
#ifndef COMMON_COMPANY_COLUMNS_H_
#define COMMON_COMPANY_COLUMNS_H_

#include <vector>

#include "kit/dbf/dbf_format.h"

namespace common {

std::vector<kit::DbfField> ConfigColumns();
std::vector<kit::DbfField> MasterColumns();
// The asset file's and the history file's; NOTES is the memo field.
std::vector<kit::DbfField> AssetColumns();

}  // namespace common

#endif  // COMMON_COMPANY_COLUMNS_H_
