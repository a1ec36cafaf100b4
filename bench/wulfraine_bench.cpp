// The enemies' half of a turn on a 60 x 36 floor of 50 actors, dark and
// without a viewer (every skill unseen): 20 enemy Wulfraines of rank 2 leap
// onto the player and four partners (four onto each, from three cells off,
// each landing on its own free neighbour), 5 enemy Dolvanes of rank 4 each
// send their herd once (eight strikes, the ninth and the afflictions), and
// 20 plain enemies decide and step or strike. Between turns
// (timing paused) everyone goes back to their cells and HP, the targets lose
// their afflictions and each Dolvane is set up anew (her herd is once per set-up).
// Of the plain enemies, ten stand on a diagonal neighbour of a target (two
// to each) and strike it; ten stand far off and step. Both are counted.
// Goal: under 0.1 ms CPU a turn in a Release build; read it beside
// BM_FullTurnOfFiftyActors (turn_bench.cpp) run in the same process.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/dolvane.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/actor/chars/wulfraine.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"

namespace {

constexpr int kLeapFloorWidth = 60;
constexpr int kLeapFloorHeight = 36;
constexpr int kLeapTargets = 5;  // the player and four partners
constexpr int kLeapWulfraineRank = 2;
constexpr int kLeapDolvaneRank = 4;
constexpr int kLeapPlainEnemies = 20;
constexpr int kLeapStrikers = 10;  // the plain enemies beside a target
constexpr int kLeapBeastIndex = 1;    // BeastCannon in her list
constexpr int kLeapHerdIndex = 3;     // AnimalAttack in the hostile Dolvane's list
constexpr int32_t kLeapBenchHp = 1'000'000'000;  // nobody falls while it runs

using orrin::bench::PlacedActor;

struct SkillUse {
  CActor* user;
  CActor* target;
  int method;
  Orrin::Primitive::QzPoint home;
};

void RunLeapActions() {
  CActionManager* actions = CActionManager::GetInstance();
  for (int frame = 0; frame < 4000 && !actions->Update(0.05f); ++frame) {
  }
}

void BM_WulfraineEnemyTurnOfTwentyLeapsAndFiveHerds(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kLeapFloorWidth, kLeapFloorHeight)};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(11);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  std::vector<PlacedActor> placed;
  std::vector<CActor*> targets;
  std::vector<CActor*> dolvanes;
  std::vector<SkillUse> uses;
  auto place = [&](eActorCategory category, int type, int rank, Orrin::Primitive::QzPoint cell) -> CActor* {
    CActor* actor = objects->CreateActor(static_cast<int>(category), type, rank, 1, 0);
    if (actor == nullptr || !floor.map.SetGameObjCell(cell.x, cell.y, actor)) return nullptr;
    actor->hp_ = actor->maxHp_ = kLeapBenchHp;
    placed.push_back({actor, cell, actor->facing_});
    return actor;
  };
  // The player first (the enemy turn helper skips him), then the partners.
  for (int i = 0; i < kLeapTargets; ++i) {
    const Orrin::Primitive::QzPoint at{8 + 11 * i, kLeapFloorHeight / 2};
    CActor* target = place(i == 0 ? eActorCategory::Player : eActorCategory::Friend, 1, 0, at);
    if (target == nullptr) {
      state.SkipWithError("a target could not be placed");
      return;
    }
    targets.push_back(target);
  }
  for (CActor* target : targets) {
    const Orrin::Primitive::QzPoint at = target->GetPoints();
    // Three cells off on the four sides: each lands on the neighbour between.
    const Orrin::Primitive::QzPoint sides[] = {{at.x, at.y - 3}, {at.x + 3, at.y}, {at.x, at.y + 3}, {at.x - 3, at.y}};
    for (const auto& cell : sides) {
      CActor* w = place(eActorCategory::Enemy, Wulfraine::kActorType, kLeapWulfraineRank, cell);
      if (w == nullptr) {
        state.SkipWithError("a Wulfraine could not be placed");
        return;
      }
      uses.push_back({w, target, kLeapBeastIndex, cell});
    }
    CActor* d = place(eActorCategory::Enemy, Dolvane::kActorType, kLeapDolvaneRank, {at.x - 2, at.y - 2});
    if (d == nullptr) {
      state.SkipWithError("a Dolvane could not be placed");
      return;
    }
    dolvanes.push_back(d);
    uses.push_back({d, target, kLeapHerdIndex, d->GetPoints()});
  }
  for (int i = 0; i < kLeapPlainEnemies; ++i) {
    // Beside a target on its north-east and south-west diagonals; the rest along the top wall.
    const Orrin::Primitive::QzPoint at = targets[static_cast<size_t>(i / 2 % kLeapTargets)]->GetPoints();
    const int side = i % 2 == 0 ? 1 : -1;
    const Orrin::Primitive::QzPoint beside{at.x + side, at.y - side};
    const Orrin::Primitive::QzPoint far{3 + 2 * (i - kLeapStrikers), 3};
    const Orrin::Primitive::QzPoint cell = i < kLeapStrikers ? beside : far;
    if (place(eActorCategory::Enemy, 1, 1, cell) == nullptr) {
      state.SkipWithError("an enemy could not be placed");
      return;
    }
  }
  if (placed.size() != 50) {
    state.SkipWithError("the floor does not hold fifty actors");
    return;
  }
  for (const SkillUse& use : uses) {
    const CAttackMethod* method = use.user->GetBehaviour()->GetAttackMethod(use.method);
    const bool right = use.method == kLeapBeastIndex ? dynamic_cast<const BeastCannon*>(method) != nullptr
                                                     : dynamic_cast<const AnimalAttack*>(method) != nullptr;
    if (!right) {
      state.SkipWithError("a user lacks her skill at its index");
      return;
    }
  }
  CActionManager* actions = CActionManager::GetInstance();
  int64_t leaps = 0;
  int64_t herds = 0;
  int64_t strikes = 0;
  int64_t steps = 0;
  std::vector<PlacedActor> rest(placed.begin(), placed.begin() + 1);
  rest.insert(rest.end(), placed.end() - kLeapPlainEnemies, placed.end());
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    for (const SkillUse& use : uses) {
      actions->Add(std::make_unique<CAttackAction>(use.user, use.target, use.user->GetBehaviour()->GetAttackMethod(use.method)));
      RunLeapActions();
    }
    strikes += orrin::bench::EnemiesAct(rest);
    RunLeapActions();
    state.PauseTiming();
    for (size_t i = 1; i < rest.size(); ++i) steps += rest[i].actor->GetPoints() != rest[i].cell ? 1 : 0;
    for (const SkillUse& use : uses) {
      if (use.method == kLeapBeastIndex) leaps += use.user->GetPoints() != use.home ? 1 : 0;
    }
    for (CActor* d : dolvanes) {
      if (auto* self = dynamic_cast<Dolvane*>(d->GetBehaviour()); self != nullptr && self->AnimalAttackUsed()) ++herds;
      d->GetBehaviour()->Setup();
    }
    actions->Clear();
    TurnManager::DestroyInstance();
    for (CActor* target : targets) target->conditions_.RemoveAll();
    orrin::bench::PutBack(floor.map, placed);
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["leaps_per_turn"] = benchmark::Counter(static_cast<double>(leaps), benchmark::Counter::kAvgIterations);
  state.counters["herds_per_turn"] = benchmark::Counter(static_cast<double>(herds), benchmark::Counter::kAvgIterations);
  state.counters["others_striking_per_turn"] =
      benchmark::Counter(static_cast<double>(strikes), benchmark::Counter::kAvgIterations);
  state.counters["others_stepping_per_turn"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  if (leaps == 0) state.SkipWithError("no Wulfraine leapt");
  if (herds == 0) state.SkipWithError("no Dolvane sent her herd");
  if (strikes == 0) state.SkipWithError("no plain enemy struck");
  if (steps == 0) state.SkipWithError("no plain enemy stepped");
  actions->Clear();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
}
BENCHMARK(BM_WulfraineEnemyTurnOfTwentyLeapsAndFiveHerds)->Unit(benchmark::kMicrosecond);

}  // namespace
