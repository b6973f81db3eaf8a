#include "bench/report_run.h"

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "bench/bench_timing.h"

namespace bench {

ReportRun RunReport(const std::string& program, const std::string& folder, const std::string& keys,
                    const std::string& printer) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv("FA_KEYS", keys.c_str(), 1);
    ::setenv("FA_PRINTER", printer.c_str(), 1);
    ::unsetenv("FA_SCREEN");
    ::unsetenv("FA_HEAP");
    ::execl(program.c_str(), program.c_str(), "1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) Fail("wait for " + program);
  ReportRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.maxRssKb = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(program + " did not end with exit code 0");
  return run;
}

}  // namespace bench
