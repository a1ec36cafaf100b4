// The title screen's frames on the null device: one frame of the title
// screen's tree (update and draw through the engine renderer) with the
// save-slot window open over two filled slots and its help bar, the backdrop
// and the dim layer: the frame the title scene runs while the player chooses
// a slot; and one frame of the title scene's menu (the scene's update with
// its entry animations and tree, its draw through the render queue with the
// entries' sheets, the bottom bar and the version text): the frame the title
// runs while the player stands at the menu. Movie decoding is not in either.
// The goal for each is under 0.5 ms; the unit tests check that the tree's
// frame allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scenecontroller.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "game/scene/scenefactory.h"
#include "game/scene/titlescene.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/title/saveslotwindow.h"
#include "game/title/titleroot.h"
#include "game/title/titlewidgets.h"
#include "game/ui/uiservices.h"
#include "support/font_pages.h"
#include "support/null_engine.h"
#include "unit/support/scripted_av_player.h"

namespace {

using namespace Orrin::UI;
using namespace TitleUIObject;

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
    UIServices& ui = UIServices::getInstance();
    ui.renderer = renderer;
    ui.textures = &store;
    ui.fonts = {&font, &font, &font};
  }
  ~Environment() { UIServices::getInstance() = {}; }
  BenchPageSource source;
  CTextureContainer container;
  BenchNoGlyphDrawer drawer;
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

// Pages for the fonts (group 0) and the title's six sheets (group 12): every
// entry one 1024-texel page without a device object.
class TitleSheets final : public BenchPageSource {
 public:
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 8; }
};

// Makes the title scene only (no other scene is asked for while the menu stands).
class TitleOnly final : public Orrin::SceneController::IOrrinSceneFactory {
 public:
  explicit TitleOnly(TitleSceneHost host) : host_(std::move(host)) {}
  std::shared_ptr<Orrin::SceneController::QzSceneBase> createScene(int32_t id) override {
    if (id != CSceneFactory::TitleScene) return nullptr;
    auto scene = std::make_shared<CTitleScene>(host_);
    title = scene.get();
    return scene;
  }
  CTitleScene* title = nullptr;

 private:
  TitleSceneHost host_;
};

struct TitleMenuFixture : NullEngine {
  TitleMenuFixture() : NullEngine(8 << 20) {
    container.setSource(&source);
    container.initialize();
    ok = ready && container.addGroup(0, 0, true, 0) && container.addGroup(12, 12, true, 0);
    ok = LoadBenchFonts(fonts, renderer) && ok;
    saved = GameServices::getInstance();
    GameServices& game = GameServices::getInstance();
    game.renderer = renderer;
    game.sprites = renderer ? renderer->getSpriteDraw() : nullptr;
    game.fonts = fonts;
    game.renderQueue = &queue;
    game.textures = &container;
    game.screenFade = &fade;
    Orrin::UI::UIServices& ui = Orrin::UI::UIServices::getInstance();
    ui.renderer = renderer;
    ui.textures = &store;
    ui.fonts = {&fonts[0], &fonts[1], &fonts[2]};
    TitleSceneHost host;
    host.loadRoutes = [](RouteDescSet& routes) {
      static constexpr char kRoutes[] =
          "RouteDescTable = { {name = \"Home\", floor_count = {1, 1}, caution_turn_count = {1, 2, 3}} }\n"
          "RouteClearResultMessage = {}\nZoneDescTable = {}\n";
      ScriptManager scripts;
      if (!scripts.Initialize()) return false;
      scripts.OpenLibraries(ScriptManager::LibTable);
      return routes.LoadChunk(&scripts, kRoutes, sizeof kRoutes - 1, "routes");
    };
    // The movies do not open: the menu comes up after the missing movie's time.
    host.moviePlayers = [] {
      auto player = std::make_shared<orrin::test::ScriptedAvPlayer>();
      player->opens = false;
      return player;
    };
    host.versionText = "ver1.02";
    factory = std::make_shared<TitleOnly>(std::move(host));
    controller = std::make_unique<Orrin::SceneController::QzSceneController>();
    controller->setSceneFactory(factory);
    controller->request(Orrin::SceneController::QzSceneController::Change, CSceneFactory::TitleScene);
  }
  ~TitleMenuFixture() {
    // The scene (its tree and movie) goes while the services it used are still in place.
    controller.reset();
    factory.reset();
    Orrin::UI::UIServices::getInstance() = {};
    GameServices::getInstance() = saved;
    for (auto& font : fonts) font.clear();
    container.finalize();
  }

  // One frame as the game manager runs it: the fade and the scene's update,
  // then the scene's layers through the render queue on the null device.
  bool step() {
    fade.Update(kFrame);
    if (!controller->update(kFrame)) return false;
    queue.Clear();
    bool drawn = true;
    frame([&] {
      drawn = controller->draw();
      queue.Sort();
      queue.Draw();
      fade.Draw(renderer->getSpriteDraw());
    });
    return drawn;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  TitleSheets source;
  CTextureContainer container;
  Orrin::FontLib::CBmpFont fonts[3] = {Orrin::FontLib::CBmpFont(&container), Orrin::FontLib::CBmpFont(&container),
                                       Orrin::FontLib::CBmpFont(&container)};
  PageStore store;
  Orrin::Graphics::QzRenderQueue queue;
  ScreenFade fade;
  std::unique_ptr<Orrin::SceneController::QzSceneController> controller;
  std::shared_ptr<TitleOnly> factory;
  GameServices saved;
  bool ok = false;
};

void BM_TitleMenuFrame(benchmark::State& state) {
  TitleMenuFixture fixture;
  if (!fixture.ok) {
    state.SkipWithError("the null renderer, the bench fonts or the title's sheets did not start");
    return;
  }
  // Through the readiness pass and the opening to the menu, and on until
  // every entry stands (the cursor's highlight keeps running).
  int frames = 0;
  const auto atMenu = [&] {
    const CTitleScene* title = fixture.factory->title;
    return title != nullptr && title->getState() == CTitleScene::Menu && title->takesKeys();
  };
  for (; frames < 60 * 20 && !atMenu(); ++frames) {
    if (!fixture.step()) break;
  }
  if (!atMenu()) {
    state.SkipWithError("the title did not reach its menu");
    return;
  }
  for (int i = 0; i < 60 * 5; ++i) fixture.step();
  for (auto _ : state) {
    if (!fixture.step()) {
      state.SkipWithError("the title's frame failed");
      return;
    }
  }
  state.counters["layers"] = static_cast<double>(fixture.queue.GetCount());
}
BENCHMARK(BM_TitleMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
