#pragma once
// The monotonic clock and sleep the frame timer paces with, behind a seam so
// tests can run it on a fake clock.
#include <cstdint>

namespace vx {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic time in nanoseconds from an arbitrary origin.
  virtual int64_t nowNanoseconds() const = 0;
  // Blocks the calling thread for at least the given time; nothing for 0 or less.
  virtual void sleepNanoseconds(int64_t nanoseconds) = 0;
};

// The system's monotonic clock, alive for the whole process.
Clock& systemClock();

}  // namespace vx
