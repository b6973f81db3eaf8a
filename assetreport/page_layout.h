// The page layout of the fixed asset report: the page heading, the rows of
// an asset, the asset-group, account and grand-total rows, and the report
// state that places them.
//
// Page heading (rows 3, 9 and 10 blank; the next row written is 12):
//   row 1   "Fixed Asset Report for " + Company, centred in 132 columns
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
// Total rows, amounts right-aligned in 12 columns from 55 (cost) and 85
// (book value) after their prefix; a longer text runs on to the right:
//   asset group     no prefix; only for a group of two or more assets
//   account         "*", then two rows below the next account's heading:
//                   Account at 1, the master Description at 5
//   grand totals    "**", four rows below the last "*" row
//
// The asset group's subtotal row carries the two amounts only, no label.
#ifndef ASSETREPORT_PAGE_LAYOUT_H_
#define ASSETREPORT_PAGE_LAYOUT_H_

#include <cstdint>
#include <string>

namespace assetreport {

inline constexpr int kLastRowBeforeNewPage = 55;  // an asset starting below this begins a new page

// Report state, reset by StartPrinting and kept by the routines below.
extern std::int16_t LineNo;          // row written last; 11 after a page heading
extern std::string CurrentAccount;   // Account of the last account heading; empty before the first
extern std::string CurrentGroup;     // first five characters of AssetNo of the current group
extern bool GroupContinues;          // the current group has had a second asset
extern double AccountCost, AccountBook;
extern double GroupCost, GroupBook;
extern double GrandCost, GrandBook;

// Sends the page in progress to the printer (nothing on the first call) and
// writes the next page's heading; LineNo becomes 11.
void PrintPageHeading();

// Writes the asset in common::AssetBuffer from row LineNo + 1 and adds its
// amounts to the account and group sums; LineNo ends on its blank row.
void PrintAssetRows();

// Closes the current asset group (its subtotal row when it had two or more
// assets) and starts the group newGroup from zero.
void EndAssetGroup(const std::string& newGroup);

// Closes the current account (its "*" row, its sums added to the grand
// totals) unless it is the first heading, then writes the heading of the
// account in common::AssetBuffer with the master description.
void AccountBreak();

// At the end of the file: the last group's subtotal, the last account's
// "*" row, the end record's heading and the "**" row, all on a new page
// (from row 12, after its heading) when they would not all fit above row
// 67; then FinishReport. Never returns.
[[noreturn]] void PrintGrandTotals();

}  // namespace assetreport

#endif  // ASSETREPORT_PAGE_LAYOUT_H_
