#include "assetreport/report_start.h"

#include "assetreport/company_files.h"
#include "assetreport/year_end.h"
#include "assetreports_shared/report_start.h"
#include "kit/dbf/work_area.h"

namespace assetreport {

void StartReport() {
  assetreports_shared::OpenCompanyRecord(kConfigWorkArea);
  // An unfinished year-end run is undone first; the record is read anew.
  if (PutBackUnfinishedYearEnd()) kit::GO(CompanyRecordNo);
  assetreports_shared::PrepareSelection();
}

}  // namespace assetreport
