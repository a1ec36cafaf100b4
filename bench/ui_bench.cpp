// The UI toolkit's frame: update and draw of a 1,000-node tree (600 sprites
// on the canvas, 390 off it, 50 of them moving every frame) through the
// engine renderer on the null graphics device; and moving a 200-node panel,
// which only marks its subtree.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/null_engine.h"

namespace {

using namespace Orrin::UI;

constexpr UvRect kPiece{0.0f, 0.0f, 16.0f, 16.0f};

// The null engine with the UI's renderer set.
struct NullEnvironment : NullEngine {
  NullEnvironment() : NullEngine(4 << 20) {
    ok = ready;
    if (ok) UIServices::getInstance().renderer = renderer;
  }
  ~NullEnvironment() { UIServices::getInstance() = {}; }
  bool ok = false;
};

void BM_UITreeFrame(benchmark::State& state) {
  NullEnvironment env;
  if (!env.ok) {
    state.SkipWithError("the null renderer did not start");
    return;
  }
  auto* root = new UIObject(0, true);
  std::vector<UISprite*> moving;
  int sprites = 0;
  for (int p = 0; p < 9; ++p) {
    auto* panel = new UIObject(0, true);
    root->AddChild(panel);
    for (int i = 0; i < 110; ++i, ++sprites) {
      UITextureHandle none;
      auto* sprite = new UISprite(0, none, SpriteFrameDef{&kPiece, 0, 0, 0});
      panel->AddChild(sprite);
      const bool onCanvas = sprites < 600;
      sprite->SetPosition(onCanvas ? static_cast<float>((sprites * 37) % 1260) : 2000.0f,
                          static_cast<float>((sprites * 53) % 700));
      if (onCanvas && moving.size() < 50 && sprites % 12 == 0) moving.push_back(sprite);
    }
  }
  UITree tree;
  tree.SetRoot(root);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (UISprite* s : moving) s->SetPosition(static_cast<float>(frame % 1000), s->GetLocalY());
    env.renderer->beginFrame(env.target.get(), nullptr);
    tree.Update(1.0f / 60.0f);
    tree.Draw();
    env.renderer->endFrame();
    // Played on the null context (nothing reaches a GPU); it also frees the
    // frame's command space, which would otherwise fill and drop later draws.
    env.framework.flush();
  }
  state.counters["drawn"] = static_cast<double>(tree.GetDrawList().size());
}
BENCHMARK(BM_UITreeFrame)->Unit(benchmark::kMicrosecond);

void BM_UIMovePanel(benchmark::State& state) {
  UIObject panel(0, true);
  for (int i = 0; i < 199; ++i) panel.AddChild(new UIObject(0, true));
  float x = 0.0f;
  for (auto _ : state) {
    x = x == 0.0f ? 1.0f : 0.0f;
    panel.SetPosition(x, 0.0f);
    benchmark::DoNotOptimize(panel.IsDirty());
  }
}
BENCHMARK(BM_UIMovePanel)->Unit(benchmark::kNanosecond);

}  // namespace
