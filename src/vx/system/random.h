#pragma once
// Thread-safe pseudo-random generator: an MT19937 engine behind a mutex.
// The framework keeps one instance seeded from the OS; the game keeps its own
// instances and seeds them itself, so equal seeds give equal sequences.
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <utility>

#include "vx/math/vector2.h"
#include "vx/math/vector3.h"

namespace vx {

class Random {
 public:
  Random() = default;
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  // The framework's instance. createInstance is true when an instance exists
  // afterwards (false only when it cannot be allocated).
  static bool createInstance();
  static Random* getInstance();
  static void destroyInstance();

  // A new engine from the seed; 0 asks for an unpredictable seed from the
  // OS's random source. Takes no lock: never re-seed while another thread
  // draws from this instance. Always true.
  bool setSeed(uint32_t seed);

  // The draws below need a seeded instance.
  uint32_t nextUInt32();
  // True with probability p, clamped to [0, 1]; NaN counts as 0.
  bool chance(float p);
  // Uniform in [1, n]; 0 or 1 for n = 0.
  uint32_t range(uint32_t n);
  Vector3 unitSphere();
  // A unit vector whose dot product with normal is not negative.
  Vector3 unitHemisphere(const Vector3& normal);
  Vector2 unitCircle();
  // A unit vector whose dot product with direction is not negative.
  Vector2 unitHalfCircle(const Vector2& direction);

  // Uniform in [low, high] (low <= high) from an engine by rejection, the
  // method every integer draw of the framework and the game shares. Inline,
  // so a draw with constant bounds divides by a constant.
  static uint32_t drawBetween(std::mt19937& engine, uint32_t low, uint32_t high) {
    const uint32_t span = high - low + 1u;
    if (span == 0) return low + static_cast<uint32_t>(engine());
    if (span == 1) return low;
    constexpr uint32_t kMax = 0xFFFFFFFFu;
    const bool exact = kMax % span == span - 1;
    for (;;) {
      const uint32_t r = static_cast<uint32_t>(engine());
      if (exact || r / span < kMax / span) return low + r % span;
    }
  }
  // Runs f(engine) under the mutex, for draws built on this generator.
  template <class F>
  decltype(auto) withEngine(F&& f) {
    std::lock_guard lock(mutex_);
    return std::forward<F>(f)(checkedEngine());
  }

 private:
  std::mt19937& checkedEngine();

  std::mutex mutex_;
  std::shared_ptr<std::mt19937> engine_;
};

}  // namespace vx
