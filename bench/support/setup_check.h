#pragma once
// A benchmark's set-up steps that can fail. The first failed step's reason is
// kept and the benchmark reports it (SkipWithError) and returns, instead of
// ending the process: the whole run (check_whole_run.cmake) then names the cause.
#include <benchmark/benchmark.h>

namespace orrin::bench {

struct SetupCheck {
  const char* failed = nullptr;

  // `ok`, keeping `reason` when it is false (a later failure keeps the first reason).
  bool Require(bool ok, const char* reason) {
    if (!ok && failed == nullptr) failed = reason;
    return ok;
  }
  bool Ok() const { return failed == nullptr; }
  // True, after reporting the reason on the state, when a step failed.
  bool Failed(benchmark::State& state) const {
    if (failed != nullptr) state.SkipWithError(failed);
    return failed != nullptr;
  }
};

}  // namespace orrin::bench
