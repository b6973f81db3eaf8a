// makedemo: writes a complete demo data set into a folder: CONFIG.DBF with
// three companies, each with its master file, asset file (with its memo
// file) and history file, and optionally the two screen files.
//
//   makedemo [--assets N] [--replace] [--screens DIR] FOLDER
//
// --assets N   the first company gets N assets (default 260), for benchmarks
// --replace    remove the data files of an earlier demo in FOLDER first
// --screens    copy selection.SQZ and QB731.SQZ from DIR into FOLDER
//
// The data are generated from a fixed seed, so every run writes the same
// records. The columns are common/company_columns.h's (the README lists them
// too).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "common/company_columns.h"
#include "common/company_records.h"
#include "kit/base/dates.h"
#include "kit/base/text.h"
#include "kit/dbf/dbf_file.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/memo_file.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"

namespace {

using common::AssetBuffer;
using common::ConfigBuffer;
using common::MasterBuffer;

// A row of a company's chart of accounts, from which WriteMaster makes one master record and
// AssetWriter draws the assets booked to it.
struct Account {
  const char* code;
  const char* description;
  const char* deprType;  // "0": not depreciated
  // Whole years; 0 switches depreciation off in AssetWriter::Write, which looks at this and not at
  // deprType, so the two have to agree, as they do for land ("0" with 0).
  int lifeYears;
  // Must be above zero, because the cost is drawn between the logarithms of the two bounds.
  double minCost;
  double maxCost;
  // Must not be empty: Pick draws an index from 0 to size - 1.
  std::vector<const char*> items;
};

// One CONFIG record and the recipe for its files. The three file names are base names without
// extension; they and the password are stored in 8 characters, and Padded cuts anything longer.
struct Company {
  const char* name;
  const char* master;
  const char* assets;
  const char* history;
  kit::CivilDate fiscalYearEnd;
  const char* password;
  int assetCount;
  // Seeds the asset file; the history file takes seed + 1, so the two get different sequences.
  unsigned seed;
  std::vector<Account> accounts;
};

const std::vector<const char*> kLocations = {
    "Main plant, bay 1", "Main plant, bay 2", "Head office", "Warehouse A", "Warehouse B",
    "Branch - Riverside", "Branch - Hilltop", "Loading dock", "Yard", "Lab 3"};

// The argument sets the size of the first company alone; the other two stay at 140 and 90 assets.
// Each fiscal year has to contain the fixed date of LastDepreciationDate, or the year-to-date
// months come out wrong.
std::vector<Company> DemoCompanies(int firstCompanyAssets) {
  return {
      {"Acme Manufacturing Co.", "ACMEMAST", "ACMEASST", "ACMEHIST", {2027, 6, 30}, "acme", firstCompanyAssets, 1001,
       {{"10", "Land", "0", 0, 150000, 2400000, {"Factory site", "Parking lot", "Rail siding strip"}},
        {"20", "Buildings", "S", 40, 250000, 4800000, {"Assembly hall", "Office building", "Storage shed"}},
        {"30", "Machinery & Equipment", "S", 10, 4500, 950000, {"CNC lathe", "Hydraulic press", "Drill press", "Welding robot", "Paint booth", "Conveyor line"}},
        {"40", "Vehicles", "D", 5, 12000, 135000, {"Delivery van", "Forklift", "Pickup truck", "Flatbed trailer"}},
        {"50", "Furniture & Fixtures", "S", 7, 4, 6500, {"Office desk", "Filing cabinet", "Stapler", "Conference table", "Task chair"}},
        {"60", "Computer Equipment", "D", 3, 250, 18000, {"Laptop", "File server", "Label printer", "Network switch"}}}},
      {"Baker & Sons Bakery", "BAKRMAST", "BAKRASST", "BAKRHIST", {2026, 12, 31}, "rolls", 140, 2002,
       {{"01", "Ovens and Mixers", "S", 12, 900, 185000, {"Deck oven", "Spiral mixer", "Proofer", "Dough sheeter"}},
        {"02", "Delivery Vehicles", "D", 5, 18000, 62000, {"Box truck", "Cargo van"}},
        {"03", "Store Fixtures", "S", 8, 35, 12000, {"Display case", "Cash register", "Shelving unit"}},
        {"04", "Leasehold Improvements", "S", 15, 5000, 240000, {"Store remodel", "Walk-in cooler"}}}},
      {"Cedar Valley Clinic", "CVCMAST", "CVCASST", "CVCHIST", {2027, 9, 30}, "cedar", 90, 3003,
       {{"A1", "Medical Equipment", "S", 8, 600, 1250000, {"X-ray unit", "Ultrasound scanner", "Exam table", "Autoclave"}},
        {"B2", "Office Equipment", "D", 5, 15, 9500, {"Copier", "Reception desk", "Phone system"}},
        {"C3", "Land", "0", 0, 90000, 650000, {"Clinic lot"}}}},
  };
}

// Ends the run with exit code 1 if the kit's global ErrorCode is set. It belongs directly after
// the kit call it names, before another call can change the code.
void Check(const char* what) {
  if (kit::ErrorCode != 0) {
    std::cerr << "makedemo: " << what << ": error " << kit::ErrorCode << ' ' << kit::ErrorText << '\n';
    std::exit(1);
  }
}

// Fits text to a fixed field width: shorter text gets blanks behind it, longer text is cut without
// notice.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void CreateFile(const std::string& name, const std::vector<kit::DbfField>& fields) {
  kit::KitOperation([&] { kit::DbfFile::CreateEmpty(name, fields); });
  Check(name.c_str());
}

