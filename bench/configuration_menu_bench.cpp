// The configuration screen inside the menu controller on the null device,
// one frame of update (no key held) and draw each:
// - BM_ConfigurationSettingsPageFrame: on the options page (shade, head bar,
//   eight rows of captions, marks and values, key help).
// - BM_ConfigurationBacklogPageFrame: on the message backlog with a full
//   history (255 lines), scrolled up a page (frame, scroll bar, nine rows).
//   Goal for both: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "game/dungeon/messagelog.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"

namespace {

struct ConfigurationBenchFixture : MenuBenchEngine {
  explicit ConfigurationBenchFixture(ConfigurationMenu::Page page) {
    GameServices::getInstance().keys = &input.keys;
    GameServices::getInstance().setting = &setting;
    Orrin::UI::UIServices::getInstance().keys = &input.keys;
    if (ready) Orrin::UI::UIServices::getInstance().renderer = renderer;
    for (int i = 0; i < 3; ++i) Orrin::UI::UIServices::getInstance().fonts[static_cast<size_t>(i)] = &fonts[i];
    ok = ok && MessageLog::getInstance().Initialize();
    MessageLog::getInstance().Clear();
    for (size_t i = 0; i < MessageLog::kCapacity; ++i) {
      MessageLog::getInstance().AddMessage("Line " + std::to_string(i) + " of the dungeon's history.",
                                           MessageLog::kBacklogOnly);
    }
    controller.CreateMenus(nullptr);
    controller.Open(eMenuType::Configuration, page);
    for (int i = 0; i < 60; ++i) step({});
    // A page up the history, as the player scrolls (a key acts on its first repeat).
    if (page == ConfigurationMenu::BacklogPage) {
      step({Orrin::UI::MenuCursorLeft});
      step({Orrin::UI::MenuCursorLeft});
      step({});
    }
    const auto* menu = dynamic_cast<const ConfigurationMenu*>(controller.GetCurrent());
    if (menu == nullptr || menu->GetResult() != page) ok = false;
  }
  ~ConfigurationBenchFixture() {
    MessageLog::getInstance().Destroy();
    MessageLog::getInstance().Clear();
    Orrin::UI::UIServices::getInstance() = {};
  }
  void step(std::set<int> held) {
    input.frame(std::move(held));
    controller.Update(1.0f / 60.0f);
  }

  MenuBenchKeys input;
  GameSetting setting;
  DungeonMenuController controller;
};

void RunConfigurationFrame(benchmark::State& state, ConfigurationMenu::Page page) {
  ConfigurationBenchFixture f(page);
  if (!f.ok) {
    state.SkipWithError("no engine on the null device, no message log, or the page did not open");
    return;
  }
  for (auto _ : state) {
    f.frame([&] {
      f.step({});
      f.controller.Draw();
    });
  }
}

void BM_ConfigurationSettingsPageFrame(benchmark::State& state) {
  RunConfigurationFrame(state, ConfigurationMenu::SettingsPage);
}
BENCHMARK(BM_ConfigurationSettingsPageFrame)->Unit(benchmark::kMicrosecond);

void BM_ConfigurationBacklogPageFrame(benchmark::State& state) {
  RunConfigurationFrame(state, ConfigurationMenu::BacklogPage);
}
BENCHMARK(BM_ConfigurationBacklogPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
