// The crafting shop's panes on the null device with the bench fonts and no
// pictures, one frame of update and draw each:
// - BM_CraftShopTopMenuSlideInFrame: the top menu with all six services
//   offered while its rows slide in (the menu is shown again, out of the
//   timing, before the slide ends, so every measured frame is mid-slide);
// - BM_CraftShopComparedItemPaneFrame: the item pane of a weapon compared
//   with another weapon, its orb table full (fifteen abilities and fifteen
//   filled orb slots).
// Goal: under 0.5 ms each, and no allocation in a steady frame: the
// "allocations" counter reports them per frame when the build can count them
// (-1 when it cannot), and any allocation fails the benchmark.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/itemfactory.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "support/craft_bench.h"
#include "support/menu_bench.h"
#include "unit/support/allocation_count.h"
#include "unit/support/item_database_chunks.h"

namespace {

// No using-directive: the benchmarks share unity batches.
using Orrin::UI::UIObject;
using Orrin::UI::ObbertFusionRoot;
using Orrin::UI::ObbertFusionContext;
using Orrin::UI::ObbertFusionItemInfo;
using Orrin::UI::kObbertFusionServiceCount;

// The last row starts 0.25 s in and slides for 1/6 s: 25 frames in all.
constexpr int kCraftBenchSlideFrames = 20;
using CraftBenchEngine = craft_bench::Engine;

void CraftBenchReportAllocations(benchmark::State& state, long allocations) {
  craft_bench::ReportAllocations(state, allocations, true);
}

struct CraftBenchTopMenu : CraftBenchEngine {
  CraftBenchTopMenu() {
    if (!ok) return;
    GameServices::getInstance().gameData = &game;
    for (eGF flag : {eGF::Unlock_Combine, eGF::Unlock_BlendItem, eGF::Unlock_BlendEquip, eGF::Unlock_Identify,
                     eGF::Unlock_Decomposition, eGF::Unlock_Fusion}) {
      game.vars.SetFlag(flag, true);
    }
    ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc* { return &route; };
    ObbertFusionContext::getInstance().floor = []() -> const DungeonDescSet* { return nullptr; };
    root = new ObbertFusionRoot();
    tree.SetRoot(root);
    root->Show();
    int shown = 0;
    for (int32_t i = 0; i < kObbertFusionServiceCount; ++i) shown += root->GetTopMenu()->GetEntry(i)->IsVisible();
    ok = shown == kObbertFusionServiceCount;
  }
  ~CraftBenchTopMenu() {
    tree.Destroy();
    ObbertFusionContext::Reset();
    GameServices::getInstance().gameData = nullptr;
  }
  // The rows start their slide again.
  void restart() {
    root->GetTopMenu()->Hide();
    root->GetTopMenu()->Show();
  }

  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  RouteDesc route;
  ObbertFusionRoot* root = nullptr;
};

void BM_CraftShopTopMenuSlideInFrame(benchmark::State& state) {
  CraftBenchTopMenu f;
  if (!f.ok) {
    state.SkipWithError("the null renderer or the bench fonts did not start, or not all six services were offered");
    return;
  }
  // A first pass through the slide lays everything out.
  for (int i = 0; i < kCraftBenchSlideFrames; ++i) f.step();
  f.restart();
  f.step();
  long allocations = 0;
  int frame = 1;
  for (auto _ : state) {
    if (frame == kCraftBenchSlideFrames) {
      state.PauseTiming();
      f.restart();
      f.step();
      frame = 1;
      state.ResumeTiming();
    }
    orrin::test::AllocationCount count;
    f.step();
    allocations += count.allocations();
    ++frame;
  }
  state.counters["drawn"] = static_cast<double>(f.tree.GetDrawList().size());
  CraftBenchReportAllocations(state, allocations);
}
BENCHMARK(BM_CraftShopTopMenuSlideInFrame)->Unit(benchmark::kMicrosecond);

// Weapons of one rank with fifteen orb slots filled and fifteen abilities;
// every orb kind fits every equipment and has a name and a short name.
std::vector<std::string> CraftBenchItemChunks() {
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  chunks[0] +=
      "local T = eOrbType\n"
      "Desc[1] = { { level = 1, attack = 7, attack_stride = 40, max_aug = 5, orb_slot = 15, rarity = 4,\n"
      "  orbs = { T.Hit, T.Bleeding, T.Heavy, T.Sweets, T.Happiness, T.Splash, T.Lengthen, T.TrapSearch,\n"
      "           T.Healing, T.Economy, T.Digging, T.Fatal, T.Stronger, T.Penetration, T.Liberation },\n"
      "  abilities = { { T.Fatal, lv = 1 }, { T.Stronger, lv = 1 }, { T.AttackBooster, lv = 1 },\n"
      "    { T.Hit, lv = 1 }, { T.Bleeding, lv = 1 }, { T.Heavy, lv = 1 }, { T.Sweets, lv = 1 },\n"
      "    { T.Happiness, lv = 1 }, { T.Splash, lv = 1 }, { T.Lengthen, lv = 1 }, { T.TrapSearch, lv = 1 },\n"
      "    { T.Healing, lv = 1 }, { T.Economy, lv = 1 }, { T.Digging, lv = 1 }, { T.Penetration, lv = 1 } } } }\n";
  chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7, format = \"Sharpens every blow a little.\" } end\n";
  chunks[11] =
      "Desc = { MaxOrbSlot = 20, MaxAbilities = 15, RarityMaxLevel = { 30, 50, 70, 90, 99 },\n"
      "  RarityMaxOrbSlot = { 15, 15, 15, 15, 15 }, RarityMaxAug = { 10, 20, 30, 40, 50 },\n"
      "  RarityMaxAttack = { 60, 90, 120, 160, 200 }, RarityMaxDefense = { 60, 90, 120, 160, 200 } }\n";
  chunks[12] +=
      "for t = 1, 137 do CaptionDesc[9][t] = { name = \"Bench Gem \" .. t, yomi = \"bench gem\",\n"
      "  caption = \"A gem that does a little of everything, for the bench.\", abbreviation = \"Gm\" .. t } end\n"
      "CaptionDesc[1][1] = { { name = \"Bench Blade\", yomi = \"bench blade\",\n"
      "  caption = \"A blade for measuring.\\tIt cuts time into frames.\", abbreviation = \"Blade\" } }\n";
  return chunks;
}

struct CraftBenchItemPane : CraftBenchEngine {
  CraftBenchItemPane() {
    ok = ok && database.load(CraftBenchItemChunks());
    if (!ok) return;
    blade = make(3, 2);
    other = make(1, 4);
    if (blade == nullptr || other == nullptr) {
      ok = false;
      return;
    }
    // The compared weapon lacks the last orb: one mark in the table.
    other->RemoveOrbAt(static_cast<int>(other->GetOrbs().size()) - 1);
    auto* root = new UIObject(0, true);
    pane = new ObbertFusionItemInfo();
    root->AddChild(pane);
    tree.SetRoot(root);
    pane->SetItem(blade.get(), other.get(), true, false, true);
    ok = blade->GetOrbs().size() == 15 && blade->GetNumAbilities() == 15 && pane->GetOrbTable()->IsVisible();
  }
  ~CraftBenchItemPane() { tree.Destroy(); }

  std::unique_ptr<CEquipImpl> make(int32_t aug, int32_t level) {
    std::unique_ptr<IItemImpl> item = CreateItemImpl(static_cast<int>(eItemCategory::Weapon), 0);
    auto* equip = dynamic_cast<CEquipImpl*>(item.get());
    if (equip == nullptr || !equip->Init(static_cast<int>(eItemCategory::Weapon), 0)) return nullptr;
    equip->aug_ = aug;
    equip->level_ = level;
    item.release();
    return std::unique_ptr<CEquipImpl>(equip);
  }

  orrin::test::LoadedItemDatabase database;
  std::unique_ptr<CEquipImpl> blade;
  std::unique_ptr<CEquipImpl> other;
  ObbertFusionItemInfo* pane = nullptr;
};

void BM_CraftShopComparedItemPaneFrame(benchmark::State& state) {
  CraftBenchItemPane f;
  if (!f.ok) {
    state.SkipWithError("no fonts, item data or engine on the null device, or the weapon's orb table is not full");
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
  CraftBenchReportAllocations(state, allocations);
}
BENCHMARK(BM_CraftShopComparedItemPaneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
