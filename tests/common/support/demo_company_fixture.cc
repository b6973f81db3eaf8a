/*
 * Makes the demo company with the real tool, then starts the index engine in the test process.
 */
#include "common/support/demo_company_fixture.h"

#include <string>

#include "common/company_records.h"
#include "index/index_unit.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "support/program_state.h"
#include "support/run_command.h"

namespace common::testing {

void DemoCompanyTest::SetUp() {
  const kit::testing::CommandResult made =
      kit::testing::RunCommand(kit::testing::BuiltProgram("tools/makedemo") + " --assets " + std::to_string(assets_) + " .");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  kit::testing::ResetProgramState();
  // Comes after the reset, which puts program-wide state back.
  idx::InitIndexUnit();
  kit::ErrorHaltOff();
}

void DemoCompanyTest::TearDown() {
  kit::CloseDatabases();
  kit::testing::ResetProgramState();
}

void DemoCompanyTest::UseFirstCompanyConfig() {
  // Area 4 stays selected on return, so a caller must select its own area before opening other
  // files.
  kit::Select(4);
  kit::USE(kConfigFileName, ConfigBuffer, kConfigRecordSize);
  kit::GO(1);
}

}  // namespace common::testing
