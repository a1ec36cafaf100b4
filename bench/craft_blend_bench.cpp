// The crafting shop's item blending on the null device with the bench fonts
// and no pictures:
// - BM_CraftBlendBuildRecipeTab/<units>: building the Tag tab of 200 recipes
//   (each a tag under a condition asked through check_terms and a drug)
//   against <units> stored units, four kinds in turn, every unit asked
//   once per recipe it could fill. Goal: under 16 ms for 5,000 units; a full
//   warehouse (2,560 stacks of ten) reported.
// - BM_CraftBlendMaterialFrame: one frame of update and draw of the material
//   frame with a slot's candidate list shown. Goal: under 0.5 ms. The
//   "allocations" counter reports allocations per frame when the build can
//   count them (-1 when it cannot).
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "game/ui/craftshop/blend/obbertfusionblending.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/uiservices.h"
#include "support/craft_bench.h"
#include "support/menu_bench_keys.h"
#include "support/quiet_log.h"
#include "unit/support/allocation_count.h"
#include "unit/support/item_database_chunks.h"

namespace {

using Orrin::UI::ObbertFusionBlendingMenu;
using Orrin::UI::ObbertFusionBlendingRecipeFrame;
using Orrin::UI::ObbertFusionContext;
using Orrin::UI::ObbertFusionRoot;
using Orrin::UI::UIServices;

constexpr int kCraftBlendBenchRecipeCount = 200;
constexpr int kCraftBlendBenchTagTab = 3;
// Tags, drugs, food and cards, by category number.
constexpr int kCraftBlendBenchKinds[4] = {6, 4, 3, 5};

// 200 tag recipes of ranks listed by the route: a tag of type n % 8 under a
// condition, and a drug.
constexpr const char* kCraftBlendBenchRecipes = R"(
  BlendingTable = {}
  for n = 0, 199 do
    BlendingTable[#BlendingTable + 1] = { rank = 0, product = { eItemCategory.Tag, n % 8 },
      src = { { eItemCategory.Tag, n % 8, terms_func = function() end }, { eItemCategory.Drug, n % 4 } } }
  end
  function check_terms(row, col, item) return row % 2 == 0 end)";
constexpr const char* kCraftBlendBenchRules = "DecompositionTable = {}";

struct CraftBlendBenchEngine : craft_bench::Engine {
  explicit CraftBlendBenchEngine(uint32_t units) {
    UIServices::getInstance().keys = &input.keys;
    GameServices::getInstance().gameData = &game;
    GameServices::getInstance().keys = &input.keys;
    ItemServices::getInstance().gameData = &game;
    route.stronghold = 1;
    route.itemRecipeModes = {1};
    ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc* { return &route; };
    ObbertFusionContext::getInstance().floor = []() -> const DungeonDescSet* { return nullptr; };
    ObbertFusionContext::getInstance().partyItems = [] { return std::vector<IItemImpl*>{}; };
    const std::string rules = kCraftBlendBenchRules;
    const std::string table = kCraftBlendBenchRecipes;
    ok = ok && database.load(orrin::test::EmptyItemDescChunks()) &&
         CraftingTables::Instance().LoadChunks({rules.data(), rules.size(), "rules"},
                                              {table.data(), table.size(), "recipes"}) &&
         static_cast<int>(CraftingTables::Instance().Recipes().size()) == kCraftBlendBenchRecipeCount;
    CreateStorageItemManagers();
    ok = ok && fillWarehouse(units);
    if (!ok) return;
    root = new ObbertFusionRoot();
    menu = new ObbertFusionBlendingMenu(0);
    root->SetService(Orrin::UI::ServiceBlendItems, menu);
    tree.SetRoot(root);
    root->Show();
    step();
    root->GetTopMenu()->Hide();
    menu->Show();
    step();
    // The warehouse's side.
    input.frame({Orrin::UI::MenuFunction1});
    craft_bench::Engine::step();
    step();
    ok = recipes().IsFromStorage() &&
         recipes().GetTabList(kCraftBlendBenchTagTab).count == kCraftBlendBenchRecipeCount;
  }
  ~CraftBlendBenchEngine() {
    tree.Destroy();
    DestroyStorageItemManagers();
    CraftingTables::Instance().Clear();
    ObbertFusionContext::Reset();
    GameServices::getInstance().gameData = nullptr;
    GameServices::getInstance().keys = nullptr;
    ItemServices::getInstance().gameData = nullptr;
  }
  void step() {
    input.frame({});
    craft_bench::Engine::step();
  }
  // Stacks of ten (one stack holds the rest), the four kinds in turn.
  bool fillWarehouse(uint32_t units) {
    StorageItemManager* storage = StorageItemManager::GetCurrent();
    if (storage == nullptr) return false;
    storage->Clear();
    for (uint32_t n = 0; n * 10 < units; ++n) {
      const int category = kCraftBlendBenchKinds[n % 4];
      std::unique_ptr<IItemImpl> model = CreateInitializedItem(category, static_cast<int>((n / 4) % 8));
      if (!model) return false;
      model->mimicKind_ = -1;
      model->mimicParam_ = static_cast<int16_t>(n);
      StorageEntry* entry = storage->StoreCopy(model.get());
      if (entry == nullptr) return false;
      entry->count = std::min<uint32_t>(10, units - n * 10);
    }
    return true;
  }
  ObbertFusionBlendingRecipeFrame& recipes() { return *menu->GetRecipeFrame(); }

  orrin::test::LoadedItemDatabase database;
  QuietLog quiet;
  MenuBenchKeys input;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  RouteDesc route;
  ObbertFusionRoot* root = nullptr;
  ObbertFusionBlendingMenu* menu = nullptr;
};

void BM_CraftBlendBuildRecipeTab(benchmark::State& state) {
  CraftBlendBenchEngine f(static_cast<uint32_t>(state.range(0)));
  if (!f.ok) {
    state.SkipWithError("no engine, item data or recipes, or the Tag tab does not list the 200 recipes");
    return;
  }
  for (auto _ : state) {
    f.recipes().GatherCandidates();
    f.recipes().BuildRecipeList(kCraftBlendBenchTagTab);
    benchmark::DoNotOptimize(f.recipes().GetTabList(kCraftBlendBenchTagTab).entries.data());
  }
  int64_t candidates = 0;
  for (const auto& list : f.recipes().GetCandidates()) candidates += static_cast<int64_t>(list.size());
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_CraftBlendBuildRecipeTab)->Arg(5000)->Arg(25600)->Unit(benchmark::kMillisecond);

void BM_CraftBlendMaterialFrame(benchmark::State& state) {
  CraftBlendBenchEngine f(5000);
  if (!f.ok) {
    state.SkipWithError("no engine, item data or recipes, or the Tag tab does not list the 200 recipes");
    return;
  }
  // The first recipe's materials, the cursor on its tag slot (a cursor key
  // acts on its repeat, the second frame held).
  f.input.frame({Orrin::UI::MenuOk});
  f.craft_bench::Engine::step();
  f.step();
  for (int held = 0; held < 2; ++held) {
    f.input.frame({Orrin::UI::MenuCursorDown});
    f.craft_bench::Engine::step();
  }
  f.step();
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
BENCHMARK(BM_CraftBlendMaterialFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
