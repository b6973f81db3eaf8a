// Runs a program of the build (kitdemo) or a tool (tmux) as a child
// process with a changed environment, and collects its exit code and
// output; or starts one and leaves it running until the test stops it.
// Standard input is /dev/null.
#ifndef TESTS_SUPPORT_UI_PROCESS_H_
#define TESTS_SUPPORT_UI_PROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit::testing {

struct ProcessResult {
  int exitCode;  // 128 + signal number when a signal ended it
  std::string out;
  std::string err;
  bool timedOut = false;  // killed at the time limit
};

using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;  // nullopt: unset

struct ProcessOptions {
  EnvChanges env;
  std::filesystem::path workingDirectory;  // empty: the test's
  bool withoutTerminal = false;            // a new session: no controlling terminal
  std::chrono::milliseconds timeLimit{0};  // above 0: killed (SIGKILL) when still running then
};

// program is run as found on PATH when it holds no "/".
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// A program started as RunProcess starts it and left running until the
// test stops it; the destructor kills one still running.
class RunningProcess {
 public:
  RunningProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});
  ~RunningProcess();
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  // True once the program has ended by itself.
  bool Ended();

  // Sends signal unless the program has ended, waits for its end and
  // collects its result. Call once.
  ProcessResult Stop(int signal);

 private:
  int out_;
  int err_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int exitCode_ = -1;
};

}  // namespace kit::testing

#endif  // TESTS_SUPPORT_UI_PROCESS_H_
