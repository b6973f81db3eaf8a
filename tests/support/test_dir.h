// Test support shared by every suite: a fresh temporary directory as the
// current directory for the life of a test, whole-file reads and writes,
// and a runner for the interoperability scripts.
#ifndef TESTS_SUPPORT_TEST_DIR_H_
#define TESTS_SUPPORT_TEST_DIR_H_

#include <cstdint>
#include <string>
#include <vector>

namespace kit::testing {

// Makes a new directory under the system's temporary directory and makes
// it current; the destructor goes back and removes it with its contents.
class DbfTestDir {
 public:
  DbfTestDir();
  ~DbfTestDir();
  DbfTestDir(const DbfTestDir&) = delete;
  DbfTestDir& operator=(const DbfTestDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

std::vector<std::uint8_t> ReadFileBytes(const std::string& name);
void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> Bytes(const std::string& text);

// Runs script with Debian's /usr/bin/python3 in the current directory and
// returns its standard output; exitCode receives the interpreter's status.
std::string RunPython(const std::string& script, int& exitCode);

}  // namespace kit::testing

#endif  // TESTS_SUPPORT_TEST_DIR_H_
