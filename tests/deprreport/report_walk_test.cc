// The walk while printing: the screen it shows, and F10, which ends the run
// through the finish at once.
#include <gtest/gtest.h>

#include <string>

#include "deprreport/support/report_fixture.h"

namespace deprreport::testing {
namespace {

TEST_F(DeprReportTest, PrintingScreenShowsTheSearchingBoxAndTheProgressWindow) {
  // {Idle 1}: the first asset's F10 test finds no key, and the dump is
  // written at the second asset's.
  const ReportRun run = Run(AllAssetsKeys() + "{Idle 1}{Dump}D");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 1u);
  const ScreenDump& printing = run.dumps[0];
  // The box from row 4 on, its two lines centred in it.
  EXPECT_EQ(DumpText(printing, 24, 4, 34), "╒════════════════════════════════╕");
  EXPECT_EQ(DumpText(printing, 24, 5, 34), "│   Searching...Please Wait...   │");
  EXPECT_EQ(DumpText(printing, 24, 6, 34), "│ Press F10 to abort Printing... │");
  EXPECT_EQ(DumpText(printing, 24, 7, 34), "╘════════════════════════════════╛");
  // The progress window one row lower than the fixed asset report's.
  EXPECT_EQ(DumpText(printing, 10, 15, 1), "╔");
  EXPECT_EQ(DumpText(printing, 70, 17, 1), "╝");
  EXPECT_FALSE(DumpShows(printing, "D E P R E C I A T E D"));
  // A key other than F10 is read and passed over: everything is printed.
  ExpectPages(ExpectedPages("all_assets"), PrintedPages(run.printed));
}

TEST_F(DeprReportTest, F10EndsTheRunAtOnce) {
  struct Case {
    const char* name;
    std::string afterDialogue;
    const char* pages;  // nullptr: nothing but a form feed reaches the printer
  };
  const Case cases[] = {
      {"typed ahead: no page, not even the no-asset text, a form feed", "{F10}", nullptr},
      {"at the third asset: the page in progress, no totals", "{Idle 2}{F10}", "f10_after_two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportRun run = Run(AllAssetsKeys() + c.afterDialogue);
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    if (c.pages == nullptr) {
      EXPECT_EQ(run.printed, "\f");
    } else {
      ExpectPages(ExpectedPages(c.pages), PrintedPages(run.printed));
    }
  }
}

}  // namespace
}  // namespace deprreport::testing
