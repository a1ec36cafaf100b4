// The crafting shop's combining and fusion screens on the null device with
// the bench fonts and no pictures:
// - BM_CraftCombineBuildStorageTabs/<units>: gathering, sorting and filling
//   the combining tabs from a full warehouse (2,560 stacks of <units> units,
//   weapons, shields, amulets and tags in turn), which lists every unit of
//   every stack on tab 0 and again on its kind's tab. Goal: under 50 ms for
//   stacks of ten; stacks of 999 reported.
// - BM_CraftFusionOrbFrame: one frame of update and draw of the fusion orb
//   frame over a base and a material carrying fifteen orbs between them.
//   Goal: under 0.5 ms. The "allocations" counter reports allocations per
//   frame when the build can count them (-1 when it cannot).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/combine/obbertfusioncombine.h"
#include "game/ui/craftshop/fusion/obbertfusionfusion.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/uiservices.h"
#include "support/craft_bench.h"
#include "support/menu_bench_keys.h"
#include "support/quiet_log.h"
#include "unit/support/allocation_count.h"
#include "unit/support/item_database_chunks.h"

namespace {

using Orrin::UI::ObbertFusionCombineFrame;
using Orrin::UI::ObbertFusionCombineMenu;
using Orrin::UI::ObbertFusionContext;
using Orrin::UI::ObbertFusionFusionMenu;
using Orrin::UI::ObbertFusionRoot;
using Orrin::UI::UIServices;

// The base categories the combining list gathers: weapon, shield, amulet, tag.
constexpr int kCraftCombineBenchKinds[] = {0, 1, 2, 6};
constexpr int kCraftCombineBenchOrbs = 15;

// The engine on the null device, the UI and game services pointed at it and
// at a stronghold's game state, the item data (every description empty), the
// warehouses made.
struct CraftCombineBenchEngine : craft_bench::Engine {
  CraftCombineBenchEngine() {
    UIServices::getInstance().keys = &input.keys;
    GameServices::getInstance().gameData = &game;
    GameServices::getInstance().keys = &input.keys;
    ItemServices::getInstance().gameData = &game;
    route.stronghold = 1;
    ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc* { return &route; };
    ObbertFusionContext::getInstance().floor = []() -> const DungeonDescSet* { return nullptr; };
    ObbertFusionContext::getInstance().partyItems = [] { return std::vector<IItemImpl*>{}; };
    ok = ok && database.load(orrin::test::EmptyItemDescChunks());
    CreateStorageItemManagers();
  }
  ~CraftCombineBenchEngine() {
    tree.Destroy();
    DestroyStorageItemManagers();
    ObbertFusionContext::Reset();
    GameServices::getInstance().gameData = nullptr;
    GameServices::getInstance().keys = nullptr;
    ItemServices::getInstance().gameData = nullptr;
  }
  void step() {
    input.frame({});
    craft_bench::Engine::step();
  }
  // The shop opened straight on one of its services.
  void open(int32_t service, Orrin::UI::UIObject* menu) {
    root = new ObbertFusionRoot();
    root->SetService(service, menu);
    tree.SetRoot(root);
    root->Show();
    step();
    root->GetTopMenu()->Hide();
    menu->Show();
    step();
  }

