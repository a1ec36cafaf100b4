// The message log: AddMessage of a tagged message that wraps into three
// on-screen rows (coloured names and an icon; both boxes lay it out and the
// view starts its slide), and one frame of the view (update and draw of four
// rows) with three fonts on page records without device objects.
// Goal: under 0.1 ms of CPU, and no allocation in a steady frame (counted by
// the "allocations" counter when the build has the sanitizer's hooks).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/render/richtextlayout.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/messagelogview.h"
#include "game/art/logiconframes.h"
#include "game/resource/bmpfont.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "support/font_pages.h"
#include "unit/support/allocation_count.h"

namespace {

using namespace Orrin::FontLib;

class LogBenchGlyphs : public IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const GlyphRect&, const float*) override {}
  void end() override {}
};

struct LogBenchFixture {
  LogBenchFixture() : saved(GameServices::getInstance()) {
    container.setSource(&source);
    container.initialize();
    container.addGroup(0, 0, true, 0);
    // Glyphs go to the drawer that draws nothing: the fonts take no renderer.
    for (CBmpFont& font : fonts) font.setGlyphDrawer(&glyphs);
    ok = LoadBenchFonts(fonts, nullptr);
    GameServices::getInstance() = GameServices{};
    GameServices::getInstance().fonts = fonts;
    GameServices::getInstance().setting = &setting;
    ok = ok && MessageLog::getInstance().Initialize();
    if (!ok) return;
    MessageLog& log = MessageLog::getInstance();
    log.GetScreenBox()->SetDrawTargets(nullptr, nullptr, kLogIconFrames);
    log.GetBacklogBox()->SetDrawTargets(nullptr, nullptr, kLogIconFrames);
    view.Initialize(log.GetScreenBox());
    log.SetView(&view);
  }
  ~LogBenchFixture() {
    MessageLog::getInstance().SetView(nullptr);
    MessageLog::getInstance().Destroy();
    MessageLog::getInstance().Clear();
    for (CBmpFont& font : fonts) font.clear();
    GameServices::getInstance() = saved;
  }

  GameServices saved;
  BenchPageSource source;
  CTextureContainer container;
  LogBenchGlyphs glyphs;
  CBmpFont fonts[3] = {CBmpFont(&container), CBmpFont(&container), CBmpFont(&container)};
  GameSetting setting;
  MessageLogView view;
  bool ok = false;
};

const std::string kLogBenchMessage =
    "<color = 255, 130, 140>Moss Crawler</color> swung at <color = 134, 184, 245>Wren</color> and hit for "
    "<color = 255, 64, 64>12</color> damage; the <icon = 3><color = 163, 245, 134>Travel Loaf</color> in "
    "the pack was crushed flat.";

void BM_MessageLogAddThreeRows(benchmark::State& state) {
  LogBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("the bench fonts or the log did not load");
    return;
  }
  int32_t rows = 0;
  for (auto _ : state) {
    const int32_t before = f.view.GetShown() + f.view.GetPending();
    MessageLog::getInstance().AddMessage(kLogBenchMessage);
    rows = f.view.GetShown() + f.view.GetPending() - before;
    f.view.Update(1.0f);  // the slide ends: the next message starts its own
    if (MessageLog::getInstance().GetLines().size() >= MessageLog::kCapacity) MessageLog::getInstance().Clear();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_MessageLogAddThreeRows)->Unit(benchmark::kMicrosecond);

void BM_MessageLogViewFrame(benchmark::State& state) {
  LogBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("the bench fonts or the log did not load");
    return;
  }
  // The easy layout with a display time that outlasts the run: four rows stay up.
  f.setting.standardStatusLayout = 0;
  f.setting.logLinesMinusOne = 3;
  f.setting.logDisplayTime = 1.0e9f;
  MessageLog::getInstance().ApplySettings(true);
  for (int i = 0; i < 3; ++i) MessageLog::getInstance().AddMessage(kLogBenchMessage);
  long allocations = 0;
  for (auto _ : state) {
    orrin::test::AllocationCount count;
    f.view.Update(1.0f / 60.0f);
    f.view.Draw();
    allocations += count.allocations();
  }
  state.counters["allocations"] = orrin::test::AllocationCount::available()
                                      ? static_cast<double>(allocations) / static_cast<double>(state.iterations())
                                      : -1.0;
}
BENCHMARK(BM_MessageLogViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
