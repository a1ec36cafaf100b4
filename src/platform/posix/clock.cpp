/*
 * Gives the process one shared clock for reading monotonic time and sleeping.
 */
#include "vx/platform/clock.h"

#include <cerrno>
#include <ctime>

namespace vx {

namespace {

class MonotonicClock final : public Clock {
 public:
  int64_t nowNanoseconds() const override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before multiplying, so the product is 64-bit even where time_t is narrower.
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
  }

  void sleepNanoseconds(int64_t nanoseconds) override {
    if (nanoseconds <= 0) return;
    // 1'500'000'000 splits into 1 s and 500'000'000 ns; nanosleep rejects a tv_nsec of a full
    // second.
    timespec request{static_cast<time_t>(nanoseconds / 1'000'000'000), static_cast<long>(nanoseconds % 1'000'000'000)};
    timespec remaining{};
    // A signal cuts the sleep short; sleep the rest.
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
  }
};

}  // namespace

Clock& systemClock() {
  static MonotonicClock clock;
  return clock;
}

}  // namespace vx
