// The common test fixture of the index engine: a fresh temporary directory
// as the current directory, the kit core and the engine started, the fake
// data-file layer installed, halting off, no I/O faults, FA_HEAP unset.
#ifndef TESTS_INDEX_SUPPORT_INDEX_FIXTURE_H_
#define TESTS_INDEX_SUPPORT_INDEX_FIXTURE_H_

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_dir.h"
#include "tests/index/support/build_test_dir.h"
#include "tests/index/support/fake_dbf.h"
#include "tests/index/support/tree_files.h"

namespace idxtest {

class IndexTest : public ::testing::Test {
 public:
  // Full path of name in the test directory.
  std::string Path(const std::string& name) const { return dir_->Path() + "/" + name; }
  // The names of the files in the test directory, sorted.
  std::vector<std::string> Files() const;

  // Area `area` gets a data file with these keys and the balanced index
  // NAME.IND over them, opened as position 1 (ErrorCode checked).
  void OpenBalanced(int area, const std::string& name, const std::vector<std::string>& keys,
                    const std::string& options = "");

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::optional<kit::testing::DbfTestDir> dir_;
};

}  // namespace idxtest

#endif  // TESTS_INDEX_SUPPORT_INDEX_FIXTURE_H_
