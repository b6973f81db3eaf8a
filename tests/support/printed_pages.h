// The printer output of the report programs as the tests read it: pages of
// 66 rows, compared whole with pages written by hand.
#ifndef TESTS_SUPPORT_PRINTED_PAGES_H_
#define TESTS_SUPPORT_PRINTED_PAGES_H_

#include <string>
#include <vector>

namespace common::testing {

// The printed output as pages of 66 rows, each row without its CR LF,
// joined by line feeds; a row not ended by CR LF, wider than 132 columns
// or with trailing blanks, or a page left short, is a test failure.
std::vector<std::string> PrintedPages(const std::string& printed);

// The hand-written pages of tests/SUITE/pages/NAME.txt, one row a line, 66
// lines a page.
std::vector<std::string> ExpectedPages(const std::string& suite, const std::string& name);

// Compares whole pages; a difference names the page and its first row.
void ExpectPages(const std::vector<std::string>& expected, const std::vector<std::string>& printed);

// The asset numbers printed at column 5 of the asset rows of every page, in
// order (rows whose columns 5 to 10 hold an asset number and column 13 its
// description).
std::vector<std::string> PrintedAssetNumbers(const std::vector<std::string>& pages);

}  // namespace common::testing

#endif  // TESTS_SUPPORT_PRINTED_PAGES_H_
