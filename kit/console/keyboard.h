// Key input: GetKey and KeyReady over whatever source the console backend
// installed (the terminal, or a headless key script).
//
// A key is a character, or for an extended key the character 0 followed by
// its scan code, which GetKey delivers on its next call.
#ifndef KIT_CONSOLE_KEYBOARD_H_
#define KIT_CONSOLE_KEYBOARD_H_

#include <cstdint>

namespace kit {

inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyEsc = 27;
inline constexpr std::uint8_t kKeyTab = 9;
inline constexpr std::uint8_t kKeyBackspace = 8;

// Scan codes of extended keys.
inline constexpr std::uint8_t kScanF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t kScanF3 = 61;
inline constexpr std::uint8_t kScanF9 = 67;
inline constexpr std::uint8_t kScanF10 = 68;
inline constexpr std::uint8_t kScanHome = 71;
inline constexpr std::uint8_t kScanUp = 72;
inline constexpr std::uint8_t kScanPgUp = 73;
inline constexpr std::uint8_t kScanLeft = 75;
inline constexpr std::uint8_t kScanRight = 77;
inline constexpr std::uint8_t kScanEnd = 79;
inline constexpr std::uint8_t kScanDown = 80;
inline constexpr std::uint8_t kScanPgDn = 81;
inline constexpr std::uint8_t kScanIns = 82;
inline constexpr std::uint8_t kScanDel = 83;

struct KeyPress {
  std::uint8_t ch;    // the character; 0 for an extended key
  std::uint8_t scan;  // the scan code of an extended key; 0 otherwise
};

inline constexpr KeyPress CharKey(std::uint8_t ch) { return {ch, 0}; }
inline constexpr KeyPress ExtendedKey(std::uint8_t scan) { return {0, scan}; }

// Waits for a key and returns its character, or 0 and then (next call) the
// scan code of an extended key.
std::uint8_t GetKey();

// True when GetKey would return without waiting. Takes nothing.
bool KeyReady();

// Reads one whole key press (both halves of an extended key).
KeyPress ReadKeyPress();

// The backend's side. poll: a key can be had without waiting. wait: the
// next key; a source that has no more keys ends the program itself and
// never returns.
struct KeySource {
  bool (*poll)() = nullptr;
  KeyPress (*wait)() = nullptr;
};
void SetKeySource(KeySource source);

// Ctrl-Break (Ctrl-C) ends the program while this is on; on at start.
extern bool CtrlBreakCheck;

// Tests: drop pending keys and the source.
void ResetKeyboard();

}  // namespace kit

#endif  // KIT_CONSOLE_KEYBOARD_H_
