#include "index/support/build_test_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "kit/error_state.h"
#include "kit/files.h"
#include "kit/io_faults.h"

namespace idx_test {

namespace fs = std::filesystem;

BuildTestDir::BuildTestDir() : previous_(fs::current_path()) {
  std::random_device seed;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    fs::path candidate = base / ("fa-build-" + std::to_string(seed()));
    if (fs::create_directory(candidate)) path_ = candidate;
  }
  if (path_.empty()) throw std::runtime_error("no temporary directory");
  fs::current_path(path_);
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
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

std::vector<std::string> BuildTestDir::Files() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void SetLargestFreeBlock(std::int64_t bytes) { ::setenv("FA_HEAP", std::to_string(bytes).c_str(), 1); }

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace idx_test
