/*
 * Writes a company's data files into a temporary directory, runs the report there as a child
 * process and gathers its exit code, error output, printed bytes and screen dumps. PrintedPages
 * and ExpectedPages bring the printer's bytes and the hand-written page files into one form, a
 * string of 66 rows per page with LF row ends, which ExpectPages then compares. SetUp has to run
 * before the writers and Run, because it creates the directory they work in.
 */
#include "assetreport/support/report_fixture.h"

#include <fstream>
#include <sstream>

#include "support/run_command.h"

namespace assetreport::testing {
namespace {

// Both splitters count rows to find a page's end, so a page file needs its blank rows at the foot
// as well.
constexpr int kPageRows = 66;

std::string ReadText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = kit::testing::ReadFileBytes(path.string());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The list order gives the record numbers, 200 being record 1, and differs from the key order on
// purpose of the tests: by account and number the walk is 101, 102A, 102B, 199, 200, 7. 102A and
// 102B form a group of two, and the closing true marks 199 as deleted.
std::vector<AssetRow> TestAssets() {
  return {
      {"20", "  200 ", "Warehouse", "", "Dock 4", "", {2001, 5, 1}, 150000.00, 120000.00, 5000.00, 4800.00},
      {"10", "  101 ", "Lot A", "", "", "", {2005, 1, 15}, 1000.00, 1000.00, 10.00, 20.00},
      {"10", "  102A", "Shed", "SN-1", "North yard", "Insured", {2006, 3, 1}, 2500.50, 2000.25, 250.05, 240.00},
      {"20", "  199 ", "Old barn", "", "", "", {1995, 4, 4}, 9000.00, 100.00, 100.00, 90.00, true},
      {"10", "  102B", "Fence", "", "", "", {2006, 3, 2}, 500.00, 400.00, 50.00, 45.00},
      {"30", "    7 ", "Pickup truck", "VIN123", "", "", {2007, 7, 1}, 25000.00, 20000.00, 5000.00, 1.00},
  };
}

// Account 40 has no row in the TMAST that WriteStandardCompany writes, which gives the report an
// account without a description.
std::vector<AssetRow> TestHistory() {
  return {
      {"40", "  300 ", "Scrapped press", "", "", "", {1998, 8, 8}, 12000.00, 0.00, 30.00, 31.00},
      {"10", "  090 ", "Old lot", "", "", "", {1990, 2, 2}, 800.00, 0.00, 5.00, 6.00},
  };
}

// 500A in account 10 and 500B in account 20 share the number 500, so their group runs on across
// the account change.
std::vector<AssetRow> BigAssets() {
  return {
      {"20", "  501 ", "Crane", "", "", "", {2003, 3, 3}, 150000.00, 100000.00, 7.00, 8.00},
      {"10", "  500A", "Turbine", "", "", "", {2000, 1, 1}, 12345678.90, 10000000.00, 1.00, 2.00},
      {"20", "  500B", "Tanker", "", "", "", {2002, 2, 2}, 900000.00, 850000.00, 3.00, 4.00},
  };
}

// With "h" and "053108" this gives h{Enter}053108{Enter}xA{Enter}. Tests append further keys,
// which are then read after the dialogue.
std::string AllAssetsKeys(const std::string& fileChoice, const std::string& asOf) {
  return fileChoice + "{Enter}" + asOf + "{Enter}xA{Enter}";
}

void ReportTest::SetUp() {
  // Dates written by the fixture take their century nearest to this today.
  ::setenv("FA_TODAY", "20080701", 1);
  testDir_ = std::make_unique<kit::testing::DbfTestDir>();
  dir_ = testDir_->Path();
  for (const char* screen : {"selection.SQZ", "QB731.SQZ"}) {
    std::filesystem::copy_file(kit::testing::BuiltProgram(std::string("screens-out/") + screen), dir_ / screen);
  }
}

void ReportTest::TearDown() {
  testDir_.reset();
  ::unsetenv("FA_TODAY");
}

// A company's place in the list is the parameter that selects it, so "2" runs Big Amounts Ltd; add
// new ones at the end. The later companies vary the date or the file names: a path in the name, or
// the asset file named again in lower case as the history file.
void ReportTest::WriteStandardCompany() {
  WriteConfig({{"Test Company", "TMAST", "TASST", "THIST", {2008, 6, 30}},
               {"Big Amounts Ltd", "BMAST", "BASST", "BHIST", {1999, 12, 31}},
               {"Leap Year Co", "TMAST", "TASST", "THIST", {2008, 2, 29}},
               {"Path Co", "./TMAST", "TASST", "THIST", {2008, 6, 30}},
               {"Slash Co", "TMAST", "sub/TA", "THIST", {2008, 6, 30}},
               {"Same Files Co", "TMAST", "TASST", "tasst", {2008, 6, 30}}});
  WriteMaster("TMAST", {{"10", "Land"}, {"20", "Buildings"}, {"30", "Vehicles"}});
  WriteAssets("TASST", TestAssets());
  WriteAssets("THIST", TestHistory());
  WriteMaster("BMAST", {{"10", "Plant"}, {"20", "Fleet"}});
  WriteAssets("BASST", BigAssets());
}

ReportRun ReportTest::Run(const std::string& keys, const std::vector<std::string>& parameters,
                          const kit::testing::EnvChanges& env) {
  {
    std::ofstream script(dir_ / "keys.txt", std::ios::binary | std::ios::trunc);
    script << keys;
  }
  // A test may call Run several times in one directory; without this, a run that prints nothing
  // would return the pages of the run before.
  std::filesystem::remove(dir_ / "PRINTER.TXT");
  kit::testing::EnvChanges settings = {
      {"FA_KEYS", "keys.txt"},      {"FA_SCREEN", "screen.txt"}, {"FA_PRINTER", (dir_ / "PRINTER.TXT").string()},
      {"FA_TODAY", "20080701"},     {"FA_VIDEO", std::nullopt},  {"FA_HEAP", std::nullopt},
      {"COUNTRY", std::nullopt},
  };
  // The test's own settings follow the defaults in the list.
  settings.insert(settings.end(), env.begin(), env.end());
  std::vector<std::string> argv = {program_.empty() ? kit::testing::BuiltProgram("assetreport/assetreport")
                                                    : program_.string()};
  argv.insert(argv.end(), parameters.begin(), parameters.end());
  // The run starts in dir_, where the relative names keys.txt and screen.txt are found.
  const kit::testing::ProcessResult result = kit::testing::RunProcess(argv, {settings, dir_, false});
  ReportRun run;
  run.exitCode = result.exitCode;
  run.errorOutput = result.err;
  if (std::filesystem::exists(dir_ / "PRINTER.TXT")) run.printed = ReadText(dir_ / "PRINTER.TXT");
  run.dumps = ReadScreenDumps((dir_ / "screen.txt").string());
  return run;
}

// Form feeds are not looked for: a page is 66 rows ended by CR LF. Output of a lone form feed
// therefore fails here, and a test that expects it must compare the raw text. With 70 rows the
// result is one page and a failure naming the 4 rows left over, which are not returned.
std::vector<std::string> PrintedPages(const std::string& printed) {
  std::vector<std::string> pages;
  std::string page;
  int rows = 0;
  for (std::size_t at = 0; at < printed.size();) {
    const std::size_t end = printed.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a printed row without CR LF at byte " << at;
      break;
    }
    // In "AB\r\nC\r\n" the first end is 2, so the row is "AB" and the next search starts at 4.
    const std::string row = printed.substr(at, end - at);
    // The search stops only at the pair, so a single CR or LF can still sit inside the row, as in
    // "A\rB\r\n".
    EXPECT_EQ(row.find_first_of("\r\n"), std::string::npos) << "row " << rows + 1 << " holds a lone CR or LF";
    EXPECT_LE(row.size(), 132u) << "row " << rows + 1 << " is wider than the page";
    EXPECT_TRUE(row.empty() || row.back() != ' ') << "row " << rows + 1 << " keeps trailing blanks";
    page += row + "\n";
    at = end + 2;
    if (++rows == kPageRows) {
      pages.push_back(page);
      page.clear();
      rows = 0;
    }
  }
  EXPECT_EQ(rows, 0) << "the last page has " << rows << " rows";
  return pages;
}

std::vector<std::string> ExpectedPages(const std::string& name) {
  std::istringstream in(ReadText(std::filesystem::path(FA_SOURCE_DIR) / "tests/assetreport/pages" / (name + ".txt")));
  std::vector<std::string> pages;
  std::string page;
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    // Adding the LF here makes a file whose last row lacks one compare equal all the same.
    page += line + "\n";
    if (++rows == kPageRows) {
      pages.push_back(page);
      page.clear();
      rows = 0;
    }
  }
  EXPECT_EQ(rows, 0) << name << ": the last page has " << rows << " rows";
  // An empty page file would otherwise match a report that printed nothing.
  EXPECT_FALSE(pages.empty()) << name << ": no page";
  return pages;
}

