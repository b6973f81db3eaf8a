// Runs a shell command line from a test and collects what it wrote.
#ifndef TESTS_SUPPORT_RUN_COMMAND_H_
#define TESTS_SUPPORT_RUN_COMMAND_H_

#include <string>

namespace kit::testing {

struct CommandResult {
  int exitCode;        // the command's exit status (128 + signal number when a signal ended it)
  std::string output;  // standard output followed by standard error
};

// Runs commandLine with /bin/sh in the current directory.
CommandResult RunCommand(const std::string& commandLine);

// The path of a program built in this build tree, e.g. "tools/makedemo".
std::string BuiltProgram(const std::string& relativePath);

}  // namespace kit::testing

#endif  // TESTS_SUPPORT_RUN_COMMAND_H_
