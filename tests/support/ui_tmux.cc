/*
 * Runs a command in a tmux session and lets a test type keys and read the screen. Each action,
 * from starting the server to killing it, is a short tmux client run through Tmux and tied to its
 * session by the socket path. The program in the pane runs on its own, so the Wait functions
 * repeat a check until it holds or the deadline passes. The free functions take a capture apart
 * into lines, text and colours.
 */
#include "support/ui_tmux.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "support/ui_process.h"

namespace kit::testing {
namespace {

constexpr auto kDeadline = std::chrono::seconds(15);
constexpr auto kPollInterval = std::chrono::milliseconds(50);

// A socket of its own for every session: a server that was just told to
// end may still take a new session on its socket, and then ends with it.
int sessionsStarted = 0;

// Checks before it sleeps, so a condition that already holds returns at once; gives up with false
// after about 15 seconds.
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

// Each ";" is an argument of its own that separates tmux commands, so one client run sets the
// option before it creates the session that needs it.
TmuxSession::TmuxSession(const std::filesystem::path& dir, const std::string& command, int columns, int rows)
    : dir_(dir), socket_(dir / ("tmux-" + std::to_string(++sessionsStarted) + ".socket")) {
  // The terminal type is set, not left to how tmux was built.
  Tmux({"-f", "/dev/null", "start-server", ";", "set-option", "-g", "default-terminal", "tmux-256color", ";",
        "new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-c", dir.string(), command});
}

TmuxSession::~TmuxSession() { Tmux({"kill-server"}); }

std::string TmuxSession::Tmux(std::vector<std::string> args) const {
  args.insert(args.begin(), {"tmux", "-S", socket_.string()});
  // The server started with this environment passes it on to the pane, so a test's own headless
  // settings do not reach the program there. Without TMUX, a test run from inside tmux is not
  // taken as nested.
  const EnvChanges env = {{"LC_ALL", "C.UTF-8"}, {"TMUX", std::nullopt}, {"FA_KEYS", std::nullopt},
                          {"FA_SCREEN", std::nullopt}, {"FA_PRINTER", std::nullopt}};
  return RunProcess(args, {env, dir_, false}).out;
}

std::string TmuxSession::Capture(bool escapes) const {
  std::vector<std::string> args = {"capture-pane", "-p"};
  if (escapes) args.emplace_back("-e");
  return Tmux(args);
}

// tmux takes the argument as a key name, such as Enter, or else as literal characters.
void TmuxSession::SendKeys(const std::string& keys) const { Tmux({"send-keys", keys}); }

bool TmuxSession::WaitForScreen(const std::function<bool(const std::string&)>& done) const {
  // Each try takes a new capture, without escapes, so done sees plain text.
  return PollUntil([&] { return done(Capture()); });
}

bool TmuxSession::WaitForText(const std::string& text) const {
  return WaitForScreen([&](const std::string& screen) { return screen.find(text) != std::string::npos; });
}

bool TmuxSession::WaitForFile(const std::filesystem::path& file) const {
  return PollUntil([&] {
    std::error_code ec;
    // On an error file_size returns the largest value, which is above 0, so ec has to be tested
    // too.
    return std::filesystem::file_size(file, ec) > 0 && !ec;
  });
}

std::vector<std::string> CapturedLines(const std::string& capture) {
  std::vector<std::string> lines;
  std::istringstream in(capture);
  // In a blank line nothing is found, and npos + 1 wraps to 0, which gives an empty string.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  return lines;
}

// The column is counted in screen cells but count in bytes, so a three-byte character takes 3 of
// it. A row or column past the end gives an empty string.
std::string TextAt(const std::vector<std::string>& lines, int row, int column, std::size_t count) {
  if (static_cast<std::size_t>(row) > lines.size()) return {};
  const std::string& line = lines[static_cast<std::size_t>(row - 1)];
  // A UTF-8 character of two or three bytes is one column.
  std::size_t at = 0;
  for (int cell = 1; cell < column && at < line.size(); ++cell) {
    const auto lead = static_cast<unsigned char>(line[at]);
    at += lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  }
  return at < line.size() ? line.substr(at, count) : std::string();
}

// Replays the colour codes that stand before the first match of text and returns the look in force
// there: \x1b[1;38;5;12m before it gives "38;5;12 49 bold". An escape inside the text itself
// prevents a match.
std::string SgrLookAt(const std::string& capture, const std::string& text) {
  const std::size_t at = capture.find(text);
  if (at == std::string::npos) return "text not found";
  std::string foreground = "39", background = "49";
  bool bold = false;
  for (std::size_t escape = capture.find("\x1b["); escape < at; escape = capture.find("\x1b[", escape + 1)) {
    const std::size_t end = capture.find('m', escape);
    std::vector<std::string> codes;
    std::istringstream in(capture.substr(escape + 2, end - escape - 2));
    for (std::string code; std::getline(in, code, ';');) codes.push_back(code.empty() ? "0" : code);
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const int n = std::stoi(codes[i]);
      std::string colour = codes[i];
      if ((n == 38 || n == 48) && i + 1 < codes.size()) {  // 38;5;N or 38;2;R;G;B
        // After 38 or 48, a 5 brings one palette number, 2 codes in all, and otherwise 4 codes are
        // taken. Using them up here keeps the last code of 38;5;1 from being read as bold.
        const std::size_t more = codes[i + 1] == "5" ? 2 : 4;
        for (std::size_t k = 1; k <= more && i + 1 < codes.size(); ++k) colour += ";" + codes[++i];
      }
      if (n == 0) {
        foreground = "39";
        background = "49";
        bold = false;
      } else if (n == 1 || n == 22) {
        bold = n == 1;
      } else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97)) {
        foreground = colour;
      } else if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107)) {
        background = colour;
      }
    }
  }
  return foreground + " " + background + (bold ? " bold" : "");
}

}  // namespace kit::testing
