// One headless run of a report program in its data folder: the key script
// and the printer file named by the environment (FA_KEYS, FA_PRINTER), the
// company number as its one argument; the seconds it took and its peak
// memory (the high-water mark of its resident set, read while it runs).
#ifndef BENCH_REPORT_RUN_H_
#define BENCH_REPORT_RUN_H_

#include <string>

namespace bench {

struct ReportRun {
  double seconds = 0;
  long maxRssKb = 0;
};

// Runs program in folder with FA_KEYS=keys and FA_PRINTER=printer. A run
// that does not end with exit code 0 ends the benchmark with exit code 1.
ReportRun RunReport(const std::string& program, const std::string& folder, const std::string& keys,
                    const std::string& printer);

}  // namespace bench

#endif  // BENCH_REPORT_RUN_H_
