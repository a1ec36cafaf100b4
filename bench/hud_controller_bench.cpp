// The whole HUD's frame through its controller: update and draw of the tree
// (both status layouts built, the standard one shown), the arrows and mode
// icon wishes and the time-limit text, on the engine renderer over the null
// graphics device, while nothing changes. The player carries eight listed
// conditions and wears three items, so each equipment column fills its three
// frames. Goal: under 0.3 ms of CPU, and no allocation: the "allocations"
// counter reports them per frame when the build can count them (-1 when it
// cannot), and any allocation fails the benchmark.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/actor/actor.h"
#include "game/actor/actorfactory.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/hud/equipmentframeroot.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/hud/hudroot.h"
#include "game/ui/uiservices.h"
#include "support/null_engine.h"
#include "unit/support/allocation_count.h"
#include "unit/support/item_database_chunks.h"

namespace {

using namespace Orrin::UI;

class HudControllerBenchTextures final : public IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

struct HudControllerBenchFixture : NullEngine {
  HudControllerBenchFixture() : NullEngine(4 << 20), savedUi(UIServices::getInstance()), savedGame(GameServices::getInstance()) {
    UIServices::getInstance() = UIServices{};
    UIServices::getInstance().textures = &textures;
    if (ready) UIServices::getInstance().renderer = renderer;
    GameServices::getInstance().gameData = &game;
    player.actorType_ = 45;
    player.hp_ = 60;
    player.maxHp_ = 100;
    player.level_ = 12;
    player.SetBehaviour(std::make_unique<StandInBehaviour>(&player, ""));
    for (eConditionType type : {eConditionType::Confusion, eConditionType::Quick, eConditionType::Slow,
                                eConditionType::Blind, eConditionType::Strong, eConditionType::Armor,
                                eConditionType::Poisoning, eConditionType::Regenerate}) {
      player.conditions_.Add(static_cast<int>(type), 1000, true);
    }
    database.load(orrin::test::EmptyItemDescChunks());
    const eItemCategory kinds[3] = {eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet};
    for (size_t slot = 0; slot < worn.size(); ++slot) {
      worn[slot].Init(static_cast<int>(kinds[slot]), 0);
      player.equipment_[slot] = &worn[slot];
    }
    partner.actorType_ = 46;
    partner.hp_ = partner.maxHp_ = 500;
    partner.level_ = 8;
    for (size_t slot = 0; slot < worn.size(); ++slot) partner.equipment_[slot] = &worn[slot];
    map.SetViewer(&player);
    map.GetFriends().push_back(&partner);
    map.SetCamera(&camera);
    camera.followed_ = &player;
    game.SetPower(9);
    game.run.playTime = 30;
    HudHost host;
    host.state.map = &map;
    host.state.game = &game;
    host.timeLimitMinutes = [] { return 5; };
    hud = std::make_unique<HUDController>(std::move(host));
    hud->Create();
    hud->ChangeActor(45);
    hud->ShowDirectionArrows(true);
    for (int i = 0; i < 3; ++i) Frame();  // the first frames lay everything out
  }
  ~HudControllerBenchFixture() {
    hud.reset();
    UIServices::getInstance() = savedUi;
    GameServices::getInstance() = savedGame;
  }
  // One frame; the allocations of the HUD's update and draw are added to
  // *allocations (the renderer's frame around them is not the HUD's).
  void Frame(long* allocations = nullptr, benchmark::State* timed = nullptr) {
    renderer->beginFrame(target.get(), nullptr);
    if (timed != nullptr) timed->ResumeTiming();
    {
      orrin::test::AllocationCount count;
      hud->Update(1.0f / 60.0f);
      hud->Draw();
      if (allocations != nullptr) *allocations += count.allocations();
    }
    if (timed != nullptr) timed->PauseTiming();
    renderer->endFrame();
    framework.flush();
  }

  UIServices savedUi;
  GameServices savedGame;
  HudControllerBenchTextures textures;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  CDungeonMap map;
  CDungeonCamera camera;
  CActor player;
  CActor partner;
  orrin::test::LoadedItemDatabase database;
  std::array<CEquipImpl, 3> worn;
  std::unique_ptr<HUDController> hud;
};

void BM_HudControllerSteadyFrame(benchmark::State& state) {
  HudControllerBenchFixture f;
  if (!f.ready) {
    state.SkipWithError("the null renderer did not start");
    return;
  }
  long allocations = 0;
  // Only the HUD's update and draw are timed: the renderer's frame around
  // them (begin, end, the null device's playback) is not the HUD's work.
  for (auto _ : state) {
    state.PauseTiming();
    f.Frame(&allocations, &state);
    state.ResumeTiming();
  }
  const bool counted = orrin::test::AllocationCount::available();
  state.counters["allocations"] =
      counted ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : -1.0;
  state.counters["equipment_frames_shown"] = 0;
  for (int32_t side = 0; side < 2; ++side) {
    for (int32_t row = 0; row < EquipmentFrameRoot::kRows; ++row) {
      if (f.hud->GetRoot()->GetEquipmentRoot(side)->GetFrame(row)->IsVisible()) {
        state.counters["equipment_frames_shown"] += 1;
      }
    }
  }
  if (counted && allocations > 0) {
    const std::string why = "a steady frame allocated " + std::to_string(allocations) + " times in " +
                            std::to_string(state.iterations()) + " frames";
    state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_HudControllerSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