void ExpectPages(const std::vector<std::string>& expected, const std::vector<std::string>& printed) {
  // Stops on unequal counts, which keeps the index into printed within range below.
  ASSERT_EQ(printed.size(), expected.size()) << "pages printed";
  for (std::size_t page = 0; page < expected.size(); ++page) {
    if (printed[page] == expected[page]) continue;
    std::istringstream want(expected[page]), got(printed[page]);
    std::string wantRow, gotRow;
    for (int row = 1; std::getline(want, wantRow) && std::getline(got, gotRow); ++row) {
      if (wantRow != gotRow) {
        ADD_FAILURE() << "page " << page + 1 << " row " << row << "\n  expected: [" << wantRow << "]\n  printed:  ["
                      << gotRow << "]";
        // One row too many shifts all that follow, so only the first difference of a page is
        // reported.
        break;
      }
    }
  }
}

// Picks asset rows by their columns: four blanks, six characters of number, two blanks, then a
// description that starts at index 12. "      102A  Shed" yields "  102A", blanks included.
// Numbers come back in printed order, repeats kept.
std::vector<std::string> PrintedAssetNumbers(const std::vector<std::string>& pages) {
  std::vector<std::string> numbers;
  for (const std::string& page : pages) {
    std::istringstream in(page);
    for (std::string row; std::getline(in, row);) {
      // The length test comes first because row[12] and the substr below rely on it.
      if (row.size() < 13 || row.compare(0, 4, "    ") != 0 || row[12] == ' ') continue;
      const std::string number = row.substr(4, 6);
      // Text without a digit in the number columns is no asset number.
      if (number.find_first_of("0123456789") == std::string::npos || row.compare(10, 2, "  ") != 0) continue;
      numbers.push_back(number);
    }
  }
  return numbers;
}

}  // namespace assetreport::testing
