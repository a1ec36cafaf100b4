#pragma once
// One frame (1/60 s) of bosses whose bodies are screen sets, kept over them
// while the camera scrolls: the camera moves on by a few pixels, each boss
// moves its sets to its screen offset, the game's own sets update, and the
// playing sets are registered and drawn through the engine renderer on the
// null device. The bosses stand on a 40 x 40 room.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/render/renderqueue.h"
#include "game/state/gamerandom.h"
#include "actor_floor.h"
#include "actor_sprite_engine.h"
#include "game_anim_sets.h"
#include "unit/support/dungeon_floor.h"

namespace orrin::bench {

// A boss of the type on the cell.
struct ScreenBodyBossAt {
  int type;
  int x, y;
};

// Times the frames; `body` is a set that must still play at the end.
// `eachFrame` (may be empty) changes a boss before its update, as a turn would.
inline void RunScreenBodiesFrame(benchmark::State& state, const std::vector<ScreenBodyBossAt>& bosses, unsigned body,
                                 const std::function<void(CActor&)>& eachFrame = {}) {
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr float kScroll = 7.0f;  // pixels a frame, back and forth over 600
  ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("the engine or the run folder's archives did not start");
    return;
  }
  const GameAnimSetsRelease release;
  if (!LoadGameAnimSets(state)) return;
  CAnimContainer& anims = CAnimContainer::getInstance();
  {
    ActorFloor floor{std::vector<std::string>(40, std::string(40, '.'))};
    AddTestRoom(floor.map, 1, 1, 38, 38);
    floor.StartObjects();
    GameRandom::Instance().setSeed(17);
    FloorSetsCamera seen(floor.map);
    CDungeonCamera& camera = seen.camera;
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    camera.SetPosition(1500.0f, 1500.0f);
    std::vector<CActor*> placed;
    for (const ScreenBodyBossAt& boss : bosses) {
      placed.push_back(floor.Add(eActorCategory::Boss, boss.x, boss.y, 1000000, boss.type));
    }
    if (floor.setup.Failed(state)) return;
    for (CActor* boss : placed) {
      if (boss->GetBehaviour() == nullptr) {
        state.SkipWithError("a boss has no behaviour");
        return;
      }
    }
    Orrin::Graphics::QzRenderQueue queue;
    float x = 1500.0f;
    float step = kScroll;
    for (auto _ : state) {
      x += step;
      if (x > 1800.0f || x < 1200.0f) step = -step;
      camera.SetPosition(x, 1500.0f);
      camera.Update(kFrame);
      for (CActor* boss : placed) {
        if (eachFrame) eachFrame(*boss);
        boss->GetBehaviour()->OnUpdate(kFrame);
      }
      anims.Update(kFrame);
      engine.frame([&] {
        queue.Clear();
        anims.Draw(queue, engine.renderer->getSpriteDraw());
        queue.Sort();
        queue.Draw();
      });
    }
    state.counters["playing_sets"] = static_cast<double>(anims.GetPlayingList().size());
    state.counters["goal_us"] = 100;
    if (!anims.IsPlaying(body)) state.SkipWithError("the body stopped");
  }
}

}  // namespace orrin::bench
