// One area drug drunk in a room of eight actors, seen by the player: the
// drink's whole effect queued on the use action's sequence (the satiety
// step, the effect, the area list, eight condition requests worked out, one
// summary line). The steps are queued, not played: playing them is the
// command controller's own cost. Goal: under 50 us CPU a drink.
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

constexpr int kDrinkRoomActors = 8;

// A lit room of 6 x 4 cells with the player (the viewer) and seven enemies.
struct DrinkRoom {
  orrin::bench::ActorFloor floor{{"........", "........", "........", "........", "........", "........"}};
  CActor* drinker = nullptr;

  DrinkRoom() {
    AddTestRoom(floor.map, 1, 1, 6, 4);
    floor.StartObjects();
    const int cells[kDrinkRoomActors][2] = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}};
    for (int i = 0; i < kDrinkRoomActors; ++i) {
      const auto category = i == 0 ? eActorCategory::Player : eActorCategory::Enemy;
      CActor* actor = floor.Add(category, cells[i][0], cells[i][1], 100);
      if (i == 0) floor.map.SetViewer(actor);
      if (i == 1) drinker = actor;
    }
  }
};

void BM_AreaDrugOverEightActors(benchmark::State& state) {
  DrinkRoom room;
  if (room.floor.setup.Failed(state)) return;
  std::unique_ptr<IItemImpl> item = CreateInitializedItem(static_cast<int>(eItemCategory::Drug),
                                                          static_cast<int>(eDrugType::ChaoticDrug));
  auto* drug = dynamic_cast<CDrugImpl*>(item.get());
  if (drug == nullptr) {
    state.SkipWithError("the drug could not be made");
    return;
  }
  size_t steps = 0;
  for (auto _ : state) {
    CCommandController sequence;
    drug->Use(sequence, room.drinker, nullptr, 0.5f);
    steps = sequence.GetStepCount();
    benchmark::DoNotOptimize(steps);
    // The effect never plays here: it leaves the floor untimed.
    state.PauseTiming();
    orrin::bench::ActorFloor::DropEffects();
    state.ResumeTiming();
  }
  // The satiety step is the player's only: eight requests and the summary at least.
  if (steps < kDrinkRoomActors + 1) state.SkipWithError("the drink reached fewer than eight actors");
  MessageLog::getInstance().Clear();
}
BENCHMARK(BM_AreaDrugOverEightActors);

}  // namespace
