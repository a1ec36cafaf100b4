// The map layouts, the whole set-up of one floor each (fill, water features,
// rooms, corridors, mazes), with the monster house, shop and treasure room
// all requested and the default parameters:
// - BM_StandardFloor/60/36 and /127/127: the standard layout;
// - BM_LayoutFloor/<generate type>/<width>/<height>: the other ten layouts.
// Each runs 1,000 seeds; the mean is the time per iteration, the worst single
// floor is "worst_ms" (wall clock, which includes being preempted on a busy
// machine) and "worst_cpu_ms" (processor time of the process, std::clock).
// Goal: at most 5 ms a floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/map/generators/generatortable.h"
#include "game/map/generators/racanhack.h"
#include "game/state/gamerandom.h"

namespace {

void RunFloors(benchmark::State& state, IMapGenerator& generator, int width, int height) {
  CDungeonMap map;
  map.CreateCells(width, height);
  const std::vector<CCell*> cells = GeneratorCells(map);
  const GeneratorDesc desc;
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

void BM_StandardFloor(benchmark::State& state) {
  Racanhack generator;
  RunFloors(state, generator, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_StandardFloor)->Args({60, 36})->Args({127, 127})->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_LayoutFloor(benchmark::State& state) {
  const GeneratorTable table = CreateGeneratorTable();
  RunFloors(state, *table[static_cast<size_t>(state.range(0))], static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)));
}

void LayoutArgs(benchmark::internal::Benchmark* b) {
  for (int type = 1; type < GenerateTypeCount; ++type) {
    b->Args({type, 60, 36});
    b->Args({type, 127, 127});
  }
}
BENCHMARK(BM_LayoutFloor)->Apply(LayoutArgs)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
