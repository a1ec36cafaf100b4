/*
 * Measures time from one steady-clock origin, and seeds the C generator with the milliseconds
 * elapsed since that origin.
 */
#include "engine/timer/systemclock.h"

#include <chrono>
#include <cstdlib>

#include "engine/system/singleton.h"

namespace Orrin::Timer {

QzSystemClock::QzSystemClock() : startTime(now()) {}

int64_t QzSystemClock::now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

unsigned int seedStandardRandom() {
  const QzSystemClock* clock = System::singleton<QzSystemClock>::getInstance();
  // Integer division drops the rest: 2,500,000 ns gives seed 2, anything under 1,000,000 ns gives
  // 0.
  const auto seed = static_cast<unsigned int>((QzSystemClock::now() - clock->startTime) / 1000000);
  std::srand(seed);
  return seed;
}

}  // namespace Orrin::Timer
