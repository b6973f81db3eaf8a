/*
 * Shows the kit's text page on a real terminal through ncursesw and turns terminal keys into the
 * kit's key presses. StartTerminalConsole registers Poll and Wait as the key source and Refresh
 * and WaitForKey as the backend; these check for signals, redraw when the page version has moved,
 * and read keys into a queue. The open screen, the queue and the drawing state are shared in one
 * Terminal object. A separate Emergency record is filled during the start, so that a signal
 * handler can restore the terminal without calling curses.
 */
#include "kit/terminal/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>

#include <ncursesw/curses.h>

#include "kit/base/cp437.h"
#include "kit/console/bios.h"
#include "kit/console/console.h"
#include "kit/console/console_signals.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/terminal/pc_palette.h"

namespace kit {
namespace {

using Clock = std::chrono::steady_clock;
// Limits Refresh only; the functions that wait for a key draw a changed page at once.
constexpr auto kRefreshInterval = std::chrono::milliseconds(50);
// The longest single wait for a key, and so about the longest that a signal or a page change goes
// unnoticed while waiting.
constexpr int kKeyPollMilliseconds = 100;

// What the terminal's colour numbers are: its own 8 or 16 colours, the
// 256-colour table, or RGB values (direct colour).
enum class ColourNumbers { kPalette, kTable256, kDirect };

struct Terminal {
  bool active = false;
  FILE* tty = nullptr;
  SCREEN* screen = nullptr;
  std::string savedLocale;
  std::uint64_t drawnVersion = 0;
  // False forces the next redraw whatever the version says; a start and a resize both clear it.
  bool drawnOnce = false;
  Clock::time_point lastDraw;
  // Keys already read from the terminal but not yet taken by Wait. Poll and WaitForKey leave them
  // here.
  std::deque<KeyPress> pending;
  ColourNumbers colourNumbers = ColourNumbers::kPalette;
};

Terminal terminal;

// What the emergency restore reads from a signal handler: plain data, set
// up before the handlers are installed.
struct Emergency {
  int fd = -1;
  termios saved{};
  char reset[256] = {};  // attributes off, cursor on, keypad off, leave the alternate screen
  std::size_t resetLength = 0;
};
Emergency emergency;

// Uses just tcsetattr and write, which may be called in a signal handler. A negative fd means
// there is nothing to restore.
void EmergencyRestore() {
  if (emergency.fd < 0) return;
  ::tcsetattr(emergency.fd, TCSANOW, &emergency.saved);
  if (emergency.resetLength > 0) {
    [[maybe_unused]] const ssize_t written = ::write(emergency.fd, emergency.reset, emergency.resetLength);
  }
}

void AppendCapability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is not a string
  // capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  const std::size_t length = std::strlen(value);
  // A sequence that does not fit is left out whole, since half an escape sequence would garble the
  // terminal.
  if (emergency.resetLength + length > sizeof emergency.reset) return;
  std::memcpy(emergency.reset + emergency.resetLength, value, length);
  emergency.resetLength += length;
}

ColourNumbers ColourNumbersOfTerminal() {
  constexpr int kDirectColours = 1 << 24;
  if (!has_colors()) return ColourNumbers::kPalette;
  if (COLORS >= kDirectColours) return ColourNumbers::kDirect;
  return COLORS >= 256 ? ColourNumbers::kTable256 : ColourNumbers::kPalette;
}

// A direct-colour terminal takes the numbers below 8 (or 16) as its own
// palette entries, which a theme changes: black goes as 010101 instead.
int DirectColour(Rgb colour) {
  constexpr int kBlack = 0x010101;
  // Packs the colour as 0xRRGGBB: (175, 95, 0) becomes 0xAF5F00.
  const int rgb = colour.red << 16 | colour.green << 8 | colour.blue;
  return rgb < 16 ? kBlack : rgb;
}

// PC colour (0-15) to the terminal's colour number.
int TerminalColour(int pc) {
  switch (terminal.colourNumbers) {
    case ColourNumbers::kTable256: return PcColourXterm256(pc);
    // Goes through the 256-colour entry, so that both kinds of terminal show the same shade.
    case ColourNumbers::kDirect: return DirectColour(Xterm256Colour(PcColourXterm256(pc)));
    case ColourNumbers::kPalette: break;
  }
  // The PC counts blue as 1 and red as 4, curses the other way round, hence a table instead of the
  // number itself.
  static constexpr int kBase[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  // Bright colours are 8 higher: PC 9 becomes COLOR_BLUE + 8. LookOf has already cut the colours
  // to 0-7 on terminals with fewer than 16.
  return kBase[pc & 7] + ((pc & 8) ? 8 : 0);
}

struct Look {
  attr_t attrs;
  int pair;
};

Look LookOf(int fg, int bg, bool blink) {
  Look look{blink ? A_BLINK : A_NORMAL, 0};
  if (!has_colors()) {
    // Without colours, a background other than black shows as reverse video and a bright
    // foreground as bold.
    if ((bg & 7) != 0) look.attrs |= A_REVERSE;
    if (fg & 8) look.attrs |= A_BOLD;
    return look;
  }
  if (COLORS < 16) {
    // With fewer than 16 colours a bright foreground becomes bold, while a bright background falls
    // back to its dark form.
    if (fg & 8) look.attrs |= A_BOLD;
    fg &= 7;
    bg &= 7;
  }
  // alloc_pair returns -1 when it fails; pair 0, the terminal's default colours, is used then.
  look.pair = std::max(alloc_pair(TerminalColour(fg), TerminalColour(bg)), 0);
  return look;
}

// Splits a PC attribute: bits 0-3 foreground, bits 4-6 background, bit 7 blink or bright
// background. 0x9E is colour 14 on 1 blinking, or 14 on 9 when bright backgrounds are on.
Look CellLook(std::uint8_t attr, bool monochrome) {
  bool underline = false;
  if (monochrome) {
    const MonochromeLook mono = MonochromeLookOf(attr);
    attr = mono.attr;
    underline = mono.underline;
  }
  int bg = (attr >> 4) & 0x07;
  bool blink = false;
  if (attr & 0x80) {
    if (BrightBackgrounds()) {
      bg |= 8;
    } else {
      blink = true;
    }
  }
  Look look = LookOf(attr & 0x0F, bg, blink);
  if (underline) look.attrs |= A_UNDERLINE;
  return look;
}

void PutGlyph(int y, int x, char32_t glyph, Look look) {
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t cell;
  // The pair goes in through the last argument, which takes an int; the short argument before it
  // could not hold large pair numbers.
  setcchar(&cell, text, look.attrs, 0, &look.pair);
  mvadd_wch(y, x, &cell);
}

// The first page column and row shown: 0 while the terminal is large
// enough, else what keeps the cursor in view.
int ViewOrigin(int cursor, int terminalSize, int pageSize) {
  if (terminalSize >= pageSize) return 0;
  // The cursor counts from 1. On an 80-column page and a 60-column terminal, cursor 70 gives
  // origin 10, so columns 11 to 70 show; cursor 50 gives 0.
  return std::clamp(cursor - terminalSize, 0, pageSize - terminalSize);
}

void Draw() {
  int rows = 0;
  int columns = 0;
  // The size is asked for at each drawing, so a resized terminal needs no more than a redraw.
  getmaxyx(stdscr, rows, columns);
  const int originColumn = ViewOrigin(CursorColumn(), columns, kScreenColumns);
  const int originRow = ViewOrigin(CursorRow(), rows, kScreenRows);
  const Look border = LookOf(7, BorderColor(), false);
  const bool monochrome = CurrentAdapter() == AdapterClass::kMonochrome;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const int column = x + originColumn + 1;
      const int row = y + originRow + 1;
      // Terminal cells beyond the page are filled with blanks in the border colour.
      if (column > kScreenColumns || row > kScreenRows) {
        PutGlyph(y, x, U' ', border);
        continue;
      }
      const Cell cell = ScreenCell(column, row);
      PutGlyph(y, x, Cp437ToUnicode(cell.ch), CellLook(cell.attr, monochrome));
    }
  }
  const int cursorY = CursorRow() - 1 - originRow;
  const int cursorX = CursorColumn() - 1 - originColumn;
  const bool cursorShown = CursorVisible() && cursorY < rows && cursorX < columns;
  curs_set(cursorShown ? 1 : 0);
  if (cursorShown) move(cursorY, cursorX);
  refresh();
  // Remembers which version is now on the terminal; RedrawIfChanged compares against it.
  terminal.drawnVersion = ScreenVersion();
  terminal.drawnOnce = true;
  terminal.lastDraw = Clock::now();
}

