#pragma once
// The crafting shop's screens on the null device, shared by the shop's
// benchmarks: the menu benches' engine with the UI services pointed at it,
// the bench fonts and a store without textures (the screens run without
// pictures), one frame of the tree per step, and the per-frame allocation
// counter. The services are put back as they were when the fixture ends.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "menu_bench.h"
#include "unit/support/allocation_count.h"

namespace craft_bench {

inline constexpr float kFrame = 1.0f / 60.0f;

class NoTextures final : public Orrin::UI::IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

struct Engine : MenuBenchEngine {
  Engine() : savedUi(Orrin::UI::UIServices::getInstance()) {
    Orrin::UI::UIServices& ui = Orrin::UI::UIServices::getInstance();
    ui = Orrin::UI::UIServices{};
    ui.renderer = renderer;
    ui.textures = &store;
    for (int i = 0; i < Orrin::UI::UIServices::kFontCount; ++i) ui.fonts[static_cast<size_t>(i)] = &fonts[i];
  }
  ~Engine() {
    tree.Destroy();
    Orrin::UI::UIServices::getInstance() = savedUi;
  }
  // One frame of the tree, played on the null context (which also frees the
  // frame's command space).
  void step() {
    renderer->beginFrame(target.get(), nullptr);
    tree.Update(kFrame);
    tree.Draw();
    renderer->endFrame();
    framework.flush();
  }

  Orrin::UI::UIServices savedUi;
  NoTextures store;
  Orrin::UI::UITree tree;
};

// Reports the allocations per frame (-1 when the build cannot count them);
// with `failOnAny`, any allocation fails the benchmark.
inline void ReportAllocations(benchmark::State& state, long allocations, bool failOnAny) {
  const bool counted = orrin::test::AllocationCount::available();
  state.counters["allocations"] =
      counted ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : -1.0;
  if (failOnAny && counted && allocations > 0) {
    const std::string why = "a steady frame allocated " + std::to_string(allocations) + " times in " +
                            std::to_string(state.iterations()) + " frames";
    state.SkipWithError(why.c_str());
  }
}

}  // namespace craft_bench
