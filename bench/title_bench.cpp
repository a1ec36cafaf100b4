// One frame of the title screen's tree (update and draw through the engine
// renderer on the null device) with the save-slot window open over two
// filled slots and its help bar, the backdrop and the dim layer: the frame
// the title scene runs while the player chooses a slot. The goal is under
// 0.5 ms; the unit tests check that such a frame allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "game/title/saveslotwindow.h"
#include "game/title/titleroot.h"
#include "game/title/titlewidgets.h"
#include "game/ui/uiservices.h"
#include "support/font_pages.h"
#include "support/null_engine.h"

namespace {

using namespace Orrin::UI;
using namespace TitleUIObject;

class NoDrawer : public Orrin::FontLib::IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect&, const float*) override {}
  void end() override {}
};

// Every texture the tree asks for is one 1024-texel page without a device object.
class PageStore final : public IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry* entry) override { return entry != nullptr ? &page_ : nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return reinterpret_cast<TextureEntry*>(&slot_); }

 private:
  BenchPageTexture page_;
  int slot_ = 0;
};

class BothSlots final : public ISaveSlotStatus {
 public:
  bool IsFilePresent(int32_t) const override { return true; }
};

std::vector<uint8_t> asciiFont() {
  Orrin::FontLib::BmFontDescription font;
  font.fontSize = 32;
  font.lineHeight = 36;
  font.pageNames = {"page_000.png"};
  for (uint32_t c = 32; c < 127; ++c) {
    Orrin::FontLib::BmFontGlyph glyph;
    glyph.id = c;
    glyph.x = uint16_t((c % 16) * 32);
    glyph.y = uint16_t((c / 16) * 36);
    glyph.advance = 18;
    glyph.width = 16;
    glyph.height = 32;
    font.glyphs.push_back(glyph);
  }
  return Orrin::FontLib::writeBmFont(font);
}

struct Environment : NullEngine {
  Environment() : NullEngine(4 << 20) {
    container.setSource(&source);
    container.initialize();
    container.addGroup(0, 0, true, 0);
    font.setGlyphDrawer(&drawer);
    const std::vector<uint8_t> bytes = asciiFont();
    ok = ready && font.loadFromMemory(bytes.data(), bytes.size(), 0, 0, "bench");
    UIServices& ui = UIServices::get();
    ui.renderer = renderer;
    ui.textures = &store;
    ui.fonts = {&font, &font, &font};
  }
  ~Environment() { UIServices::get() = {}; }
  BenchPageSource source;
  CTextureContainer container;
  NoDrawer drawer;
  Orrin::FontLib::CBmpFont font{&container};
  PageStore store;
  BothSlots slots;
  bool ok = false;
};

void BM_TitleTreeSlotWindowFrame(benchmark::State& state) {
  Environment env;
  if (!env.ok) {
    state.SkipWithError("the null renderer or the bench font did not start");
    return;
  }
  TitleServices services;
  services.saves = &env.slots;
  TitleUI ui(services);
  TitleRoot& root = ui.Root();
  SelectSaveSlotWindow& window = *root.saveSlots;
  root.backGround->Show();
  window.Show();
  for (int32_t slot : {2, 3}) {
    window.SetSlotVisible(slot, true);
    window.SetSlotInfo(slot, 13'300'000'000'000'000 + slot, 360000 + slot, 123456, 789, "Misty Forest");
  }
  window.SelectSlot(2);
  // Past the band's opening and the backdrop's fade: a steady frame.
  for (int i = 0; i < 60; ++i) ui.Update(1.0f / 60.0f);
  for (auto _ : state) {
    env.renderer->beginFrame(env.target.get(), nullptr);
    ui.Update(1.0f / 60.0f);
    ui.Draw();
    env.renderer->endFrame();
    // Played on the null context (nothing reaches a GPU); it also frees the
    // frame's command space, which would otherwise fill and drop later draws.
    env.framework.flush();
  }
  state.counters["drawn"] = static_cast<double>(ui.Tree().GetDrawList().size());
}
BENCHMARK(BM_TitleTreeSlotWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
