#include "tests/index/support/index_fixture.h"

#include <cstdlib>

#include "index/index_open.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"

namespace idxtest {

void IndexTest::SetUp() {
  dir_.emplace();
  ::unsetenv("FA_HEAP");
  kit::ClearIoFaults();
  kit::ResetErrorState();
  kit::ErrorHaltOff();
  kit::FileOpenMode = 2;
  kit::ExitProcedureChain = nullptr;
  kit::InitCoreUnit();
  InstallFakeDbf();
  idx::InitIndexUnit();
}

void IndexTest::TearDown() {
  idx::ResetIndexState();
  kit::ExitProcedureChain = nullptr;
  kit::ClearIoFaults();
  kit::ResetErrorState();
  ::unsetenv("FA_HEAP");
  dir_.reset();
}

void IndexTest::OpenBalanced(int area, const std::string& name, const std::vector<std::string>& keys,
                             const std::string& options) {
  kit::CurrentWorkArea = area;
  UseFake(area, name + ".DBF", keys);
  WriteBalancedIndex(Path(name + ".IND"), keys);
  idx::Set_Index_To(BufferKey, name + options, 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
}

}  // namespace idxtest
