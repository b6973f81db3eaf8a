/*
 * Starts child processes with a merged environment and redirected streams, and turns their end
 * into a ProcessResult. Output goes to two unlinked temporary files and is read back once the
 * child has been reaped. RunProcess waits at once, with an optional limit; RunningProcess leaves
 * the wait to Ended or Stop and keeps the status, because a child can be reaped only once.
 */
#include "support/ui_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

extern char** environ;

namespace kit::testing {
namespace {

// The child writes through a copy of this descriptor that shares its file offset, so reading has
// to go back to the start first.
std::string Slurp(int fd) {
  std::string text;
  ::lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

// Waits for pid to end; past limit (when above 0) it is killed first.
// Returns its wait status.
int WaitFor(pid_t pid, std::chrono::milliseconds limit, bool& timedOut) {
  if (limit.count() > 0) {
    // A pidfd becomes readable when the process ends, which lets poll act as a wait with a time
    // limit.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) throw std::runtime_error(std::string("pidfd_open failed: ") + std::strerror(errno));
    pollfd ready{fd, POLLIN, 0};
    int polled = 0;
    while ((polled = ::poll(&ready, 1, static_cast<int>(limit.count()))) < 0 && errno == EINTR) {
    }
    ::close(fd);
    // Zero means the limit passed; the waitpid below then reaps the killed child.
    if (polled == 0) {
      ::kill(pid, SIGKILL);
      timedOut = true;
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The unlinked file lives while a descriptor is open. Unlike a pipe, it does not fill up and block
// a child whose output is not read until it ends.
int TempFile() {
  char name[] = "/tmp/kit_ui_output_XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  ::unlink(name);
  return fd;
}

// Starts argv with options; its standard output and error go to out and err.
pid_t Spawn(const std::vector<std::string>& argv, const ProcessOptions& options, int out, int err) {
  std::map<std::string, std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
  }
  // Changes apply in order, so the last entry for a name wins: A=1 then A=2 gives A=2, and A=1
  // then nullopt leaves A unset.
  for (const auto& [name, value] : options.env) {
    if (value) {
      env[name] = *value;
    } else {
      env.erase(name);
    }
  }
  std::vector<std::string> envText;
  for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
  std::vector<char*> envp;
  // Pointers are taken only once envText is complete, since a growing vector may move its strings.
  for (std::string& text : envText) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (std::string& arg : args) argp.push_back(arg.data());
  argp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  // The child changes directory before the program is executed, so a relative program path with a
  // slash is looked up from there.
  if (!options.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (options.withoutTerminal) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  const int spawned = argv[0].find('/') == std::string::npos
                          ? ::posix_spawnp(&pid, argp[0], &actions, &attributes, argp.data(), envp.data())
                          : ::posix_spawn(&pid, argp[0], &actions, &attributes, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  return pid;
}

// A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  const int out = TempFile();
  const int err = TempFile();
  const pid_t pid = Spawn(argv, options, out, err);
  bool timedOut = false;
  const int status = WaitFor(pid, options.timeLimit, timedOut);
  ProcessResult result{ExitCode(status), Slurp(out), Slurp(err), timedOut};
  ::close(out);
  ::close(err);
  return result;
}

RunningProcess::RunningProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
    : out_(TempFile()), err_(TempFile()) {
  pid_ = Spawn(argv, options, out_, err_);
}

RunningProcess::~RunningProcess() {
  // Stop sets pid_ to -1, so a process already stopped is not waited for again.
  if (pid_ > 0) Stop(SIGKILL);
  ::close(out_);
  ::close(err_);
}

bool RunningProcess::Ended() {
  if (ended_) return true;
  int status = 0;
  // With WNOHANG the result is 0 while the child runs. A result equal to pid_ has reaped it, so
  // the status must be kept now.
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
  ended_ = true;
  exitCode_ = ExitCode(status);
  return true;
}

ProcessResult RunningProcess::Stop(int signal) {
  // Asking Ended first avoids signalling a pid that was already reaped and may by then belong to
  // another process.
  if (!Ended()) {
    ::kill(pid_, signal);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    exitCode_ = ExitCode(status);
  }
  pid_ = -1;
  return {exitCode_, Slurp(out_), Slurp(err_)};
}

}  // namespace kit::testing
