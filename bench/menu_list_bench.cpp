// One frame of an old-style item list on the null device: ten item rows
// (frame, icon, marks, name bar, level or price, name, holder), a grouped
// money figure, a page counter and the key-help line, through the engine's
// sprite drawer with three half-size fonts. Goal: under 0.5 ms of CPU and no
// allocation in a steady frame (counted by the "allocations" counter when
// the build has the sanitizer's hooks; the rows read their names, long ones
// too, without copying them).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/resource/bmpfont.h"
#include "game/resource/textureset.h"
#include "game/services/gameservices.h"
#include "support/menu_bench.h"
#include "unit/support/allocation_count.h"

namespace {


// A list entry with a name of its own.
class NamedBenchItem : public IItemImpl {
 public:
  explicit NamedBenchItem(const char* name) : name_(name) {}
  const char* GetNameText() const override { return name_; }

 private:
  const char* name_;
};

struct MenuListFixture : MenuBenchEngine {
  MenuListFixture() { makeItems(); }

  void makeItems() {
    const char* names[] = {"Herb", "Bread", "Ward tag", "Lamp oil of the flooded caves", "Rope", "Gem", "Scroll"};
    const eItemCategory kinds[] = {eItemCategory::Drug, eItemCategory::Food, eItemCategory::Tag, eItemCategory::Drug,
                                   eItemCategory::Other, eItemCategory::Material, eItemCategory::Card};
    for (int i = 0; i < 7; ++i) {
      auto item = std::make_unique<NamedBenchItem>(names[i]);
      item->category_ = static_cast<int8_t>(kinds[i]);
      item->type_ = static_cast<int16_t>(i);
      item->flags_ = static_cast<uint16_t>(i == 1 ? ItemStateFlags::ShopItem : i == 3 ? ItemStateFlags::Cursed : 0);
      items.push_back(std::move(item));
    }
    for (int i = 0; i < 3; ++i) {
      auto sword = std::make_unique<CEquipImpl>();
      sword->category_ = static_cast<int8_t>(i == 2 ? eItemCategory::Shield : eItemCategory::Weapon);
      sword->type_ = 0;
      sword->level_ = 3 + 7 * i;
      items.push_back(std::move(sword));
    }
  }

  void drawList(int page) {
    Orrin::Graphics::IOrrinSpriteDraw* sprites = renderer->getSpriteDraw();
    const MenuFrame* digits = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
    const vx::Color white{1, 1, 1, 1};
    for (size_t i = 0; i < items.size(); ++i) {
      DrawItemRow(items[i].get(), 130.0f, 120.0f + 52.0f * static_cast<float>(i), white, false, false, 300, i == 8);
    }
    sprites->setColor(1, 1, 1, 1);
    DrawNumberGrouped(sprites, GetMenuTexture(MenuTexture::Digits), digits, 1234567u + uint64_t(page), 1100, 60, 15);
    DrawNumberForward(sprites, GetMenuTexture(MenuTexture::Digits), digits, page % 9 + 1, 43, 204, 22);
    DrawNumberSprites(sprites, GetMenuTexture(MenuTexture::Digits), digits, 9, 90, 214, 22);
    DrawMenuHelpText(sprites, "Z: use  X: back  A/S: page", 0);
  }

  std::vector<std::unique_ptr<IItemImpl>> items;
};

void BM_OldMenuListFrame(benchmark::State& state) {
  MenuListFixture f;
  if (!f.ok) {
    state.SkipWithError("no fonts, textures or engine on the null device");
    return;
  }
  int page = 0;
  for (int warm = 0; warm < 3; ++warm) f.frame([&] { f.drawList(page); });
  long allocations = 0;
  for (auto _ : state) {
    f.frame([&] {
      orrin::test::AllocationCount count;  // the list's own drawing, not the engine's frame
      f.drawList(++page);
      allocations += count.allocations();
    });
  }
  // Per frame; -1 without the sanitizer's hooks.
  state.counters["allocations"] = orrin::test::AllocationCount::available()
                                      ? static_cast<double>(allocations) / static_cast<double>(state.iterations())
                                      : -1.0;
}
BENCHMARK(BM_OldMenuListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
