#include "assetreport/year_end.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assetreport/company_files.h"
#include "assetreport/selection_filter.h"
#include "assetreport/year_end_journal.h"
#include "common/company_records.h"
#include "kit/base/dates.h"
#include "kit/base/scoped_value.h"
#include "kit/base/text.h"
#include "kit/dbf/dbf_format.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/print/printer.h"
#include "kit/ui/message_box.h"

namespace assetreport {
namespace {

constexpr int kOtherFileWorkArea = 3;

// The buffer of the other file of the pair, bound to area 3 in year-end
// runs; common::AssetBuffer stays with the walk in area 1.
common::AssetRecord OtherFileBuffer;

// Per record number of area 1: rolled over in this run.
std::vector<bool> RolledRecords;
bool OtherFileOpen = false;

// This run's journal is in place and the run is not done yet: a halt puts
// the files back (UndoUnfinishedRun, chained into the exit procedures).
bool JournalInForce = false;
kit::ExitProcedure NextExitProcedure = nullptr;

void RollOver(common::AssetRecord& asset) {
  asset.LastYrDep = asset.YtdDep;
  asset.YtdDep = 0;
  kit::Replace();
}

std::string OtherFileName() {
  return kit::UpperStr(FileChoice) == "H" ? kit::RTrim(common::ConfigBuffer.AssetFileName) : HistoryName;
}

// The full name of area's data file; area 1 is current afterwards.
std::string AreaFileName(int area) {
  kit::Select(area);
  std::string name = kit::DbfName();
  kit::Select(kAssetWorkArea);
  return name;
}

void CommitArea(int area) {
  kit::Select(area);
  kit::CommitDbf();
}

std::string AdvancedYearEnd(std::string_view yearEnd) {
  const std::optional<kit::CivilDate> date = kit::DateTextToDate(yearEnd);
  if (!date) return std::string(yearEnd);
  const int year = date->year + 1;
  return kit::FormatDateText({year, date->month, std::min(date->day, kit::DaysInMonth(year, date->month))});
}

double StoredAmount(std::string_view stored, const kit::DbfField& field, std::int32_t recNo,
                    std::string_view fileName) {
  const std::optional<double> value = kit::DecodeNumber(stored);
  if (!value) {
    kit::ThrowDbfCorrupt(fileName, "record " + std::to_string(recNo) + " field " + field.name + " holds '" +
                                       std::string(stored) + "'");
  }
  return *value;
}

// Whether Replace can write value into field, which holds stored: a value
// equal to the stored one goes back as it was stored, any other is
// formatted into the field's width (kit/record_binding.h).
bool Fits(double value, double stored, const kit::DbfField& field) {
  return value == stored || kit::FormatNumber(value, field.width, field.decimals).has_value();
}

[[noreturn]] void ThrowCannotRoll(std::int32_t recNo, std::string_view fileName, std::string_view what,
                                  const kit::DbfField& into) {
  kit::ThrowFailure(kit::kFieldValueUnfit,
                    "Record " + std::to_string(recNo) + " of " + std::string(fileName) + " cannot be rolled over: " +
                        std::string(what) + " does not fit field " + into.name + " " + std::string(1, into.type) +
                        "(" + std::to_string(into.width) + "," + std::to_string(into.decimals) + ")");
}

// Every record of the journal's asset files takes its rollover: YtdDep
// fits LastYrDep, and 0 fits YtdDep.
void CheckEveryRecordRolls(const YearEndJournal& journal) {
  for (std::size_t at = 1; at < journal.Files().size(); ++at) {
    const JournalFile& file = journal.Files()[at];
    const std::string fileName = kit::ExpandPath(file.name);
    const kit::DbfField& ytdDep = file.fields[0];
    const kit::DbfField& lastYrDep = file.fields[1];
    for (std::int32_t recNo = file.firstRecord; recNo < file.firstRecord + file.savedRecords; ++recNo) {
      const std::string_view ytdStored = file.SavedField(recNo, 0);
      const double ytd = StoredAmount(ytdStored, ytdDep, recNo, fileName);
      const double lastYr = StoredAmount(file.SavedField(recNo, 1), lastYrDep, recNo, fileName);
      if (!Fits(ytd, lastYr, lastYrDep)) {
        const std::size_t digits = std::min(ytdStored.find_first_not_of(' '), ytdStored.size());
        ThrowCannotRoll(recNo, fileName, ytdDep.name + " " + std::string(ytdStored.substr(digits)), lastYrDep);
      }
      if (!Fits(0, ytd, ytdDep)) ThrowCannotRoll(recNo, fileName, "0", ytdDep);
    }
  }
}

// Puts the files back from the journal left for company. Returns what
// stands in the way when the journal cannot be applied (nothing is written
// then), else the empty text with yearEnd set to the fiscal year end the
// run was closing. Throws kit::Failure.
std::string PutBack(std::int16_t company, std::string& yearEnd) {
  std::string problem;
  const std::optional<YearEndJournal> journal = YearEndJournal::Read(problem);
  if (!journal) return problem;
  problem = journal->Mismatch(company);
  if (!problem.empty()) return problem;
  journal->Apply();
  YearEndJournal::Remove();
  yearEnd = kit::StoredDateToText(journal->Files().front().SavedField(company, 0));
  return {};
}

std::string JournalNamed(const std::string& problem) {
  return "Year-end journal " + std::string(kJournalName) + " " + problem;
}

// The exit procedure of a year-end run whose journal is in force: the run
// ends before it is done, so its files are put back now.
void UndoUnfinishedRun() {
  kit::ExitProcedureChain = NextExitProcedure;
  if (!JournalInForce) return;
  JournalInForce = false;
  // A run that failed once its journal was removed is done.
  if (!YearEndJournal::Exists()) return;
  const kit::ScopedValue<bool> haltingOff(kit::HaltOnError, false);
  std::string problem;
  std::string yearEnd;
  const bool ran = kit::KitOperation([&] { problem = PutBack(CompanyRecordNo, yearEnd); });
  std::string message = "The year-end run did not finish; its files were put back as they were before it.";
  if (!ran || !problem.empty()) {
    message = "The year-end run did not finish and could not be undone now (" +
              (ran ? JournalNamed(problem) : kit::ErrorText) +
              "); the next start of the report for this company puts the files back.";
  }
  // An exit procedure speaks through a halt: its message reaches standard
  // error, and the program's exit code stays the one it ends with.
  throw kit::ProgramHalt{0, std::move(message)};
}

void StartJournal(const std::string& reportedFile) {
  std::vector<std::string> assetFiles = {reportedFile};
  if (OtherFileOpen) assetFiles.push_back(AreaFileName(kOtherFileWorkArea));
  const std::string configFile = AreaFileName(kConfigWorkArea);
  // Halting is on: a failure ends the program here, before any write.
  kit::KitOperation([&] {
    const YearEndJournal journal = YearEndJournal::Capture(CompanyRecordNo, configFile, assetFiles);
    CheckEveryRecordRolls(journal);
    journal.Write();
  });
  NextExitProcedure = kit::ExitProcedureChain;
  kit::ExitProcedureChain = UndoUnfinishedRun;
  JournalInForce = true;
}

void RollOverRemainingRecords() {
  kit::Select(kAssetWorkArea);
  const std::int32_t count = kit::RecCount();
  for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
    const auto at = static_cast<std::size_t>(recNo);
    if (at < RolledRecords.size() && RolledRecords[at]) continue;
    kit::GO(recNo);
    RollOver(common::AssetBuffer);
  }
  if (OtherFileOpen) {
    kit::Select(kOtherFileWorkArea);
    const std::int32_t otherCount = kit::RecCount();
    for (std::int32_t recNo = 1; recNo <= otherCount; ++recNo) {
      kit::GO(recNo);
      RollOver(OtherFileBuffer);
    }
  }
  kit::Select(kAssetWorkArea);
}

}  // namespace

