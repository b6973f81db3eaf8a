// The year-end rollover: a run whose "As of" date equals the company's
// fiscal year end closes the fiscal year. Every record of the company's
// asset file and of its history file (the reported one and, when it
// exists, the other one of the pair) has YtdDep moved into LastYrDep and
// YtdDep set to 0, exactly once, with one write of the whole record; only
// then is FiscalYearEnd advanced by one year (FinishReport), so that no
// record is left unrolled while the fiscal year moves on.
//
// Order of the writes: each printed asset as the walk leaves it; at the
// finish the reported file's other records in record order (those outside
// the range, rejected by the narrowing, flagged deleted, or not reached
// after F10), then every record of the other file; the configuration
// record last.
#ifndef ASSETREPORT_YEAR_END_H_
#define ASSETREPORT_YEAR_END_H_

#include <string>
#include <string_view>

namespace assetreport {

// True when AsOfDate equals the fiscal year end of the company's record.
bool YearEndRun();

// At the start of printing of a year-end run: notes the reported file's
// record count and opens the other file of the pair (the history file when
// the asset file is reported, and the other way round) in work area 3 with
// halting on, so that a file that does not open ends the run in the kit's
// error window before any record has been written. A name that is not
// plain, a missing file, or the reported file itself is no other file.
// Area 1 is current again afterwards. Nothing in other runs.
void PrepareYearEnd();

// Called by the walk for each asset it has just printed: at the fiscal
// year end (AsOfDate equal to YearEndDate) rolls that asset in area 1 over
// and notes it.
void RollOverPrintedAsset();

// At the finish of a year-end run: rolls every record of area 1 that was
// not rolled yet, then every record of the other file. Leaves area 1
// current. A failed write ends the program through the kit's error window.
void RollOverRemainingRecords();

// The fiscal year end one year on, in the kit's date format: the year
// wherever the format puts it, the century kept right; a day that does not
// exist in the new year (February 29) becomes the last day of its month.
// A text that is no date comes back unchanged.
std::string AdvancedYearEnd(std::string_view yearEnd);

}  // namespace assetreport

#endif  // ASSETREPORT_YEAR_END_H_
