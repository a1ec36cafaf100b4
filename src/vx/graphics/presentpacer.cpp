/*
 * Spaces successive calls by sleeping out what is left of each period, restarting the rhythm when
 * no wait is due.
 */
#include "vx/graphics/presentpacer.h"

#include <cmath>

#include "vx/platform/clock.h"

namespace vx {

void PresentPacer::pace(uint32_t interval, double refreshHz) {
  const int64_t now = clock_.nowNanoseconds();
  if (interval == 0 || lastDeadline_ < 0) {
    lastDeadline_ = now;
    return;
  }
  const double hz = refreshHz > 0.0 ? refreshHz : 60.0;
  const auto period = static_cast<int64_t>(std::llround(1e9 * interval / hz));
  const int64_t deadline = lastDeadline_ + period;
  if (now >= deadline) {
    lastDeadline_ = now;
    return;
  }
  clock_.sleepNanoseconds(deadline - now);
  // Keeps the deadline rather than the wake time, so oversleeping does not add up.
  lastDeadline_ = deadline;
}

}  // namespace vx
