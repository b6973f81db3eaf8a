/*
 * Builds the company and old-copy files that the change report's tests run against, and checks
 * what a run leaves on disk. The row builders feed the Write methods, which must fill the test
 * directory before RunReport takes its first snapshot. Files are sorted into company files and old
 * copies by upper-cased name alone, and the snapshots and leftover checks share those two
 * predicates. The helpers at the end patch single records on disk, for content the row writers do
 * not produce.
 */
#include "changereport/support/change_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "kit/dbf/dbf_file.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "support/test_dir.h"

namespace changereport::testing {
namespace {

namespace fs = std::filesystem;

// The lambda takes unsigned char because std::toupper is undefined for negative char values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

bool IsOldCopyName(const std::string& upperName) {
  for (const char* stem : {"CHCONFIG.", "CHGDMST.", "CHGDASST."}) {
    if (upperName.starts_with(stem)) return true;
  }
  return false;
}

bool IsCompanyFile(const std::string& upperName) {
  for (const char* extension : {".DBF", ".DBT", ".IND"}) {
    if (upperName.ends_with(extension)) return true;
  }
  return false;
}

// Subdirectories are neither entered nor listed. The filter sees the upper-cased name, but the map
// key keeps the spelling on disk, so a file renamed only in case counts as a different one.
FileContents Contents(const fs::path& dir, bool (*wanted)(const std::string& upperName)) {
  FileContents contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && wanted(Upper(name))) {
      contents[name] = kit::testing::ReadFileBytes(entry.path().string());
    }
  }
  return contents;
}

}  // namespace

// Order matters, since the program's parameter picks a row by its position from 1.
std::vector<CompanyRow> StandardCompanies() {
  return {{"Test Company", "TMAST", "TASST", "THIST", {2008, 6, 30}, "secret"},
          {"Other Company", "OMAST", "OASST", "OHIST", {2008, 12, 31}, "other"},
          {"Path Co", "./TMAST", "TASST", "THIST", {2008, 6, 30}},
          {"Slash Co", "TMAST", "sub/TA", "THIST", {2008, 6, 30}}};
}

std::vector<MasterRow> StandardMaster() {
  return {{"10", "Land"}, {"20", "Buildings", "1", 12, 40, 1}, {"30", "Vehicles", "1", 12, 5, 2}};
}

// Written out of key order, so that the report's order is the index's.
std::vector<AssetRow> StandardAssets() {
  // WriteStandardOldCopies reuses rows 0 and 2 by position, so reordering this list changes which
  // assets have an unchanged partner.
  return {
      {"20", "  200 ", "Warehouse", "", "Dock 4", "", {2001, 5, 1}, 100.00, 80.00, 5.00, 4.00},
      {"10", "  102A", "Shed", "SN-1", "North yard", "Insured", {2006, 3, 1}, 2500.50, 2000.25, 250.05, 240.00,
       false, 1, 1, 100.00, {2008, 5, 31}, 11},
      {"10", "  101 ", "Lot A", "", "", "", {2005, 1, 15}, 1000.00, 1000.00, 10.00, 20.00},
      {"10", "  103 ", "Ladder", "", "Store", "", {2007, 2, 2}, 150.00, 120.00, 30.00, 0.00},
  };
}

AssetRow Asset(const std::string& account, const std::string& assetNo, const std::string& description) {
  return {account, assetNo, description, "", "", "", {2007, 1, 1}, 100.00, 90.00, 0, 0};
}

std::string DateKeys(const std::string& date) { return date + "{Enter}"; }

void ChangeReportTest::WriteStandardCompany() {
  WriteConfig(StandardCompanies());
  WriteMaster("TMAST", StandardMaster());
  WriteAssets("TASST", StandardAssets());
}

void ChangeReportTest::WriteStandardOldCopies() {
  WriteConfig({{"Test Co", "TMST", "TAST", "THST", {2007, 6, 30}, "oldpw"}}, "ChConfig");
  // Against StandardMaster, account 10 is the same, 20 differs, 30 exists only in the current file
  // and 40 only here.
  WriteMaster("chgdmst", {{"10", "Land"}, {"20", "Buildngs", " ", 6, 30, 3}, {"40", "Furniture", "2", 12, 7, 1}});
  const std::vector<AssetRow> current = StandardAssets();
  // Asset 102A differs from its current row, 300 has no current partner, and current asset 103 is
  // left out here. The fourth row, current[0], is the one whose COST is patched below, so the rows
  // must keep their places.
  WriteAssets("chgdasst",
              {{"30", "  300 ", "Old forklift", "FL-9", "Depot", "Sold", {2000, 1, 10}, 8000.00, 0.00, 0.00, 800.00,
                false, 1, 5, 500.00, {2007, 12, 31}, 0},
               {"10", "  102A", "Garden shed", "SN-0", "South yard", "Not insured", {2005, 3, 1}, 2400.00, 2100.25,
                240.00, 230.00, false, 2, 0, 0.00, {2008, 4, 30}, 12},
               {"30", "  301 ", "Scrapped", "", "", "", {2000, 1, 1}, 1.00, 1.00, 0, 0, true},
               current[0],
               current[2]});
  // Two decimals are all the fixture's COST column takes; another program
  // may have stored a third.
  SetStoredField("chgdasst.DBF", 3, "COST", "     100.001");
}

