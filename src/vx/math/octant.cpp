#include "vx/math/octant.h"

#include <cmath>

namespace vx {

uint32_t angleToOctant(float angle) {
  constexpr float kTwoPi = 6.2831855f;
  if (!std::isfinite(angle)) return 0;
  // Far from zero, stepping by 2π at a time would take millions of steps or
  // never move at all once the step falls below the float spacing.
  if (std::fabs(angle) > 1024.0f * kTwoPi) angle = std::fmod(angle, kTwoPi);
  while (angle < 0.0f) angle += kTwoPi;
  while (angle >= kTwoPi) angle -= kTwoPi;
  return static_cast<uint32_t>((angle + 0.3926991f) * 1.2732395f);
}

}  // namespace vx
