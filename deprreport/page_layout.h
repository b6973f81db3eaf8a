// The page layout of the depreciated asset report. The page heading and the
// asset rows are those of both asset reports (assetreports_shared/
// page_layout.h), with the title "Depreciated Asset Report for " + Company.
// There are no asset groups, and no amount carries a "*" mark.
//
// Total rows, amounts at the columns of both reports:
//   account   the closing account's amounts on one row with the next
//             account's heading (Account at 1, the master Description at
//             5), on the blank row after the closing account's last asset;
//             the first account's heading stands alone
//   grand     two rows below the last account's amounts, which share their
//             row with the heading of the blank end record
// When no asset is printed, the only page holds "No Fully Depreciated
// Assets" on row 1.
#ifndef DEPRREPORT_PAGE_LAYOUT_H_
#define DEPRREPORT_PAGE_LAYOUT_H_

#include <cstdint>

namespace deprreport {

// Assets printed so far; reset by StartPrinting.
extern std::int32_t PrintedCount;

// Sends the page in progress to the printer (nothing on the first call) and
// writes the next page's heading; LineNo becomes 11.
void PrintPageHeading();

// On row LineNo: the closing account's amounts (its sums added to the grand
// totals) unless it is the first heading, and the heading of the account
// in common::AssetBuffer with the master description; then one row on.
void AccountBreak();

// At the end of the file: "No Fully Depreciated Assets" when nothing was
// printed; otherwise the last account's amounts and the grand totals. Then
// FinishReport. Never returns.
[[noreturn]] void PrintGrandTotals();

}  // namespace deprreport

#endif  // DEPRREPORT_PAGE_LAYOUT_H_
