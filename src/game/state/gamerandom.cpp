#include "game/state/gamerandom.h"

#include <cstdint>

vx::Random& GameRandom::Instance() {
  // A function-local static is made once, thread-safely, on first use.
  // Seeded from the OS when made, so a draw before the start-up seeding
  // cannot meet a generator without an engine; the start-up re-seeds it.
  static vx::Random generator;
  static const bool seeded = generator.setSeed(0);
  static_cast<void>(seeded);
  return generator;
}

int32_t GameRandom::Range(int32_t a, int32_t b) {
  if (a == b) return a;
  return Instance().withEngine([&](std::mt19937& engine) { return RangeWith(engine, a, b); });
}

RandomFacade& RandomFacade::Instance() {
  static RandomFacade facade;
  return facade;
}

float RandomFacade::RangeFloat(float a, float b) {
  const float lo = b < a ? b : a;
  const float hi = b < a ? a : b;
  const uint32_t r = GameRandom::Instance().nextUInt32();
  const float u = static_cast<float>(r) / 4294967296.0f;
  return u * (hi - lo) + lo;
}

int PickWeightedIndex(const int32_t* weights, int count) {
  if (count <= 0) return -1;
  int64_t total = 0;
  for (int i = 0; i < count; ++i) total += weights[i];
  const uint32_t r = GameRandom::Instance().nextUInt32();
  // The running sums are 32-bit in the saved data; a total that does not fit
  // is treated like a non-positive one.
  if (total <= 0 || total > INT32_MAX) return static_cast<int>(r % static_cast<uint32_t>(count));
  const int64_t c = r % static_cast<uint32_t>(total);
  int64_t start = 0;
  for (int i = 0; i < count; ++i) {
    const int64_t end = start + weights[i];
    if (start <= c && c < end) return i;
    start = end;
  }
  return count - 1;  // not reached: the sums climb from 0 to the total
}

uint32_t FixedRandom::Next() {
  generator_.setSeed(*counter_);
  ++*counter_;
  return generator_.nextUInt32();
}
