#include "index/support/build_test_dir.h"

#include <stdlib.h>

#include <algorithm>

#include "kit/error_state.h"
#include "kit/files.h"
#include "kit/io_faults.h"

namespace idx_test {

namespace fs = std::filesystem;

BuildTestDir::BuildTestDir() {
  kit::ResetErrorState();
  kit::ErrorHaltOff();
  kit::ClearIoFaults();
  kit::FileOpenMode = 2;
  ::unsetenv("FA_HEAP");
}

BuildTestDir::~BuildTestDir() {
  kit::ClearIoFaults();
  kit::ResetErrorState();
  ::unsetenv("FA_HEAP");
}

std::vector<std::string> BuildTestDir::Files() const { return FileNamesIn(Path()); }

std::vector<std::string> FileNamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void SetLargestFreeBlock(std::int64_t bytes) { ::setenv("FA_HEAP", std::to_string(bytes).c_str(), 1); }

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path) { return kit::testing::ReadFileBytes(path.string()); }

}  // namespace idx_test
