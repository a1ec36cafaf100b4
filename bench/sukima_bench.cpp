// The inventory's deep question over a full bag: 30 items, ten of them gap
// bags of nine slots each holding nine goods, asked for an item no bag holds
// (every content is looked at). Goal: under 5 µs.
#include <benchmark/benchmark.h>


#include "game/dictionaries/routedesc.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/state/gamerandom.h"

namespace {

constexpr int kCarried = 30;
constexpr int kBags = 10;
constexpr int kSukima = static_cast<int>(eItemCategory::Sukima);
constexpr int kOther = static_cast<int>(eItemCategory::Other);
constexpr int kFood = static_cast<int>(eItemCategory::Food);

void BM_InventoryHasItemDeep(benchmark::State& state) {
  GameRandom::Instance().setSeed(1);
  // A dungeon whose bag takes 30 items.
  RouteDesc route;
  route.inventoryCapacity = kCarried;
  ItemServices::getInstance().currentRoute = [&route] { return &route; };
  CDungeonItemManager& manager = *CDungeonItemManager::GetInstance();
  manager.Clear();
  CInventory bag(nullptr);
  for (int i = 0; i < kCarried; ++i) {
    IItemImpl* item = nullptr;
    if (i < kBags) {
      CSukimaImpl* container = AsSukima(manager.CreateItem(kSukima, 12));
      if (container == nullptr) {
        state.SkipWithError("a bag could not be made");
        return;
      }
      container->SetCapacity(CSukimaImpl::kMaxCapacity);
      while (!container->IsFull()) {
        if (!container->Insert(manager.CreateItem(kOther, 13 + container->GetCount()))) {
          state.SkipWithError("a bag could not be filled");
          return;
        }
      }
      item = container;
    } else {
      item = manager.CreateItem(kOther, 13 + i % 20);
    }
    if (bag.Append(item) == nullptr) {
      state.SkipWithError("an item could not be carried");
      return;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(bag.HasItem(kFood, 7, true, -1));
  bag.ReleaseAll();
  DestroyDungeonItemManager();
  ItemServices::getInstance().currentRoute = nullptr;
}
BENCHMARK(BM_InventoryHasItemDeep)->Unit(benchmark::kMicrosecond);

}  // namespace
