// The route search: found exactly when the goal can be reached under the
// terrain and corner rules, every step of it legal, no allocation once the
// route has its room, and nothing of an old grid read after the floor is
// cleared. Also its open list's order and the step penalties.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/allocation_count.h"
#include "support/dungeon_floor.h"
#include "game/actor/routefinder.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/opencellheap.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr int kRouteFloorClass = 1;
constexpr int kRouteWaterClass = 5;

// A walker on floor (cuts corners) and water (no corner cutting); by default
// floor costs 1 and water 3.
struct RouteWalker : TestObj {
  explicit RouteWalker(int floorCost = 1, int waterCost = 3) : TestObj(eGameObjType::Actor, "walker") {
    SetTerrainValue(kRouteFloorClass, static_cast<uint32_t>(floorCost));
    SetTerrainValue(kRouteWaterClass, static_cast<uint32_t>(waterCost));
    SetTerrainFlag(kRouteWaterClass, false);
  }
};

bool RouteWalkable(char c) { return c == '.' || c == '~'; }

// The rule the search must follow, written out on the text grid: walkable
// cells, and a diagonal step only between two floor corners.
bool RouteStepLegal(const std::vector<std::string>& rows, QzPoint from, QzPoint to) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  if (to.x < 0 || to.y < 0 || to.x >= w || to.y >= h) return false;
  if (std::abs(from.x - to.x) > 1 || std::abs(from.y - to.y) > 1 || from == to) return false;
  if (!RouteWalkable(rows[to.y][to.x])) return false;
  if (from.x != to.x && from.y != to.y) {
    return rows[from.y][to.x] == '.' && rows[to.y][from.x] == '.';
  }
  return true;
}

int RouteStepCost(const std::vector<std::string>& rows, QzPoint to, const RouteWalker& walker) {
  return walker.GetTerrainValue(rows[static_cast<size_t>(to.y)][static_cast<size_t>(to.x)] == '~' ? kRouteWaterClass
                                                                                                  : kRouteFloorClass);
}

// The cheapest cost from start to goal under the rule (plain Dijkstra), or -1
// when the goal cannot be reached.
int RouteReferenceCost(const std::vector<std::string>& rows, QzPoint start, QzPoint goal, const RouteWalker& walker) {
  const int w = static_cast<int>(rows[0].size());
  std::vector<int> best(rows.size() * rows[0].size(), INT_MAX);
  using Entry = std::pair<int, int>;  // cost, cell index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  best[static_cast<size_t>(start.y * w + start.x)] = 0;
  queue.push({0, start.y * w + start.x});
  while (!queue.empty()) {
    const auto [cost, index] = queue.top();
    queue.pop();
    if (cost > best[static_cast<size_t>(index)]) continue;
    const QzPoint p{index % w, index / w};
    if (p == goal) return cost;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QzPoint n{p.x + dx, p.y + dy};
        if (!RouteStepLegal(rows, p, n)) continue;
        const int next = cost + RouteStepCost(rows, n, walker);
        int& known = best[static_cast<size_t>(n.y * w + n.x)];
        if (next >= known) continue;
        known = next;
        queue.push({next, n.y * w + n.x});
      }
    }
  }
  return -1;
}

std::vector<std::string> RandomRouteGrid(std::mt19937& rng, int w, int h) {
  std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
  for (std::string& row : rows) {
    for (char& c : row) {
      const unsigned roll = rng() % 100;
      c = roll < 28 ? '#' : (roll < 38 ? '~' : '.');
    }
  }
  return rows;
}

// Each grid is searched by the game's walker (floor 1, water 3) and by two
// whose steps all cost 2 or more, for which the estimate never overshoots and
// the route must be a cheapest one.
TEST(RouteSearchTest, FindsACheapestRouteExactlyWhenTheGoalIsReachable) {
  std::mt19937 rng(20261215);
  int found = 0;
  int refused = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const int w = 3 + static_cast<int>(rng() % 22);
    const int h = 3 + static_cast<int>(rng() % 18);
    std::vector<std::string> rows = RandomRouteGrid(rng, w, h);
    const QzPoint start{static_cast<int>(rng() % static_cast<unsigned>(w)), static_cast<int>(rng() % static_cast<unsigned>(h))};
    QzPoint goal{static_cast<int>(rng() % static_cast<unsigned>(w)), static_cast<int>(rng() % static_cast<unsigned>(h))};
    if (goal == start) continue;
    rows[static_cast<size_t>(start.y)][static_cast<size_t>(start.x)] = '.';
    rows[static_cast<size_t>(goal.y)][static_cast<size_t>(goal.x)] = '.';
    CDungeonMap map;
    BuildFloor(map, rows);
    const RouteWalker gameWalker;
    const RouteWalker dearWalker(2, 5);
    const RouteWalker wadingWalker(2, 3);
    for (const RouteWalker* walker : {&gameWalker, &dearWalker, &wadingWalker}) {
      const bool cheapestKnown = walker != &gameWalker;
      SCOPED_TRACE(testing::Message() << "trial " << trial << ", floor " << walker->GetTerrainValue(kRouteFloorClass)
                                      << ", water " << walker->GetTerrainValue(kRouteWaterClass));
      RouteFinder finder;
      finder.Bind(&map, walker);
      const int cheapest = RouteReferenceCost(rows, start, goal, *walker);
      ASSERT_EQ(finder.FindRoute(start, goal, {-1, -1}), cheapest >= 0);
      if (cheapest < 0) {
        ++refused;
        continue;
      }
      ++found;
      const std::vector<QzPoint>& route = finder.GetRoute();
      ASSERT_FALSE(route.empty());
      EXPECT_EQ(route.front(), goal);
      QzPoint at = start;
      int cost = 0;
      for (auto it = route.rbegin(); it != route.rend(); ++it) {
        ASSERT_TRUE(RouteStepLegal(rows, at, *it))
            << "step (" << at.x << "," << at.y << ") -> (" << it->x << "," << it->y << ")";
        cost += RouteStepCost(rows, *it, *walker);
        at = *it;
      }
      if (cheapestKnown) {
        EXPECT_EQ(cost, cheapest);
      }
    }
  }
  EXPECT_GT(found, 60) << "the grids should leave routes to check";
  EXPECT_GT(refused, 60) << "the grids should leave unreachable goals to check";
}