bool YearEndRun() { return AsOfDate == common::ConfigBuffer.FiscalYearEnd; }

bool PutBackUnfinishedYearEnd() {
  if (!YearEndJournal::Exists()) return false;
  std::string problem;
  std::string yearEnd;
  // Halting is on: an I/O failure ends the program in the error window.
  kit::KitOperation([&] { problem = PutBack(CompanyRecordNo, yearEnd); });
  if (!problem.empty()) {
    kit::MessageBox(JournalNamed(problem) + ".;It was not applied, and nothing was written...Press Esc", kit::kEscOnly);
    kit::HaltProgram(kJournalRefusedExitCode);
  }
  kit::MessageBox("The year-end run for " + yearEnd +
                      " did not finish.;Its files were put back as they were before it...Press Esc",
                  kit::kEscOnly);
  return true;
}

void PrepareYearEnd() {
  RolledRecords.clear();
  OtherFileOpen = false;
  JournalInForce = false;
  if (!YearEndRun()) return;
  kit::Select(kAssetWorkArea);
  RolledRecords.assign(static_cast<std::size_t>(kit::RecCount()) + 1, false);
  const std::string reported = kit::DbfName();
  const std::string other = OtherFileName();
  if (common::IsPlainFileName(other) && kit::FileExists(other + ".DBF") &&
      kit::IdentifyFile(other + ".DBF") != kit::IdentifyFile(reported)) {
    kit::Select(kOtherFileWorkArea);
    kit::USE(other, OtherFileBuffer, common::kAssetRecordSize);
    OtherFileOpen = true;
  }
  kit::Select(kAssetWorkArea);
  StartJournal(reported);
}

void RollOverPrintedAsset() {
  if (AsOfDate != YearEndDate) return;
  const auto at = static_cast<std::size_t>(kit::RecNo());
  if (at < RolledRecords.size() && RolledRecords[at]) return;
  RollOver(common::AssetBuffer);
  if (at < RolledRecords.size()) RolledRecords[at] = true;
}

void CloseFiscalYear() {
  RollOverRemainingRecords();
  kit::ClosePrinter();
  CommitArea(kAssetWorkArea);
  if (OtherFileOpen) CommitArea(kOtherFileWorkArea);
  kit::Select(kConfigWorkArea);
  common::ConfigBuffer.FiscalYearEnd = AdvancedYearEnd(common::ConfigBuffer.FiscalYearEnd);
  kit::Replace();
  kit::CommitDbf();
  // The run is done once the journal is gone.
  kit::KitOperation([] { YearEndJournal::Remove(); });
  JournalInForce = false;
}

}  // namespace assetreport
