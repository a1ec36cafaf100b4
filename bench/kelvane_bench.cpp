// Kelvane's homing dishes and the rifle line's turn.
// - BM_VerovivEnemyTurnOfTwentyAndCommander: the enemies' half of a turn of
//   20 soldiers (ranks 1 to 3 of the line, ranks 1 to 5) and a VerovivEX
//   round the player on a 60 x 36 floor, dark and without a viewer (every
//   skill unseen): the soldiers on his lines shoot along them (the trace, the
//   hit), those beside him strike or thrust, the rest step; the commander,
//   held at 70 % of its HP, plants its bomb, hardens and warps. Everyone goes
//   back to their cells and HP, the bomb is taken off and the commander's
//   count reset between turns (timing paused). Goal: under 1 ms CPU a turn.
// - BM_KelvaneHomingOverThirty: the player's homing dish barrage over 30
//   enemies in one room, unseen: the targets gathered, the dishes shared out,
//   each dish's kind, hit and effect, and the knock-back of the struck that
//   follows. The floor is put back between throws (timing paused). Goal:
//   under 50 us CPU a throw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/kelvane.h"
#include "game/actor/chars/veroviv.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"
#include "unit/support/dungeon_floor.h"

namespace {

using orrin::bench::PlacedActor;

constexpr int kVerovivFloorWidth = 60;
constexpr int kVerovivFloorHeight = 36;
constexpr int kVerovivSoldiers = 20;
constexpr int32_t kVerovivBenchHp = 1'000'000;  // nobody falls while it runs
constexpr int kVerovivCommanderPercent = 70;     // below the first bomb's 75 %

void BM_VerovivEnemyTurnOfTwentyAndCommander(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kVerovivFloorWidth, kVerovivFloorHeight)};
  AddTestRoom(floor.map, 1, 1, kVerovivFloorWidth - 2, kVerovivFloorHeight - 2);
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(13);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::getInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  const Orrin::Primitive::QzPoint centre{kVerovivFloorWidth / 2, kVerovivFloorHeight / 2};
  std::vector<PlacedActor> placed;
  placed.push_back({floor.Add(eActorCategory::Player, centre.x, centre.y, kVerovivBenchHp), centre, 0});
  // Two or three soldiers on each of his eight lines (one beside him, the
  // others two and four cells out), the commander three cells north-east.
  constexpr int kLineSteps[][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  constexpr int kVerovivTypes[] = {ActorTypeOf(eActorType::Veroviv1), ActorTypeOf(eActorType::Veroviv2),
                                   ActorTypeOf(eActorType::Veroviv3)};
  struct Spot {
    Orrin::Primitive::QzPoint cell;
    int type;
    int rank;
  };
  std::vector<Spot> spots;
  for (int i = 0; i < kVerovivSoldiers; ++i) {
    const int line = i % 8;
    const int out = i < 8 ? 1 : (i < 16 ? 2 : 4);
    const Orrin::Primitive::QzPoint cell{centre.x + kLineSteps[line][0] * out, centre.y + kLineSteps[line][1] * out};
    spots.push_back({cell, kVerovivTypes[static_cast<size_t>(i % 3)], i % 5});
  }
  spots.push_back({{centre.x + 3, centre.y - 3}, VerovivEX::kActorType, 2});
  VerovivEX* commander = nullptr;
  for (const Spot& s : spots) {
    CActor* enemy = objects->CreateActor(static_cast<int>(eActorCategory::Enemy), s.type, s.rank, 1, 0);
    if (enemy == nullptr || !floor.map.SetGameObjCell(s.cell.x, s.cell.y, enemy) || !enemy->GetController()) {
      state.SkipWithError("a soldier could not be placed");
      return;
    }
    enemy->hp_ = enemy->maxHp_ = kVerovivBenchHp;
    enemy->facing_ = CDungeonMap::GetDirection(s.cell, centre);
    placed.push_back({enemy, s.cell, enemy->facing_});
    if (s.type == VerovivEX::kActorType) commander = dynamic_cast<VerovivEX*>(enemy->GetBehaviour());
  }
  if (commander == nullptr) {
    state.SkipWithError("the commander has no behaviour of its own");
    return;
  }
  CActor* commanderActor = placed.back().actor;
  const auto holdCommander = [&] {
    commanderActor->hp_ = commanderActor->maxHp_ / 100 * kVerovivCommanderPercent;
    commander->bombsSet_ = 0;
    commander->bombPending_ = false;
    commander->bombRequested_ = false;
  };
  holdCommander();
  CActionManager* actions = CActionManager::GetInstance();
  int64_t attacks = 0;
  int64_t bombs = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    attacks += orrin::bench::EnemiesAct(placed);
    state.PauseTiming();
    actions->Clear();
    bombs += commander->bombsSet_;
    orrin::bench::RemoveAllLandforms(floor.map);  // the commander's bombs
    orrin::bench::PutBack(floor.map, placed);
    holdCommander();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["attacks_per_turn"] =
      benchmark::Counter(static_cast<double>(attacks), benchmark::Counter::kAvgIterations);
  state.counters["bombs_per_turn"] = benchmark::Counter(static_cast<double>(bombs), benchmark::Counter::kAvgIterations);
  if (attacks == 0) state.SkipWithError("nobody attacked");
  actions->Clear();
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
}
BENCHMARK(BM_VerovivEnemyTurnOfTwentyAndCommander)->Unit(benchmark::kMicrosecond);