// Counts calendar months and ignores the days: January 31 to November 30 of one year gives 10.
// Negative when from lies in a later month than to.
int MonthsBetween(const kit::CivilDate& from, const kit::CivilDate& to) {
  return (to.year - from.year) * 12 + (to.month - from.month);
}

// Rounds to two decimals, halves away from zero: 12.3456 becomes 1235 / 100 = 12.35.
double Cents(double amount) { return std::round(amount * 100) / 100; }

// One generated asset, written through AssetBuffer into the current area.
class AssetWriter {
 public:
  // Keeps references to all three, so they must outlive the writer. The generator is shared with
  // WriteAssets, which draws account, number and group size from it between calls.
  AssetWriter(const Company& company, std::mt19937& random, kit::MemoFile& memos)
      : company_(company), random_(random), memos_(memos) {}

  // Fills the global AssetBuffer and appends it. The buffer keeps its values from one record to
  // the next, so every field is set each time, blanks included. The order of the random draws is
  // part of the result: adding, dropping or moving one changes all the records after it.
  void Write(const Account& account, const std::string& assetNo, bool disposed) {
    const std::string item = Pick(account.items);
    AssetBuffer.Account = account.code;
    AssetBuffer.AssetNo = assetNo;
    AssetBuffer.Description = Padded(item + (disposed ? " (disposed)" : ""), 30);
    AssetBuffer.SerialNo = Padded(Chance(0.6) ? SerialNumber() : "", 25);
    AssetBuffer.Location = Padded(Chance(0.5) ? Pick(kLocations) : "", 25);
    AssetBuffer.OtherInfo = Padded(Chance(0.2) ? "Insured - policy " + std::to_string(Between(1000, 9999)) : "", 25);
    AssetBuffer.Units = 1;
    AssetBuffer.UsedUnits = 0;

    const kit::CivilDate purchase = PurchaseDate(disposed);
    const kit::CivilDate lastDep = LastDepreciationDate();
    // Uniform on a logarithmic scale, so cheap and dear items are equally represented: for bounds
    // of 4 and 6500, half the costs fall below about 161, the square root of their product.
    const double cost = Cents(std::exp(std::uniform_real_distribution<double>(std::log(account.minCost),
                                                                              std::log(account.maxCost))(random_)));
    const double residual = Cents(cost * 0.05);
    const int lifeMonths = account.lifeYears * 12;
    // Months of depreciation so far, up to the common last date.
    const int used = std::max(0, MonthsBetween(purchase, lastDep));
    const bool depreciates = lifeMonths > 0;
    // Goes negative once the life is over: a life of 60 months with 72 used gives -12. The fields
    // below rely on that sign.
    const int remaining = depreciates ? lifeMonths - used : 0;
    const double monthly = depreciates ? (cost - residual) / lifeMonths : 0;
    // Straight-line, stopped at the residual value. With cost 12000, residual 600 and 60 months, a
    // month is 190; after 13 months 2470 is booked and the book value is 9530.
    const double booked = depreciates ? std::min(cost - residual, monthly * used) : 0;
    // The + 1 counts the month the fiscal year starts in: July to November is 4 apart but 5
    // months. An asset bought during the year is held to its own months by the minimum.
    const int monthsThisYear = std::min(used, MonthsBetween(FiscalYearStart(), lastDep) + 1);

    AssetBuffer.PurchaseDate = kit::FormatDateText(purchase);
    AssetBuffer.Cost = cost;
    AssetBuffer.ResidualValue = residual;
    AssetBuffer.BookValue = Cents(cost - booked);
    AssetBuffer.LastDepDate = kit::FormatDateText(lastDep);
    AssetBuffer.YtdDep = remaining > 0 ? Cents(monthly * std::max(0, monthsThisYear)) : 0;
    // Twelve months' worth while the life ended less than a year ago: remaining -11 still gives
    // it, -12 gives 0.
    AssetBuffer.LastYrDep = remaining > -12 && depreciates ? Cents(monthly * 12) : 0;
    // An asset past its life is stored as -1 however long ago it ended; disposed and
    // non-depreciating assets get 0.
    AssetBuffer.RemainingPeriods = disposed ? 0 : std::max(remaining, depreciates ? -1 : 0);

    // 0 stands for no memo and becomes a blank field below; otherwise the number Append returned
    // is stored right-aligned in 10 characters.
    const std::int32_t memo = Chance(0.15) ? memos_.Append("Bought from " + Supplier() + "; warranty " +
                                                           std::to_string(Between(1, 5)) + " years.")
                                           : 0;
    char memoField[16];
    if (memo > 0) {
      std::snprintf(memoField, sizeof memoField, "%10d", memo);
    } else {
      std::snprintf(memoField, sizeof memoField, "%10s", "");
    }
    AssetBuffer.FurtherAfterLastYrDep.stored = {" 1"};
    // The memo number comes before the tag, and the order in the list matters. Tags count per
    // writer, so each file starts again at TAG-1.
    AssetBuffer.FurtherAfterRemainingPeriods.stored = {memoField, Padded("TAG-" + std::to_string(++tags_), 18)};
    kit::Append();
    Check("Append asset");
  }

