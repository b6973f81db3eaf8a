/*
 * Resets the program state and removes FA_HEAP both before and after a test, so that a heap limit
 * set by SetLargestFreeBlock reaches neither the next test nor this one from an earlier one.
 */
#include "index/support/build_test_dir.h"

#include <stdlib.h>

#include <algorithm>

#include "kit/error/error_state.h"
#include "support/program_state.h"

namespace idx_test {

namespace fs = std::filesystem;

BuildTestDir::BuildTestDir() {
  kit::testing::ResetProgramState();
  kit::ErrorHaltOff();
  ::unsetenv("FA_HEAP");
}

BuildTestDir::~BuildTestDir() {
  kit::testing::ResetProgramState();
  ::unsetenv("FA_HEAP");
}

std::vector<std::string> BuildTestDir::Files() const { return FileNamesIn(Path()); }

std::vector<std::string> FileNamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator promises no order, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

void SetLargestFreeBlock(std::int64_t bytes) { ::setenv("FA_HEAP", std::to_string(bytes).c_str(), 1); }

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path) { return kit::testing::ReadFileBytes(path.string()); }

}  // namespace idx_test