std::optional<KeyPress> FunctionKey(wint_t code) {
  for (int n = 1; n <= 10; ++n) {
    // Relies on the scan codes of F1 to F10 being consecutive: F3 is kScanF1 + 2.
    if (code == static_cast<wint_t>(KEY_F(n))) return ExtendedKey(static_cast<std::uint8_t>(kScanF1 + n - 1));
  }
  switch (code) {
    case KEY_F(11): return ExtendedKey(133);
    case KEY_F(12): return ExtendedKey(134);
    case KEY_UP: return ExtendedKey(kScanUp);
    case KEY_DOWN: return ExtendedKey(kScanDown);
    case KEY_LEFT: return ExtendedKey(kScanLeft);
    case KEY_RIGHT: return ExtendedKey(kScanRight);
    case KEY_HOME: return ExtendedKey(kScanHome);
    case KEY_END: return ExtendedKey(kScanEnd);
    case KEY_PPAGE: return ExtendedKey(kScanPgUp);
    case KEY_NPAGE: return ExtendedKey(kScanPgDn);
    case KEY_IC: return ExtendedKey(kScanIns);
    case KEY_DC: return ExtendedKey(kScanDel);
    case KEY_BTAB: return ExtendedKey(15);
    case KEY_BACKSPACE: return CharKey(kKeyBackspace);
    case KEY_ENTER: return CharKey(kKeyEnter);
    default: return std::nullopt;
  }
}

