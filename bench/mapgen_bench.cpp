// The standard map layout, the whole set-up of one floor (fill, water
// features, rooms, corridors, mazes), with the monster house, shop and
// treasure room all requested:
// - BM_StandardFloor/60/36 and /127/127: mean over 1,000 seeds per
//   iteration batch, and the worst single floor as the counter "worst_ms".
// Goal: at most 5 ms a floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/gamestate/gamerandom.h"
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
  uint32_t seed = 0;
  for (auto _ : state) {
    seed = seed % 1000 + 1;
    const auto start = std::chrono::steady_clock::now();
    generator.Reset();
    generator.RequestMonsterHouse(3, 3);
    generator.RequestShopRoom(5, 5);
    generator.RequestTreasureRoom(3, 3);
    GameRandom::Instance().setSeed(seed);
    const bool built = generator.Setup(cells, width, height, desc, static_cast<uint8_t>(eCellType::Wall), 1);
    benchmark::DoNotOptimize(built);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    worst = std::max(worst, took.count());
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_StandardFloor)->Args({60, 36})->Args({127, 127})->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
