// A tmux server of its own per test, running one command in a detached
// session whose terminal type is tmux-256color (a command can set TERM for
// its program): keys are sent with send-keys, the screen is read with
// capture-pane. Waiting for the program is polling its screen or a file it
// leaves, bounded by a deadline; the server is killed on destruction.
#ifndef TESTS_SUPPORT_UI_TMUX_H_
#define TESTS_SUPPORT_UI_TMUX_H_

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kit::testing {

class TmuxSession {
 public:
  static bool Available();

  // Runs command through /bin/sh in dir, in a terminal of columns x rows.
  TmuxSession(const std::filesystem::path& dir, const std::string& command, int columns, int rows);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The pane's text; with escapes, its colours and attributes as SGR
  // sequences too.
  std::string Capture(bool escapes = false) const;

  // tmux key names ("F10", "Escape", "C-c") or literal text.
  void SendKeys(const std::string& keys) const;

  // True once done(screen text) holds, polling for up to 15 seconds.
  bool WaitForScreen(const std::function<bool(const std::string&)>& done) const;
  bool WaitForText(const std::string& text) const;
  // True once the file exists and is not empty.
  bool WaitForFile(const std::filesystem::path& file) const;

 private:
  std::string Tmux(std::vector<std::string> args) const;

  std::filesystem::path dir_;
  std::filesystem::path socket_;
};

// The lines of a capture without escapes, trailing blanks removed.
std::vector<std::string> CapturedLines(const std::string& capture);

// The count bytes that stand from column (1-based) of a captured line, for
// lines where every character left of them is ASCII or a frame's line
// character (one column each).
std::string TextAt(const std::vector<std::string>& lines, int row, int column, std::size_t count);

// The colours in effect where text first starts in a capture with escapes,
// as "FOREGROUND BACKGROUND", each as tmux writes it ("93", "38;5;227",
// "38;2;255;255;95"; "39" and "49" for the terminal's own), with " bold"
// behind while bold is on. tmux sends only what changes, from the start of
// the capture on. "text not found" when it is not there.
std::string SgrLookAt(const std::string& capture, const std::string& text);

}  // namespace kit::testing

#endif  // TESTS_SUPPORT_UI_TMUX_H_
