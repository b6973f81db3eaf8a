// Key scripts: the keys a headless run types, written as text.
//
// Syntax (the file is UTF-8 text):
//   - every character is typed as it stands, mapped to its code page 437
//     byte (kit/base/cp437.h); a character with no such byte is an error;
//   - line ends (CR and LF) are ignored, so a script may be split over lines;
//   - {Name} types a named key; the names, in any letter case:
//       Enter Esc Tab Backspace              the characters 13 27 9 8
//       Del Ins Home End PgUp PgDn           extended keys (0, scan code)
//       Up Down Left Right F1 ... F10
//   - {Dump} writes the screen (FA_SCREEN) when the program next asks for a
//     key, that is after every key before it has been taken;
//   - {Idle N} makes the next N calls of KeyReady answer false before the
//     keys behind it become available (N decimal, 0 to 1000000); a key wait
//     that comes while idle calls are left takes the next key at once;
//   - {{ types one "{"; a "{" that starts none of the above is an error.
#ifndef KIT_CONSOLE_KEY_SCRIPT_H_
#define KIT_CONSOLE_KEY_SCRIPT_H_

#include <string>
#include <string_view>
#include <vector>

#include "kit/console/keyboard.h"

namespace kit {

struct KeyScriptItem {
  enum class Kind { kKey, kDump, kIdle };
  Kind kind;
  KeyPress key{0, 0};  // kKey
  int idleCalls = 0;   // kIdle
};

struct ParsedKeyScript {
  std::vector<KeyScriptItem> items;
  std::string error;  // empty when the script is valid; else what and where (line, column)
};

ParsedKeyScript ParseKeyScript(std::string_view text);

}  // namespace kit

#endif  // KIT_CONSOLE_KEY_SCRIPT_H_
