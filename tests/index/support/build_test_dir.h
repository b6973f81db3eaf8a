// A fresh temporary directory that is the current directory for one test
// (the sort file lives in the current directory), with the kit state the
// build tests use reset on entry and on exit: error state with halting off,
// I/O faults, FA_HEAP.
#ifndef TESTS_INDEX_SUPPORT_BUILD_TEST_DIR_H_
#define TESTS_INDEX_SUPPORT_BUILD_TEST_DIR_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_dir.h"

namespace idx_test {

class BuildTestDir {
 public:
  BuildTestDir();
  ~BuildTestDir();
  BuildTestDir(const BuildTestDir&) = delete;
  BuildTestDir& operator=(const BuildTestDir&) = delete;

  std::filesystem::path Path() const { return dir_.Path(); }
  // The names of the files in the directory, sorted.
  std::vector<std::string> Files() const;

 private:
  kit::testing::DbfTestDir dir_;
};

// The names of the files in dir, sorted.
std::vector<std::string> FileNamesIn(const std::filesystem::path& dir);

// FA_HEAP := bytes (the kit's largest free block) until the next call or
// the end of the BuildTestDir.
void SetLargestFreeBlock(std::int64_t bytes);

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);

}  // namespace idx_test

#endif  // TESTS_INDEX_SUPPORT_BUILD_TEST_DIR_H_
