/*
 * Cuts printer output into pages and compares them with page files written by hand. PrintedPages
 * and ExpectedPages bring their two sources to one form, 66 rows each ended by a line feed, so
 * ExpectPages can compare pages as plain strings and looks into rows only to report a difference.
 * Both readers report malformed input as a test failure and still return the pages they completed.
 */
#include "support/printed_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/test_dir.h"

namespace common::testing {
namespace {

constexpr int kPageRows = 66;

}  // namespace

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
    const std::string row = printed.substr(at, end - at);
    // The search stops at the first CR LF pair, so a single CR or LF can still be inside:
    // "A\r\r\n" gives the row "A\r".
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
  // Rows left over here belong to a page that was not pushed, so a short last page is also missing
  // from the result.
  EXPECT_EQ(rows, 0) << "the last page has " << rows << " rows";
  return pages;
}

std::vector<std::string> ExpectedPages(const std::string& suite, const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(FA_SOURCE_DIR) / "tests" / suite / "pages" / (name + ".txt");
  const std::vector<std::uint8_t> bytes = kit::testing::ReadFileBytes(file.string());
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> pages;
  std::string page;
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    page += line + "\n";
    if (++rows == kPageRows) {
      pages.push_back(page);
      page.clear();
      rows = 0;
    }
  }
  EXPECT_EQ(rows, 0) << name << ": the last page has " << rows << " rows";
  EXPECT_FALSE(pages.empty()) << name << ": no page";
  return pages;
}

void ExpectPages(const std::vector<std::string>& expected, const std::vector<std::string>& printed) {
  // Leaves the function on a mismatch, so the loop can index both vectors with the same page
  // number.
  ASSERT_EQ(printed.size(), expected.size()) << "pages printed";
  for (std::size_t page = 0; page < expected.size(); ++page) {
    if (printed[page] == expected[page]) continue;
    std::istringstream want(expected[page]), got(printed[page]);
    std::string wantRow, gotRow;
    for (int row = 1; std::getline(want, wantRow) && std::getline(got, gotRow); ++row) {
      if (wantRow != gotRow) {
        ADD_FAILURE() << "page " << page + 1 << " row " << row << "\n  expected: [" << wantRow << "]\n  printed:  ["
                      << gotRow << "]";
        break;
      }
    }
  }
}

std::vector<std::string> PrintedAssetNumbers(const std::vector<std::string>& pages) {
  std::vector<std::string> numbers;
  for (const std::string& page : pages) {
    std::istringstream in(page);
    for (std::string row; std::getline(in, row);) {
      // Index 12 is column 13, and substr(4, 6) below is columns 5 to 10; the length test comes
      // first to keep these reads inside the row.
      if (row.size() < 13 || row.compare(0, 4, "    ") != 0 || row[12] == ' ') continue;
      const std::string number = row.substr(4, 6);
      // At least one digit is required, so words printed in the same columns are passed over.
      if (number.find_first_of("0123456789") == std::string::npos || row.compare(10, 2, "  ") != 0) continue;
      numbers.push_back(number);
    }
  }
  return numbers;
}

}  // namespace common::testing
