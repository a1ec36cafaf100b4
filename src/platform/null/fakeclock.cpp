/*
 * Records every sleep, but moves the time only for positive ones.
 */
#include "platform/null/fakeclock.h"

namespace vx::null {

void FakeClock::sleepNanoseconds(int64_t nanoseconds) {
  sleeps_.push_back(nanoseconds);
  if (nanoseconds > 0) now_ += nanoseconds + overshoot_;
}

}  // namespace vx::null
