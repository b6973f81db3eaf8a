// The headless console: keys come from a key script (kit/console/key_script.h),
// and the screen goes to a text file instead of a terminal.
//
// Screen dump format (the file FA_SCREEN names, emptied when the console
// starts): one dump per {Dump} of the script and one when the console
// stops, in that order. A dump is the 25 rows of the text page, each row
// its 80 cells as UTF-8 (kit/base/cp437.h) and a line feed, followed by one
// empty line. Rows keep their trailing blanks, so every row line holds
// exactly 80 characters and an empty line can only be a separator.
#ifndef KIT_CONSOLE_HEADLESS_CONSOLE_H_
#define KIT_CONSOLE_HEADLESS_CONSOLE_H_

#include <string>

#include "kit/console/key_script.h"

namespace kit {

// The text page as one dump (format above, separator line included).
std::string ScreenDump();

// Starts headless mode: installs the script's keys as the key source and
// the console's signal handling (kit/console/console_signals.h), and empties
// screenFile (no dumps are written when it is empty). Ends the
// program (ProgramHalt, kExitKeyScriptUnusable) when screenFile cannot be
// written. scriptName names the script in messages.
void StartHeadlessConsole(std::vector<KeyScriptItem> script, std::string scriptName, const std::string& screenFile);

// Writes the dumps that the script reached and the final dump, closes the
// file and removes the key source. Returns a description of a dump that
// could not be written, or the empty text. Nothing when not started.
std::string StopHeadlessConsole();

}  // namespace kit

#endif  // KIT_CONSOLE_HEADLESS_CONSOLE_H_
