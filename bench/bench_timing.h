// What every benchmark here shares: timing a piece of work, the best of
// several runs, and the end of the program when a result is wrong.
#ifndef BENCH_BENCH_TIMING_H_
#define BENCH_BENCH_TIMING_H_

#include <functional>
#include <string>

namespace bench {

// Prints "CHECK FAILED: " and what, then ends the program with exit code 1.
[[noreturn]] void Fail(const std::string& what);

// The seconds work takes.
double Seconds(const std::function<void()>& work);

// The smallest of repeats results of run.
double Best(int repeats, const std::function<double()>& run);

}  // namespace bench

#endif  // BENCH_BENCH_TIMING_H_
