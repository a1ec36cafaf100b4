// The result screen's summary window and the two members' status panels on
// the null device with the bench fonts: building them (the tree set up and
// filled from a result) and refilling the built nodes from another result
// (every number, the route name, the cause sentence, the version, both
// faces). The first result is a clear whose 300-character closing sentence
// is word-wrapped into its box; the second a given-up run. The members wear
// nothing (the equipment rows show empty). Goal: the whole screen's fill
// from a result under 1 ms; these nodes are most of it.
#include <benchmark/benchmark.h>

#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/script/scriptmanager.h"
#include "game/state/rankingtable.h"
#include "game/ui/result/resultactorstatus.h"
#include "game/ui/result/resultwindow.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "support/menu_bench.h"

namespace {

using namespace Orrin::UI;

const std::string kResultPanelsRoutes = R"(
RouteDescTable = {
  { name = "Camp", floor_count = {1, 1}, caution_turn_count = {0, 0, 0} },
  { name = "The Sunken Caves of the Lantern Moths", floor_count = {4, 4}, caution_turn_count = {0, 0, 0} },
}
RouteClearResultMessage = { "The stairs lead up into the light at last. The moths settle on the lanterns behind you, the merchant counts his coins by the far door, and your partner laughs as the wind turns. Whatever waits below can wait for another day; tonight there is bread, a fire and a long sleep." }
)";

struct ResultBenchFixture {
  ResultBenchFixture() : savedUi(UIServices::getInstance()) {
    UIServices::getInstance() = UIServices{};
    UIServices::getInstance().renderer = engine.renderer;
    for (int i = 0; i < 3; ++i) UIServices::getInstance().fonts[static_cast<size_t>(i)] = &engine.fonts[i];
    ok = engine.ok && scripts.Initialize();
    if (ok) {
      scripts.OpenLibraries(ScriptManager::LibTable);
      ok = routes.LoadChunk(&scripts, kResultPanelsRoutes.data(), kResultPanelsRoutes.size(), "bench routes");
    }
    fill(clear, RunOutcome::Cleared, 90061, 20);
    fill(gaveUp, RunOutcome::GaveUp, 100000, 0);
  }
  ~ResultBenchFixture() {
    tree.Destroy();
    UIServices::getInstance() = savedUi;
  }

  static void fill(RunResult& r, RunOutcome outcome, int64_t playTime, int32_t partnerHp) {
    r.dungeon = 1;
    r.outcome = static_cast<int16_t>(outcome);
    r.outcomeValue = 0;
    r.floorReached = 4;
    r.playTime = playTime;
    r.score = outcome == RunOutcome::Cleared ? 123456789 : 4567;
    r.turnsTaken = outcome == RunOutcome::Cleared ? 98765 : 321;
    r.moneyCarried = 1234567;
    r.dwimbleCarried = 54321;
    r.loadCount = 3;
    r.barrageStock = 12;
    r.maxBarrage = 30;
    r.gameVersion = (1u << 16) | 2u;
    r.player.actorType = 45;
    r.player.level = 23;
    r.player.hp = 77;
    r.player.maxHp = 120;
    r.player.satiety = 64;
    r.player.maxSatiety = 100;
    r.partners.resize(1);
    r.partners[0].actorType = 46;
    r.partners[0].level = 19;
    r.partners[0].hp = partnerHp;
    r.partners[0].maxHp = 90;
  }

  void build() {
    auto* top = new UIObject(0, true);
    window = new ResultWindow();
    player = new ActorStatus();
    player->SetPosition(31.0f, 411.0f);
    partner = new ActorStatus();
    partner->SetPosition(631.0f, 411.0f);
    top->AddChild(partner);
    top->AddChild(player);
    top->AddChild(window);
    tree.SetRoot(top);
  }
  void show(const RunResult& r) {
    window->SetResult(r, &routes);
    player->SetActor(r.player, true);
    partner->SetActor(r.partners[0], false);
  }

  MenuBenchEngine engine;
  UIServices savedUi;
  ScriptManager scripts;
  RouteDescSet routes;
  RunResult clear;
  RunResult gaveUp;
  UITree tree;
  ResultWindow* window = nullptr;
  ActorStatus* player = nullptr;
  ActorStatus* partner = nullptr;
  bool ok = false;
};

void BM_ResultPanelsBuildAndFill(benchmark::State& state) {
  ResultBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("the bench engine, fonts or routes could not be set up");
    return;
  }
  for (auto _ : state) {
    f.build();
    f.show(f.clear);
    benchmark::DoNotOptimize(f.window->GetCause());
    state.PauseTiming();
    f.tree.Destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ResultPanelsBuildAndFill)->Unit(benchmark::kMicrosecond);

void BM_ResultPanelsRefill(benchmark::State& state) {
  ResultBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("the bench engine, fonts or routes could not be set up");
    return;
  }
  f.build();
  bool second = false;
  for (auto _ : state) {
    f.show(second ? f.gaveUp : f.clear);
    second = !second;
    benchmark::DoNotOptimize(f.window->GetCause());
  }
}
BENCHMARK(BM_ResultPanelsRefill)->Unit(benchmark::kMicrosecond);

}  // namespace
