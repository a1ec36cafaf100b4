// Festrel: a turn of fifty actors on a 60 x 36 floor, unseen (a dark floor
// without a viewer). A player Festrel stands guard facing east; ten enemies
// in her front arc strike her (three beside her, seven in line on her three
// front lines, their strikes reaching ten cells), each blow cut and its
// counter queued, then every counter played (the weak strike or the
// half-power barrage); the thirty-nine others take their turn-end hook only.
// Goal: under 0.1 ms CPU. And her V barrage over twenty actors standing on
// its two lines, ten of them within its five cells. Goal: under 50 us.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/chars/festrel.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"

namespace {

constexpr int kFestrelBenchX = 20;
constexpr int kFestrelBenchY = 18;
constexpr int kFestrelBenchEast = 2;
constexpr int kFestrelBenchOthers = 39;
constexpr int kFestrelBenchStanceIndex = 3;
constexpr int kFestrelBenchVIndex = 2;

void RunFestrelActions() {
  CActionManager* actions = CActionManager::GetInstance();
  for (int frame = 0; frame < 4000 && !actions->Update(0.05f); ++frame) {
  }
}

// Replies to every queued reaction, with what each queued, as the turn's resolution does.
int RunFestrelReactions() {
  TurnPhaseRunner& runner = TurnManager::getInstance()->GetRunner();
  int replies = 0;
  for (int round = 0; round < 100 && !runner.GetReactions().empty(); ++round) {
    const ReactionRecord record = runner.GetReactions().front();
    std::deque<ReactionRecord> rest(runner.GetReactions().begin() + 1, runner.GetReactions().end());
    runner.ClearReactions();
    for (const ReactionRecord& later : rest) runner.QueueReaction(later);
    if (record.actor != nullptr) record.actor->RunReaction(record);
    RunFestrelActions();
    ++replies;
  }
  return replies;
}

void BM_FestrelGuardTurnOfFiftyActors(benchmark::State& state) {
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(11);
  std::vector<CActor*> everyone;
  CActor* festrel = floor.Add(eActorCategory::Player, kFestrelBenchX, kFestrelBenchY, 1'000'000'000, Festrel::kActorType);
  if (festrel != nullptr) {
    festrel->GetBehaviour()->Setup();
    festrel->facing_ = kFestrelBenchEast;
    everyone.push_back(festrel);
  }
  // {cells east, cells south}: beside her on her three front cells, then in line.
  const int front[10][2] = {{1, 0}, {1, -1}, {1, 1}, {3, 0}, {5, 0}, {7, 0}, {3, -3}, {5, -5}, {3, 3}, {5, 5}};
  std::vector<CActor*> strikers;
  for (const auto& d : front) {
    CActor* foe = floor.Add(eActorCategory::Enemy, kFestrelBenchX + d[0], kFestrelBenchY + d[1], 1'000'000'000);
    if (foe == nullptr) continue;
    CAttackMethod* strike = foe->GetBehaviour()->GetAttackMethod(0);
    strike->reachShape_ = eReachShape::Line;
    strike->range_ = 10;
    strikers.push_back(foe);
    everyone.push_back(foe);
  }
  for (int i = 0; i < kFestrelBenchOthers; ++i) everyone.push_back(floor.Add(eActorCategory::Enemy, 2 + i, 1, 1000));
  if (floor.setup.Failed(state)) return;
  int replies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    (void)TurnManager::getInstance();  // the counters are queued as its runner's reactions
    state.ResumeTiming();
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(
        festrel, nullptr, festrel->GetBehaviour()->GetAttackMethod(kFestrelBenchStanceIndex)));
    RunFestrelActions();
    for (CActor* foe : strikers) {
      CActionManager::GetInstance()->Add(
          std::make_unique<CAttackAction>(foe, festrel, foe->GetBehaviour()->GetAttackMethod(0)));
      RunFestrelActions();
    }
    replies = RunFestrelReactions();
    for (CActor* a : everyone) a->GetBehaviour()->OnTurnAI();
    state.PauseTiming();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  if (replies == 0) state.SkipWithError("no counter was played");
  state.counters["counters"] = static_cast<double>(replies);
  state.counters["hp_left"] = static_cast<double>(festrel->hp_);
}
BENCHMARK(BM_FestrelGuardTurnOfFiftyActors)->Unit(benchmark::kMicrosecond);

void BM_FestrelVBarrageOverTwentyActors(benchmark::State& state) {
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(11);
  CActor* festrel = floor.Add(eActorCategory::Player, kFestrelBenchX, kFestrelBenchY, 1'000'000'000, Festrel::kActorType);
  if (festrel != nullptr) {
    festrel->GetBehaviour()->Setup();
    festrel->facing_ = kFestrelBenchEast;
  }
  std::vector<CActor*> lined;
  for (int step = 1; step <= 10; ++step) {
    for (int side : {-1, 1}) {
      lined.push_back(floor.Add(eActorCategory::Enemy, kFestrelBenchX + step, kFestrelBenchY + side * step, 1'000'000'000));
    }
  }
  if (floor.setup.Failed(state)) return;
  int64_t struck = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CActionManager::DestroyInstance();
    int64_t before = 0;
    for (CActor* a : lined) before += a->hp_;
    state.ResumeTiming();
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(
        festrel, nullptr, festrel->GetBehaviour()->GetAttackMethod(kFestrelBenchVIndex)));
    RunFestrelActions();
    state.PauseTiming();
    int64_t after = 0;
    for (CActor* a : lined) after += a->hp_;
    struck = before - after;
    for (CActor* a : lined) a->conditions_.RemoveAll();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  CActionManager::DestroyInstance();
  if (struck <= 0) state.SkipWithError("the barrage struck nobody");
  state.counters["damage"] = static_cast<double>(struck);
}
BENCHMARK(BM_FestrelVBarrageOverTwentyActors)->Unit(benchmark::kMicrosecond);

}  // namespace
