// The fixture of the tests that run on the demo company: tools/makedemo
// writes it into a fresh temporary directory, which is the current
// directory for the test, and the kit's core, its work areas and the index
// engine are started in-process with halting off. Afterwards every data
// file is closed and the error state reset.
#ifndef TESTS_COMMON_SUPPORT_DEMO_COMPANY_FIXTURE_H_
#define TESTS_COMMON_SUPPORT_DEMO_COMPANY_FIXTURE_H_

#include <gtest/gtest.h>

#include "support/test_dir.h"

namespace common::testing {

class DemoCompanyTest : public ::testing::Test {
 protected:
  // The first company gets this many assets.
  explicit DemoCompanyTest(int assets) : assets_(assets) {}

  void SetUp() override;
  void TearDown() override;

  // CONFIG.DBF open in work area 4 on the first company's record
  // (ConfigBuffer holds it).
  void UseFirstCompanyConfig();

  kit::testing::DbfTestDir dir_;

 private:
  int assets_;
};

}  // namespace common::testing

#endif  // TESTS_COMMON_SUPPORT_DEMO_COMPANY_FIXTURE_H_
