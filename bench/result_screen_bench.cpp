// The result screen on the null graphics device with the bench fonts and no
// pictures: filling the screen from a
// run's result (SetResult; goal under 1 ms), and one frame of its appear
// sequence, update and draw (goal under 0.5 ms). The results alternate
// between a defeat and a clear with a partner each, so every text, number
// and picture changes on each filling.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/script/scriptmanager.h"
#include "game/state/rankingtable.h"
#include "game/ui/result/resultscreen.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "support/menu_bench.h"
#include "unit/support/ranking_tables.h"

namespace {

using namespace Orrin::UI;

constexpr const char* kResultScreenRoutes = R"(
RouteDescTable = {
  { name = "Camp", floor_count = {1, 1}, caution_turn_count = {0, 0, 0} },
  { name = "Lantern Caves", floor_count = {4, 4}, caution_turn_count = {0, 0, 0} },
}
)";

// A store without textures: the screen runs without pictures.
class ResultBenchTextures final : public IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

// The menu benches' engine gives the bench fonts, so the texts are laid out.
struct ResultBenchScreen : MenuBenchEngine {
  ResultBenchScreen() {
    if (!ok) return;
    ok = false;
    UIServices::getInstance().renderer = renderer;
    UIServices::getInstance().textures = &textures;
    if (!scripts.Initialize()) return;
    scripts.OpenLibraries(ScriptManager::LibTable);
    const std::string chunk = kResultScreenRoutes;
    if (!routes.LoadChunk(&scripts, chunk.data(), chunk.size(), "routes")) return;
    defeat = orrin::test::MakeRankedResult(1, 4200, RunOutcome::Defeated, 3661, 1);
    clear = orrin::test::MakeRankedResult(1, 98000, RunOutcome::Cleared, 100000, 1);
    root = new ResultRoot([this] { return &routes; });
    tree.SetRoot(root);
    root->Show();
    ok = true;
  }
  ~ResultBenchScreen() {
    tree.Destroy();
    UIServices::getInstance() = {};
  }

  ResultBenchTextures textures;
  ScriptManager scripts;
  RouteDescSet routes;
  std::unique_ptr<RunResult> defeat;
  std::unique_ptr<RunResult> clear;
  UITree tree;
  ResultRoot* root = nullptr;
};

void BM_ResultScreenSetResult(benchmark::State& state) {
  ResultBenchScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the null renderer, the bench fonts or the route table did not start");
    return;
  }
  bool cleared = false;
  for (auto _ : state) {
    cleared = !cleared;
    screen.root->SetResult(cleared ? screen.clear.get() : screen.defeat.get());
  }
}
BENCHMARK(BM_ResultScreenSetResult)->Unit(benchmark::kMicrosecond);

void BM_ResultScreenAppearFrame(benchmark::State& state) {
  ResultBenchScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the null renderer, the bench fonts or the route table did not start");
    return;
  }
  screen.root->SetResult(screen.defeat.get());
  ResultMenu& menu = *screen.root->GetMenu();
  menu.Reset();
  for (auto _ : state) {
    if (menu.GetState() == ResultMenu::Ready) {
      state.PauseTiming();
      menu.Reset();
      state.ResumeTiming();
    }
    screen.renderer->beginFrame(screen.target.get(), nullptr);
    screen.tree.Update(1.0f / 60.0f);
    screen.tree.Draw();
    screen.renderer->endFrame();
    // Played on the null context; it also frees the frame's command space.
    screen.framework.flush();
  }
  state.counters["drawn"] = static_cast<double>(screen.tree.GetDrawList().size());
}
BENCHMARK(BM_ResultScreenAppearFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
