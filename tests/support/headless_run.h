// Running program code inside the test process: the headless console over
// a key script given as text, and the end of a program caught as a value.
#ifndef TESTS_SUPPORT_HEADLESS_RUN_H_
#define TESTS_SUPPORT_HEADLESS_RUN_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/error/program.h"
#include "support/screen_dumps.h"

namespace kit::testing {

// Starts the headless console over script; its dumps go to screenFile.
void StartKeyScript(std::string_view script, const std::string& screenFile);

// Stops the console and returns every dump it wrote to screenFile.
std::vector<ScreenDump> StopKeyScript(const std::string& screenFile);

// Runs body; the ProgramHalt that ended it, or nullopt when it returned.
std::optional<ProgramHalt> Halted(const std::function<void()>& body);

}  // namespace kit::testing

#endif  // TESTS_SUPPORT_HEADLESS_RUN_H_