TEST(RouteSearchTest, ASearchAllocatesNothingOnceTheRouteHasRoom) {
  if (!orrin::test::AllocationCount::available()) GTEST_SKIP() << "no allocation hooks in this build";
  std::mt19937 rng(7);
  std::vector<std::string> rows = RandomRouteGrid(rng, 40, 30);
  for (std::string& row : rows) std::replace(row.begin(), row.end(), '#', '.');
  CDungeonMap map;
  BuildFloor(map, rows);
  RouteWalker walker;
  RouteFinder finder;
  finder.Bind(&map, &walker);
  ASSERT_TRUE(finder.FindRoute({0, 0}, {39, 29}, {-1, -1}));  // gives the route its room
  orrin::test::AllocationCount count;
  ASSERT_TRUE(finder.FindRoute({39, 0}, {0, 29}, {-1, -1}));
  ASSERT_FALSE(finder.FindRoute({0, 0}, {0, 0}, {-1, -1}));
  EXPECT_EQ(count.allocations(), 0);
}

TEST(RouteSearchTest, ASecondFloorAfterClearFloorReadsNothingOfTheFirst) {
  CDungeonMap map;
  BuildFloor(map, {"..........", "..........", "..........", "..........", ".........."});
  RouteWalker walker;
  RouteFinder finder;
  finder.Bind(&map, &walker);
  ASSERT_TRUE(finder.FindRoute({0, 0}, {9, 4}, {-1, -1}));
  map.ClearFloor();
  EXPECT_EQ(FloorOpenCells(map).GetCount(), 0);
  // The second grid is smaller: a stale cell of the first would be read past
  // its end (and the address checker stops the test).
  BuildFloor(map, {"...#", ".#.#", ".#..", "...#"});
  EXPECT_EQ(FloorOpenCells(map).GetCapacity(), 16);
  ASSERT_TRUE(finder.FindRoute({0, 0}, {3, 2}, {-1, -1}));
  EXPECT_EQ(finder.GetRoute().front(), (QzPoint{3, 2}));
  EXPECT_FALSE(finder.FindRoute({0, 0}, {3, 0}, {-1, -1}));
}

TEST(RouteSearchTest, PenaltiesSteerButDoNotBlock) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    QzPoint start, goal, avoid, occupied;
    QzPoint firstStep;
  };
  const std::vector<Case> cases = {
      // The only way runs through an actor: still a route (it costs 10 more).
      {"occupied corridor", {"#####", ".....", "#####"}, {0, 1}, {4, 1}, {-1, -1}, {2, 1}, {1, 1}},
      // Two equal ways round a pillar: the one not back over the cell just left.
      {"previous cell avoided", {"...", ".#.", "..."}, {0, 1}, {2, 1}, {0, 0}, {-1, -1}, {0, 2}},
      {"other side avoided", {"...", ".#.", "..."}, {0, 1}, {2, 1}, {0, 2}, {-1, -1}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDungeonMap map;
    BuildFloor(map, c.rows);
    RouteWalker walker;
    TestObj blocker(eGameObjType::Actor, "blocker");
    if (c.occupied.x >= 0) map.GetCellAt(c.occupied)->SetObj(eGameObjType::Actor, &blocker);
    RouteFinder finder;
    finder.Bind(&map, &walker);
    ASSERT_TRUE(finder.FindRoute(c.start, c.goal, c.avoid));
    EXPECT_EQ(finder.GetRoute().back(), c.firstStep);
    if (c.occupied.x >= 0) map.GetCellAt(c.occupied)->SetObj(eGameObjType::Actor, nullptr);
  }
}

TEST(RouteSearchTest, OpenListPopsTheCheapestFirstAndRaisesACheaperCell) {
  CDungeonMap map;
  BuildFloor(map, {"........"});
  OpenCellHeap heap;
  heap.Reset(2);  // grows past its first size
  const float costs[] = {5.0f, 1.0f, 7.0f, 3.0f, 3.5f, 0.5f, 9.0f, 2.0f};
  for (int i = 0; i < 8; ++i) {
    CCell* cell = map.GetCell(i, 0);
    SetRouteCost(*cell, costs[i]);
    SetRouteEstimate(*cell, 1.0f);
    heap.Push(cell);
  }
  EXPECT_GE(heap.GetCapacity(), 9);
  // The dearest cell gets cheaper than all: raised in place, it comes out first.
  CCell* raised = map.GetCell(6, 0);
  SetRouteCost(*raised, 0.25f);
  heap.Raise(raised);
  EXPECT_EQ(heap.Pop(), raised);
  float last = -1.0f;
  for (int i = 0; i < 7; ++i) {
    CCell* cell = heap.Pop();
    ASSERT_NE(cell, nullptr);
    EXPECT_GE(GetRouteCost(*cell), last);
    last = GetRouteCost(*cell);
  }
  EXPECT_EQ(heap.Pop(), nullptr);
}

}  // namespace
