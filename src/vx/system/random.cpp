/*
 * Draws numbers, chances and directions from one Mersenne Twister engine, which setSeed must
 * create before the first draw. A draw holds the mutex while it steps the engine, and the
 * directions are worked out from the raw outputs after it is released.
 */
#include "vx/system/random.h"

#include <array>
#include <cassert>
#include <cmath>
#include <new>

namespace vx {

namespace {

Random* gInstance = nullptr;

constexpr float kTwoPi = 6.2831855f;

// An engine output in [0, 1]; 1 only where the float conversion rounds up.
float unitFloat(uint32_t r) { return static_cast<float>(r) / 4294967296.0f; }

}  // namespace

bool Random::createInstance() {
  if (!gInstance) gInstance = new (std::nothrow) Random();
  return gInstance != nullptr;
}

Random* Random::getInstance() { return gInstance; }

void Random::destroyInstance() {
  delete gInstance;
  gInstance = nullptr;
}

bool Random::setSeed(uint32_t seed) {
  // A nonzero seed repeats the same sequence on each run; zero seeds from the system's random
  // device instead.
  if (seed != 0) {
    engine_ = std::make_shared<std::mt19937>(seed);
    return true;
  }
  std::random_device device;
  std::array<uint32_t, 32> words;
  for (auto& w : words) w = device();
  std::seed_seq seq(words.begin(), words.end());
  engine_ = std::make_shared<std::mt19937>(seq);
  return true;
}

// Call with mutex_ held, and keep it while using the returned reference.
std::mt19937& Random::checkedEngine() {
  assert(engine_ && "draw from an unseeded vx::Random");
  return *engine_;
}

uint32_t Random::nextUInt32() {
  std::lock_guard lock(mutex_);
  return static_cast<uint32_t>(checkedEngine()());
}

bool Random::chance(float p) {
  // NaN needs its own test, as it fails both comparisons; it counts as 0.
  if (std::isnan(p) || p < 0.0f) p = 0.0f;
  if (p > 1.0f) p = 1.0f;
  uint64_t sum;
  {
    std::lock_guard lock(mutex_);
    std::mt19937& engine = checkedEngine();
    const uint64_t r1 = static_cast<uint32_t>(engine());
    const uint64_t r2 = static_cast<uint32_t>(engine());
    sum = r1 + (r2 << 32);
  }
  const double u = static_cast<double>(sum) / 18446744073709551616.0;
  // The strict comparison makes p = 0 always false, even for a draw of 0; 0.25 is true about one
  // time in four.
  return static_cast<double>(p) > u;
}

uint32_t Random::range(uint32_t n) {
  // Puts the bounds in order: n = 6 gives 1 and 6, n = 0 gives 0 and 1.
  const uint32_t low = n < 1u ? n : 1u;
  const uint32_t high = n < 1u ? 1u : n;
  std::lock_guard lock(mutex_);
  return drawBetween(checkedEngine(), low, high);
}

Vector3 Random::unitSphere() {
  float u, v;
  {
    std::lock_guard lock(mutex_);
    std::mt19937& engine = checkedEngine();
    u = unitFloat(static_cast<uint32_t>(engine()));
    v = unitFloat(static_cast<uint32_t>(engine()));
  }
  const float theta = u * kTwoPi;
  // An even spread over the sphere needs an even height, not an even angle, hence the acos: v =
  // 0.5 lands on the equator, v = 1 on the pole at z = 1.
  const float phi = std::acos(2.0f * v - 1.0f);
  const float sinPhi = std::sin(phi);
  return {std::cos(theta) * sinPhi, std::sin(theta) * sinPhi, std::cos(phi)};
}

Vector3 Random::unitHemisphere(const Vector3& normal) {
  const Vector3 v = unitSphere();
  // Flipping a vector from the far side keeps the spread even, with no need to draw again.
  return v.dot(normal) < 0.0f ? -v : v;
}

Vector2 Random::unitCircle() {
  float u;
  {
    std::lock_guard lock(mutex_);
    u = unitFloat(static_cast<uint32_t>(checkedEngine()()));
  }
  const float theta = u * kTwoPi;
  return {std::cos(theta), std::sin(theta)};
}

Vector2 Random::unitHalfCircle(const Vector2& direction) {
  const Vector2 v = unitCircle();
  return v.x * direction.x + v.y * direction.y < 0.0f ? Vector2(-v.x, -v.y) : v;
}

}  // namespace vx
