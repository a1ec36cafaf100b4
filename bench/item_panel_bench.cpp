// One frame of the item windows on the null device, update and draw, through
// the engine's sprite drawer with three half-size fonts:
// - the item description panel beside a ten-row item list, on a weapon with
//   eight orbs in its slots, three abilities and two resonance entries,
//   compared with a worn weapon;
// - the orb description window (menu 15) listing that weapon's 13 rows: twelve
//   drawn, a scroll bar, the detail pane and the equipment panel.
// Goal: under 0.2 ms of CPU each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/menu/orbdescpopup.h"
#include "game/menu/orbdescwindow.h"
#include "game/resource/bmpfont.h"
#include "game/resource/textureset.h"
#include "game/services/gameservices.h"
#include "support/menu_bench.h"
#include "unit/support/item_database_chunks.h"

namespace {


// Weapon 0's one rank: eight orbs, three abilities, two resonance entries;
// every orb kind fits every equipment and has a name, a short name and a text.
std::vector<std::string> PanelItemChunks() {
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  chunks[0] +=
      "local T = eOrbType\n"
      "Desc[1] = { { level = 1, attack = 7, attack_stride = 40, max_aug = 5, orb_slot = 8, rarity = 4,\n"
      "  orbs = { T.Hit, T.Bleeding, T.Heavy, T.Sweets, T.Happiness, T.Splash, T.Lengthen, T.TrapSearch },\n"
      "  abilities = { { T.Fatal, lv = 1 }, { T.Stronger, lv = 1 }, { T.AttackBooster, lv = 1 } },\n"
      "  resonance = { { T.Penetration, lv = 1 }, { T.Liberation, lv = 1 } } } }\n";
  chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7, format = \"Sharpens every blow a little.\" } end\n";
  chunks[11] =
      "Desc = { MaxOrbSlot = 20, MaxAbilities = 10, RarityMaxLevel = { 30, 50, 70, 90, 99 },\n"
      "  RarityMaxOrbSlot = { 4, 6, 8, 10, 12 }, RarityMaxAug = { 10, 20, 30, 40, 50 },\n"
      "  RarityMaxAttack = { 60, 90, 120, 160, 200 }, RarityMaxDefense = { 60, 90, 120, 160, 200 } }\n";
  chunks[12] +=
      "for t = 1, 137 do CaptionDesc[9][t] = { name = \"Bench Gem \" .. t, yomi = \"bench gem\",\n"
      "  caption = \"A gem that does a little of everything, for the bench.\", abbreviation = \"Gm\" .. t } end\n"
      "CaptionDesc[1][1] = { { name = \"Bench Blade\", yomi = \"bench blade\",\n"
      "  caption = \"A blade for measuring.\\tIt cuts time into frames.\", abbreviation = \"Blade\" } }\n";
  return chunks;
}

struct ItemPanelFixture : MenuBenchEngine {
  ItemPanelFixture() {
    ok = ok && database.load(PanelItemChunks());
    if (ok) makeItems();
  }

  void makeItems() {
    for (int i = 0; i < 10; ++i) {
      std::unique_ptr<IItemImpl> item = CreateItemImpl(static_cast<int>(eItemCategory::Weapon), 0);
      auto* equip = dynamic_cast<CEquipImpl*>(item.get());
      if (equip == nullptr || !equip->Init(static_cast<int>(eItemCategory::Weapon), 0)) {
        ok = false;
        return;
      }
      equip->aug_ = i % 4;
      equip->exp_ = 40;
      items.push_back(std::move(item));
    }
    blade = static_cast<CEquipImpl*>(items[3].get());
    ok = blade->GetOrbs().size() == 8 && blade->GetNumAbilities() == 3 && blade->GetNumResonances() == 2;
    wearer.equipment_[0] = items[0].get();
  }

  void drawList() {
    const vx::Color white{1, 1, 1, 1};
    for (size_t i = 0; i < items.size(); ++i) {
      DrawItemRow(items[i].get(), 130.0f, 120.0f + 52.0f * static_cast<float>(i), white, false, false, 300, i == 3);
    }
  }

  orrin::test::LoadedItemDatabase database;
  std::vector<std::unique_ptr<IItemImpl>> items;
  CEquipImpl* blade = nullptr;
  CActor wearer;
};

void BM_ItemPanelFrame(benchmark::State& state) {
  ItemPanelFixture f;
  if (!f.ok) {
    state.SkipWithError("no fonts, textures, item data or engine on the null device");
    return;
  }
  OrbDescPopup panel;
  panel.Open(f.blade, &f.wearer);
  const vx::Color white{1, 1, 1, 1};
  const auto step = [&] {
    f.frame([&] {
      panel.Update(1.0f / 60.0f);
      f.drawList();
      panel.Draw(white);
    });
  };
  for (int warm = 0; warm < 3; ++warm) step();
  for (auto _ : state) step();
}
BENCHMARK(BM_ItemPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_OrbWindowFrame(benchmark::State& state) {
  ItemPanelFixture f;
  if (!f.ok) {
    state.SkipWithError("no fonts, textures, item data or engine on the null device");
    return;
  }
  COrbDescWindow window;
  window.SetItem(f.blade);
  window.Open(static_cast<int32_t>(eOrbDescMode::Everything));
  window.StepFade(1.0f);  // past the fade: open
  if (window.GetCount() != 13) {
    state.SkipWithError("the bench weapon does not list 13 rows");
    return;
  }
  const auto step = [&] {
    f.frame([&] {
      window.Update(1.0f / 60.0f);
      window.Draw();
    });
  };
  for (int warm = 0; warm < 3; ++warm) step();
  for (auto _ : state) step();
  state.counters["rows"] = static_cast<double>(window.GetCount());
}
BENCHMARK(BM_OrbWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
