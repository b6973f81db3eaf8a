// The selection dialogue on the "selection" screen, the range filter and
// the five narrowing values, seen through the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deprreport/support/report_fixture.h"

namespace deprreport::testing {
namespace {

using Numbers = std::vector<std::string>;

class SelectionTest : public DeprReportTest {
 protected:
  Numbers PrintedNumbers(const std::string& keys) {
    const ReportRun run = Run(keys);
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    return PrintedAssetNumbers(PrintedPages(run.printed));
  }
};

TEST_F(SelectionTest, DialogueShowsEachQuestionInItsPlace) {
  ASSERT_EQ(Run(AllAssetsKeys()).exitCode, 0);  // builds the indexes: no indexing lines below
  const ReportRun run = Run("{Dump}C{Enter}{Dump}053108{Enter}{Dump}x{Dump}R{Enter}{Dump}10{Enter}101{Enter}"
                            "103{Enter}{Dump}Y{Enter}{Dump}{Enter}{Enter}{Enter}{Enter}{Enter}");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 7u);
  const ScreenDump& first = run.dumps[0];
  EXPECT_EQ(DumpText(first, 16, 4, 49), "D E P R E C I A T E D   A S S E T S   R E P O R T");
  EXPECT_EQ(DumpText(first, 9, 6, 56), "Do you want the current file or the history file? C/H   ");
  // After the file choice: the date question with its hint on row 21.
  const ScreenDump& date = run.dumps[1];
  EXPECT_EQ(DumpText(date, 9, 7, 29), "Enter \"As of\"  Date:   /  /  ");
  EXPECT_EQ(DumpText(date, 9, 21, 57), "\"As Of\" date is the date depreciation was last calculated");
  // After the date one more key is awaited before the next question.
  const ScreenDump& waiting = run.dumps[2];
  EXPECT_EQ(DumpText(waiting, 9, 7, 29), "Enter \"As of\"  Date: 05/31/08");
  EXPECT_FALSE(DumpShows(waiting, "Do you want a range"));
  // The hint of row 21 with its 15 trailing blanks covers the "As Of" text.
  const ScreenDump& rangeOrAll = run.dumps[3];
  EXPECT_EQ(DumpText(rangeOrAll, 9, 8, 51), "Do you want a range of assets or all assets? (R/A) ");
  EXPECT_EQ(DumpText(rangeOrAll, 9, 21, 62), "You can narrow the selection of assets to print               ");
  const ScreenDump& range = run.dumps[4];
  EXPECT_EQ(DumpText(range, 9, 9, 21), "Enter Asset Account: ");
  EXPECT_EQ(DumpText(range, 9, 10, 29), "Enter Starting Asset Number: ");
  EXPECT_EQ(DumpText(range, 9, 11, 27), "Enter Ending Asset Number: ");
  EXPECT_EQ(DumpText(run.dumps[5], 9, 13, 45), "Do you want to narrow selection further? Y/N ");
  // Five narrowing fields, every prompt at column 11; no book value.
  const ScreenDump& narrowing = run.dumps[6];
  EXPECT_EQ(DumpText(narrowing, 11, 14, 12), "Serial No.: ");
  EXPECT_EQ(DumpText(narrowing, 11, 15, 10), "Location: ");
  EXPECT_EQ(DumpText(narrowing, 11, 16, 12), "Other Info: ");
  EXPECT_EQ(DumpText(narrowing, 11, 17, 23), "Purchase Date:   /  /  ");
  EXPECT_EQ(DumpText(narrowing, 11, 18, 17), "Purchase Amount: ");
  EXPECT_FALSE(DumpShows(narrowing, "Book Value"));
  EXPECT_EQ(PrintedAssetNumbers(PrintedPages(run.printed)), (Numbers{"  101 ", "  102A", "  103 "}));
}

TEST_F(SelectionTest, AnswersAreAskedAgainUntilValid) {
  // C/H keeps the first character only: XY is refused and the field shows
  // X; the date cannot be left blank nor name no day; R/A keeps only the
  // first character ("Rx" is R), and so does Y/N ("NY" is N).
  const ReportRun run = Run("XY{Enter}{Dump}{Home}c{Enter}{Enter}023108{Enter}{Home}053108{Enter}xQ{Enter}{Dump}"
                            "Rx{Enter}10{Enter}101{Enter}103{Enter}NY{Enter}");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 2u);
  EXPECT_EQ(DumpText(run.dumps[0], 9, 6, 56), "Do you want the current file or the history file? C/H X ");
  EXPECT_EQ(DumpText(run.dumps[1], 9, 8, 52), "Do you want a range of assets or all assets? (R/A) Q");
  EXPECT_EQ(PrintedAssetNumbers(PrintedPages(run.printed)), (Numbers{"  101 ", "  102A", "  103 "}));
}

// Account 10 holds 101 (no texts, 01/15/05, cost 1,000.00), 102A (serial
// SN-1, location North yard, other Insured, 03/01/06, 2,500.50), 102B (one
// period left: never printed) and 103 (04/04/04, 750.00).
TEST_F(SelectionTest, RangeBoundsAndEachNarrowingValue) {
  struct Case {
    const char* name;
    std::string range;      // account, first and last number, each ended by Enter
    std::string narrowing;  // the five narrowing fields, each ended by Enter; empty: N
    Numbers printed;
  };
  const std::string wholeAccount = "10{Enter}1{Enter}999{Enter}";
  const Case cases[] = {
      {"range 101 to 103", "10{Enter}101{Enter}103{Enter}", "", {"  101 ", "  102A", "  103 "}},
      {"range 101 to 102 ends before 102A", "10{Enter}101{Enter}102{Enter}", "", {"  101 "}},
      {"range 102 to 102 takes no suffixed number", "10{Enter}102{Enter}102{Enter}", "", {}},
      {"six-character bounds get a blank behind them", "10{Enter}  101A{Enter}  102A{Enter}", "", {"  102A"}},
      {"an account in small letters without assets", "ab{Enter}1{Enter}999{Enter}", "", {}},
      {"a blank account", "{Enter}1{Enter}999{Enter}", "", {}},
      {"no narrowing value filled in", wholeAccount, "{Enter}{Enter}{Enter}{Enter}{Enter}",
       {"  101 ", "  102A", "  103 "}},
      {"serial number, either case", wholeAccount, "sn-1{Enter}{Enter}{Enter}{Enter}{Enter}", {"  102A"}},
      {"serial number is compared whole", wholeAccount, "SN{Enter}{Enter}{Enter}{Enter}{Enter}", {}},
      {"location", wholeAccount, "{Enter}north yard{Enter}{Enter}{Enter}{Enter}", {"  102A"}},
      {"other information", wholeAccount, "{Enter}{Enter}INSURED{Enter}{Enter}{Enter}", {"  102A"}},
      {"purchase date", wholeAccount, "{Enter}{Enter}{Enter}040404{Enter}{Enter}", {"  103 "}},
      {"purchase amount", wholeAccount, "{Enter}{Enter}{Enter}{Enter}1000{Enter}", {"  101 "}},
      {"date and amount together", wholeAccount, "{Enter}{Enter}{Enter}040404{Enter}750{Enter}", {"  103 "}},
      {"date and amount of different assets", wholeAccount, "{Enter}{Enter}{Enter}011505{Enter}750{Enter}", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string narrow = c.narrowing.empty() ? "N{Enter}" : "Y{Enter}" + c.narrowing;
    EXPECT_EQ(PrintedNumbers("C{Enter}053108{Enter}xR{Enter}" + c.range + narrow), c.printed);
  }
}

}  // namespace
}  // namespace deprreport::testing
