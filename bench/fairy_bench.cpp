// The fairies.
// - BM_FairyEnemyTurnOfTwentyPobrelsAndTenMorlevans: the enemies' half of a
//   turn on a dark 60 x 36 floor without a viewer (every skill unseen): 20
//   Pobrels along a pond's shore, each deciding and then striking or stepping
//   with the water check after its step and at the turn's end, and 10
//   Morlevans among them choosing whom to support. Everyone goes back to
//   their cells and loses the turn's buffs between turns (timing paused).
//   Goal: under 1 ms CPU a turn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/morlevan.h"
#include "game/actor/chars/pobrel.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"

namespace {

constexpr int kFairyFloorWidth = 60;
constexpr int kFairyFloorHeight = 36;
constexpr int kFairyPobrels = 20;
constexpr int kFairyMorlevans = 10;
constexpr int kFairyPondRow = 18;
constexpr int32_t kFairyBenchHp = 1'000'000;  // nobody falls while it runs

using orrin::bench::PlacedActor;

// The walled floor with a pond across its middle row.
std::vector<std::string> PondFloor() {
  std::vector<std::string> rows = orrin::bench::WalledFloor(kFairyFloorWidth, kFairyFloorHeight);
  for (int x = 5; x < kFairyFloorWidth - 5; ++x) rows[kFairyPondRow][static_cast<size_t>(x)] = '~';
  return rows;
}

void BM_FairyEnemyTurnOfTwentyPobrelsAndTenMorlevans(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{PondFloor()};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(5);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::getInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  const Orrin::Primitive::QzPoint centre{kFairyFloorWidth / 2, kFairyPondRow - 2};
  std::vector<PlacedActor> placed;
  placed.push_back({floor.Add(eActorCategory::Player, centre.x, centre.y, kFairyBenchHp), centre, 0});
  const auto place = [&](int type, int x, int y) -> CActor* {
    CActor* enemy = objects->CreateActor(static_cast<int>(eActorCategory::Enemy), type, 1, 1, 0);
    if (enemy == nullptr || !floor.map.SetGameObjCell(x, y, enemy) || !enemy->GetController()) return nullptr;
    enemy->hp_ = enemy->maxHp_ = kFairyBenchHp;
    enemy->raceBits_ |= 1u << static_cast<unsigned>(eActorRace::Fairy);  // the bench loads no status data
    enemy->facing_ = CDungeonMap::GetDirection({x, y}, centre);
    placed.push_back({enemy, {x, y}, enemy->facing_});
    return enemy;
  };
  // The Pobrels on the shore row above the pond, a few beside the player;
  // the Morlevans on the row above them, each beside two Pobrels.
  for (int i = 0; i < kFairyPobrels; ++i) {
    if (place(Pobrel::kActorType, 8 + i * 2, kFairyPondRow - 1) == nullptr) {
      state.SkipWithError("a Pobrel could not be placed");
      return;
    }
  }
  for (int i = 0; i < kFairyMorlevans; ++i) {
    if (place(Morlevan::kActorType, 9 + i * 4, kFairyPondRow - 3) == nullptr) {
      state.SkipWithError("a Morlevan could not be placed");
      return;
    }
  }
  CActionManager* actions = CActionManager::GetInstance();
  int64_t attacks = 0;
  int64_t supports = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    attacks += orrin::bench::EnemiesAct(placed);
    // The resolution's water check after each step, then the turn's end.
    for (size_t i = 1; i < placed.size(); ++i) {
      CActor* enemy = placed[i].actor;
      if (enemy->actorType_ != Pobrel::kActorType) continue;
      enemy->OnMoved();
      enemy->GetBehaviour()->OnTurnAI();
    }
    state.PauseTiming();
    actions->Clear();
    for (size_t i = 1; i < placed.size(); ++i) {
      CActor* fairy = placed[i].actor;
      if (fairy->HasCondition(eConditionType::Regenerate)) ++supports;
      fairy->conditions_.RemoveAll();
    }
    orrin::bench::PutBack(floor.map, placed);
    TurnManager::getInstance()->GetRunner().Reset();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["attacks_per_turn"] =
      benchmark::Counter(static_cast<double>(attacks), benchmark::Counter::kAvgIterations);
  state.counters["supported_per_turn"] =
      benchmark::Counter(static_cast<double>(supports), benchmark::Counter::kAvgIterations);
  if (attacks == 0) state.SkipWithError("nobody attacked");
  if (supports == 0) state.SkipWithError("no Morlevan supported a fairy");
  actions->Clear();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
}
BENCHMARK(BM_FairyEnemyTurnOfTwentyPobrelsAndTenMorlevans)->Unit(benchmark::kMicrosecond);

}  // namespace
