#include "support/run_command.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace kit::testing {

CommandResult RunCommand(const std::string& commandLine) {
  CommandResult result{-1, {}};
  FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string BuiltProgram(const std::string& relativePath) {
  return std::string(FA_BINARY_DIR) + "/" + relativePath;
}

}  // namespace kit::testing
