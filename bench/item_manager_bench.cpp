// The run item manager with 3,000 items: creating them, deleting them one by
// one (each deletion searches the list), the floor purge with half of them
// loose, and the save section written and read back. Goals: the purge under
// 1 ms, save plus load under 3 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"

namespace {

constexpr int kManagerItems = 3000;
constexpr int kOther = 9;

CDungeonItemManager& Fresh() {
  GameRandom::Instance().setSeed(1);
  CDungeonItemManager& manager = *CDungeonItemManager::GetInstance();
  manager.Clear();
  return manager;
}

// Goods of 40 types; every other one kept in storage, every tenth set aside.
void Fill(CDungeonItemManager& manager) {
  for (int i = 0; i < kManagerItems; ++i) {
    IItemImpl* item = manager.CreateItem(kOther, 13 + i % 40);
    if (i % 10 == 0) {
      manager.AddReserved(item, static_cast<uint32_t>(i % 7));
    } else if (i % 2 == 0) {
      item->SetHolder(eItemLocation::Storage, nullptr);
    }
  }
}

void BM_ItemManagerCreate(benchmark::State& state) {
  CDungeonItemManager& manager = Fresh();
  for (auto _ : state) {
    for (int i = 0; i < kManagerItems; ++i) benchmark::DoNotOptimize(manager.CreateItem(kOther, 13 + i % 40));
    state.PauseTiming();
    manager.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kManagerItems);
}
BENCHMARK(BM_ItemManagerCreate)->Unit(benchmark::kMillisecond);

void BM_ItemManagerDeleteEach(benchmark::State& state) {
  CDungeonItemManager& manager = Fresh();
  std::vector<IItemImpl*> items;
  for (auto _ : state) {
    state.PauseTiming();
    manager.Clear();
    items.clear();
    for (int i = 0; i < kManagerItems; ++i) items.push_back(manager.CreateItem(kOther, 13 + i % 40));
    state.ResumeTiming();
    // From the middle outwards, so the searches cross half the list on average.
    for (int i = 0; i < kManagerItems; ++i) manager.DeleteItem(items[static_cast<size_t>((i * 7919) % kManagerItems)], false);
  }
  state.SetItemsProcessed(state.iterations() * kManagerItems);
}
BENCHMARK(BM_ItemManagerDeleteEach)->Unit(benchmark::kMillisecond);

void BM_ItemManagerPurge(benchmark::State& state) {
  CDungeonItemManager& manager = Fresh();
  for (auto _ : state) {
    state.PauseTiming();
    manager.Clear();
    Fill(manager);
    state.ResumeTiming();
    manager.PurgeLooseItems(true);
  }
  state.SetItemsProcessed(state.iterations() * kManagerItems);
}
BENCHMARK(BM_ItemManagerPurge)->Unit(benchmark::kMicrosecond);

void BM_ItemManagerSaveThenLoad(benchmark::State& state) {
  CDungeonItemManager& manager = Fresh();
  Fill(manager);
  manager.SetupRunIdentification(0x00F0);
  for (auto _ : state) {
    BinaryWriter writer;
    manager.Save(writer);
    BinaryReader reader(writer.Take(), 0);
    manager.Load(reader);
    benchmark::DoNotOptimize(manager.GetReservedCount());
  }
  state.SetItemsProcessed(state.iterations() * kManagerItems);
}
BENCHMARK(BM_ItemManagerSaveThenLoad)->Unit(benchmark::kMillisecond);

}  // namespace