 private:
  // Uses up one draw whatever the outcome.
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  // Both ends are included; low must not exceed high.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename List>
  std::string Pick(const List& list) {
    return list[static_cast<std::size_t>(Between(0, static_cast<int>(list.size()) - 1))];
  }
  std::string SerialNumber() {
    static const char kLetters[] = "ABCDEFGHJKLMNPRSTUVWXYZ";
    std::string serial;
    // 22 is the last index of the 23 letters (I, O and Q are left out) and has to change with the
    // string.
    for (int i = 0; i < 3; ++i) serial += kLetters[Between(0, 22)];
    return serial + "-" + std::to_string(Between(100000, 999999));
  }
  std::string Supplier() {
    static const std::vector<const char*> kSuppliers = {"Midwest Supply", "Tri-County Equipment", "Dealer Direct",
                                                        "Northwind Traders", "Summit Industrial"};
    return Pick(kSuppliers);
  }
  kit::CivilDate PurchaseDate(bool disposed) {
    // Most assets are recent; a few go back decades.
    const double spread = std::uniform_real_distribution<double>(0, 1)(random_);
    // Cubing the draw crowds the years towards 2026: 0.5 gives 0.125 * 40 = 5 years back, 0.9
    // gives 29.
    const int year = disposed ? Between(1984, 2012) : 2026 - static_cast<int>(spread * spread * spread * 40);
    // Stops at October in 2026, so that every purchase lies before the last depreciation date in
    // November.
    const int month = year == 2026 ? Between(1, 10) : Between(1, 12);
    return {year, month, Between(1, kit::DaysInMonth(year, month))};
  }
  kit::CivilDate LastDepreciationDate() const { return {2026, 11, 30}; }
  // The first day after the previous fiscal year: an end of June 30, 2027 gives July 1, 2026.
  // December is a case of its own, since month + 1 would be 13.
  kit::CivilDate FiscalYearStart() const {
    const kit::CivilDate end = company_.fiscalYearEnd;
    return end.month == 12 ? kit::CivilDate{end.year, 1, 1} : kit::CivilDate{end.year - 1, end.month + 1, 1};
  }

