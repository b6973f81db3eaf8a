#include "deprreport/page_layout.h"

#include "assetreports_shared/page_layout.h"
#include "common/company_records.h"
#include "deprreport/finish_report.h"
#include "kit/print/page_image.h"

namespace deprreport {

std::int32_t PrintedCount = 0;

void PrintPageHeading() { assetreports_shared::StartPage("Depreciated Asset Report for "); }

void AccountBreak() {
  // The first account of the run has no amounts beside its heading.
  if (!assetreports_shared::CurrentAccount.empty()) assetreports_shared::WriteAccountSubtotal("");
  assetreports_shared::WriteAccountHeading();
}

void PrintGrandTotals() {
  if (PrintedCount == 0) {
    kit::AtPrint(1, 1, "No Fully Depreciated Assets");
    FinishReport();
  }
  // The heading beside the last account's amounts is that of the blank end
  // record: blank unless the master file has an account of two blanks.
  AccountBreak();
  ++assetreports_shared::LineNo;
  assetreports_shared::WriteGrandTotals("");
  FinishReport();
}

}  // namespace deprreport
