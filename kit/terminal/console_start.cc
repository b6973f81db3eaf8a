/*
 * Picks the console backend from the settings and ties it to the program run. A key script leads
 * to the headless console, otherwise the terminal is tried, and a failure of either is thrown as
 * ProgramHalt with its own exit code. RunConsoleProgram sets the hooks before the run begins,
 * because the run itself starts the console.
 */
#include "kit/terminal/console_start.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "kit/base/settings.h"
#include "kit/console/console.h"
#include "kit/console/headless_console.h"
#include "kit/console/key_script.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/terminal/terminal_console.h"
#include "kit/ui/error_window.h"

namespace kit {
namespace {

void StartHeadless(const std::string& scriptName) {
  std::ifstream in(ResolveFileName(scriptName), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened also reads as empty text, so the stream is checked to tell it
  // from an empty script.
  if (!in.is_open() || in.bad()) {
    throw ProgramHalt{kExitKeyScriptUnusable, "The key script " + scriptName + " cannot be read."};
  }
  ParsedKeyScript parsed = ParseKeyScript(text);
  if (!parsed.error.empty()) {
    throw ProgramHalt{kExitKeyScriptUnusable, "Key script " + scriptName + ": " + parsed.error + "."};
  }
  StartHeadlessConsole(std::move(parsed.items), scriptName, Setting("FA_SCREEN").value_or(""));
}

}  // namespace

void StartConsole() {
  if (CurrentConsole() != ConsoleKind::kNone) return;
  // An FA_KEYS that is set but empty counts as unset and leads to the terminal.
  if (const std::optional<std::string> script = Setting("FA_KEYS"); script && !script->empty()) {
    StartHeadless(*script);
    return;
  }
  const std::string why = StartTerminalConsole();
  if (!why.empty()) {
    throw ProgramHalt{kExitNoTerminal, "This program needs a terminal: " + why +
                                           ". Set FA_KEYS to a key script to run it without one."};
  }
}

std::string StopConsole() {
  // Both backends are stopped without asking which one ran; the terminal's stop returns at once
  // when it is not active.
  StopTerminalConsole();
  return StopHeadlessConsole();
}

int RunConsoleProgram(int argc, char** argv, void (*mainProcedure)()) {
  ProgramConsole = {StartConsole, StopConsole};
  ErrorWindowHook = ShowErrorWindow;
  return RunProgram(argc, argv, mainProcedure);
}

}  // namespace kit
