// The burnout turn hook over 50 actors: for each, the fire's action made and
// started (the damage worked out, the flame effect and the sequence built)
// and its burn applied at once (the cell underfoot, the damage, the bag and
// the equipment looked over) (goal: under 0.1 ms CPU for all 50). The
// actors' HP is restored between rounds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/action/burnoutaction.h"
#include "game/dungeon/messagelog.h"
#include "support/actor_floor.h"

namespace {

constexpr int kBurningActors = 50;
constexpr int kBurnoutHp = 400;

void BM_BurnoutHookOverFiftyActors(benchmark::State& state) {
  orrin::bench::ActorFloor floor(std::vector<std::string>(10, ".........."));
  floor.StartObjects();
  std::vector<CActor*> actors;
  for (int i = 0; i < kBurningActors; ++i) actors.push_back(floor.Add(eActorCategory::Enemy, i % 10, i / 10, kBurnoutHp));
  int burnt = kBurnoutHp;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    for (CActor* actor : actors) {
      CBurnoutAction fire(actor);
      fire.SetMap(&floor.map);
      benchmark::DoNotOptimize(fire.Start());
      fire.Burn();
    }
    state.PauseTiming();
    burnt = actors.back()->hp_;
    for (CActor* actor : actors) actor->hp_ = kBurnoutHp;
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  if (burnt != kBurnoutHp - kBurnoutHp / 10) state.SkipWithError("the fire did not take a tenth");
}
BENCHMARK(BM_BurnoutHookOverFiftyActors);

}  // namespace
