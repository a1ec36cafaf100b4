// The route search across a whole floor:
// - BM_RouteAcrossFloor: one search from corner to corner of a 127 x 127 grid
//   of rooms joined by corridors, with a pillar field in every room; goal
//   under 1 ms (Release).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/actor/routefinder.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr int kRouteSide = 127;

class RouteBenchWalker : public IGameObj {
 public:
  eGameObjType GetGameObjType() const override { return eGameObjType::Actor; }
  std::string GetName() const override { return "walker"; }
  void Update(float) override {}
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override {}
  void GetBounds(BoundsRect& out, const FloatPoint&) const override { out = {}; }
  bool IsStopAnim() const override { return true; }
  void SetAnim(int) override {}
};

// 5 x 5 rooms of 20 x 20 cells with every fourth cell a pillar, joined by
// corridors along row and column 12 of each band.
void BuildRouteBenchFloor(CDungeonMap& map) {
  map.CreateCells(kRouteSide, kRouteSide);
  for (int i = 0; i < map.GetCellCount(); ++i) map.GetCellByIndex(i)->SetCellType(eCellType::Wall);
  for (int ry = 0; ry < 5; ++ry) {
    for (int rx = 0; rx < 5; ++rx) {
      for (int y = ry * 25 + 2; y <= ry * 25 + 21; ++y) {
        for (int x = rx * 25 + 2; x <= rx * 25 + 21; ++x) {
          const bool pillar = x % 4 == 0 && y % 4 == 0;
          map.GetCell(x, y)->SetCellType(pillar ? eCellType::Wall : eCellType::Floor);
        }
      }
    }
  }
  for (int band = 0; band < 5; ++band) {
    for (int i = 2; i < kRouteSide - 2; ++i) {
      map.GetCell(i, band * 25 + 11)->SetCellType(eCellType::Corridor);
      map.GetCell(band * 25 + 11, i)->SetCellType(eCellType::Corridor);
    }
  }
}

void BM_RouteAcrossFloor(benchmark::State& state) {
  CDungeonMap map;
  BuildRouteBenchFloor(map);
  RouteBenchWalker walker;
  RouteFinder finder;
  finder.Bind(&map, &walker);
  // Floor cells of the first and the last room (the last room ends at 121).
  const QzPoint start{3, 3};
  const QzPoint goal{kRouteSide - 6, kRouteSide - 6};
  for (auto _ : state) {
    const bool found = finder.FindRoute(start, goal, {-1, -1});
    if (!found) state.SkipWithError("no route across the floor");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_RouteAcrossFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
