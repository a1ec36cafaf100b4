// The menus of a route gate on the null device, one frame of update (no key
// held) and draw each:
// - BM_RouteSelectTenRoutesFrame: the route list of a gate that ten routes
//   are entered from, on two pages (badges, floor counts, item marks, key help),
//   inside the menu controller.
// - BM_PazzleSelectNineEntriesFrame: the puzzle select screen with nine
//   puzzles (the second page open), its tree updated and drawn as the menu does.
//   Goal for both: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/pazzledesc.h"
#include "game/dictionaries/routedesc.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/pazzleselectscreen.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"

namespace {

constexpr int32_t kRouteBenchGate = 64;

// Ten routes at one gate, five to a page, with every difficulty and a few
// unknown item kinds.
std::string RouteBenchTable() {
  std::string table = "RouteDescTable = {\n";
  for (int i = 0; i < 10; ++i) {
    table += "  { name = 'Route " + std::to_string(i) + "', difficulty = " + std::to_string(i % 6 + 1) +
             ", unidentified_items = " + std::to_string(i * 5) + ", route_select_page = " + std::to_string(i / 5) +
             ", order = " + std::to_string(i) + ", floor_count = {" + std::to_string(i + 1) + ", 10}" +
             ", caution_turn_count = {0, 0, 0}, entry_point = {{64, -1}} },\n";
  }
  return table + "}\n";
}

struct RouteMenusBenchFixture : MenuBenchEngine {
  RouteMenusBenchFixture() {
    GameServices::getInstance().keys = &input.keys;
    // The routes' entry points and clear marks are read from the game's flags.
    GameServices::getInstance().gameData = &game;
    Orrin::UI::UIServices::getInstance().keys = &input.keys;
    if (ready) Orrin::UI::UIServices::getInstance().renderer = renderer;
    for (int i = 0; i < 3; ++i) Orrin::UI::UIServices::getInstance().fonts[static_cast<size_t>(i)] = &fonts[i];
  }
  ~RouteMenusBenchFixture() { Orrin::UI::UIServices::getInstance() = {}; }

  MenuBenchKeys input;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
};

void BM_RouteSelectTenRoutesFrame(benchmark::State& state) {
  RouteMenusBenchFixture f;
  ScriptManager scripts;
  RouteDescSet routes;
  const std::string table = RouteBenchTable();
  bool ok = f.ok && scripts.Initialize();
  if (ok) scripts.OpenLibraries(ScriptManager::LibTable);
  ok = ok && routes.LoadChunk(&scripts, table.data(), table.size(), "routes");
  // The entry points count once their flags are read.
  if (ok) routes.RefreshRouteSwitches(f.game.vars);
  DungeonMenuController controller;
  DungeonMenuHost host;
  host.routes = [&routes] { return &routes; };
  controller.SetHost(host);
  controller.CreateMenus(nullptr);
  controller.Open(eMenuType::RouteSelect, kRouteBenchGate);
  for (int i = 0; i < 30; ++i) {
    f.input.frame({});
    controller.Update(1.0f / 60.0f);
  }
  if (!ok || controller.GetCurrent() == nullptr || controller.GetCurrent()->GetMenuType() != eMenuType::RouteSelect) {
    state.SkipWithError("no engine on the null device, no route table, or the list did not open");
    return;
  }
  for (auto _ : state) {
    f.frame([&] {
      f.input.frame({});
      benchmark::DoNotOptimize(controller.Update(1.0f / 60.0f));
      controller.Draw();
    });
  }
}
BENCHMARK(BM_RouteSelectTenRoutesFrame)->Unit(benchmark::kMicrosecond);

void BM_PazzleSelectNineEntriesFrame(benchmark::State& state) {
  RouteMenusBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no engine on the null device");
    return;
  }
  std::vector<PazzleDesc> entries;
  for (int i = 0; i < 9; ++i) {
    entries.push_back({"Puzzle " + std::to_string(i + 1),
                       "Cross the room without waking a crawler, then find the stairs behind the moss.", i,
                       static_cast<uint8_t>(i < 8 ? 1 : 0)});
  }
  Orrin::UI::UITree tree;
  auto* root = new Orrin::UI::PazzleUIObject::PazzleSelectRoot();
  tree.SetRoot(root);
  root->Deactivate();
  root->GetSelectWindow()->SetEntries(&entries);
  root->Activate();
  for (int i = 0; i < 30; ++i) {
    f.input.frame({});
    tree.Update(1.0f / 60.0f);
  }
  for (auto _ : state) {
    f.frame([&] {
      f.input.frame({});
      tree.Update(1.0f / 60.0f);
      root->SetAlpha(1.0f);
      tree.Draw();
    });
  }
}
BENCHMARK(BM_PazzleSelectNineEntriesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
