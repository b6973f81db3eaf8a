#include "bench/report_run.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench/bench_timing.h"

namespace bench {

namespace {

// VmHWM of a running process in KB; 0 when it cannot be read.
long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

}  // namespace

ReportRun RunReport(const std::string& program, const std::string& folder, const std::string& keys,
                    const std::string& printer) {
  const auto start = std::chrono::steady_clock::now();
  // A pipe closed by the exec tells when the child is the program.
  int execed[2];
  if (::pipe2(execed, O_CLOEXEC) != 0) Fail("pipe");
  const pid_t child = ::fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    ::close(execed[0]);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv("FA_KEYS", keys.c_str(), 1);
    ::setenv("FA_PRINTER", printer.c_str(), 1);
    ::unsetenv("FA_SCREEN");
    ::unsetenv("FA_HEAP");
    ::execl(program.c_str(), program.c_str(), "1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(execed[1]);
  char byte;
  while (::read(execed[0], &byte, 1) < 0 && errno == EINTR) {
  }
  ::close(execed[0]);
  // The kernel's maximum resident set of a child counts what it shared with
  // this process before exec, so the program's own peak (VmHWM, which starts
  // afresh at exec) is read while it runs.
  ReportRun run;
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0) Fail("wait for " + program);
    run.maxRssKb = std::max(run.maxRssKb, PeakResidentKb(child));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(program + " did not end with exit code 0");
  return run;
}

}  // namespace bench