std::optional<KeyPress> CharacterKey(wint_t code) {
  if (code == L'\n' || code == L'\r') return CharKey(kKeyEnter);
  // Has to come before the ASCII test, which would pass 0x7F on as a plain character.
  if (code == 0x7F) return CharKey(kKeyBackspace);
  if (code < 0x80) return CharKey(static_cast<std::uint8_t>(code));
  if (const std::optional<std::uint8_t> byte = UnicodeToCp437(static_cast<char32_t>(code))) return CharKey(*byte);
  // A character outside code page 437 has no byte to stand for it, so the key is dropped.
  return std::nullopt;
}

// Reads one key from the terminal within milliseconds into the queue; false
// when none came.
bool ReadTerminalKey(int milliseconds) {
  wtimeout(stdscr, milliseconds);
  wint_t code = 0;
  const int kind = wget_wch(stdscr, &code);
  if (kind == ERR) return false;
  std::optional<KeyPress> key;
  // Function keys and characters share one number range; the return kind alone tells them apart.
  if (kind == KEY_CODE_YES) {
    if (code == static_cast<wint_t>(KEY_RESIZE)) {
      // A resize is not a key: it only marks the screen as undrawn, and the waiting loops redraw
      // on their next round.
      terminal.drawnOnce = false;
      return false;
    }
    key = FunctionKey(code);
  } else {
    key = CharacterKey(code);
  }
  if (!key) return false;
  terminal.pending.push_back(*key);
  return true;
}

void RedrawIfChanged() {
  if (!terminal.drawnOnce || terminal.drawnVersion != ScreenVersion()) Draw();
}

// Redraws when the page changed and 50 ms have passed since the last
// redraw. Ends the program when a termination signal came.
void Refresh() {
  if (!terminal.active) return;
  CheckConsoleSignals();
  // A skipped redraw is not lost, since drawnVersion stays behind and a later call still sees the
  // difference.
  if (terminal.drawnOnce && Clock::now() - terminal.lastDraw < kRefreshInterval) return;
  RedrawIfChanged();
}

// Waits until a key is ready, at most milliseconds; true when one is.
bool WaitForKey(int milliseconds) {
  if (!terminal.active) return false;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    CheckConsoleSignals();
    RedrawIfChanged();
    if (!terminal.pending.empty()) return true;
    // Cut to whole milliseconds, so less than one left counts as expired. With an empty queue and
    // a limit of 0, the function returns false without reading.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // Waits in slices: 250 ms become reads of at most 100, 100 and about 50.
    ReadTerminalKey(static_cast<int>(std::min<long long>(left, kKeyPollMilliseconds)));
  }
}

