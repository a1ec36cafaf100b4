// One partner food eaten by the player with two partners beside him: Use
// queues the satiety step, then the food's effect (a one-shot effect and a
// condition request worked out at once) for the player and each partner. The
// steps are queued, not played; the queued effects are let go outside the
// timing. Goal: under 50 us CPU, so that the 50-actor turn keeps its 1 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/foodkinds.h"
#include "support/setup_check.h"
#include "unit/support/dungeon_floor.h"

namespace {

struct FoodFloor {
  CDungeonMap map;
  CActor* player = nullptr;
  orrin::bench::SetupCheck setup;

  FoodFloor() {
    CGameObjManager* objects = CGameObjManager::GetInstance();
    BuildFloor(map, {"........", "........", "........", "........"});
    objects->Initialize(&map);
    auto add = [&](eActorCategory category, int x, int y) {
      CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
      if (!setup.Require(actor != nullptr && map.SetGameObjCell(x, y, actor), "an actor could not be made or placed")) {
        return static_cast<CActor*>(nullptr);
      }
      actor->hp_ = actor->maxHp_ = 100;
      return actor;
    };
    player = add(eActorCategory::Player, 2, 2);
    map.SetViewer(player);
    if (CActor* partner = add(eActorCategory::Friend, 3, 2)) map.GetFriends().push_back(partner);
    if (CActor* partner = add(eActorCategory::Friend, 2, 3)) map.GetFriends().push_back(partner);
  }
  ~FoodFloor() {
    CGameObjManager::GetInstance()->ReleaseAll(false);
    CGameObjManager::GetInstance()->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
  }
};

void ReleaseFoodEffects() {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  std::vector<IGameObj*> effects;
  for (IGameObj* effect : objects->GetList(eGameObjType::Effector)) effects.push_back(effect);
  for (IGameObj* effect : effects) objects->Release(effect);
  objects->DestroyReleased(nullptr);
}

void BM_PartnerFoodEatenBesideTwoPartners(benchmark::State& state) {
  FoodFloor floor;
  FieryWaffle food;
  if (floor.setup.Failed(state)) return;
  if (!food.Init(static_cast<int>(eItemCategory::Food), static_cast<int>(eFoodType::FieryWaffle))) {
    state.SkipWithError("the waffle did not start");
    return;
  }
  CCommandController sequence;
  for (auto _ : state) {
    food.Use(sequence, floor.player, nullptr, 0.5f);
    benchmark::DoNotOptimize(sequence.GetStepCount());
    state.PauseTiming();
    sequence.Clear();
    ReleaseFoodEffects();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PartnerFoodEatenBesideTwoPartners)->Unit(benchmark::kMicrosecond);

}  // namespace
