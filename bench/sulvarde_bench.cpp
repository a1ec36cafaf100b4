// Sulvarde: an enemy turn of fifty actors on a 60 x 36 floor, unseen (a dark
// floor without a viewer), every Sulvarde of the fifth rank (rank byte 4):
// five enemy Sulvardes lash the partner beside each with the vine, four
// bosses throw a straight pillar at the partner six cells north of each (the
// pillar's line traced), and one more boss rains pillars over every partner
// in the room; the forty others (fifteen partners and twenty-five plain
// enemies) take their turn-end hook only. Goal: under 0.1 ms CPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/sulvarde.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"

namespace {

constexpr int kSulvardeBenchVines = 5;
constexpr int kSulvardeBenchPillars = 4;
constexpr int kSulvardeBenchRank = 4;  // the rank byte: the fifth rank
constexpr int kSulvardeBenchVineIndex = 1;    // an enemy's list: strike, vine
constexpr int kSulvardeBenchPillarIndex = 3;  // a boss's: strike, card, rain, pillar, ...
constexpr int kSulvardeBenchRainIndex = 2;
constexpr int kSulvardeBenchPartners = 6;
constexpr int kSulvardeBenchPlain = 25;

void RunSulvardeActions() {
  CActionManager* actions = CActionManager::GetInstance();
  for (int frame = 0; frame < 4000 && !actions->Update(0.05f); ++frame) {
  }
}

void BM_SulvardeVinesPillarsAndRain(benchmark::State& state) {
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(11);
  struct Use {
    CActor* user;
    CActor* target;
    int index;
  };
  std::vector<Use> uses;
  std::vector<CActor*> everyone;
  const auto sulvarde = [&](eActorCategory category, int rank, int x, int y, int facing) {
    CActor* s = floor.Add(category, x, y, 1'000'000, Sulvarde::kActorType);
    s->rank_ = static_cast<uint8_t>(rank);
    s->GetBehaviour()->Setup();
    s->facing_ = static_cast<int8_t>(facing);
    everyone.push_back(s);
    return s;
  };
  const auto partner = [&](int x, int y) {
    CActor* p = floor.Add(eActorCategory::Friend, x, y, 1'000'000'000);
    everyone.push_back(p);
    return p;
  };
  for (int i = 0; i < kSulvardeBenchVines; ++i) {
    CActor* s = sulvarde(eActorCategory::Enemy, kSulvardeBenchRank, 5 + 10 * i, 10, 0);
    uses.push_back({s, partner(5 + 10 * i, 9), kSulvardeBenchVineIndex});
  }
  for (int i = 0; i < kSulvardeBenchPillars; ++i) {
    CActor* s = sulvarde(eActorCategory::Boss, kSulvardeBenchRank, 8 + 12 * i, 28, 0);
    uses.push_back({s, partner(8 + 12 * i, 22), kSulvardeBenchPillarIndex});
  }
  CActor* rain = sulvarde(eActorCategory::Boss, kSulvardeBenchRank, 30, 18, 0);
  uses.push_back({rain, nullptr, kSulvardeBenchRainIndex});
  for (int i = 0; i < kSulvardeBenchPartners; ++i) partner(2 + i, 34);
  for (int i = 0; i < kSulvardeBenchPlain; ++i) everyone.push_back(floor.Add(eActorCategory::Enemy, 2 + i, 1, 1000));
  int64_t struck = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    int64_t before = 0;
    for (CActor* a : everyone) before += a->hp_;
    state.ResumeTiming();
    for (const Use& use : uses) {
      CActionManager::GetInstance()->Add(
          std::make_unique<CAttackAction>(use.user, use.target, use.user->GetBehaviour()->GetAttackMethod(use.index)));
      RunSulvardeActions();
    }
    for (CActor* a : everyone) a->GetBehaviour()->OnTurnAI();
    state.PauseTiming();
    int64_t after = 0;
    for (CActor* a : everyone) after += a->hp_;
    struck = before - after;
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  if (struck <= 0) state.SkipWithError("no pillar struck");
  state.counters["damage"] = static_cast<double>(struck);
}
BENCHMARK(BM_SulvardeVinesPillarsAndRain)->Unit(benchmark::kMicrosecond);

}  // namespace
