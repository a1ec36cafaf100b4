// The inventory menu over a full bag of 30 items, one of them a gap bag
// holding nine (the most a bag holds), most items drugs of mixed sort
// orders, names and identification:
// - BM_InventoryRebuildSortedTab: rebuilding the drug tab's list, which
//   gathers the bag and the bag's insides and sorts them. Goal: under 0.2 ms.
// - BM_InventoryMenuFrame: one frame of the open menu on the null device, its
//   update (no key held) and its draw (ten rows, tabs, scroll bar, counter,
//   key help and the description panel). Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/virtualkey.h"
#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/inventorymenu.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"

namespace {

constexpr int kCarried = 30;
constexpr int kDrugTab = 5;

// An item with a name and sort order of its own.
class InventoryBenchItem final : public IItemImpl {
 public:
  InventoryBenchItem(eItemCategory category, std::string name, unsigned order) : name_(std::move(name)), order_(order) {
    category_ = static_cast<int8_t>(category);
    type_ = static_cast<int16_t>(order);
  }
  const char* GetNameText() const override { return name_.c_str(); }
  unsigned GetSortOrder() const override { return order_; }

 private:
  std::string name_;
  unsigned order_;
};

struct InventoryBenchFixture : MenuBenchEngine {
  InventoryBenchFixture() {
    route.inventoryCapacity = kCarried;
    ItemServices::getInstance().currentRoute = [this] { return &route; };
    GameServices::getInstance().keys = &input.keys;
    Orrin::UI::UIServices::getInstance().keys = &input.keys;
    const char* names[] = {"Herb", "Bitter root", "Clear water", "Lamp oil of the flooded caves", "Salve", "Tonic"};
    for (int i = 0; i < kCarried - 1; ++i) {
      const eItemCategory category = i % 7 == 6 ? eItemCategory::Food : eItemCategory::Drug;
      auto item = std::make_unique<InventoryBenchItem>(category, names[i % 6], static_cast<unsigned>((i * 7) % 11));
      if (i % 5 == 0) item->flags_ = ItemStateFlags::Unidentified;
      if (player.inventory_->Append(item.get()) == nullptr) ok = false;
      items.push_back(std::move(item));
    }
    satchel.SetCapacity(CSukimaImpl::kMaxCapacity);
    for (int i = 0; i < CSukimaImpl::kMaxCapacity; ++i) {
      auto item = std::make_unique<InventoryBenchItem>(eItemCategory::Drug, names[(i + 2) % 6], static_cast<unsigned>(i));
      if (!satchel.Insert(item.get())) ok = false;
      items.push_back(std::move(item));
    }
    if (player.inventory_->Append(&satchel) == nullptr) ok = false;
    menu.SetContext(&player);
    menu.Open(static_cast<int32_t>(CInventoryMenu::Mode::Inventory));
    menu.StepFade(1.0f);
    // Over to the drug tab with the tab key, as the player does (it acts on
    // its first repeat, the frame after the press).
    for (int i = 0; i < kDrugTab; ++i) {
      input.frame({});
      menu.Update(0.0f);
      for (int held = 0; held < 2; ++held) {
        input.frame({Orrin::UI::MenuTabRight});
        menu.Update(0.0f);
      }
    }
    input.frame({});
    if (menu.GetTab() != kDrugTab) ok = false;
  }
  ~InventoryBenchFixture() {
    menu.Close();
    player.inventory_->ReleaseAll();
    // The bench owns what the bag holds.
    while (satchel.GetCount() > 0) satchel.RemoveAt(0);
    GameServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    ItemServices::getInstance().currentRoute = nullptr;
  }

  RouteDesc route;
  MenuBenchKeys input;
  CActor player;
  CSukimaImpl satchel;
  std::vector<std::unique_ptr<InventoryBenchItem>> items;
  CInventoryMenu menu{nullptr};
};

void BM_InventoryRebuildSortedTab(benchmark::State& state) {
  InventoryBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no engine on the null device, the bag did not fill, or the drug tab was not reached");
    return;
  }
  for (auto _ : state) {
    f.menu.RebuildList();
    benchmark::DoNotOptimize(f.menu.GetList().data());
  }
  state.counters["entries"] = static_cast<double>(f.menu.GetList().size());
}
BENCHMARK(BM_InventoryRebuildSortedTab)->Unit(benchmark::kMicrosecond);

void BM_InventoryMenuFrame(benchmark::State& state) {
  InventoryBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no fonts, textures or engine on the null device, or the bag did not fill");
    return;
  }
  f.menu.RebuildList();
  f.menu.SetCursor(12);
  for (int warm = 0; warm < 3; ++warm) f.frame([&] { f.menu.Draw(); });
  for (auto _ : state) {
    f.frame([&] {
      f.menu.Update(1.0f / 60.0f);
      f.menu.Draw();
    });
  }
}
BENCHMARK(BM_InventoryMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
