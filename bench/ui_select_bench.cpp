// The character select's partner view on the null graphics device with the
// bench fonts and no pictures: one frame of update and draw with twenty face
// icons while both standing pictures slide (the selection moves to the next
// icon before every frame, so each frame restarts the slides). Goal under
// 0.5 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/ui/select/characterselectmenu.h"
#include "game/ui/select/characterselectroots.h"
#include "game/ui/select/choiceviews.h"
#include "game/ui/select/faceicongrid.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "support/menu_bench.h"

namespace {

using namespace Orrin::UI;

// A store without textures: the screen runs without pictures.
class SelectBenchTextures final : public IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

struct SelectBenchScreen : MenuBenchEngine {
  SelectBenchScreen() {
    if (!ok) return;
    UIServices::getInstance().renderer = renderer;
    UIServices::getInstance().textures = &textures;
    root = new CharacterSelectRoot();
    root->SetShownCallback([](bool) {});
    root->SetOpenEquipCallback([](int32_t, int32_t) {});
    tree.SetRoot(root);
    CharacterSelectMenu& menu = *root->GetMenu();
    // One player, so the menu opens on the partner choice of twenty.
    menu.playerCandidates = {45};
    for (int32_t type = 0; type < 21; ++type) {
      if (type != 5) menu.partnerCandidates.push_back(type == 0 ? 5 : type + 40);
    }
    menu.Reset(false);
    root->Show();
    for (int i = 0; i < 3; ++i) tree.Update(1.0f / 60.0f);
    ok = menu.GetState() == CharacterSelectMenu::StatePartner &&
         menu.GetPartnerView()->GetGrid()->GetShownCount() == FaceIconGrid::kPartnerIcons;
  }
  ~SelectBenchScreen() {
    tree.Destroy();
    UIServices::getInstance() = {};
  }

  SelectBenchTextures textures;
  UITree tree;
  CharacterSelectRoot* root = nullptr;
};

void BM_SelectPartnerViewFrame(benchmark::State& state) {
  SelectBenchScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the null renderer or the bench fonts did not start, or the partner view did not open");
    return;
  }
  FaceIconGrid& grid = *screen.root->GetMenu()->GetPartnerView()->GetGrid();
  int32_t next = 0;
  for (auto _ : state) {
    next = (next + 1) % FaceIconGrid::kPartnerIcons;
    grid.SelectIndex(next);
    screen.renderer->beginFrame(screen.target.get(), nullptr);
    screen.tree.Update(1.0f / 60.0f);
    screen.tree.Draw();
    screen.renderer->endFrame();
    // Played on the null context; it also frees the frame's command space.
    screen.framework.flush();
  }
  state.counters["drawn"] = static_cast<double>(screen.tree.GetDrawList().size());
}
BENCHMARK(BM_SelectPartnerViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