  const Company& company_;
  std::mt19937& random_;
  kit::MemoFile& memos_;
  int tags_ = 0;
};

// Asset numbers: right-aligned in 5 characters, then a suffix; about one in
// six numbers is a group of two to four assets with suffixes A, B, ...
void WriteAssets(const Company& company, const std::string& fileName, int count, bool disposed, unsigned seed) {
  std::mt19937 random(seed);
  CreateFile(fileName, common::AssetColumns());
  // The memo file is created first and then opened, each step with its own Check, before the first
  // asset can append to it.
  kit::KitOperation([&] { kit::MemoFile::CreateEmpty(kit::MemoFileName(fileName)); });
  Check("memo file");
  kit::MemoFile memos;
  kit::KitOperation([&] { memos = kit::MemoFile::Open(kit::MemoFileName(fileName)); });
  Check("memo file");
  kit::Select(1);
  kit::USE(fileName, AssetBuffer, common::kAssetRecordSize);
  Check("USE asset file");
  AssetWriter writer(company, random, memos);
  // Keeps the two files' numbers apart at the default size: 260 assets raise the number by at most
  // 3 each, to 880 at the highest, while disposed ones start above 9000.
  int number = disposed ? 9000 : 100;
  for (int written = 0; written < count;) {
    const Account& account =
        company.accounts[std::uniform_int_distribution<std::size_t>(0, company.accounts.size() - 1)(random)];
    number += std::uniform_int_distribution<int>(1, 3)(random);
    const int groupSize = std::uniform_int_distribution<int>(0, 5)(random) == 0
                              ? std::uniform_int_distribution<int>(2, 4)(random) : 1;
    // A group shares account and number, while item, cost and dates are drawn anew for each
    // member. The count can cut the last group short, so the file holds exactly count records.
    for (int g = 0; g < groupSize && written < count; ++g, ++written) {
      char assetNo[8];
      // Six characters and the terminator: number 123 gives "  123 " alone and "  123A" as first
      // of a group. The remainder keeps the number within five digits.
      std::snprintf(assetNo, sizeof assetNo, "%5d%c", number % 100000, groupSize == 1 ? ' ' : static_cast<char>('A' + g));
      writer.Write(account, assetNo, disposed);
    }
  }
  kit::USE("");
}

// Writes one record per account, in list order. Life is stored here in years, whereas the asset
// records count remaining periods in months.
void WriteMaster(const Company& company) {
  const std::string name = std::string(company.master) + ".DBF";
  CreateFile(name, common::MasterColumns());
  kit::Select(1);
  kit::USE(name, MasterBuffer, common::kMasterRecordSize);
  Check("USE master file");
  for (const Account& account : company.accounts) {
    MasterBuffer.Account = account.code;
    MasterBuffer.Description = Padded(account.description, 25);
    MasterBuffer.DeprType = account.deprType;
    MasterBuffer.Period = 12;
    MasterBuffer.LifeOfAsset = account.lifeYears;
    MasterBuffer.WhenToStartDep = 1;
    MasterBuffer.Further.stored = {account.deprType[0] == '0' ? "N" : "Y"};
    kit::Append();
    Check("Append master");
  }
  kit::USE("");
}

