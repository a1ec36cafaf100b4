// The adventure's message text: AddSpeech of a tagged two-page message in a
// warm layout (only string storage is allocated), and one frame of the
// message window: DrawBody of a fully revealed page alone, and the whole
// window (frame, plate, name, body, page-end mark) through the engine's
// sprite drawer on the null device. Three fonts of 24, 20 and 16 pixels
// drawn at half size, as outside low-end mode.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/adventure/messagewindow.h"
#include "game/render/richtexticons.h"
#include "game/render/richtextlayout.h"
#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "game/save/gamesetting.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/font_pages.h"
#include "support/null_engine.h"

namespace {

using namespace Orrin::FontLib;

constexpr const char* kMessage =
    "The door is sealed with an old <color=255,200,80>brass ward</color>.\n"
    "The <ruby=warden>keeper</ruby> will not say who set it.\n"
    "No one came in a <ruby=long age>century</ruby>; <pitch=2>dust</pitch> on the <font=1>latch</font>.\n"
    "Bring the <color=160,220,255>key</color> <icon=1> and <center>come back</center>.";

struct Fixture : NullEngine {
  Fixture() : NullEngine(8 << 20) {
    container.setSource(&source);
    container.initialize();
    container.addGroup(0, 0, true, 0);
    ok = LoadBenchFonts(fonts, renderer) && ok;
    ok = ok && ready && layout.Init(64, fonts, 3);
    layout.SetRubyFont(2);
    layout.SetPitch(1);
    layout.SetDrawTargets(renderer ? renderer->getSpriteDraw() : nullptr, &icons, RichTextIconRects);
  }
  ~Fixture() {
    for (auto& font : fonts) font.clear();
    container.finalize();
  }
  BenchPageSource source;
  CTextureContainer container;
  CBmpFont fonts[3] = {CBmpFont(&container), CBmpFont(&container), CBmpFont(&container)};
  vx::null::NullTexture icons{900};
  RichTextLayout layout;
  bool ok = true;
};

void BM_AddSpeechTaggedTwoPages(benchmark::State& state) {
  Fixture f;
  if (!f.ok) {
    state.SkipWithError("no fonts or engine on the null device");
    return;
  }
  for (int i = 0; i < 64; ++i) f.layout.AddSpeech(kMessage, "Kai", 3);  // every entry warm
  int32_t pages = 0;
  for (auto _ : state) {
    pages = f.layout.AddSpeech(kMessage, "Kai", 3);
    benchmark::DoNotOptimize(pages);
  }
  if (pages != 2) state.SkipWithError("the message is not two pages");
  state.counters["pages"] = pages;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::char_traits<char>::length(kMessage)));
}
BENCHMARK(BM_AddSpeechTaggedTwoPages)->Unit(benchmark::kMicrosecond);

void BM_DrawBodyFrame(benchmark::State& state) {
  Fixture f;
  if (!f.ok || f.layout.AddSpeech(kMessage, "Kai", 3) != 2) {
    state.SkipWithError("no layout");
    return;
  }
  const auto revealed = uint32_t(f.layout.GetEntryLength(1));
  for (auto _ : state) {
    f.frame([&] { f.layout.DrawBody(123, 572, revealed, 1); });
  }
}
BENCHMARK(BM_DrawBodyFrame)->Unit(benchmark::kMicrosecond);

void BM_MessageWindowDrawFrame(benchmark::State& state) {
  Fixture f;
  if (!f.ok || f.layout.AddSpeech(kMessage, "Kai", 3) != 2) {
    state.SkipWithError("no layout");
    return;
  }
  vx::null::NullTexture ui(901), mark(902);
  GameSetting setting;
  setting.textSpeed = 4;
  MessageWindowServices services;
  services.setting = &setting;
  services.sprites = f.renderer->getSpriteDraw();
  services.uiTexture = &ui;
  services.markTexture = &mark;
  MessageWindow window;
  window.SetServices(services);
  window.Init(&f.layout);
  window.SetPage(1);
  window.Show();
  window.Update(0.2f);
  window.Update(0.2f);
  window.Update(0.5f);
  for (auto _ : state) {
    f.frame([&] { window.Draw(false); });
  }
}
BENCHMARK(BM_MessageWindowDrawFrame)->Unit(benchmark::kMicrosecond);

// The frame alone, for the window's share of the two above.
void BM_EmptyFrame(benchmark::State& state) {
  Fixture f;
  if (!f.ok) {
    state.SkipWithError("no engine");
    return;
  }
  for (auto _ : state) f.frame([] {});
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