ReportRun ChangeReportTest::RunReport(const std::string& keys, const std::vector<std::string>& parameters,
                                      const kit::testing::EnvChanges& env) {
  // Old copies are left out because a run may delete them.
  auto isCurrent = [](const std::string& upperName) { return IsCompanyFile(upperName) && !IsOldCopyName(upperName); };
  const FileContents before = Contents(Dir(), isCurrent);
  const ReportRun run = Run(keys, parameters, env);
  const FileContents after = Contents(Dir(), isCurrent);
  // Only files present beforehand are compared, so new files, such as indexes the run builds, pass
  // unnoticed.
  for (const auto& [name, bytes] : before) {
    const auto found = after.find(name);
    EXPECT_TRUE(found != after.end() && found->second == bytes) << name << " changed or went away";
  }
  return run;
}

FileContents ChangeReportTest::OldCopyContents() const {
  // Indexes are left out so that comparing two snapshots looks at data and memo files only.
  auto isOldCopy = [](const std::string& upperName) { return IsOldCopyName(upperName) && !upperName.ends_with(".IND"); };
  return Contents(Dir(), isOldCopy);
}

std::set<std::string> ChangeReportTest::FileNames() const {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Dir())) names.insert(entry.path().filename().string());
  return names;
}

void ChangeReportTest::ExpectNoOldCopyLeft() const {
  for (const std::string& name : FileNames()) EXPECT_FALSE(IsOldCopyName(Upper(name))) << name << " is left";
}

std::vector<std::string> ChangePages(const std::string& name) {
  return common::testing::ExpectedPages("changereport", name);
}

namespace {

// Rewrites record (0-based) of file after change has worked on its stored
// bytes (the deletion byte first).
void RewriteRecord(const std::string& file, std::size_t record,
                   const std::function<void(const kit::DbfHeader&, std::vector<std::uint8_t>&)>& change) {
  kit::ResetErrorState();
  // With halting off, a failed open, read or write leaves its code for the check below, which
  // names the file, instead of ending the test program.
  kit::ErrorHaltOff();
  kit::KitOperation([&] {
    kit::DbfFile dbf = kit::DbfFile::Open(file);
    // Kit record numbers start at 1, so record 3 here is number 4 in the file.
    const auto recNo = static_cast<std::int32_t>(record + 1);
    std::vector<std::uint8_t> bytes = dbf.Read(recNo);
    change(dbf.Header(), bytes);
    dbf.Write(recNo, bytes);
    dbf.Close();
  });
  EXPECT_EQ(kit::ErrorCode, 0) << file << ": " << kit::ErrorText;
  // Clears the state so that an error here does not carry over into the test's next kit call.
  kit::ResetErrorState();
}

}  // namespace

void SetStoredField(const std::string& file, std::size_t record, const std::string& column, const std::string& text) {
  RewriteRecord(file, record, [&](const kit::DbfHeader& header, std::vector<std::uint8_t>& bytes) {
    for (const kit::DbfField& field : header.fields) {
      if (field.name != column) continue;
      // A failed assertion leaves only this lambda; RewriteRecord then writes the record back
      // unchanged. Equal width keeps the copy from running into the next column.
      ASSERT_EQ(text.size(), static_cast<std::size_t>(field.width)) << column;
      // The offset counts from the deletion byte, which is byte 0 of the buffer.
      std::copy(text.begin(), text.end(), bytes.begin() + field.offset);
      return;
    }
    ADD_FAILURE() << "no column " << column;
  });
}

void FlagDeleted(const std::string& file, std::size_t record) {
  // An asterisk in the first byte is the dBASE deletion mark; the record keeps its place and its
  // other bytes.
  RewriteRecord(file, record, [](const kit::DbfHeader&, std::vector<std::uint8_t>& bytes) { bytes.at(0) = '*'; });
}

}  // namespace changereport::testing