  orrin::test::LoadedItemDatabase database;
  QuietLog quiet;
  MenuBenchKeys input;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  RouteDesc route;
  ObbertFusionRoot* root = nullptr;
};

// The combining screen on the storage side of a full warehouse.
struct CraftCombineBenchStorage : CraftCombineBenchEngine {
  explicit CraftCombineBenchStorage(uint32_t units) {
    ok = ok && fillWarehouse(units);
    if (!ok) return;
    menu = new ObbertFusionCombineMenu();
    open(Orrin::UI::ServiceCombine, menu);
    build();
    frame().SelectTab(0);
    frame().Refresh();
    ok = frame().GetTab(0)->GetCount() == static_cast<int32_t>(StorageItemManager::kMaxEntries * units);
  }
  bool fillWarehouse(uint32_t units) {
    StorageItemManager* storage = StorageItemManager::GetCurrent();
    if (storage == nullptr) return false;
    storage->Clear();
    for (size_t n = 0; n < StorageItemManager::kMaxEntries; ++n) {
      const int category = kCraftCombineBenchKinds[n % std::size(kCraftCombineBenchKinds)];
      std::unique_ptr<IItemImpl> model = CreateInitializedItem(category, static_cast<int>((n / 4) % 8));
      if (!model) return false;
      // Told apart so that the warehouse keeps every stack of its own.
      model->mimicKind_ = -1;
      model->mimicParam_ = static_cast<int16_t>(n);
      StorageEntry* entry = storage->StoreCopy(model.get());
      if (entry == nullptr) return false;
      entry->count = units;
    }
    return storage->GetEntryCount() == StorageItemManager::kMaxEntries;
  }
  ObbertFusionCombineFrame& frame() { return *menu->GetFrame(); }
  void build() {
    frame().BuildCandidateList(nullptr, true, Orrin::UI::kCombineBaseMask);
    frame().FillTabs(Orrin::UI::kCombineBaseTabs);
  }

  ObbertFusionCombineMenu* menu = nullptr;
};

void BM_CraftCombineBuildStorageTabs(benchmark::State& state) {
  CraftCombineBenchStorage f(static_cast<uint32_t>(state.range(0)));
  if (!f.ok) {
    state.SkipWithError("no engine or item data, or the warehouse did not fill and list every unit");
    return;
  }
  for (auto _ : state) {
    f.build();
    benchmark::DoNotOptimize(f.frame().GetTab(0)->GetEntries().data());
  }
  int64_t entries = 0;
  for (int32_t t = 0; t < ObbertFusionCombineFrame::kTabCount; ++t) entries += f.frame().GetTab(t)->GetCount();
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_CraftCombineBuildStorageTabs)->Arg(10)->Arg(999)->Unit(benchmark::kMillisecond);

// The fusion orb frame over two weapons with fifteen orbs between them.
struct CraftFusionBenchOrbs : CraftCombineBenchEngine {
  CraftFusionBenchOrbs() {
    if (!ok) return;
    base = CreateInitializedItem(0, 0);
    material = CreateInitializedItem(0, 0);
    if (!base || !material) {
      ok = false;
      return;
    }
    for (int n = 0; n < kCraftCombineBenchOrbs; ++n) {
      std::unique_ptr<OrbData> orb = CreateOrbData(n % 40);
      if (!orb) {
        ok = false;
        return;
      }
      (n % 2 == 0 ? base : material)->AppendOrb(std::move(orb));
    }
    menu = new ObbertFusionFusionMenu();
    open(Orrin::UI::ServiceFusion, menu);
    menu->GetFrame()->Hide();
    menu->GetOrbFrame()->Begin(base.get(), material.get());
    menu->GetOrbFrame()->Show();
    ok = menu->GetOrbFrame()->GetSlot()->GetList(Orrin::UI::ObbertFusionFusionOrbSlot::ListOrbs).size() ==
         static_cast<size_t>(kCraftCombineBenchOrbs);
  }
  ~CraftFusionBenchOrbs() { tree.Destroy(); }

  std::unique_ptr<IItemImpl> base;
  std::unique_ptr<IItemImpl> material;
  ObbertFusionFusionMenu* menu = nullptr;
};

void BM_CraftFusionOrbFrame(benchmark::State& state) {
  CraftFusionBenchOrbs f;
  if (!f.ok) {
    state.SkipWithError("no engine or item data, or the orb lists do not hold the fifteen orbs");
    return;
  }
  for (int warm = 0; warm < 3; ++warm) f.step();
  long allocations = 0;
  for (auto _ : state) {
    orrin::test::AllocationCount count;
    f.step();
    allocations += count.allocations();
  }
  state.counters["drawn"] = static_cast<double>(f.tree.GetDrawList().size());
  craft_bench::ReportAllocations(state, allocations, false);
}
BENCHMARK(BM_CraftFusionOrbFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
