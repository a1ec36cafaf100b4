// The cloud floor's characters: an enemy turn of fifty actors on a 60 x 36
// floor, dark and without a viewer (every skill unseen): ten enemy
// Vossamers of rank 3 with their cloud, each beside another enemy, hold the
// player and the four partners or strike them; ten Wobbs of rank 2 beside
// the targets slash or call the ring lightning; ten Tremvaldes of rank 3
// hide, wander and strike; five Durvalts of rank 2 draw a target and the
// others in their room; ten plain enemies decide and step or strike.
// Every enemy takes its turn-start and turn-end hooks. Between turns (timing
// paused) everyone goes back to their cells and HP, and the conditions the
// turn laid are lifted. Goal: under 0.1 ms CPU a turn in a Release build;
// read it beside BM_FullTurnOfFiftyActors (turn_bench.cpp) run in the same
// process.
//
// And one frame of a boss Vossamer's big cloud kept beside her as the camera
// scrolls and she turns now and then (update and draw, null device).
// Goal: under 20 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/durvalt.h"
#include "game/actor/chars/tremvalde.h"
#include "game/actor/chars/vossamer.h"
#include "game/actor/chars/wobb.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/script/drawenums.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"
#include "support/screen_bodies_frame.h"

namespace {

constexpr int kCloudFloorWidth = 60;
constexpr int kCloudFloorHeight = 36;
constexpr int kCloudTargets = 5;  // the player and four partners
constexpr int kCloudDurvalts = 5;
constexpr int kCloudPlain = 10;
constexpr int32_t kCloudBenchHp = 1'000'000'000;  // nobody falls while it runs

using orrin::bench::PlacedActor;
using QzPoint = Orrin::Primitive::QzPoint;

void RunCloudActions() {
  CActionManager* actions = CActionManager::GetInstance();
  for (int frame = 0; frame < 4000 && !actions->Update(0.05f); ++frame) {
  }
}

void BM_CloudFloorEnemyTurnOfFiftyActors(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kCloudFloorWidth, kCloudFloorHeight)};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(11);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  std::vector<PlacedActor> placed;
  std::vector<CActor*> targets;
  std::vector<CActor*> vossamers;
  std::vector<CActor*> durvalts;
  auto place = [&](eActorCategory category, int type, int rank, QzPoint cell) -> CActor* {
    CActor* actor = floor.Add(category, cell.x, cell.y, kCloudBenchHp, type);
    if (actor == nullptr) return nullptr;
    actor->rank_ = static_cast<uint8_t>(rank);
    if (actor->GetBehaviour() != nullptr) actor->GetBehaviour()->Setup();
    placed.push_back({actor, cell, actor->facing_});
    return actor;
  };
  for (int i = 0; i < kCloudTargets; ++i) {
    targets.push_back(place(i == 0 ? eActorCategory::Player : eActorCategory::Friend, 1, 0, {6 + 11 * i, 18}));
  }
  for (int i = 0; i < kCloudTargets * 2; ++i) {
    const QzPoint at = targets[static_cast<size_t>(i / 2)] ? targets[static_cast<size_t>(i / 2)]->GetPoints()
                                                           : QzPoint{0, 0};
    const int side = i % 2 == 0 ? 1 : -1;
    // A Vossamer two cells north (south) of a target, a Wobb between them on
    // the diagonal: she has her enemy beside her, the Wobb its target.
    vossamers.push_back(place(eActorCategory::Enemy, Vossamer::kActorType, 3, {at.x, at.y - 2 * side}));
    place(eActorCategory::Enemy, Wobb::kActorType, 2, {at.x + side, at.y - side});
    place(eActorCategory::Enemy, Tremvalde::kActorType, 3, {at.x - side * 3, at.y + side * 4});
  }
  for (int i = 0; i < kCloudDurvalts; ++i) {
    durvalts.push_back(place(eActorCategory::Enemy, Durvalt::kActorType, 2, {6 + 11 * i, 28}));
  }
  for (int i = 0; i < kCloudPlain; ++i) place(eActorCategory::Enemy, 1, 1, {3 + 5 * i, 3});
  if (floor.setup.Failed(state)) return;
  if (placed.size() != 50) {
    state.SkipWithError("the floor does not hold fifty actors");
    return;
  }
  const int armor = static_cast<int>(eConditionType::Armor);
  CActionManager* actions = CActionManager::GetInstance();
  std::vector<PlacedActor> acting(placed.begin(), placed.begin() + 1);
  for (const PlacedActor& p : placed) {
    if (p.actor->category_ == eActorCategory::Enemy && p.actor->actorType_ != Durvalt::kActorType) acting.push_back(p);
  }
  int64_t attacks = 0;
  int64_t drawn = 0;
  for (auto _ : state) {
    for (const PlacedActor& p : placed) p.actor->GetBehaviour()->OnTurnStartAI();
    attacks += orrin::bench::EnemiesAct(acting);
    RunCloudActions();
    for (size_t i = 0; i < durvalts.size(); ++i) {
      CActor* d = durvalts[i];
      actions->Add(std::make_unique<CAttackAction>(d, targets[i], d->GetBehaviour()->GetAttackMethod(Durvalt::kDrawingIndex)));
      RunCloudActions();
    }
    for (const PlacedActor& p : placed) p.actor->GetBehaviour()->OnTurnAI();
    state.PauseTiming();
    for (CActor* d : durvalts) {
      const auto* drawing = dynamic_cast<const Drawing*>(d->GetBehaviour()->GetAttackMethod(Durvalt::kDrawingIndex));
      drawn += drawing != nullptr ? static_cast<int64_t>(drawing->GetMoves().size()) : 0;
    }
    actions->Clear();
    TurnManager::DestroyInstance();
    for (const PlacedActor& p : placed) p.actor->conditions_.RemoveAll();
    for (CActor* v : vossamers) v->conditions_.Add(armor, -1, false);
    orrin::bench::PutBack(floor.map, placed);
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["attacks_per_turn"] = benchmark::Counter(static_cast<double>(attacks), benchmark::Counter::kAvgIterations);
  state.counters["drawn_per_turn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
  state.counters["goal_us"] = 100;
  if (attacks == 0) state.SkipWithError("nobody attacked");
  if (drawn == 0) state.SkipWithError("no Durvalt drew anybody");
  actions->Clear();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
}
BENCHMARK(BM_CloudFloorEnemyTurnOfFiftyActors)->Unit(benchmark::kMicrosecond);

void BM_VossamerBigCloudFrame(benchmark::State& state) {
  int frame = 0;
  orrin::bench::RunScreenBodiesFrame(state, {{Vossamer::kActorType, 15, 15}},
                                     static_cast<unsigned>(eAnim::TrobbleAura), [&frame](CActor& boss) {
                                       // She turns a step every half second.
                                       if (++frame % 30 == 0) boss.facing_ = (boss.facing_ + 1) & 7;
                                     });
}
BENCHMARK(BM_VossamerBigCloudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
