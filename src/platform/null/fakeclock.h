#pragma once
// A clock that only moves when told to: advance() stands for work done, and a
// sleep moves it by the time asked for (plus an optional overshoot) and is recorded.
#include <cstdint>
#include <vector>

#include "vx/platform/clock.h"

namespace vx::null {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t startNanoseconds = 0) : now_(startNanoseconds) {}

  int64_t nowNanoseconds() const override { return now_; }
  void sleepNanoseconds(int64_t nanoseconds) override;

  void advance(int64_t nanoseconds) { now_ += nanoseconds; }
  void advanceMicroseconds(int64_t microseconds) { now_ += microseconds * 1000; }
  // Added to every sleep, as a real sleep wakes up late.
  void setSleepOvershoot(int64_t nanoseconds) { overshoot_ = nanoseconds; }

  // Every sleep asked for, in nanoseconds (0 or less included), oldest first.
  const std::vector<int64_t>& sleeps() const { return sleeps_; }
  void clearSleeps() { sleeps_.clear(); }

 private:
  int64_t now_;
  int64_t overshoot_ = 0;
  std::vector<int64_t> sleeps_;
};

}  // namespace vx::null
