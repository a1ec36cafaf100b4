#pragma once
// The engine's system clock: the steady clock's time when the clock was made.
// A singleton (Orrin::System::singleton<QzSystemClock>) that lives from the
// game manager's start-up to program exit.
#include <cstdint>

namespace Orrin::Timer {

class QzSystemClock {
 public:
  // Stores the steady clock's current time.
  QzSystemClock();

  // Steady-clock nanoseconds at construction.
  int64_t startTime;

  // The steady clock now, in nanoseconds.
  static int64_t now();
};

// Seeds the C library's pseudo-random generator (std::srand) with the
// milliseconds since the system clock was made, creating the clock when
// there is none, and returns the seed. The game manager calls it once while
// it starts.
unsigned int seedStandardRandom();

}  // namespace Orrin::Timer
