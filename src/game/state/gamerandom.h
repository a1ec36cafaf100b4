#pragma once
// The game's shared random generator and the draws every game rule takes
// from it: ranged integers and floats, shuffles, weighted picks, and the
// reproducible draw behind the scripts' randfix.
//
// GameRandom::Instance() is one vx::Random made on first use. It is seeded at
// the game manager's start-up and re-seeded from the floor seed at every floor
// set-up, so a floor replays the same draws after a save and reload. Every
// draw takes the generator's mutex, so any thread may draw; the game rules
// draw on the main thread.
#include <cstdint>
#include <random>
#include <utility>

#include "vx/system/random.h"

class GameRandom {
 public:
  // The shared generator; it has no engine until it is seeded.
  static vx::Random& Instance();
  // Uniform in [a, b], the bounds in either order; Range(n, n) draws nothing.
  static int32_t Range(int32_t a, int32_t b);
  // The same draw from an engine already held through Instance().withEngine,
  // so a loop of many draws takes the mutex once and keeps the sequence.
  static int32_t RangeWith(std::mt19937& engine, int32_t a, int32_t b) {
    if (b < a) std::swap(a, b);
    if (a == b) return a;
    return static_cast<int32_t>(vx::Random::drawBetween(engine, static_cast<uint32_t>(a), static_cast<uint32_t>(b)));
  }
};

// The receiver of the ranged draws named by the scripts' library; it is never
// seeded and never drawn from: every draw comes from GameRandom.
class RandomFacade {
 public:
  static RandomFacade& Instance();
  // Uniform in [a, b], the bounds in either order.
  int32_t Range(int32_t a, int32_t b) { return GameRandom::Range(a, b); }
  // Uniform in [lo, hi] from one raw draw; hi itself is possible, because the
  // draw converted to single precision can round up to 2^32.
  float RangeFloat(float a, float b);
  float RangeFloat2(float a, float b) { return RangeFloat(a, b); }

 private:
  RandomFacade() = default;
};

// Shuffles in place with one raw draw of `draw` per position but the last
// (modulo, no rejection); 0 or 1 element draws nothing.
template <class T, class DrawFn>
void ShuffleArrayWith(T* values, int count, DrawFn&& draw) {
  for (int i = 0; i + 1 < count; ++i) {
    const uint32_t span = static_cast<uint32_t>(count - i);
    const int j = i + static_cast<int>(draw() % span);
    if (j != i) std::swap(values[i], values[j]);
  }
}
// The same with the game generator's draws.
template <class T>
void ShuffleArray(T* values, int count) {
  ShuffleArrayWith(values, count, [] { return GameRandom::Instance().nextUInt32(); });
}

// An index picked with probability proportional to its weight, one raw draw.
// With a total of 0 or less the pick is uniform; -1 for no entries.
int PickWeightedIndex(const int32_t* weights, int count);
// The same over records with a signed 32-bit weight field.
template <class Entry>
int PickWeightedIndex(const Entry* entries, int count) {
  // Copied out so the pick itself stays one function over plain weights.
  constexpr int kInline = 64;
  int32_t inlineWeights[kInline];
  int32_t* weights = count <= kInline ? inlineWeights : new int32_t[static_cast<size_t>(count)];
  for (int i = 0; i < count; ++i) weights[i] = entries[i].weight;
  const int picked = PickWeightedIndex(weights, count);
  if (weights != inlineWeights) delete[] weights;
  return picked;
}

// The reproducible draw of randfix: each call seeds its own generator with
// the counter, steps the counter (wrapping) and returns that generator's
// first output. The counter is saved with the game, so the sequence goes on
// across a save and reload. A counter of 0 seeds from the OS (not
// reproducible), as every seed 0 does. The game manager owns one and binds
// it to the game data's counter, so saving and loading the game data carries
// the counter along.
class FixedRandom {
 public:
  FixedRandom() = default;
  FixedRandom(const FixedRandom&) = delete;
  FixedRandom& operator=(const FixedRandom&) = delete;

  uint32_t Next();
  uint32_t Counter() const { return *counter_; }
  void SetCounter(uint32_t counter) { *counter_ = counter; }
  // Counts on a counter kept elsewhere, which must outlive the binding;
  // null returns to the generator's own counter.
  void BindCounter(uint32_t* counter) { counter_ = counter ? counter : &own_; }

 private:
  vx::Random generator_;
  uint32_t own_ = 0;
  uint32_t* counter_ = &own_;
};
