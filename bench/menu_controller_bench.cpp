// The dungeon's menu controller: one frame (update and draw) with the
// yes/no dialog shown over an open menu, through the engine renderer on the
// null graphics device. The menu is frozen behind the dialog and only has
// its fade stepped and its draw called; the dialog's tree reads no keys.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/menu/dungeonmenucontroller.h"
#include "game/ui/uiservices.h"
#include "support/null_engine.h"

namespace {

// A menu that stays open and draws nothing.
class StayingMenu final : public Menu {
 public:
  eMenuType GetMenuType() const override { return eMenuType::Cross; }
  void Draw() override {}
  int32_t Update(float) override { return MenuCode::Stay; }
};

struct MenuEnvironment : NullEngine {
  MenuEnvironment() : NullEngine(4 << 20) {
    ok = ready;
    if (ok) Orrin::UI::UIServices::getInstance().renderer = renderer;
  }
  ~MenuEnvironment() { Orrin::UI::UIServices::getInstance() = {}; }
  bool ok = false;
};

void BM_MenuControllerDialogOverMenu(benchmark::State& state) {
  MenuEnvironment env;
  if (!env.ok) {
    state.SkipWithError("the null renderer did not start");
    return;
  }
  DungeonMenuController controller;
  controller.CreateMenus(nullptr);
  controller.ReplaceMenu(std::make_unique<StayingMenu>());
  controller.Open(eMenuType::Cross, 0);
  controller.Update(1.0f / 60.0f);
  controller.ShowDialog("Leave the camp for the next expedition?", DialogWindow::YesNo, true, false, true, true);
  for (auto _ : state) {
    env.frame([&] {
      benchmark::DoNotOptimize(controller.Update(1.0f / 60.0f));
      controller.Draw();
    });
  }
}
BENCHMARK(BM_MenuControllerDialogOverMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
