#include "kit/print/printer_port.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>

#include "kit/files/files.h"

extern char** environ;

namespace kit {
namespace {

constexpr std::size_t kOutputTailBytes = 4096;
constexpr std::size_t kOutputLineLength = 60;

std::string ErrnoText(int error) { return std::strerror(error); }

// SIGPIPE ignored while the port writes, so that a command that stopped
// reading gives EPIPE instead of ending the program.
class IgnoreSigpipe {
 public:
  // The disposition belongs to the whole process, so the old one is kept in old_ and put back when
  // the scope ends.
  IgnoreSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old_);
  }
  ~IgnoreSigpipe() { ::sigaction(SIGPIPE, &old_, nullptr); }
  IgnoreSigpipe(const IgnoreSigpipe&) = delete;
  IgnoreSigpipe& operator=(const IgnoreSigpipe&) = delete;

 private:
  struct sigaction old_ {};
};

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

PrinterPort::PrinterPort(std::string setting) {
  if (setting.empty()) setting = kDefaultPrinterFile;
  // An empty setting was replaced above, so front() has a character to look at. The '|' stays in
  // name_ for messages, and StartCommand strips it.
  command_ = setting.front() == '|';
  name_ = std::move(setting);
}

PrinterPort::~PrinterPort() {
  // Closing the pipe first gives the command its end of input; a command that reads to the end
  // would otherwise never finish and the wait below would hang.
  CloseFd(fd_);
  if (child_ > 0) {
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  CloseFd(output_);
}

std::string PrinterPort::OpenDestination() {
  if (command_) return StartCommand();
  const std::string path = ResolveFileName(name_);
  const int mode = opened_before_ ? O_APPEND : O_TRUNC;
  // O_NONBLOCK: a FIFO without a reader fails at once instead of hanging.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | mode, 0644);
  if (fd < 0) return name_ + ": " + ErrnoText(errno);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat info {};
  brokenPipeSignals_ = ::fstat(fd, &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
  fd_ = fd;
  opened_before_ = true;
  return {};
}

std::string PrinterPort::StartCommand() {
  const std::string command = name_.substr(1);
  if (command.find_first_not_of(" \t") == std::string::npos) return name_ + ": no printer command given";
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return name_ + ": " + ErrnoText(errno);
  CloseFd(output_);
  output_ = ::memfd_create("printer-command-output", MFD_CLOEXEC);
  if (output_ < 0) output_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
  if (output_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output_, 1);
    posix_spawn_file_actions_adddup2(&actions, output_, 2);
  }
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char shell[] = "sh";
  char dashC[] = "-c";
  std::string commandText = command;
  char* argv[] = {shell, dashC, commandText.data(), nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[0]);
  if (spawned != 0) {
    ::close(pipeFds[1]);
    return name_ + ": " + ErrnoText(spawned);
  }
  child_ = pid;
  fd_ = pipeFds[1];
  brokenPipeSignals_ = true;
  return {};
}

std::string PrinterPort::CommandOutputTail() const {
  if (output_ < 0) return {};
  const off_t size = ::lseek(output_, 0, SEEK_END);
  if (size <= 0) return {};
  // Reads the last 4096 bytes at most: with 10000 bytes of output, reading starts at 5904.
  // Trailing line ends and blanks are then dropped, so "busy\npaper jam\n\n" yields "paper jam".
  const off_t from = std::max<off_t>(0, size - static_cast<off_t>(kOutputTailBytes));
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  const ssize_t n = ::pread(output_, tail.data(), tail.size(), from);
  if (n <= 0) return {};
  tail.resize(static_cast<std::size_t>(n));
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
  const std::size_t lineStart = tail.find_last_of('\n');
  std::string line = lineStart == std::string::npos ? tail : tail.substr(lineStart + 1);
  if (line.size() > kOutputLineLength) line.resize(kOutputLineLength);
  return line;
}

// Waits for the command; the reason when it failed.
std::string PrinterPort::AwaitCommand() {
  if (child_ <= 0) return {};
  int status = 0;
  pid_t done;
  while ((done = ::waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
  }
  // Cleared at once, so that a process already waited for is not waited for again.
  child_ = -1;
  std::string reason;
  if (done < 0) {
    reason = "the printer command could not be awaited";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    reason = "the printer command ended with exit status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    reason = "the printer command was ended by signal " + std::to_string(WTERMSIG(status));
  }
  if (reason.empty()) return {};
  const std::string said = CommandOutputTail();
  // For "|false" this gives "|false: the printer command ended with exit status 1", with the last
  // output line in brackets when there is one.
  return name_ + ": " + reason + (said.empty() ? "" : " (" + said + ")");
}

PrinterPort::WriteResult PrinterPort::Write(std::string_view bytes) {
  if (fd_ < 0) {
    if (std::string reason = OpenDestination(); !reason.empty()) return {false, 0, std::move(reason)};
  }
  // Only a pipe or a socket raises SIGPIPE: a file or a device is written
  // without touching the signal.
  std::optional<IgnoreSigpipe> sigpipeIgnored;
  if (brokenPipeSignals_) sigpipeIgnored.emplace();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n < 0 ? errno : EIO;
    CloseFd(fd_);
    if (command_) {
      std::string reason = AwaitCommand();
      if (reason.empty()) reason = name_ + ": the printer command stopped reading (" + ErrnoText(error) + ")";
      return {false, 0, std::move(reason)};
    }
    return {false, done, name_ + ": " + ErrnoText(error)};
  }
  return {true, done, {}};
}

std::string PrinterPort::Close() {
  if (fd_ < 0 && child_ <= 0) return {};
  std::string reason;
  if (fd_ >= 0) {
    // fd_ is given up before the result is known, because a descriptor must not be closed twice
    // even when close fails.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && !command_) reason = name_ + ": " + ErrnoText(errno);
  }
  if (command_) reason = AwaitCommand();
  CloseFd(output_);
  return reason;
}

}  // namespace kit
