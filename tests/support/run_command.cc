/*
 * Gives tests a shell command line on top of RunProcess, and paths to built programs under
 * FA_BINARY_DIR.
 */
#include "support/run_command.h"

#include "support/ui_process.h"

namespace kit::testing {

CommandResult RunCommand(const std::string& commandLine) {
  const ProcessResult result = RunProcess({"/bin/sh", "-c", commandLine});
  return CommandResult{result.exitCode, result.out + result.err};
}

std::string BuiltProgram(const std::string& relativePath) {
  return std::string(FA_BINARY_DIR) + "/" + relativePath;
}

}  // namespace kit::testing
