#pragma once
// The whole-run check (bench/check_whole_run.cmake) runs every benchmark once
// with ORRIN_BENCH_ONCE=1, to see that each runs to its end without an error,
// not to time it: the benchmarks that fix their own repetitions, iterations
// or minimum time (which the command line cannot override) take one
// repetition, one iteration and the run's minimum time there instead.
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace orrin::bench {

inline bool WholeRunCheck() {
  const char* once = std::getenv("ORRIN_BENCH_ONCE");
  return once != nullptr && std::strcmp(once, "1") == 0;
}

inline int RepetitionsOf(int repetitions) { return WholeRunCheck() ? 1 : repetitions; }
inline int64_t IterationsOf(int64_t iterations) { return WholeRunCheck() ? 1 : iterations; }
// The check's run gives --benchmark_min_time=0.01.
inline double MinSecondsOf(double seconds) { return WholeRunCheck() ? 0.01 : seconds; }

}  // namespace orrin::bench
