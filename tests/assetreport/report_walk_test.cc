// The walk while printing: the screen it shows, and F10, which ends the run
// through the finish at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetreport/support/report_fixture.h"

namespace assetreport::testing {
namespace {

class ReportWalkTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    WriteStandardCompany();
  }
};

TEST_F(ReportWalkTest, PrintingScreenShowsTheF10MessageAndTheProgressWindow) {
  // {Idle 1}: the first asset's F10 test finds no key, and the dump is
  // written at the second asset's.
  const ReportRun run = Run(AllAssetsKeys() + "{Idle 1}{Dump}D");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 1u);
  const auto& printing = run.dumps[0];
  EXPECT_TRUE(DumpShows(printing, "│ Press F10 to abort Printing.... │"));
  EXPECT_EQ(DumpText(printing, 10, 14, 1), "╔");
  EXPECT_EQ(DumpText(printing, 70, 16, 1), "╝");
  EXPECT_FALSE(DumpShows(printing, "F I X E D"));
  // A key other than F10 is read and passed over: everything is printed.
  ExpectPages(ExpectedPages("all_assets"), PrintedPages(run.printed));
}

TEST_F(ReportWalkTest, F10EndsTheRunAtOnce) {
  struct Case {
    const char* name;
    std::string afterDialogue;
    const char* pages;  // nullptr: nothing but a form feed reaches the printer
  };
  const Case cases[] = {
      {"before the first asset: no page, a form feed", "{F10}", nullptr},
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
}  // namespace assetreport::testing
