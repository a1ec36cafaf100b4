// The standard map layout, the whole set-up of one floor (fill, water
// features, rooms, corridors, mazes), with the monster house, shop and
// treasure room all requested:
// - BM_StandardFloor/60/36 and /127/127: mean over 1,000 seeds per
//   iteration batch; the worst single floor as "worst_ms" (wall clock, which
//   includes being preempted on a busy machine) and "worst_cpu_ms" (processor
//   time of the process, std::clock).
// Goal: at most 5 ms a floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "game/map/generators/racanhack.h"

namespace {

void BM_StandardFloor(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  CDungeonMap map;
  map.CreateCells(width, height);
  const std::vector<CCell*> cells = GeneratorCells(map);
  GeneratorDesc desc;
  Racanhack generator;
  double worst = 0;
  double worstCpu = 0;
  uint32_t seed = 0;
  for (auto _ : state) {
    seed = seed % 1000 + 1;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    generator.Reset();
    generator.RequestMonsterHouse(3, 3);
    generator.RequestShopRoom(5, 5);
    generator.RequestTreasureRoom(3, 3);
    GameRandom::Instance().setSeed(seed);
    const bool built = generator.Setup(cells, width, height, desc, static_cast<uint8_t>(eCellType::Wall), 1);
    benchmark::DoNotOptimize(built);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    worst = std::max(worst, took.count());
    worstCpu = std::max(worstCpu, 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
  }
  state.counters["worst_ms"] = worst;
  state.counters["worst_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_StandardFloor)->Args({60, 36})->Args({127, 127})->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
