// The HUD's status frames: one frame's update of the player panel, the
// partner panel and the barrage gauge (with their faces and condition
// bubbles) while nothing changes, the player carrying eight listed
// conditions. Goal: under 0.05 ms of CPU, and no allocation: the
// "allocations" counter reports them per frame when the build can count them
// (-1 when it cannot), and any allocation fails the benchmark.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/actor/actor.h"
#include "game/actor/actorfactory.h"
#include "game/dungeon/dungeonmap.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/hud/bullethellframe.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/hud/partnerstatusframe.h"
#include "game/ui/hud/playerstatusframe.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "unit/support/allocation_count.h"

namespace {

using namespace Orrin::UI;

// A store without textures: the frames run without pictures.
class HudBenchTextures final : public IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

struct HudBenchFixture {
  HudBenchFixture() : savedUi(UIServices::getInstance()), savedGame(GameServices::getInstance()) {
    UIServices::getInstance() = UIServices{};
    UIServices::getInstance().textures = &textures;
    GameServices::getInstance().gameData = &game;
    state.map = &map;
    state.game = &game;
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
    partner.actorType_ = 46;
    partner.hp_ = partner.maxHp_ = 500;
    partner.level_ = 8;
    map.SetViewer(&player);
    map.GetFriends().push_back(&partner);
    game.SetPower(9);
    auto* root = new UIObject(0, true);
    root->AddChild(new BulletHellFrame(&state));
    root->AddChild(new PartnerStatusFrame(0, 0, &state));
    root->AddChild(new PlayerStatusFrame(&state));
    tree.SetRoot(root);
    root->BroadcastEvent(std::make_shared<EvtChangeActor>(45));
    for (int i = 0; i < 3; ++i) tree.Update(1.0f / 60.0f);  // the first frames lay everything out
  }
  ~HudBenchFixture() {
    tree.Destroy();
    UIServices::getInstance() = savedUi;
    GameServices::getInstance() = savedGame;
  }

  UIServices savedUi;
  GameServices savedGame;
  HudBenchTextures textures;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  CDungeonMap map;
  CActor player;
  CActor partner;
  HudState state;
  UITree tree;
};

void BM_HudStatusFramesSteadyFrame(benchmark::State& state) {
  HudBenchFixture f;
  long allocations = 0;
  for (auto _ : state) {
    orrin::test::AllocationCount count;
    f.tree.Update(1.0f / 60.0f);
    allocations += count.allocations();
  }
  const bool counted = orrin::test::AllocationCount::available();
  // Per frame; -1 when the build cannot count them.
  state.counters["allocations"] =
      counted ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : -1.0;
  if (counted && allocations > 0) {
    const std::string why = "a steady frame allocated " + std::to_string(allocations) + " times in " +
                            std::to_string(state.iterations()) + " frames";
    state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_HudStatusFramesSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
