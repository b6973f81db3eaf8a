/*
 * Runs the report's main inside the calling process, with its keys, screen dumps, printer and date
 * set through environment variables that last until the function returns.
 */
#include "assetreport/support/report_in_process.h"

#include <gtest/gtest.h>

#include <fstream>

#include "assetreport/report_main.h"
#include "kit/error/program.h"
#include "kit/terminal/console_start.h"
#include "support/program_state.h"
#include "support/scoped_env.h"

namespace assetreport::testing {

InProcessRun RunReportInProcess(const std::string& keys, const std::string& company, const std::string& today,
                                const std::string& printer) {
  {
    // The inner scope closes the stream, so the keys are in the file before the run starts.
    std::ofstream script("keys.txt", std::ios::binary | std::ios::trunc);
    script << keys;
  }
  const kit::testing::ScopedEnv keyScript("FA_KEYS", "keys.txt");
  const kit::testing::ScopedEnv dumps("FA_SCREEN", "screen.txt");
  const kit::testing::ScopedEnv destination("FA_PRINTER", printer.c_str());
  const kit::testing::ScopedEnv date("FA_TODAY", today.c_str());
  // Faults armed by the caller survive this reset and the one after the run, so a test can see
  // afterwards whether they fired.
  kit::testing::ResetProgramState(kit::testing::ArmedIoFaults::kKeep);
  // argv needs writable characters, which string literals are not.
  std::string program = "assetreport";
  std::string parameter = company;
  char* argv[] = {program.data(), parameter.data(), nullptr};
  InProcessRun run;
  ::testing::internal::CaptureStderr();
  run.exitCode = kit::RunConsoleProgram(2, argv, ReportMain);
  run.errorOutput = ::testing::internal::GetCapturedStderr();
  kit::testing::ResetProgramState(kit::testing::ArmedIoFaults::kKeep);
  return run;
}

}  // namespace assetreport::testing
