// The fixed asset report run as a whole program inside the test process,
// for tests that stop it part way with injected I/O faults.
#ifndef TESTS_ASSETREPORT_SUPPORT_REPORT_IN_PROCESS_H_
#define TESTS_ASSETREPORT_SUPPORT_REPORT_IN_PROCESS_H_

#include <string>

namespace assetreport::testing {

struct InProcessRun {
  int exitCode = -1;
  std::string errorOutput;  // what the program wrote on standard error
};

// Runs kit::RunProgram over assetreport::ReportMain in the current
// directory: headless over the key script keys, with parameter 1 company,
// FA_TODAY at today (YYYYMMDD), pages to PRINTER.TXT unless printer names
// another destination, dumps to screen.txt. All program-wide state but the
// armed I/O faults is reset before and after, as for a program of its own;
// the caller arms the faults and clears them.
InProcessRun RunReportInProcess(const std::string& keys, const std::string& company, const std::string& today,
                                const std::string& printer = "PRINTER.TXT");

}  // namespace assetreport::testing

#endif  // TESTS_ASSETREPORT_SUPPORT_REPORT_IN_PROCESS_H_
