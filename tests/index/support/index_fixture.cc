/*
 * Puts each index test into a fresh program state and gives it a one-call way to get a data area
 * with an open balanced index.
 */
#include "tests/index/support/index_fixture.h"

#include <cstdlib>

#include "index/index_open.h"
#include "index/index_unit.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_state.h"
#include "support/program_state.h"

namespace idxtest {

void IndexTest::SetUp() {
  dir_.emplace();
  ::unsetenv("FA_HEAP");
  kit::testing::ResetProgramState();
  kit::InitCoreUnit();
  kit::ErrorHaltOff();
  InstallFakeDbf();
  idx::InitIndexUnit();
}

void IndexTest::TearDown() {
  kit::testing::ResetProgramState();
  ::unsetenv("FA_HEAP");
  dir_.reset();
}

std::vector<std::string> IndexTest::Files() const { return idx_test::FileNamesIn(dir_->Path()); }

void IndexTest::OpenBalanced(int area, const std::string& name, const std::vector<std::string>& keys,
                             const std::string& options) {
  // The area is selected first, because BufferKey and the hooks read the current area. Only the
  // .IND file is written; the .DBF name has no file behind it.
  kit::CurrentWorkArea = area;
  UseFake(area, name + ".DBF", keys);
  WriteBalancedIndex(Path(name + ".IND"), keys);
  idx::Set_Index_To(BufferKey, name + options, 1);
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
}

}  // namespace idxtest
