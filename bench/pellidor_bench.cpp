// Pellidor: the turn-start water blessing of fifty enemy Pellidors standing
// beside a river on a 60 x 36 floor, each given Regenerate, Strong and Quick
// anew (goal: under 50 us CPU for the fifty).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/chars/pellidor.h"
#include "game/dungeon/cell.h"
#include "support/actor_floor.h"
#include "support/quiet_log.h"

namespace {

constexpr int kPellidorBenchCount = 50;
constexpr int kPellidorBenchRiverRow = 18;

void BM_PellidorWaterBlessingOfFifty(benchmark::State& state) {
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.StartObjects();
  for (int x = 0; x < 60; ++x) floor.map.GetCell(x, kPellidorBenchRiverRow)->SetCellType(eCellType::Water);
  std::vector<CActor*> waders;
  for (int i = 0; i < kPellidorBenchCount; ++i) {
    // Two banks of twenty-five, north and south of the river.
    const int row = i < 25 ? kPellidorBenchRiverRow - 1 : kPellidorBenchRiverRow + 1;
    waders.push_back(floor.Add(eActorCategory::Enemy, 5 + 2 * (i % 25), row, 1000, Pellidor::kActorType));
  }
  const int blessing[] = {static_cast<int>(eConditionType::Regenerate), static_cast<int>(eConditionType::Strong),
                          static_cast<int>(eConditionType::Quick)};
  int blessed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (CActor* w : waders) {
      for (int type : blessing) w->conditions_.Remove(type);
    }
    state.ResumeTiming();
    for (CActor* w : waders) w->GetBehaviour()->OnTurnStartAI();
  }
  for (CActor* w : waders) blessed += w->HasCondition(eConditionType::Quick) ? 1 : 0;
  if (blessed != kPellidorBenchCount) state.SkipWithError("a wader went without the blessing");
}
BENCHMARK(BM_PellidorWaterBlessingOfFifty)->Unit(benchmark::kMicrosecond);

}  // namespace
