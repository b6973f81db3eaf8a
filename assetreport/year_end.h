// The year-end rollover: a run whose "As of" date equals the company's
// fiscal year end closes the fiscal year. Every record of the company's
// asset file and of its history file (the reported one and, when it
// exists, the other one of the pair) has YtdDep moved into LastYrDep and
// YtdDep set to 0, exactly once, with one write of the whole record; only
// then is FiscalYearEnd advanced by one year, so that no record is left
// unrolled while the fiscal year moves on.
//
// Order of the writes: each printed asset as the walk leaves it; at the
// finish the reported file's other records in record order (those outside
// the range, rejected by the narrowing, flagged deleted, or not reached
// after F10), then every record of the other file; the configuration
// record last.
//
// A year-end run is all or nothing. Before its first write it saves what
// it will change in the year-end journal (assetreport/year_end_journal.h);
// it removes the journal only when the pages are delivered, the files
// flushed and FiscalYearEnd advanced. Whatever stops it before that puts
// the files back from the journal: at once when the program still ends in
// order (an error, the printer wait ended with Esc, a signal), otherwise
// at the next start for the company (a kill, a power loss). F10 is no
// interruption: it ends the printing and the year closes.
#ifndef ASSETREPORT_YEAR_END_H_
#define ASSETREPORT_YEAR_END_H_

namespace assetreport {

// The exit code of a run that refuses a journal left behind.
inline constexpr int kJournalRefusedExitCode = 1;

// True when AsOfDate equals the fiscal year end of the company's record.
bool YearEndRun();

// At start-up, once the company's record is read: when a year-end journal
// was left behind by an unfinished run, checks it and puts the files back
// as they were before that run, tells the user so in a message box closed
// with Esc and returns true (the caller reads the company's record again).
// A journal that cannot be trusted or applied here (cut short, damaged,
// another company's, files changed since) is named in a message box with
// what was found; the program then ends with kJournalRefusedExitCode,
// nothing written. An I/O failure ends it through the kit's error window.
// Returns false when there is no journal.
bool PutBackUnfinishedYearEnd();

// At the start of printing of a year-end run: notes the reported file's
// record count and opens the other file of the pair (the history file when
// the asset file is reported, and the other way round) in work area 3 with
// halting on, so that a file that does not open ends the run in the kit's
// error window before any record has been written. A name that is not
// plain, a missing file, or the reported file itself (the same file on
// disk, whatever the names) is no other file. Then checks that every
// record of both files can be rolled over and writes the journal; a record
// that cannot (its YtdDep does not fit LastYrDep) ends the run in the
// kit's error window with error 224 naming the record and the field,
// nothing written. Area 1 is current again afterwards. Nothing in other
// runs.
void PrepareYearEnd();

// The walk's rollover of the printed asset in area 1: at the fiscal year
// end (AsOfDate equal to YearEndDate) rolls it over and notes it, unless
// it was rolled already (a damaged index can lead the walk to a record
// twice).
void RollOverPrintedAsset();

// The finish of a year-end run, after the last page: rolls every record of
// both files not rolled yet, closes the print job (its failure checked),
// flushes the asset files, advances FiscalYearEnd by one year in CONFIG.DBF
// and flushes it, then removes the journal. A failure ends the program
// through the kit's error window, and the files are put back.
void CloseFiscalYear();

}  // namespace assetreport

#endif  // ASSETREPORT_YEAR_END_H_
