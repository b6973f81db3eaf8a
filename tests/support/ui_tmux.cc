#include "support/ui_tmux.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/ui_process.h"

namespace kit::testing {
namespace {

constexpr auto kDeadline = std::chrono::seconds(15);
constexpr auto kPollInterval = std::chrono::milliseconds(50);

bool PollUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace

bool TmuxSession::Available() {
  for (const char* dir : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"}) {
    if (::access(dir, X_OK) == 0) return true;
  }
  return false;
}

TmuxSession::TmuxSession(const std::filesystem::path& dir, const std::string& command, int columns, int rows)
    : dir_(dir), socket_(dir / "tmux.socket") {
  Tmux({"-f", "/dev/null", "new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-c",
        dir.string(), command});
}

TmuxSession::~TmuxSession() { Tmux({"kill-server"}); }

std::string TmuxSession::Tmux(std::vector<std::string> args) const {
  args.insert(args.begin(), {"tmux", "-S", socket_.string()});
  const EnvChanges env = {{"LC_ALL", "C.UTF-8"}, {"TMUX", std::nullopt}, {"FA_KEYS", std::nullopt},
                          {"FA_SCREEN", std::nullopt}, {"FA_PRINTER", std::nullopt}};
  return RunProcess(args, {env, dir_, false}).out;
}

std::string TmuxSession::Capture(bool escapes) const {
  std::vector<std::string> args = {"capture-pane", "-p"};
  if (escapes) args.emplace_back("-e");
  return Tmux(args);
}

void TmuxSession::SendKeys(const std::string& keys) const { Tmux({"send-keys", keys}); }

bool TmuxSession::WaitForScreen(const std::function<bool(const std::string&)>& done) const {
  return PollUntil([&] { return done(Capture()); });
}

bool TmuxSession::WaitForText(const std::string& text) const {
  return WaitForScreen([&](const std::string& screen) { return screen.find(text) != std::string::npos; });
}

bool TmuxSession::WaitForFile(const std::filesystem::path& file) const {
  return PollUntil([&] {
    std::error_code ec;
    return std::filesystem::file_size(file, ec) > 0 && !ec;
  });
}

}  // namespace kit::testing
