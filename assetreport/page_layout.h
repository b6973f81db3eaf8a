// The page layout of the fixed asset report: the page heading, the rows of
// an asset, the asset-group, account and grand-total rows, and the report
// state that places them.
//
// The page heading and the asset rows are those of both asset reports
// (assetreports_shared/page_layout.h), with the title "Fixed Asset Report
// for " + Company.
//
// Total rows, amounts at the columns of both reports after their prefix:
//   asset group     no prefix; only for a group of two or more assets
//   account         "*", then two rows below the next account's heading:
//                   Account at 1, the master Description at 5
//   grand totals    "**", four rows below the last "*" row
//
// The asset group's subtotal row carries the two amounts only, no label.
#ifndef ASSETREPORT_PAGE_LAYOUT_H_
#define ASSETREPORT_PAGE_LAYOUT_H_

#include <string>

#include "assetreports_shared/page_layout.h"

namespace assetreport {

using assetreports_shared::kLastRowBeforeNewPage;

// Report state, reset by StartPrinting and kept by the routines below: the
// state both reports keep, and the asset group's.
using assetreports_shared::AccountBook;
using assetreports_shared::AccountCost;
using assetreports_shared::CurrentAccount;
using assetreports_shared::GrandBook;
using assetreports_shared::GrandCost;
using assetreports_shared::LineNo;
extern std::string CurrentGroup;  // first five characters of AssetNo of the current group
extern bool GroupContinues;       // the current group has had a second asset
extern double GroupCost, GroupBook;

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
