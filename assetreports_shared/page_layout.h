// What the pages of both asset reports share: the page heading, the rows
// of an asset, the amount columns, the account heading and the report
// state that places them.
//
// Page heading (rows 3, 9 and 10 blank; LineNo becomes 11):
//   row 1   each program's title + Company, centred in 132 columns
//   row 2   today's date, centred
//   row 4   132 "="
//   row 5   col 1 "------------Asset Account------------"
//   row 6   col 5 "Asset #", 22 "Description", 57 "Purchase  ", 72 "Purchase", 85 "Book Value"
//   row 7   col 59 "Price", 74 "Date"
//   row 8   132 "="
//
// An asset (first row LineNo + 1): AssetNo at 5 and Description at 13;
// then SerialNo, Location and OtherInfo at 13, each on a row of its own
// when not blank; on the last row Cost at 55, PurchaseDate at 70 and
// BookValue at 85; one blank row after it.
//
// Amounts are right-aligned in 12 columns from 55 (cost) and 85 (book
// value), after their prefix; a longer text runs on to the right. An
// account heading is Account at 1 and the master Description at 5.
#ifndef ASSETREPORTS_SHARED_PAGE_LAYOUT_H_
#define ASSETREPORTS_SHARED_PAGE_LAYOUT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace assetreports_shared {

inline constexpr int kLastRowBeforeNewPage = 55;  // an asset starting below this begins a new page
inline constexpr int kCostColumn = 55;
inline constexpr int kBookColumn = 85;

// Report state, reset at the start of printing by each program and kept by
// its walk and the routines below.
extern std::int16_t LineNo;         // row written last; 11 after a page heading
extern std::string CurrentAccount;  // Account of the last account heading; empty before the first
extern double AccountCost, AccountBook;
extern double GrandCost, GrandBook;

// The state at the start of printing: sums 0, no account yet, LineNo 60,
// so that the first printed asset starts a page.
void ResetReportState();

// Sends the page in progress to the printer (nothing on the first call) and
// writes the next page's heading, row 1 being title followed by Company
// without trailing blanks; LineNo becomes 11.
void StartPage(std::string_view title);

// Writes the asset in common::AssetBuffer from row LineNo + 1 and adds its
// amounts to AccountCost and AccountBook; LineNo ends on its blank row.
void WriteAssetRows();

// prefix and the amount with two decimals and thousands commas,
// right-aligned in 12 columns from column of row.
void WriteAmount(int column, int row, std::string_view prefix, double amount);

// The heading of the account in common::AssetBuffer on row LineNo: it
// becomes CurrentAccount, written with the master record's Description;
// LineNo moves on one row.
void WriteAccountHeading();

// The sums of the account that ends on row LineNo, each after prefix; they
// are added to the grand totals and start again from 0.
void WriteAccountSubtotal(std::string_view prefix);

// The grand totals on row LineNo, each after prefix.
void WriteGrandTotals(std::string_view prefix);

}  // namespace assetreports_shared

#endif  // ASSETREPORTS_SHARED_PAGE_LAYOUT_H_
