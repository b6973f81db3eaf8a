#include "common/support/demo_company_fixture.h"

#include <string>

#include "common/company_records.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "kit/error_state.h"
#include "kit/hook_tables.h"
#include "kit/work_area.h"
#include "support/run_command.h"

namespace common::testing {

void DemoCompanyTest::SetUp() {
  const kit::testing::CommandResult made =
      kit::testing::RunCommand(kit::testing::BuiltProgram("tools/makedemo") + " --assets " + std::to_string(assets_) + " .");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  kit::InitCoreUnit();
  kit::ResetWorkAreas();
  idx::ResetIndexState();
  idx::InitIndexUnit();
  kit::ErrorHaltOff();
}

void DemoCompanyTest::TearDown() {
  kit::CloseDatabases();
  kit::ResetErrorState();
}

void DemoCompanyTest::UseFirstCompanyConfig() {
  kit::Select(4);
  kit::USE(kConfigFileName, ConfigBuffer, kConfigRecordSize);
  kit::GO(1);
}

}  // namespace common::testing
