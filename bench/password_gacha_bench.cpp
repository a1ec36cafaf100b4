// The password entry and the gacha list on the null device:
// - BM_PasswordGridFrame: one frame of the password menu's typing screen,
//   its update (the cursor walking right along the grid's first row: the key
//   held two frames of three) and its draw (the sixteen text boxes half
//   typed, the ninety grid cells and their labels, the panels and the key
//   help). Goal: under 0.5 ms.
// - BM_GachaListFrame: one frame of the gacha list with sixty materials of
//   three rarities in four columns, its update (no key) and its draw
//   (window, headers, icons and names, key help). Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <set>
#include <vector>

#include "game/menu/gachalistmenu.h"
#include "game/menu/passwordmenu.h"
#include "game/services/gameservices.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"
#include "unit/support/item_database_chunks.h"

namespace {

struct PasswordBenchFixture : MenuBenchEngine {
  PasswordBenchFixture() {
    GameServices::getInstance().keys = &input.keys;
    Orrin::UI::UIServices::getInstance().keys = &input.keys;
    menu.Open(0);
    menu.StepFade(1.0f);
    step({});
    // Eight characters typed, so that half the text boxes hold one.
    for (int i = 0; i < 8; ++i) tap(Orrin::UI::MenuOk);
    if (menu.GetInput().BuildText().size() != 8) ok = false;
  }
  ~PasswordBenchFixture() {
    menu.Close();
    GameServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
  }
  void step(std::set<int> held) {
    input.frame(std::move(held));
    menu.StepFade(1.0f / 60.0f);
    menu.Update(1.0f / 60.0f);
  }
  void tap(int key) {
    step({key});
    step({});
  }

  MenuBenchKeys input;
  QuelsworthPasswordMenu menu{DungeonMenuHost{}};
};

void BM_PasswordGridFrame(benchmark::State& state) {
  PasswordBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no engine on the null device, or the text was not typed");
    return;
  }
  for (int warm = 0; warm < 3; ++warm) f.frame([&] { f.menu.Draw(); });
  int phase = 0;
  for (auto _ : state) {
    phase = (phase + 1) % 3;
    f.frame([&] {
      f.step(phase != 0 ? std::set<int>{Orrin::UI::MenuCursorRight} : std::set<int>{});
      f.menu.Draw();
    });
  }
  state.counters["cursor"] = f.menu.GetInput().GetCursor();
}
BENCHMARK(BM_PasswordGridFrame)->Unit(benchmark::kMicrosecond);

// Materials 0..59 named, of rarities 5, 3 and 1 by thirds.
std::vector<std::string> GachaBenchChunks() {
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  chunks[10] += "for t = 0, 59 do Desc[t + 1] = { rarity = t < 20 and 5 or t < 40 and 3 or 1 } end\n";
  chunks[12] += "for t = 1, 60 do CaptionDesc[11][t] = { name = 'Material ' .. t } end\n";
  return chunks;
}

struct GachaBenchFixture : MenuBenchEngine {
  GachaBenchFixture() {
    GameServices::getInstance().keys = &input.keys;
    ok = ok && database.load(GachaBenchChunks());
    std::vector<int32_t> materials;
    for (int32_t type = 0; type < 60; ++type) materials.push_back(type);
    menu.SetList(materials);
    menu.Open(0);
    menu.StepFade(1.0f);
    if (menu.GetColumns() != 4) ok = false;
  }
  ~GachaBenchFixture() { GameServices::getInstance().keys = nullptr; }

  MenuBenchKeys input;
  orrin::test::LoadedItemDatabase database;
  GachaListMenu menu;
};

void BM_GachaListFrame(benchmark::State& state) {
  GachaBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no engine on the null device, or the list did not take four columns");
    return;
  }
  for (int warm = 0; warm < 3; ++warm) f.frame([&] { f.menu.Draw(); });
  for (auto _ : state) {
    f.frame([&] {
      f.input.frame({});
      f.menu.StepFade(1.0f / 60.0f);
      benchmark::DoNotOptimize(f.menu.Update(1.0f / 60.0f));
      f.menu.Draw();
    });
  }
  state.counters["rows"] = f.menu.GetRows();
}
BENCHMARK(BM_GachaListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
