// The dungeon visit over the sample Lantern Caves (the run folder's data, or
// ORRIN_BENCH_DATA's), with no texture loads (the texture container is not
// running) and a test's services record, each run with a visit of its own
// (support/visit_world.h):
// - BM_VisitFloorSetup: one floor set up through its hooks: descriptions,
//   "setup_flags" to "setup", the floor built, the player, the floor's
//   characters, enemies and items placed, camera and darkness (goal 5 ms),
//   with the parts' milliseconds as counters (CDungeon::SetupTimes);
// - BM_VisitPopulatedFrame: one whole frame of a dark floor in play with 50
//   actors: the visit's update (layers, darkness, camera, objects), its draw
//   registration (floor layers, darkness, minimap, the object layers) and the
//   render queue drawn through the engine renderer on the null device, as the
//   game's frame draws it (goal 2 ms);
//   its counter script_peak_kib is the most the visit's script state held up
//   to floor play (the cap is ScriptLimits::kMemoryCap).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "support/null_engine.h"
#include "support/visit_world.h"

namespace {

constexpr float kVisitFrame = 1.0f / 60.0f;
constexpr int kActors = 50;

using bench_visit::VisitWorld;

void BM_VisitFloorSetup(benchmark::State& state) {
  VisitWorld world;
  if (!world.ready) return state.SkipWithError("the data folder does not mount");
  CDungeon::SetupTimes sum;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CDungeon> dungeon = world.Open();
    if (!dungeon) return state.SkipWithError("the visit does not start");
    world.fade_.Finish();
    state.ResumeTiming();
    dungeon->Update(kVisitFrame);  // floor set-up's first step: the whole floor
    benchmark::DoNotOptimize(dungeon->GetMap()->GetViewer());
    state.PauseTiming();
    if (dungeon->GetSubState() != 1) return state.SkipWithError("the floor was not set up");
    const CDungeon::SetupTimes& times = dungeon->GetSetupTimes();
    sum.describe += times.describe;
    sum.build += times.build;
    sum.place += times.place;
    sum.populate += times.populate;
    sum.present += times.present;
    dungeon.reset();
    DestroyDungeonItemManager();
    state.ResumeTiming();
  }
  // The set-up's parts, milliseconds a floor.
  const double perFloor = 1e3 / double(std::max<int64_t>(state.iterations(), 1));
  state.counters["describe_ms"] = sum.describe * perFloor;
  state.counters["build_ms"] = sum.build * perFloor;
  state.counters["place_ms"] = sum.place * perFloor;
  state.counters["populate_ms"] = sum.populate * perFloor;
  state.counters["present_ms"] = sum.present * perFloor;
}
BENCHMARK(BM_VisitFloorSetup)->Unit(benchmark::kMillisecond);

void BM_VisitPopulatedFrame(benchmark::State& state) {
  NullEngine engine(8 << 20);
  if (!engine.ready) return state.SkipWithError("the null device's renderer does not start");
  VisitWorld world;
  if (!world.ready) return state.SkipWithError("the data folder does not mount");
  // The visit draws through the engine renderer, as in the game.
  GameServices::getInstance().renderer = engine.renderer;
  GameServices::getInstance().sprites = engine.renderer->getSpriteDraw();
  std::unique_ptr<CDungeon> dungeon = world.Open();
  if (!dungeon) return state.SkipWithError("the visit does not start");
  // Floor play's turn cycle runs once the floor's entry and its story are over.
  const auto inTurns = [&] {
    const CAdventureSystem* story = dungeon->GetAdventure();
    return dungeon->GetState() == CDungeon::FloorPlayState && dungeon->GetSubState() >= 1 &&
           !(story && story->IsRunning());
  };
  for (int frame = 0; frame < 2000 && !inTurns(); ++frame) {
    world.fade_.Finish();
    dungeon->Update(kVisitFrame);
    // The floor's story scene has no reader here.
    if (CAdventureSystem* story = dungeon->GetAdventure(); story && story->IsRunning()) story->End();
  }
  if (!inTurns()) return state.SkipWithError("the turn cycle of floor play is not reached");
  // What the visit's scripts hold at most up to floor play, against the state's cap.
  if (const ScriptLimits* limits = ScriptManager::LimitsOf(dungeon->GetLuaState())) {
    state.counters["script_peak_kib"] = static_cast<double>(limits->GetPeakBytes()) / 1024.0;
  }
  CDungeonMap* map = dungeon->GetMap();
  map->SetDark(true);
  for (int i = 0; CGameObjManager::GetInstance()->GetList(eGameObjType::Actor).count < kActors && i < 500; ++i) {
    map->SpawnEnemy(13, 1, 1, {-1, -1});
  }
  state.counters["actors"] = CGameObjManager::GetInstance()->GetList(eGameObjType::Actor).count;
  dungeon->RegisterDraw();
  state.counters["queued"] = static_cast<double>(world.queue_.GetCount());
  state.counters["layers"] = map->GetMapLayerCount();
  world.queue_.Clear();
  for (auto _ : state) {
    bool playing = true;
    engine.frame([&] {
      dungeon->Update(kVisitFrame);
      playing = inTurns();
      dungeon->RegisterDraw();
      world.queue_.Sort();
      world.queue_.Draw();
    });
    // Last frame's commands go before the next, as the game's draw clears them.
    world.queue_.Clear();
    if (!playing) return state.SkipWithError("the floor left the turn cycle");
  }
  dungeon.reset();
  DestroyDungeonItemManager();
}
BENCHMARK(BM_VisitPopulatedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
