// The crafting shop's appraisal and dismantling screens on the null device
// with the bench fonts and no pictures:
// - BM_CraftDismantleBuildStorageTabs/<units>: building the dismantling tabs
//   from a full warehouse (2,560 stacks of <units> units each, eight kinds of
//   item in turn), which lists every unit of every stack on tab 0 and again
//   on its kind's tab and decomposes each entry as it goes (drawing its
//   materials). Goal: under 50 ms for stacks of ten; stacks of 999 reported.
// - BM_CraftDismantleScreenFrame: one frame of update and draw of the
//   dismantling screen on that warehouse (stacks of ten), tab 0 current.
// - BM_CraftAppraisalScreenFrame: one frame of update and draw of the
//   appraisal screen over sixty carried items, tab 0 current.
//   Goal for both frames: under 0.5 ms. The "allocations" counter reports
//   allocations per frame when the build can count them (-1 when it cannot).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/appraise/obbertfusionappraisal.h"
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/uiservices.h"
#include "support/craft_bench.h"
#include "support/menu_bench_keys.h"
#include "support/quiet_log.h"
#include "unit/support/allocation_count.h"
#include "unit/support/item_database_chunks.h"

namespace {

using Orrin::UI::ObbertFusionAppraisalFrame;
using Orrin::UI::ObbertFusionAppraisalMenu;
using Orrin::UI::ObbertFusionContext;
using Orrin::UI::ObbertFusionDismantleFrame;
using Orrin::UI::ObbertFusionDismantleMenu;
using Orrin::UI::ObbertFusionRoot;
using Orrin::UI::UIServices;

// The eight kinds the dismantling list gathers, by category number.
constexpr int kCraftSvcBenchKinds = 8;
constexpr int kCraftSvcBenchCarried = 60;

// A general rule for each gathered category: a few dwimbles and three
// materials by chance, so that every entry draws.
constexpr const char* kCraftSvcBenchRules = R"(
  DecompositionTable = {}
  for c = 0, 7 do
    DecompositionTable[#DecompositionTable + 1] = { category = c, type = -1, dwimble_rate = 100, dwimble_max = 20,
      rarities = { { 2, 60 }, { 7, 30 }, { 11, 10 } } }
  end)";
constexpr const char* kCraftSvcBenchRecipes = "BlendingTable = {}";


