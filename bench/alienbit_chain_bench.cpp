// The enemies' attack on a cluster of twenty alien bits (AlienbitC, a block
// of five by four on a 12 x 8 floor): the first bit blows itself up, and
// every bit it reaches answers after the action with its own blast, until
// the whole cluster has gone off: each blast's targets, damage and death
// checks, and the follow-up blasts queued and run as the turn's reactions.
// Unseen (a dark floor without a viewer), the form that does all the work at
// once. The cluster is made again between phases (timing paused). Goal:
// under 1 ms CPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/chars/alienbit.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"

namespace {

constexpr int kClusterColumns = 5;
constexpr int kClusterRows = 4;

void BM_AlienbitChainOfTwenty(benchmark::State& state) {
  const std::vector<std::string> rows(8, std::string(12, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(7);
  int blasts = 0;
  bool everyBitOnce = true;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    TurnPhaseRunner& runner = TurnManager::getInstance()->GetRunner();
    std::vector<CActor*> cluster;
    for (int y = 0; y < kClusterRows; ++y) {
      for (int x = 0; x < kClusterColumns; ++x) {
        cluster.push_back(floor.Add(eActorCategory::Enemy, 3 + x, 2 + y, 120, Alienbit::kTypeC));
      }
    }
    state.ResumeTiming();
    CActor* first = cluster.front();
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(
        first, nullptr, first->GetBehaviour()->GetAttackMethod(Alienbit::kExplosionIndex)));
    blasts = 1;
    while (!runner.GetReactions().empty()) {
      const ReactionRecord record = runner.GetReactions().front();
      std::deque<ReactionRecord> rest(runner.GetReactions().begin() + 1, runner.GetReactions().end());
      runner.ClearReactions();
      for (const ReactionRecord& later : rest) runner.QueueReaction(later);
      blasts += record.actor->RunReaction(record) ? 1 : 0;
    }
    state.PauseTiming();
    everyBitOnce = everyBitOnce && blasts == kClusterColumns * kClusterRows;
    CGameObjManager::GetInstance()->ReleaseAll(false);
    CGameObjManager::GetInstance()->DestroyReleased(nullptr);
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  if (!everyBitOnce) state.SkipWithError("a phase in which not every bit went off once");
  state.counters["blasts"] = blasts;
}
BENCHMARK(BM_AlienbitChainOfTwenty);

}  // namespace