bool Poll() {
  CheckConsoleSignals();
  Refresh();
  // A limit of 0 looks without waiting. A key found stays in the queue for Wait to take.
  return !terminal.pending.empty() || ReadTerminalKey(0);
}

KeyPress Wait() {
  for (;;) {
    CheckConsoleSignals();
    RedrawIfChanged();
    if (!terminal.pending.empty()) {
      const KeyPress key = terminal.pending.front();
      terminal.pending.pop_front();
      return key;
    }
    ReadTerminalKey(kKeyPollMilliseconds);
  }
}

bool UsingUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

std::string StartTerminalConsole() {
  if (terminal.active) return {};
  // The controlling terminal is opened directly, so the screen works even when standard input or
  // output is redirected.
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::string("no terminal (/dev/tty: ") + std::strerror(errno) + ")";
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    ::close(fd);
    return "no terminal type (TERM is not set)";
  }
  // From here the stream owns the descriptor, and later failures close it through fclose.
  FILE* tty = ::fdopen(fd, "r+");
  if (tty == nullptr) {
    ::close(fd);
    return "the terminal cannot be opened";
  }
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because later setlocale calls may overwrite the text it returned.
  terminal.savedLocale = locale ? locale : "C";
  // ncursesw encodes characters by the current locale, so a locale that is not UTF-8 is replaced
  // by C.UTF-8 for the glyphs of code page 437.
  if (std::setlocale(LC_CTYPE, "") == nullptr || !UsingUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  // The terminal's modes must be saved before newterm changes them, or the emergency restore would
  // bring back the wrong ones.
  emergency.fd = fd;
  ::tcgetattr(fd, &emergency.saved);
  emergency.resetLength = 0;
  InstallConsoleSignals(EmergencyRestore);  // before ncursesw, so that it keeps its hands off them
  SCREEN* screen = newterm(type, tty, tty);
  // Without cursor addressing (cup) a full screen cannot be drawn; all that was set up so far is
  // then undone.
  if (screen == nullptr || tigetstr("cup") == nullptr || tigetstr("cup") == reinterpret_cast<const char*>(-1)) {
    if (screen != nullptr) {
      endwin();
      delscreen(screen);
    }
    RemoveConsoleSignals();
    emergency.fd = -1;
    std::fclose(tty);
    std::setlocale(LC_CTYPE, terminal.savedLocale.c_str());
    return std::string("the terminal type ") + type + " cannot show the screen";
  }
  set_term(screen);
  // Possible only after newterm, which loads the terminal description that tigetstr reads.
  for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) AppendCapability(capability);
  terminal.tty = tty;
  terminal.screen = screen;
  // start_color sets COLORS, which the next line reads.
  if (has_colors()) start_color();
  terminal.colourNumbers = ColourNumbersOfTerminal();
  cbreak();
  noecho();
  // Keeps Enter arriving as a carriage return; CharacterKey accepts either line end.
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // Esc also begins the sequences of arrow and function keys, so curses waits 25 ms for the rest
  // before it reports Esc alone.
  set_escdelay(25);
  terminal.active = true;
  terminal.drawnOnce = false;
  terminal.pending.clear();
  SetKeySource({Poll, Wait});
  SetConsoleBackend({ConsoleKind::kTerminal, Refresh, WaitForKey});
  Draw();
  return {};
}

void StopTerminalConsole() {
  if (!terminal.active) return;
  terminal.active = false;
  // The kit is detached first, so that no later key request or refresh reaches a screen being
  // taken down.
  SetKeySource({});
  SetConsoleBackend({});
  curs_set(1);
  endwin();
  delscreen(terminal.screen);
  terminal.screen = nullptr;
  // Curses writes its closing sequences through this stream, so it is closed after endwin and
  // delscreen.
  std::fclose(terminal.tty);
  terminal.tty = nullptr;
  RemoveConsoleSignals();
  emergency.fd = -1;
  std::setlocale(LC_CTYPE, terminal.savedLocale.c_str());
}

}  // namespace kit
