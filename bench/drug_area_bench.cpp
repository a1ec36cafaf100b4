// The later area drugs on a crowded floor: the quake over every actor of the
// floor and the thaw vapour over a room, fifty actors in all, seen by the
// player. Each measures building the drink's sequence (the damage or
// condition requests worked out, lines and presentation queued), not playing
// it. Goal: under 0.2 ms CPU a drink.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/drugimpl.h"
#include "game/item/itemfactory.h"
#include "support/actor_floor.h"

namespace {

constexpr int kCrowd = 50;

// A lit 10 x 5 room filled with the player (the viewer) and 49 enemies.
struct CrowdedFloor {
  orrin::bench::ActorFloor floor{{"............", "............", "............", "............", "............",
                                  "............", "............"}};
  CActor* drinker = nullptr;

  CrowdedFloor() {
    AddTestRoom(floor.map, 1, 1, 10, 5);
    floor.StartObjects();
    for (int i = 0; i < kCrowd; ++i) {
      const auto category = i == 0 ? eActorCategory::Player : eActorCategory::Enemy;
      CActor* actor = floor.Add(category, 1 + i % 10, 1 + i / 10, 1000000);
      actor->baseMaxHp_ = actor->maxHp_;
      if (i == 0) {
        floor.map.SetViewer(actor);
        drinker = actor;
      }
    }
  }
};

void DrinkOnCrowd(benchmark::State& state, eDrugType type) {
  CrowdedFloor floor;
  if (floor.floor.setup.Failed(state)) return;
  std::unique_ptr<IItemImpl> item =
      CreateInitializedItem(static_cast<int>(eItemCategory::Drug), static_cast<int>(type));
  auto* drug = dynamic_cast<CDrugImpl*>(item.get());
  if (drug == nullptr) {
    state.SkipWithError("the drug could not be made");
    return;
  }
  size_t steps = 0;
  for (auto _ : state) {
    CCommandController sequence;
    drug->Use(sequence, floor.drinker, nullptr, 0.5f);
    steps = sequence.GetStepCount();
    benchmark::DoNotOptimize(steps);
    // Nothing plays: the effects made are dropped untimed.
    state.PauseTiming();
    orrin::bench::ActorFloor::DropEffects();
    state.ResumeTiming();
  }
  if (steps < kCrowd) state.SkipWithError("the drink reached fewer than fifty actors");
  MessageLog::getInstance().Clear();
}

void BM_EarthquakeOverFiftyActors(benchmark::State& state) { DrinkOnCrowd(state, eDrugType::EarthquakeDrug); }
BENCHMARK(BM_EarthquakeOverFiftyActors);

void BM_SpringDrugOverFiftyActors(benchmark::State& state) { DrinkOnCrowd(state, eDrugType::SpringDrug); }
BENCHMARK(BM_SpringDrugOverFiftyActors);

}  // namespace