// Stores the file names without extension, in the order of the list.
void WriteCompanies(const std::vector<Company>& companies) {
  CreateFile("CONFIG.DBF", common::ConfigColumns());
  kit::Select(1);
  kit::USE("CONFIG", ConfigBuffer, common::kConfigRecordSize);
  Check("USE CONFIG");
  for (const Company& company : companies) {
    ConfigBuffer.Company = Padded(company.name, 40);
    ConfigBuffer.MasterFileName = Padded(company.master, 8);
    ConfigBuffer.AssetFileName = Padded(company.assets, 8);
    ConfigBuffer.HistoryFileName = Padded(company.history, 8);
    ConfigBuffer.FiscalYearEnd = kit::FormatDateText(company.fiscalYearEnd);
    ConfigBuffer.Password = Padded(company.password, 8);
    kit::Append();
    Check("Append CONFIG");
  }
  kit::USE("");
}

// Removes files by the names this program would use, including indexes, which would no longer
// match the new data. A failed removal is not reported here; if CONFIG.DBF survives, main stops at
// its check for it.
void RemoveEarlierDemo(const std::vector<Company>& companies) {
  std::vector<std::string> names = {"CONFIG.DBF"};
  for (const Company& company : companies) {
    for (const char* base : {company.master, company.assets, company.history}) {
      for (const char* ext : {".DBF", ".DBT", ".IND"}) names.push_back(std::string(base) + ext);
    }
  }
  for (const std::string& name : names) {
    if (kit::FileExists(name)) (void)kit::RemoveFile(name);
  }
}

int Usage() {
  std::cerr << "usage: makedemo [--assets N] [--replace] [--screens DIR] FOLDER\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int firstCompanyAssets = 260;
  bool replace = false;
  std::string screens;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Without a value behind it, the option falls through to the usage message. 0 is accepted: the
    // first asset file is then empty and its history still gets 6 records.
    if (arg == "--assets" && i + 1 < argc) {
      firstCompanyAssets = std::atoi(argv[++i]);
      if (firstCompanyAssets < 0) return Usage();
    } else if (arg == "--replace") {
      replace = true;
    } else if (arg == "--screens" && i + 1 < argc) {
      // Made absolute now, because the working directory changes to FOLDER before the files are
      // copied.
      screens = std::filesystem::absolute(argv[++i]).string();
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      return Usage();
    }
  }
  if (folder.empty()) return Usage();

  std::filesystem::create_directories(folder);
  // From here on every file name is relative to FOLDER.
  std::filesystem::current_path(folder);
  kit::InitCoreUnit();
  kit::InitWorkAreaUnit();
  // Comes before the first file is touched, since Check expects to find errors in ErrorCode.
  kit::ErrorHaltOff();

  const std::vector<Company> companies = DemoCompanies(firstCompanyAssets);
  // Has to run before the test for CONFIG.DBF, which would otherwise refuse the folder.
  if (replace) RemoveEarlierDemo(companies);
  if (kit::FileExists("CONFIG.DBF")) {
    std::cerr << "makedemo: " << folder << " already holds CONFIG.DBF (use --replace)\n";
    return 1;
  }
  // CONFIG.DBF is written first, so a run that fails later leaves it behind and the next one needs
  // --replace.
  WriteCompanies(companies);
  for (const Company& company : companies) {
    WriteMaster(company);
    // History files get a tenth of the asset count but at least 6 records: 260, 140 and 90 assets
    // give 26, 14 and 9.
    WriteAssets(company, std::string(company.assets) + ".DBF", company.assetCount, false, company.seed);
    WriteAssets(company, std::string(company.history) + ".DBF", std::max(6, company.assetCount / 10), true,
                company.seed + 1);
  }
  for (const char* screen : {"selection.SQZ", "QB731.SQZ"}) {
    if (screens.empty()) break;
    // Overwrites, because --replace does not remove screen files. This overload throws if a file
    // cannot be copied.
    std::filesystem::copy_file(std::filesystem::path(screens) / screen, screen,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::cout << "Demo company files written to " << std::filesystem::current_path().string() << '\n';
  return 0;
}
