// A throw's start on a crowded 127 x 127 floor: the player throws a gap bag
// holding nine items east along a row with actors on it (the line traced,
// the targets found and hit, the bag shattered and each content's landing
// cell searched and its flight built) (goal: under 0.2 ms CPU). The bag is
// made anew and the flying objects are taken off the floor between rounds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/action/throwaction.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"

namespace {

constexpr int kSide = 127;
constexpr int kCrowd = 400;
constexpr int kBagContents = 9;
constexpr int kEast = 2;
constexpr int kThrowRow = 60;
constexpr int kThrowFromX = 10;
constexpr int kThrownBagCategory = static_cast<int>(eItemCategory::Sukima);
constexpr int kDrug = static_cast<int>(eItemCategory::Drug);
constexpr int kPlainBagType = 5;

// A bag full of drugs appended to the thrower's bag; none when it could not be packed.
CSukimaImpl* PackBag(CDungeonItemManager& manager, CActor& thrower) {
  CSukimaImpl* bag = AsSukima(manager.CreateItem(kThrownBagCategory, kPlainBagType));
  if (bag == nullptr) return nullptr;
  bag->SetCapacity(kBagContents);
  for (int i = 0; i < kBagContents; ++i) {
    if (!bag->Insert(manager.CreateItem(kDrug, i % 3))) return nullptr;
  }
  if (thrower.inventory_ == nullptr || thrower.inventory_->Append(bag) == nullptr) return nullptr;
  return bag;
}

void TakeFlyingItemsOff() {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  while (IGameObj* item = objects->GetList(eGameObjType::Item).head) objects->Release(item);
  orrin::bench::ActorFloor::DropEffects();
}

void BM_ThrowStartOfAFullBagOnACrowdedFloor(benchmark::State& state) {
  GameRandom::Instance().setSeed(3);
  RouteDesc route;
  route.inventoryCapacity = 20;
  ItemServices::getInstance().currentRoute = [&route] { return &route; };
  CDungeonItemManager& manager = *CDungeonItemManager::GetInstance();
  manager.Clear();
  {
    orrin::bench::ActorFloor floor(std::vector<std::string>(kSide, std::string(kSide, '.')));
    floor.StartObjects();
    CActor* thrower = floor.Add(eActorCategory::Player, kThrowFromX, kThrowRow, 100);
    // Three on the line of flight (the first is hit), the rest spread over the floor.
    for (int x : {kThrowFromX + 4, kThrowFromX + 6, kThrowFromX + 8}) floor.Add(eActorCategory::Enemy, x, kThrowRow, 100);
    for (int i = 0; i < kCrowd; ++i) {
      const int x = (i * 37) % kSide;
      const int y = (i * 53) % kSide;
      if (y == kThrowRow || floor.map.GetCell(x, y)->GetObj(eGameObjType::Actor) != nullptr) continue;
      floor.Add(eActorCategory::Enemy, x, y, 100);
    }
    size_t steps = 0;
    if (floor.setup.Failed(state)) return;
    for (auto _ : state) {
      state.PauseTiming();
      CSukimaImpl* bag = PackBag(manager, *thrower);
      if (bag == nullptr) {
        state.SkipWithError("the thrown bag could not be packed");
        break;
      }
      std::unique_ptr<CThrowAction> action =
          CThrowAction::FromActor(thrower, bag, kEast, CThrowAction::kPlayerThrowAnim);
      action->SetMap(&floor.map);
      state.ResumeTiming();
      benchmark::DoNotOptimize(action->Start());
      state.PauseTiming();
      steps = action->GetSequence().GetStepCount();
      action.reset();
      TakeFlyingItemsOff();
      MessageLog::getInstance().Clear();
      state.ResumeTiming();
    }
    if (steps < kBagContents) state.SkipWithError("the bag did not shatter");
  }
  DestroyDungeonItemManager();
  ItemServices::getInstance().currentRoute = nullptr;
}
BENCHMARK(BM_ThrowStartOfAFullBagOnACrowdedFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
