// The storage screen over a full warehouse (2560 entries, two thirds goods
// and one third drugs, in no order, pairs of equal stacks of 400 among them):
// - BM_StorageRebuildWarehouseTab: rebuilding the warehouse side's list on
//   the goods tab, which picks that tab's entries out of all 2560.
// - BM_StorageSortAndStack: the sort key's work on the warehouse, sorting
//   the entries and joining the equal stacks (the warehouse is refilled, out
//   of the timing, before each run).
//   Goal for both: under 2 ms.
// - BM_StorageMenuFrame: one frame of the open screen on the null device, its
//   update (no key held) and its draw (ten rows, tabs, scroll bar, header,
//   counter, key help and the description panel). Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/virtualkey.h"
#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/storagemenu.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"
#include "support/quiet_log.h"

namespace {

constexpr uint8_t kGoodsTab = 9;
constexpr uint32_t kPairedCount = 400;

// Entry n: goods (types 13 to 52) unless n is a multiple of three (drugs of
// types 1 to 20), told apart by the mimic parameter, which runs downwards so
// the sort has work to do. Every eighth entry is then made equal to the one
// before (storing would have stacked it), so the two join.
void FillWarehouse(StorageItemManager& storage) {
  constexpr int kOther = static_cast<int>(eItemCategory::Other);
  constexpr int kDrug = static_cast<int>(eItemCategory::Drug);
  int16_t param = 30000;
  for (size_t n = 0; n < StorageItemManager::kMaxEntries; ++n) {
    const bool paired = n % 8 == 7;
    const size_t kindOf = paired ? n - 1 : n;
    const bool kindIsDrug = kindOf % 3 == 0;
    std::unique_ptr<IItemImpl> model = CreateInitializedItem(
        kindIsDrug ? kDrug : kOther, kindIsDrug ? 1 + static_cast<int>(kindOf % 20) : 13 + static_cast<int>(kindOf % 40));
    if (!model) return;
    model->mimicKind_ = -1;
    model->mimicParam_ = param--;
    if (StorageEntry* entry = storage.StoreCopy(model.get())) entry->count = n % 8 >= 6 ? kPairedCount : 1;
  }
  const std::vector<StorageEntry>& entries = storage.GetEntries();
  for (size_t n = 7; n < entries.size(); n += 8) {
    entries[n].item->mimicParam_ = entries[n - 1].item->mimicParam_;
  }
}

// The six warehouses made, the first one full, and the storage screen open
// on it (faded in) on the goods tab, reached with the tab key as the player
// does (it acts on its first repeat, the frame after the press).
struct StorageMenuBenchFixture : MenuBenchEngine {
  StorageMenuBenchFixture() {
    route.inventoryCapacity = 20;
    ItemServices::getInstance().currentRoute = [this] { return &route; };
    GameServices::getInstance().keys = &input.keys;
    Orrin::UI::UIServices::getInstance().keys = &input.keys;
    CreateStorageItemManagers();
    StorageItemManager* storage = StorageItemManager::GetCurrent();
    if (storage == nullptr) {
      ok = false;
      return;
    }
    FillWarehouse(*storage);
    if (storage->GetEntryCount() != StorageItemManager::kMaxEntries) ok = false;
    menu.SetContext(&player);
    menu.Open(StorageMenu::Warehouse);
    menu.StepFade(1.0f);
    for (int i = 0; i < kGoodsTab; ++i) {
      input.frame({});
      menu.Update(0.0f);
      for (int held = 0; held < 2; ++held) {
        input.frame({Orrin::UI::MenuTabRight});
        menu.Update(0.0f);
      }
    }
    input.frame({});
    if (menu.GetTab() != kGoodsTab || menu.GetRowCount() == 0) ok = false;
  }
  ~StorageMenuBenchFixture() {
    menu.Close();
    menu.SetContext(nullptr);
    DestroyStorageItemManagers();
    GameServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    ItemServices::getInstance().currentRoute = nullptr;
  }

  QuietLog quiet;
  RouteDesc route;
  MenuBenchKeys input;
  CActor player;
  DungeonMenuController controller;
  StorageMenu menu{controller};
};

void BM_StorageRebuildWarehouseTab(benchmark::State& state) {
  StorageMenuBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no engine on the null device, no full warehouse, or the goods tab was not reached");
    return;
  }
  for (auto _ : state) {
    f.menu.RebuildList();
    benchmark::DoNotOptimize(f.menu.GetEntryList().data());
  }
  state.counters["rows"] = static_cast<double>(f.menu.GetRowCount());
}
BENCHMARK(BM_StorageRebuildWarehouseTab)->Unit(benchmark::kMicrosecond);

void BM_StorageSortAndStack(benchmark::State& state) {
  QuietLog quiet;
  StorageItemManager storage(0);
  for (auto _ : state) {
    state.PauseTiming();
    // Refilled rather than loaded: loading a block already joins equal stacks.
    storage.Clear();
    FillWarehouse(storage);
    if (storage.GetEntryCount() != StorageItemManager::kMaxEntries) {
      state.SkipWithError("the warehouse did not fill");
      break;
    }
    state.ResumeTiming();
    storage.SortAndStack();
  }
  // 2240 once the 320 pairs have joined.
  state.counters["entries"] = static_cast<double>(storage.GetEntryCount());
  if (storage.GetEntryCount() >= StorageItemManager::kMaxEntries) state.SkipWithError("no stacks were joined");
}
BENCHMARK(BM_StorageSortAndStack)->Unit(benchmark::kMillisecond);

void BM_StorageMenuFrame(benchmark::State& state) {
  StorageMenuBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no fonts, textures or engine on the null device, or no full warehouse");
    return;
  }
  f.menu.SetCursor(12);
  for (int warm = 0; warm < 3; ++warm) f.frame([&] { f.menu.Draw(); });
  for (auto _ : state) {
    f.frame([&] {
      f.menu.Update(1.0f / 60.0f);
      f.menu.Draw();
    });
  }
}
BENCHMARK(BM_StorageMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