// The engine on the null device, the UI and game services pointed at it and
// at a stronghold's game state, the item data (every description empty) and
// the rules above loaded, the warehouses made.
struct CraftSvcBenchEngine : craft_bench::Engine {
  CraftSvcBenchEngine() {
    UIServices::getInstance().keys = &input.keys;
    GameServices::getInstance().gameData = &game;
    GameServices::getInstance().keys = &input.keys;
    ItemServices::getInstance().gameData = &game;
    route.stronghold = 1;
    ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc* { return &route; };
    ObbertFusionContext::getInstance().floor = []() -> const DungeonDescSet* { return nullptr; };
    ObbertFusionContext::getInstance().partyItems = [this] {
      std::vector<IItemImpl*> items;
      for (const std::unique_ptr<IItemImpl>& item : carried) items.push_back(item.get());
      return items;
    };
    const std::string rules = kCraftSvcBenchRules;
    const std::string recipes = kCraftSvcBenchRecipes;
    ok = ok && database.load(orrin::test::EmptyItemDescChunks()) &&
         CraftingTables::Instance().LoadChunks({rules.data(), rules.size(), "rules"},
                                              {recipes.data(), recipes.size(), "recipes"});
    CreateStorageItemManagers();
  }
  ~CraftSvcBenchEngine() {
    tree.Destroy();
    DestroyStorageItemManagers();
    CraftingTables::Instance().Clear();
    ObbertFusionContext::Reset();
    GameServices::getInstance().gameData = nullptr;
    GameServices::getInstance().keys = nullptr;
    ItemServices::getInstance().gameData = nullptr;
  }
  // One frame with no key held.
  void step() {
    input.frame({});
    craft_bench::Engine::step();
  }
  // 2,560 stacks of `units` each, the eight kinds in turn, types varied.
  bool fillWarehouse(uint32_t units) {
    StorageItemManager* storage = StorageItemManager::GetCurrent();
    if (storage == nullptr) return false;
    storage->Clear();
    for (size_t n = 0; n < StorageItemManager::kMaxEntries; ++n) {
      const int category = static_cast<int>(n % kCraftSvcBenchKinds);
      const int type = static_cast<int>((n / kCraftSvcBenchKinds) % 8);
      std::unique_ptr<IItemImpl> model = CreateInitializedItem(category, type);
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
  std::vector<std::unique_ptr<IItemImpl>> carried;
  ObbertFusionRoot* root = nullptr;
};

// One frame of update and draw of a fixture's open screen, timed after a
// few warm-up frames; allocations are reported, not a failure (the lists'
// texts are formatted as rows scroll).
template <class Fixture>
void CraftSvcBenchFrames(benchmark::State& state, Fixture& f) {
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

// The dismantling screen shown on the storage side of a full warehouse.
struct CraftSvcBenchDismantle : CraftSvcBenchEngine {
  explicit CraftSvcBenchDismantle(uint32_t units) {
    ok = ok && fillWarehouse(units);
    if (!ok) return;
    menu = new ObbertFusionDismantleMenu();
    open(Orrin::UI::ServiceDismantle, menu);
    build();
    frame().SelectTab(0);
    frame().Refresh();
    ok = frame().GetTab(0)->GetCount() == static_cast<int32_t>(StorageItemManager::kMaxEntries * units);
  }
  ObbertFusionDismantleFrame& frame() { return *menu->GetFrame(); }
  void build() {
    frame().BuildCandidateList(ObbertFusionDismantleFrame::kGatherMask, true);
    frame().FillTabs(ObbertFusionDismantleFrame::kTabMask);
  }

  ObbertFusionDismantleMenu* menu = nullptr;
};

void BM_CraftDismantleBuildStorageTabs(benchmark::State& state) {
  CraftSvcBenchDismantle f(static_cast<uint32_t>(state.range(0)));
  if (!f.ok) {
    state.SkipWithError("no engine, item data or rules, or the warehouse did not fill and list every unit");
    return;
  }
  for (auto _ : state) {
    f.build();
    benchmark::DoNotOptimize(f.frame().GetTab(0)->GetEntries().data());
  }
  int64_t entries = 0;
  for (int32_t t = 0; t < ObbertFusionDismantleFrame::kTabCount; ++t) entries += f.frame().GetTab(t)->GetCount();
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_CraftDismantleBuildStorageTabs)->Arg(10)->Arg(999)->Unit(benchmark::kMillisecond);

void BM_CraftDismantleScreenFrame(benchmark::State& state) {
  CraftSvcBenchDismantle f(10);
  if (!f.ok) {
    state.SkipWithError("no engine, item data or rules, or the warehouse did not fill and list every unit");
    return;
  }
  CraftSvcBenchFrames(state, f);
}
BENCHMARK(BM_CraftDismantleScreenFrame)->Unit(benchmark::kMicrosecond);

// The appraisal screen over sixty carried items of the eight kinds.
struct CraftSvcBenchAppraisal : CraftSvcBenchEngine {
  CraftSvcBenchAppraisal() {
    if (!ok) return;
    for (int n = 0; n < kCraftSvcBenchCarried; ++n) {
      std::unique_ptr<IItemImpl> item = CreateInitializedItem(n % kCraftSvcBenchKinds, (n / kCraftSvcBenchKinds) % 8);
      if (!item) {
        ok = false;
        return;
      }
      carried.push_back(std::move(item));
    }
    menu = new ObbertFusionAppraisalMenu();
    open(Orrin::UI::ServiceAppraisal, menu);
    ok = menu->GetFrame()->GetTab(0)->GetCount() == kCraftSvcBenchCarried;
  }
  ~CraftSvcBenchAppraisal() {
    // The screen's rows point at the carried items: the tree goes first.
    tree.Destroy();
  }

  ObbertFusionAppraisalMenu* menu = nullptr;
};

void BM_CraftAppraisalScreenFrame(benchmark::State& state) {
  CraftSvcBenchAppraisal f;
  if (!f.ok) {
    state.SkipWithError("no engine or item data, or tab 0 does not list the sixty carried items");
    return;
  }
  CraftSvcBenchFrames(state, f);
}
BENCHMARK(BM_CraftAppraisalScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
