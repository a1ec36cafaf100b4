// The orb lookups over what an actor wears: weapon, shield and amulet, each
// with three orb slots, three fixed abilities and three resonance entries
// (goal: under 100 ns a lookup, so that 50 actors' turns of lookups stay
// within 1 ms).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "support/worn_orbs.h"

namespace {

using T = eOrbType;
constexpr int32_t Type(T type) { return static_cast<int32_t>(type); }

// The asked types sit behind other entries in every list.
class WornSet : public orrin::bench::WornOrbActor {
 public:
  WornSet()
      : WornOrbActor({{{T::Hit, 0}, {T::Killer, 3}, {T::Health, 0}},
                      {{T::BroadRange, 0}, {T::CondGuard, 2}, {T::Health, 0}},
                      {{T::Weather, 0}, {T::SmallEater, 0}, {T::Killer, 3}}}) {}
};

void BM_EquippedOrbRate(benchmark::State& state) {
  WornSet set;
  if (set.setup.Failed(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(GetEquippedOrbRate(Type(T::Health), &set.actor));
}
BENCHMARK(BM_EquippedOrbRate);

void BM_EquippedMinRateOrb(benchmark::State& state) {
  WornSet set;
  if (set.setup.Failed(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(GetEquippedMinRateOrb(Type(T::SmallEater), &set.actor));
}
BENCHMARK(BM_EquippedMinRateOrb);

void BM_EquippedRateValueOrb(benchmark::State& state) {
  WornSet set;
  if (set.setup.Failed(state)) return;
  for (auto _ : state) {
    uint32_t rate = 0, value = 0;
    GetEquippedRateValueOrb(Type(T::BroadRange), &set.actor, rate, value);
    benchmark::DoNotOptimize(rate);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_EquippedRateValueOrb);

void BM_EquippedAntiOrb(benchmark::State& state) {
  WornSet set;
  if (set.setup.Failed(state)) return;
  for (auto _ : state) {
    int32_t mul = kOrbOutUnset, add = kOrbOutUnset;
    GetEquippedAntiOrb(Type(T::Killer), &set.actor, 3, mul, add);
    benchmark::DoNotOptimize(mul);
    benchmark::DoNotOptimize(add);
  }
}
BENCHMARK(BM_EquippedAntiOrb);

void BM_EquippedAntiDrainOrb(benchmark::State& state) {
  WornSet set;
  if (set.setup.Failed(state)) return;
  for (auto _ : state) {
    int32_t mul = kOrbOutUnset, add = kOrbOutUnset;
    GetEquippedAntiDrainOrb(Type(T::Weather), &set.actor, 4, mul, add);
    benchmark::DoNotOptimize(mul);
    benchmark::DoNotOptimize(add);
  }
}
BENCHMARK(BM_EquippedAntiDrainOrb);

void BM_EquippedConditionOrb(benchmark::State& state) {
  WornSet set;
  if (set.setup.Failed(state)) return;
  for (auto _ : state) {
    int32_t rate = 0, turn = 0;
    benchmark::DoNotOptimize(GetEquippedConditionOrb(Type(T::CondGuard), &set.actor, 2, rate, turn));
    benchmark::DoNotOptimize(rate);
  }
}
BENCHMARK(BM_EquippedConditionOrb);

// A type nobody wears: every list searched to its end.
void BM_HasEquippedOrbEffectAbsent(benchmark::State& state) {
  WornSet set;
  if (set.setup.Failed(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(HasEquippedOrbEffect(Type(T::Fatal), &set.actor));
}
BENCHMARK(BM_HasEquippedOrbEffectAbsent);

// A type of another kind: answered by the kind table alone.
void BM_EquippedLookupOfAnotherKind(benchmark::State& state) {
  WornSet set;
  if (set.setup.Failed(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(GetEquippedOrbRate(Type(T::Killer), &set.actor));
}
BENCHMARK(BM_EquippedLookupOfAnotherKind);

}  // namespace
