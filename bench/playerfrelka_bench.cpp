// The playable ice fairy's Freeze Touch Me state.
// - BM_PlayerFrelkaTouchTurnEnd: her turn end in the state on a floor of 50
//   actors: she, 29 bystanders and partners away from her, and 20 enemies in
//   her room, the 12 cells within two steps of her filled and 8 more further
//   off; the scan over the actor list queues the slowing touch at the close
//   ones, each slowing its enemy as it starts (between runs, timing paused,
//   the queued actions are dropped unplayed and the Slow taken off).
//   Goal: under 0.1 ms.
// - BM_PlayerFrelkaBackgroundFrame: one frame (1/60 s) of the state's
//   background following her: her update (the set moved onto her, the loop
//   sound's timer), the animation container's update and its draw through
//   the engine renderer on the null device. Goal: under 20 us a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/playerfrelka.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/render/renderqueue.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/actor_sprite_engine.h"
#include "support/game_anim_sets.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr int kSide = 40;
constexpr int kActors = 50;
constexpr int kEnemiesInRoom = 20;
constexpr float kFrame = 1.0f / 60.0f;

void BM_PlayerFrelkaTouchTurnEnd(benchmark::State& state) {
  CActionManager::DestroyInstance();
  orrin::bench::ActorFloor floor{std::vector<std::string>(kSide, std::string(kSide, '.'))};
  AddTestRoom(floor.map, 1, 1, 20, 20);
  floor.StartObjects();
  GameRandom::Instance().setSeed(5);
  const int cx = 10;
  const int cy = 10;
  CActor* frelka = floor.Add(eActorCategory::Player, cx, cy, 100000, PlayerFrelka::kActorType);
  floor.map.SetViewer(frelka);
  int enemies = 0;
  // The close ring first: every cell within two steps of her.
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if ((dx == 0 && dy == 0) || std::abs(dx) + std::abs(dy) > 2) continue;
      floor.Add(eActorCategory::Enemy, cx + dx, cy + dy, 100000);
      ++enemies;
    }
  }
  for (int i = 0; enemies < kEnemiesInRoom; ++i, ++enemies) floor.Add(eActorCategory::Enemy, 2 + i * 2, 18, 100000);
  for (int i = 0; 1 + enemies + i < kActors; ++i) floor.Add(eActorCategory::NonPlayer, 24 + i % 12, 24 + i / 12, 1000);
  if (floor.setup.Failed(state)) return;
  PlayerFrelka* behaviour = PlayerFrelka::Of(frelka);
  if (behaviour == nullptr) {
    state.SkipWithError("the ice fairy has no behaviour of her own");
    return;
  }
  behaviour->StartFreezeTouchMe();
  CActionManager* actions = CActionManager::GetInstance();
  size_t queued = 0;
  for (auto _ : state) {
    behaviour->OnTurnAI();
    state.PauseTiming();
    // The touches are queued as attacks, which the turn would play next.
    queued = actions->GetQueueSize() + actions->GetBatchSize();
    actions->Clear();
    frelka->conditions_.Remove(static_cast<int>(eConditionType::Regenerate));
    state.ResumeTiming();
  }
  state.counters["touches_queued"] = static_cast<double>(queued);
  state.counters["goal_us"] = 100;
  if (queued != 12) state.SkipWithError("not every close enemy was touched");
  behaviour->EndFreezeTouchMe();
  CActionManager::DestroyInstance();
}
BENCHMARK(BM_PlayerFrelkaTouchTurnEnd)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrelkaBackgroundFrame(benchmark::State& state) {
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("the engine or the run folder's archives did not start");
    return;
  }
  const orrin::bench::GameAnimSetsRelease release;
  if (!orrin::bench::LoadGameAnimSets(state)) return;
  CAnimContainer& anims = CAnimContainer::getInstance();
  orrin::bench::ActorFloor floor{std::vector<std::string>(kSide, std::string(kSide, '.'))};
  AddTestRoom(floor.map, 1, 1, 38, 38);
  floor.StartObjects();
  orrin::bench::FloorSetsCamera seen(floor.map);
  CDungeonCamera& camera = seen.camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  camera.SetPosition(2000.0f, 2000.0f);
  CActor* frelka = floor.Add(eActorCategory::Player, 20, 20, 100000, PlayerFrelka::kActorType);
  if (floor.setup.Failed(state)) return;
  PlayerFrelka* behaviour = PlayerFrelka::Of(frelka);
  if (behaviour == nullptr) {
    state.SkipWithError("the ice fairy has no behaviour of her own");
    return;
  }
  behaviour->StartFreezeTouchMe();
  Orrin::Graphics::QzRenderQueue queue;
  int frames = 0;
  for (auto _ : state) {
    // She walks a pixel a frame, so the set is moved every frame.
    frelka->pixelPos_.x += (++frames % 200 < 100) ? 1.0f : -1.0f;
    behaviour->OnUpdate(kFrame);
    anims.Update(kFrame);
    engine.frame([&] {
      Orrin::Graphics::IOrrinSpriteDraw* sprites = engine.renderer->getSpriteDraw();
      queue.Clear();
      anims.Draw(queue, sprites);
      queue.Sort();
      queue.Draw();
    });
  }
  state.counters["goal_us"] = 20;
  if (!anims.IsPlaying(PlayerFrelka::kBackgroundSet)) state.SkipWithError("the background stopped");
  behaviour->EndFreezeTouchMe();
}
BENCHMARK(BM_PlayerFrelkaBackgroundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
