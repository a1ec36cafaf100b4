// The cash box's amount entry on the null device:
// - BM_CashBoxDigitEntryFrame: one frame of the open withdraw entry, its
//   update (the units digit stepped up: the key held two frames of three,
//   so the entry steps on each first repeat) and its draw (title, nine digits, their unit
//   boxes, the carried and banked amounts and the key help). Goal: under
//   0.1 ms.
#include <benchmark/benchmark.h>

#include <set>

#include "game/menu/cashboxmenu.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"

namespace {

struct CashBoxBenchFixture : MenuBenchEngine {
  CashBoxBenchFixture() {
    GameServices::getInstance().gameData = &game;
    GameServices::getInstance().keys = &input.keys;
    Orrin::UI::UIServices::getInstance().keys = &input.keys;
    game.moneyCarried = 1234;
    game.DepositMoney(987654321);
    box.Open(0);
    box.StepFade(1.0f);
    step({});
    // Down twice to "withdraw an amount" and OK, as the player does (a
    // cursor key acts on its first repeat, the frame after the press).
    for (int i = 0; i < 2; ++i) tap(Orrin::UI::MenuCursorDown);
    tap(Orrin::UI::MenuOk);
    for (int i = 0; i < 120 && box.GetBoxState() == BankBoxMenu::Choosing; ++i) step({}, 0.05f);
    if (box.GetBoxState() != BankBoxMenu::Withdrawing) ok = false;
  }
  ~CashBoxBenchFixture() {
    box.Close();
    GameServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
  }
  void step(std::set<int> held, float dt = 1.0f / 60.0f) {
    input.frame(std::move(held));
    box.StepFade(dt);
    box.Update(dt);
  }
  void tap(int key) {
    step({key});
    step({key});
    step({});
  }

  MenuBenchKeys input;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  CashBoxMenu box;
};

void BM_CashBoxDigitEntryFrame(benchmark::State& state) {
  CashBoxBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no engine on the null device, or the withdraw entry was not reached");
    return;
  }
  for (int warm = 0; warm < 3; ++warm) f.frame([&] { f.box.Draw(); });
  int phase = 0;
  for (auto _ : state) {
    phase = (phase + 1) % 3;
    f.frame([&] {
      f.step(phase != 0 ? std::set<int>{Orrin::UI::MenuCursorUp} : std::set<int>{});
      f.box.Draw();
    });
  }
  state.counters["amount"] = static_cast<double>(f.box.GetEntry().GetValue());
}
BENCHMARK(BM_CashBoxDigitEntryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
