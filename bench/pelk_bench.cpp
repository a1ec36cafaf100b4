// Pelk's two heavy cases, unseen (a dark floor without a viewer), the form
// that does all the work at once:
// - BM_PelkEnemyTurnOfFifty: the enemies' half of a turn of 50 enemy Pelks
//   (ranks 1 to 5) round the player on a 60 x 36 floor: each decides, the
//   ones that attack choose their skill (the double strike, or from the third
//   rank the storm along their line) and resolve it; the others step. Actors
//   go back to their cells and HP between turns (timing paused). Goal: under
//   1 ms CPU a turn.
// - BM_PelkPiercingBeamOverTen: the player Pelk's piercing beam along 10
//   cells holding 10 actors, friend and foe alike. HP put back between beams
//   (timing paused). Goal: under 50 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/pelk.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"

namespace {

constexpr int kPelkFloorWidth = 60;
constexpr int kPelkFloorHeight = 36;
constexpr int kPelkEnemies = 50;
constexpr int kPelkBeamTargets = 10;
constexpr int32_t kPelkBenchHp = 1'000'000;  // nobody falls while it runs
// The player Pelk's list: 3 is the piercing beam.
constexpr int kPelkBeamIndex = 3;

using orrin::bench::PlacedActor;

// Dark and without a viewer, so every skill takes its unseen form; fresh
// turn and action managers and one seed for every run.
void StartUnseen(orrin::bench::ActorFloor& floor) {
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(7);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::getInstance();
}

void BM_PelkEnemyTurnOfFifty(benchmark::State& state) {
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kPelkFloorWidth, kPelkFloorHeight)};
  StartUnseen(floor);
  CGameObjManager* objects = CGameObjManager::GetInstance();
  const Orrin::Primitive::QzPoint centre{kPelkFloorWidth / 2, kPelkFloorHeight / 2};
  std::vector<PlacedActor> placed;
  placed.push_back({floor.Add(eActorCategory::Player, centre.x, centre.y, kPelkBenchHp), centre, 0});
  // The eight cells around him, then his eight lines two to seven cells
  // out, then the rest on a ring further off: strikers, storm-callers and
  // a few that only walk.
  std::vector<Orrin::Primitive::QzPoint> cells;
  for (int d = 1; d <= 7; ++d) {
    for (const auto& [dx, dy] : {std::pair{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}) {
      cells.push_back({centre.x + dx * d, centre.y + dy * d});
    }
  }
  for (int i = 0; static_cast<int>(cells.size()) < kPelkEnemies; ++i) cells.push_back({3 + 2 * i, 2});
  for (int i = 0; i < kPelkEnemies; ++i) {
    const Orrin::Primitive::QzPoint at = cells[static_cast<size_t>(i)];
    CActor* pelk = objects->CreateActor(static_cast<int>(eActorCategory::Enemy), Pelk::kActorType, i % 5, 1, 0);
    if (pelk == nullptr || !floor.map.SetGameObjCell(at.x, at.y, pelk) || !pelk->GetController()) {
      state.SkipWithError("an enemy Pelk could not be placed");
      return;
    }
    pelk->hp_ = pelk->maxHp_ = kPelkBenchHp;
    // Facing him, as after their approach.
    pelk->facing_ = CDungeonMap::GetDirection(at, centre);
    placed.push_back({pelk, at, pelk->facing_});
  }
  CActionManager* actions = CActionManager::GetInstance();
  int64_t attacks = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    attacks += orrin::bench::EnemiesAct(placed);
    state.PauseTiming();
    actions->Clear();
    orrin::bench::PutBack(floor.map, placed);
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["attacks_per_turn"] =
      benchmark::Counter(static_cast<double>(attacks), benchmark::Counter::kAvgIterations);
  if (attacks == 0) state.SkipWithError("no Pelk attacked");
  actions->Clear();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
}
BENCHMARK(BM_PelkEnemyTurnOfFifty)->Unit(benchmark::kMicrosecond);

void BM_PelkPiercingBeamOverTen(benchmark::State& state) {
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kPelkFloorWidth, kPelkFloorHeight)};
  StartUnseen(floor);
  constexpr int kRow = 10;
  constexpr int kEast = 2;
  std::vector<PlacedActor> placed;
  CActor* user = floor.Add(eActorCategory::Player, 3, kRow, kPelkBenchHp, Pelk::kActorType);
  placed.push_back({user, {3, kRow}, kEast});
  for (int i = 1; i <= kPelkBeamTargets; ++i) {
    // Every other one a partner: the beam spares nobody on its line.
    const eActorCategory category = i % 2 == 0 ? eActorCategory::Friend : eActorCategory::Enemy;
    placed.push_back({floor.Add(category, 3 + i, kRow, kPelkBenchHp), {3 + i, kRow}, 6});
  }
  orrin::bench::PutBack(floor.map, placed);
  CAttackMethod* beam = user->GetBehaviour()->GetAttackMethod(kPelkBeamIndex);
  if (beam == nullptr) {
    state.SkipWithError("the player Pelk has no piercing beam");
    return;
  }
  int64_t struck = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(user, nullptr, beam));
    state.PauseTiming();
    for (size_t i = 1; i < placed.size(); ++i) struck += placed[i].actor->hp_ < kPelkBenchHp ? 1 : 0;
    CActionManager::GetInstance()->Clear();
    orrin::bench::PutBack(floor.map, placed);
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  // Hits per beam (a dodge is the battle rules' draw).
  state.counters["struck"] = benchmark::Counter(static_cast<double>(struck), benchmark::Counter::kAvgIterations);
  if (struck == 0) state.SkipWithError("the beam struck nobody");
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
}
BENCHMARK(BM_PelkPiercingBeamOverTen)->Unit(benchmark::kMicrosecond);

}  // namespace