constexpr int kKelvaneHomingTargets = 30;
constexpr int32_t kKelvaneHomingBenchHp = 1'000'000;
constexpr int kKelvaneHomingIndex = 4;  // the player's fourth barrage

void BM_KelvaneHomingOverThirty(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(40, 24)};
  AddTestRoom(floor.map, 1, 1, 38, 22);
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(17);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::getInstance();
  std::vector<PlacedActor> placed;
  const Orrin::Primitive::QzPoint at{20, 12};
  CActor* kelvane = floor.Add(eActorCategory::Player, at.x, at.y, kKelvaneHomingBenchHp, Kelvane::kActorType);
  placed.push_back({kelvane, at, 0});
  // Three rows of ten across the room, four columns and eight rows apart.
  for (int i = 0; i < kKelvaneHomingTargets; ++i) {
    const Orrin::Primitive::QzPoint cell{2 + (i % 10) * 4, 3 + (i / 10) * 8};
    placed.push_back({floor.Add(eActorCategory::Enemy, cell.x, cell.y, kKelvaneHomingBenchHp), cell, 0});
  }
  CAttackMethod* homing = kelvane->GetBehaviour() != nullptr
                              ? kelvane->GetBehaviour()->GetAttackMethod(kKelvaneHomingIndex)
                              : nullptr;
  if (dynamic_cast<ThrowingDishHomingBarrage*>(homing) == nullptr) {
    state.SkipWithError("the player Kelvane has no homing barrage");
    return;
  }
  CActionManager* actions = CActionManager::GetInstance();
  int64_t struck = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    actions->Add(std::make_unique<CAttackAction>(kelvane, nullptr, homing));
    for (int frame = 0; frame < 100 && !actions->Update(0.05f); ++frame) {
    }
    state.PauseTiming();
    for (size_t i = 1; i < placed.size(); ++i) struck += placed[i].actor->hp_ < placed[i].actor->maxHp_ ? 1 : 0;
    actions->Clear();
    orrin::bench::PutBack(floor.map, placed);
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["struck_per_throw"] =
      benchmark::Counter(static_cast<double>(struck), benchmark::Counter::kAvgIterations);
  if (struck == 0) state.SkipWithError("no dish struck");
  actions->Clear();
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
}
BENCHMARK(BM_KelvaneHomingOverThirty)->Unit(benchmark::kMicrosecond);

}  // namespace
