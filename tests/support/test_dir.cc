/*
 * Gives tests a scratch directory and helpers for files and scripts. DbfTestDir changes the
 * current directory of the whole process, so relative names given to the other functions land
 * there while it lives, including the script and output files that RunPython writes.
 */
#include "support/test_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace kit::testing {

DbfTestDir::DbfTestDir() {
  previous_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "fa-dbf-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

DbfTestDir::~DbfTestDir() {
  std::error_code ec;
  // Goes back before removing the directory; the error_code overloads keep file system errors from
  // throwing out of the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& name) {
  // A file that cannot be opened gives an empty vector, just as an empty file does.
  std::ifstream in(name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

std::string RunPython(const std::string& script, int& exitCode) {
  {
    std::ofstream out("interop.py", std::ios::trunc);
    out << script;
  }
  const int status = std::system("/usr/bin/python3 interop.py > interop.out 2> interop.err");
  // The value -1 stands for a shell that did not exit normally.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in("interop.out");
  std::ostringstream text;
  text << in.rdbuf();
  if (exitCode != 0) {
    std::ifstream err("interop.err");
    text << "\n[stderr]\n" << err.rdbuf();
  }
  return text.str();
}

}  // namespace kit::testing
