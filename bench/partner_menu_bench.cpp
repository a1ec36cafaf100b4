// The partner menu's status screen while the item description slides: the
// player alone on the floor, the focus on his weapon bar, the description
// sliding in and out again without a stop (each slide 0.1 s, six frames).
// - BM_PartnerMenuSlideFrame: one frame on the null device, the screen's
//   update (its keys, the slide and the panels fading against it) and its
//   draw (the tree at the menu's fade, then the description popup). No UI
//   pictures are loaded: the cost is the tree's, the texts' and the popup's.
//   Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "engine/input/virtualkey.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/menu/partnermenu.h"
#include "game/ui/status/itemdescwindow.h"
#include "game/ui/status/statusmenu.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"

namespace {

// A store without textures: the screen runs without pictures.
class PartnerBenchTextures final : public Orrin::UI::IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

class PartnerBenchWeapon final : public IItemImpl {
 public:
  PartnerBenchWeapon() {
    category_ = static_cast<int8_t>(eItemCategory::Weapon);
    type_ = 1;
  }
  const char* GetNameText() const override { return "Driftwood Staff"; }
};

struct PartnerBenchFixture : MenuBenchEngine {
  static constexpr float kFrame = 1.0f / 60.0f;

  PartnerBenchFixture() : savedUi(Orrin::UI::UIServices::getInstance()) {
    Orrin::UI::UIServices& ui = Orrin::UI::UIServices::getInstance();
    ui.textures = &textures;
    ui.renderer = renderer;
    for (int i = 0; i < Orrin::UI::UIServices::kFontCount; ++i) ui.fonts[static_cast<size_t>(i)] = &fonts[i];
    ui.keys = &input.keys;
    GameServices::getInstance().keys = &input.keys;
    player.actorType_ = 45;
    player.hp_ = player.maxHp_ = 60;
    player.level_ = 12;
    if (player.inventory_->Append(&weapon) == nullptr) ok = false;
    player.Equip(0, &weapon, true);
    map.SetViewer(&player);
    DungeonMenuHost host;
    host.map = [this] { return &map; };
    menu = std::make_unique<CPartnerMenu>(nullptr, host);
    menu->Open(0);
    // Opened; the return bar has the focus: down (on its first repeat, the
    // frame after the press) moves it to the weapon bar.
    for (int i = 0; i < 10; ++i) Step({});
    for (int held = 0; held < 2; ++held) Step({Orrin::UI::MenuCursorDown});
    Step({});
    ok = ok && player.GetEquipment(eEquipSlot::Weapon) == &weapon && Desc() != nullptr &&
         Desc()->GetSlideProgress() > 0.0f;
  }
  ~PartnerBenchFixture() {
    menu->Close();
    menu.reset();
    player.inventory_->ReleaseAll();
    GameServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance() = savedUi;
  }

  Orrin::UI::ItemDescWindow* Desc() const {
    Orrin::UI::StatusMenu* screen = menu->GetStatusMenu();
    return screen != nullptr ? screen->GetDescWindow() : nullptr;
  }
  void Step(std::set<int> held) {
    input.frame(std::move(held));
    menu->Update(kFrame);
    menu->StepFade(kFrame);
  }

  Orrin::UI::UIServices savedUi;
  PartnerBenchTextures textures;
  MenuBenchKeys input;
  PartnerBenchWeapon weapon;
  CActor player;
  CDungeonMap map;
  std::unique_ptr<CPartnerMenu> menu;
};

void BM_PartnerMenuSlideFrame(benchmark::State& state) {
  PartnerBenchFixture f;
  if (!f.ok) {
    state.SkipWithError(
        "no engine on the null device, the weapon was not carried, or the description did not slide in");
    return;
  }
  Orrin::UI::ItemDescWindow* desc = f.Desc();
  bool in = true;
  for (auto _ : state) {
    // Turned round at either end, so that every frame is one of a slide.
    const float progress = desc->GetSlideProgress();
    if ((in && progress >= 1.0f) || (!in && progress <= 0.0f)) {
      in = !in;
      desc->Slide(in);
    }
    f.frame([&] {
      f.Step({});
      f.menu->Draw();
    });
  }
}
BENCHMARK(BM_PartnerMenuSlideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
