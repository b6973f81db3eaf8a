/*
 * Feeds a parsed key script to the headless console, collects the dumps it wrote, and turns the
 * end of a program into a value.
 */
#include "support/headless_run.h"

#include <gtest/gtest.h>

#include "kit/console/headless_console.h"
#include "kit/console/key_script.h"
#include "kit/terminal/console_start.h"

namespace kit::testing {

void StartKeyScript(std::string_view script, const std::string& screenFile) {
  ParsedKeyScript parsed = ParseKeyScript(script);
  // On a parse error this returns before the console starts, but the calling test goes on.
  ASSERT_EQ(parsed.error, "");
  StartHeadlessConsole(std::move(parsed.items), "test script", screenFile);
}

std::vector<ScreenDump> StopKeyScript(const std::string& screenFile) {
  // The console is stopped before its file is read, so no later dump can be missed.
  EXPECT_EQ(StopConsole(), "");
  return ReadScreenDumps(screenFile);
}

std::optional<ProgramHalt> Halted(const std::function<void()>& body) {
  try {
    body();
  } catch (ProgramHalt& halt) {
    return std::move(halt);
  }
  return std::nullopt;
}

}  // namespace kit::testing
