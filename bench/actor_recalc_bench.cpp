// An actor's status recalculation while it wears a weapon, a shield and an
// amulet with nine orb entries each (three orb slots, three fixed abilities,
// three resonance entries), among them the orbs the recalculation asks for
// (goal: under 5 us CPU a recalculation).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "support/worn_orbs.h"

namespace {

using T = eOrbType;

class DressedActor : public orrin::bench::WornOrbActor {
 public:
  DressedActor()
      : WornOrbActor({{{T::Hit, {}}, {T::LifeBooster, {}}, {T::Health, {}}},
                      {{T::BroadRange, {}}, {T::StrBooster, {}}, {T::Shortening, {}}},
                      {{T::Weather, {}}, {T::SmallEater, {}}, {T::Wedge, {}}}}) {
    actor.category_ = eActorCategory::Enemy;
    actor.baseMaxHp_ = 500;
    actor.baseAttack_ = 120;
    ActorServices::getInstance().landformUnder = [](const CActor&) { return 14; };
  }
  ~DressedActor() { ActorServices::getInstance() = ActorServices{}; }
};

void BM_RecalcStatus(benchmark::State& state) {
  DressedActor dressed;
  if (dressed.setup.Failed(state)) return;
  for (auto _ : state) {
    dressed.actor.RecalcStatus();
    benchmark::DoNotOptimize(dressed.actor.maxHp_);
  }
}
BENCHMARK(BM_RecalcStatus);

}  // namespace
