// What the viewer sees (lit and dark floors, rooms, corridors, mazes, the
// darkness flag, an off-grid viewer), sight within a range, and the explored
// marks with their minimap refreshes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "support/condition_support.h"
#include "support/dungeon_floor.h"

namespace {

using Orrin::Primitive::QzPoint;

// A floor of 24 x 12 ground cells with a 5 x 5 room, a maze room, a water
// maze and two rooms four columns apart; the rest is corridor.
class SightTest : public testing::Test {
 protected:
  // The object manager is a singleton, so one left by an earlier test is destroyed first. Each
  // test then starts with a manager holding just the viewer and the target.
  void SetUp() override {
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    BuildFloor(map, std::vector<std::string>(12, std::string(24, '.')));
    manager->Initialize(&map);
    // Both corners are inclusive: columns 2 to 6 make the five cells. Left without a type, the
    // room is an ordinary one.
    AddTestRoom(map, 2, 2, 6, 6);
    AddTestRoom(map, 14, 2, 18, 6, eRoomType::Maze);
    AddTestRoom(map, 14, 8, 20, 10, eRoomType::WaterMaze);
    AddTestRoom(map, 0, 9, 4, 11);
    AddTestRoom(map, 8, 9, 10, 11);
    viewer = manager->CreateActor(0, 45, 0, 1, 0);
    map.SetViewer(viewer);
    target = manager->CreateActor(3, 1, 0, 1, 0);
    // A view over the whole floor, so only the sight rules decide.
    camera.Setup(CDungeonCamera::Fixed, 3000, 1500, nullptr);
    // The position is the centre of the view. At 3000 by 1500 it spans x -300 to 2700 and y -150
    // to 1350, which takes in the whole floor of 2400 by 1200 at 100 pixels a cell.
    camera.SetPosition(1200.0f, 600.0f);
    map.SetCamera(&camera);
  }
  // Runs before the fixture's members are destroyed, so the map still exists while the manager
  // releases its objects.
  void TearDown() override {
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }

  CDungeonMap map;
  CDungeonCamera camera;
  CGameObjManager* manager = nullptr;
  // Viewer and target are created by the manager and released through it in TearDown; the fixture
  // does not delete them.
  CActor* viewer = nullptr;
  CActor* target = nullptr;
};

// In a room or water maze the viewer sees the whole room and one cell around it; in a corridor or
// maze, his own cell and its neighbours. For the room of columns 2 to 6 the ring is columns 1 and
// 7, so (1, 4) is seen and (0, 4) is not. The darkness flag cuts a room down to neighbours: (6, 6)
// is lost from (4, 4).
TEST_F(SightTest, DarkFloorSightByWhereTheViewerStands) {
  struct Case {
    const char* where;
    QzPoint viewer, position;
    bool inDarkness, visible;
  };
  const Case cases[] = {
      {"room: inside", {4, 4}, {2, 6}, false, true},
      {"room: the ring just outside", {4, 4}, {1, 4}, false, true},
      {"room: the ring's corner", {4, 4}, {7, 7}, false, true},
      {"room: two cells out", {4, 4}, {0, 4}, false, false},
      {"room: two cells out east", {4, 4}, {8, 4}, false, false},
      {"corridor: a neighbour", {10, 4}, {11, 5}, false, true},
      {"corridor: his own cell", {10, 4}, {10, 4}, false, true},
      {"corridor: two away", {10, 4}, {12, 4}, false, false},
      {"maze: a neighbour", {16, 4}, {15, 3}, false, true},
      {"maze: same room, two away", {16, 4}, {18, 4}, false, false},
      {"water maze: the far corner", {15, 9}, {20, 10}, false, true},
      {"water maze: its ring", {15, 9}, {21, 11}, false, true},
      {"water maze: beyond the ring", {15, 9}, {22, 9}, false, false},
      {"darkness flag in a room: a neighbour", {4, 4}, {5, 5}, true, true},
      {"darkness flag in a room: two away", {4, 4}, {6, 6}, true, false},
      {"darkness flag in a corridor", {10, 4}, {9, 3}, true, true},
  };
  map.SetDark(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    viewer->SetPoints(c.viewer);
    viewer->inDarkness_ = c.inDarkness;
    // The cell judged is the one passed in, not the target's own; the target is never moved here.
    EXPECT_EQ(map.IsVisible(c.position, target), c.visible);
  }
}

TEST_F(SightTest, AnOffGridViewerSeesFromHisPreviousCell) {
  map.SetDark(true);
  viewer->SetPoints({4, 4});
  // SetCellPoints turns the current cell into the previous one, so (4, 4) is what sight falls back
  // on.
  viewer->SetCellPoints({-1, -1});
  EXPECT_TRUE(map.IsVisible({6, 6}, target));
  EXPECT_TRUE(map.IsVisible({7, 2}, target));
  EXPECT_FALSE(map.IsVisible({8, 4}, target));
  // (0, 0) is next to (-1, -1), so a test made from the current position would wrongly see it.
  EXPECT_FALSE(map.IsVisible({0, 0}, target));
  viewer->SetCellPoints({10, -1});  // one negative coordinate is enough
  viewer->SetCellPoints({-1, 5});   // previous is now (10, -1): off the grid, no room
  EXPECT_FALSE(map.IsVisible({4, 4}, target));
  // (9, 0) is one diagonal step from (10, -1): the neighbour rule still works from a previous cell
  // that is itself off the grid.
  EXPECT_TRUE(map.IsVisible({9, 0}, target));

  map.SetViewer(nullptr);  // nobody to see from
  EXPECT_FALSE(map.IsVisible({4, 4}, target));
  EXPECT_FALSE(map.IsInViewerSight(target));
}

TEST_F(SightTest, OnScreenDecidesFirst) {
  // View (0, 0) to (1280, 720); a frame 100 wide standing 80 below its cell's
  // top (an actor's pixel offset): column 12 still overlaps, column 13 does not.
  TestObj frame(eGameObjType::Actor, "frame");
  frame.pixelOffset_ = {50.0f, 80.0f};
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  camera.SetPosition(640.0f, 360.0f);
  // Next to column 13, so that on the dark floor the sight rule alone would allow (13, 3) and only
  // the screen can refuse it.
  viewer->SetPoints({12, 3});
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "lit");
    map.SetDark(dark);
    EXPECT_TRUE(map.IsVisible({12, 3}, &frame));
    EXPECT_TRUE(map.IsVisible({11, 4}, &frame));
    EXPECT_FALSE(map.IsVisible({13, 3}, &frame)) << "beside the viewer but off screen";
  }
  map.SetDark(false);
  EXPECT_TRUE(map.IsVisible({0, 7}, &frame)) << "lit: anything on screen";
  EXPECT_TRUE(map.IsVisible({0, 7}, nullptr)) << "without an object its cell is tested";
  // Cell 13 begins at x 1300, past the view's right edge at 1280, whereas row 7 begins at y 700
  // and still reaches into a view 720 high.
  EXPECT_FALSE(map.IsVisible({13, 3}, nullptr));
  // The viewer-sight test ignores the screen and the darkness.
  target->SetPoints({13, 3});
  EXPECT_TRUE(map.IsInViewerSight(target));
  target->SetPoints({14, 3});
  EXPECT_FALSE(map.IsInViewerSight(target));
}

// From (4, 4) the ring's corner (7, 7) counts although it is three cells away; had the darkness
// flag been heeded, only neighbours would. In the maze, being in the same room is not enough, so
// (18, 4) fails from (16, 4).
TEST_F(SightTest, InViewerSightIsTheRoomOrNeighbourTest) {
  viewer->SetPoints({4, 4});
  viewer->inDarkness_ = true;  // not looked at
  target->SetPoints({7, 7});
  EXPECT_TRUE(map.IsInViewerSight(target));
  target->SetPoints({8, 7});
  EXPECT_FALSE(map.IsInViewerSight(target));
  viewer->SetPoints({16, 4});  // maze: neighbours
  target->SetPoints({17, 5});
  EXPECT_TRUE(map.IsInViewerSight(target));
  target->SetPoints({18, 4});
  EXPECT_FALSE(map.IsInViewerSight(target));
}

// Two cells are in range when a room, widened by the range on each side, takes in the other cell
// or room; without a room the distance between the cells decides. Ranges below 1 are raised to 1.
TEST_F(SightTest, InRange) {
  // The extreme rows guard against overflow, which is undefined for signed integers: -2000000000
  // and 2000000000 lie 4000000000 apart, and widening a room that ends at column 6 by Largest - 1
  // also passes the int32_t limit.
  constexpr int32_t Largest = 2147483647;
  struct Case {
    const char* what;
    QzPoint a, b;
    int32_t range;
    bool inRange;
  };
  // Gaps are counted from the room's edge, not from the cell given. (4, 4) lies in the room ending
  // at column 6, so the corridor cell at column 10 is 4 away and range 3 misses it. Swapping the
  // two cells must not change the answer.
  const Case cases[] = {
      {"range 0 acts as 1: neighbours", {10, 4}, {11, 5}, 0, true},
      {"range 0 acts as 1: two apart", {10, 4}, {12, 4}, 0, false},
      {"negative range acts as 1", {10, 4}, {11, 4}, -7, true},
      {"largest range, both off the grid", {-50, -50}, {900, 900}, Largest, true},
      {"one below the largest: a room widened that far holds both", {-2000000000, 0}, {2000000000, 0}, Largest - 1, true},
      {"corridors 3 apart, range 3", {8, 0}, {11, 0}, 3, true},
      {"corridors 3 apart, range 2", {8, 0}, {11, 0}, 2, false},
      {"rooms ending at column 4 and starting at 8, range 4", {3, 10}, {9, 10}, 4, true},
      {"rooms ending at column 4 and starting at 8, range 3", {3, 10}, {9, 10}, 3, false},
      {"room and corridor, range 4", {4, 4}, {10, 4}, 4, true},
      {"room and corridor, range 3", {4, 4}, {10, 4}, 3, false},
      {"corridor and room, range 4", {10, 4}, {4, 4}, 4, true},
      {"corridor and room, range 3", {10, 4}, {4, 4}, 3, false},
      {"maze cells count as corridors", {14, 4}, {18, 4}, 1, false},
      {"both on one room's ring", {1, 4}, {7, 4}, 1, true},
      {"both beside one room, not on its ring", {0, 4}, {7, 4}, 1, false},
      {"water maze is a room", {14, 8}, {20, 10}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(map.IsInRange(c.a, c.b, c.range), c.inRange);
  }
  // The object's own cell serves as the second position, so these two repeat the room and corridor
  // rows above.
  target->SetPoints({10, 4});
  EXPECT_TRUE(map.IsObjInRange({4, 4}, target, 4));
  EXPECT_FALSE(map.IsObjInRange({4, 4}, target, 3));
}

// Counts the minimap's refreshes by kind.
struct RefreshLog : IMiniMap {
  // One entry for each call, in order, so a test checks both how often the minimap was refreshed
  // and with which flag.
  std::vector<bool> refreshes;
  void Refresh(bool keepSmallRoom) override { refreshes.push_back(keepSmallRoom); }
};

// Ground marked explored, as rows of '1' and '0'.
std::vector<std::string> Explored(const CDungeonMap& map) {
  // One string per row with column x at character x, so a failed comparison prints as a picture of
  // the floor.
  std::vector<std::string> rows;
  for (int y = 0; y < map.GetHeight(); ++y) {
    std::string row;
    for (int x = 0; x < map.GetWidth(); ++x) row += map.GetCell(x, y)->explored_ ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

class ExploredTest : public testing::Test {
 protected:
  void SetUp() override {
    // A room (1, 1)-(3, 2) with its walls, an entrance at (4, 2) and a
    // corridor running east along row 2; a maze room at (8..9, 1..3).
    BuildFloor(map, {
                        "#####...###",
                        "#...#.#.. #",
                        "#...E.....#",
                        "#####.#.. #",
                        "###########",
                    });
    AddTestRoom(map, 1, 1, 3, 2);
    AddTestRoom(map, 8, 1, 9, 3, eRoomType::Maze);
    auto log = std::make_unique<RefreshLog>();
    // Taken before the move below, which leaves log empty. The map owns the minimap from then on,
    // so this pointer is good only as long as the map keeps it.
    minimap = log.get();
    map.SetMiniMap(std::move(log));
    map.SetViewer(&viewer);
  }

  CDungeonMap map;
  // Not made by the object manager; MarkExplored gets its positions as arguments, and the tests
  // here change only this actor's conditions.
  CActor viewer;
  RefreshLog* minimap = nullptr;
};

// The ring around the room is columns 0 to 4 and rows 0 to 3, but walls are skipped, so the
// entrance at (4, 2) is the one ring cell marked. The corridor cell (5, 2) he came from stays
// unmarked.
TEST_F(ExploredTest, EnteringARoomMarksItsGroundAndRing) {
  const QzPoint from{5, 2};
  map.MarkExplored({3, 2}, &from);
  EXPECT_EQ(Explored(map), (std::vector<std::string>{
                               "00000000000",
                               "01110000000",
                               "01111000000",
                               "00000000000",
                               "00000000000",
                           }));
  EXPECT_EQ(minimap->refreshes, std::vector<bool>{false});

  // Moving on inside the explored room marks nothing new.
  map.GetCell(1, 1)->explored_ = 0;
  const QzPoint inside{3, 2};
  map.MarkExplored({2, 2}, &inside);
  EXPECT_EQ(map.GetCell(1, 1)->explored_, 0);
  EXPECT_EQ(minimap->refreshes, (std::vector<bool>{false, true}));

  // A previous position off the grid counts as seen; no previous position does not.
  const QzPoint nowhere{-1, -1};
  map.MarkExplored({2, 2}, &nowhere);
  EXPECT_EQ(map.GetCell(1, 1)->explored_, 0);
  map.MarkExplored({2, 2}, nullptr);
  EXPECT_EQ(map.GetCell(1, 1)->explored_, 1);
  // The flag is false for the two calls that marked the room and true for the two that took it as
  // already seen.
  EXPECT_EQ(minimap->refreshes, (std::vector<bool>{false, true, true, false}));
}

TEST_F(ExploredTest, CorridorsAndMazesMarkGroundNeighboursAndTheCell) {
  map.GetCell(6, 2)->SetCellType(eCellType::Wall);
  map.MarkExplored({5, 1}, nullptr);  // walls around it stay unmarked
  map.MarkExplored({6, 2}, nullptr);  // the cell itself is marked whatever its type
  map.MarkExplored({9, 2}, nullptr);  // maze: neighbours only, not its whole room
  // (7, 0) is ground on the maze room's ring, so its 0 shows that the maze was not marked as a
  // room. (9, 1) and (9, 3) are neighbours of (9, 2) but blank in the plan, and stay unmarked as
  // they are not ground.
  EXPECT_EQ(Explored(map), (std::vector<std::string>{
                               "00000110000",
                               "00000101100",
                               "00001111110",
                               "00000101100",
                               "00000000000",
                           }));
  EXPECT_EQ(minimap->refreshes, (std::vector<bool>{false, false, false}));
}

TEST_F(ExploredTest, AmnesiaAndPositionsOffTheGridMarkNothing) {
  orrin::test::SetCondition(viewer, eConditionType::Amnesia, true);
  map.MarkExplored({2, 2}, nullptr);
  map.MarkExplored({5, 2}, nullptr);
  // Lifted so that the next two calls fail for their position alone. The floor is 11 cells wide,
  // which makes column 11 the first one past its edge.
  orrin::test::SetCondition(viewer, eConditionType::Amnesia, false);
  map.MarkExplored({-1, 2}, nullptr);
  map.MarkExplored({11, 0}, nullptr);
  EXPECT_EQ(Explored(map), std::vector<std::string>(5, "00000000000"));
  // Calls that mark nothing must not refresh the minimap either.
  EXPECT_TRUE(minimap->refreshes.empty());

  // Unlike MarkExplored, this sets walls and blanks too, and each call refreshes the minimap once,
  // when clearing as well as when marking.
  map.SetAllExplored(1);
  EXPECT_EQ(Explored(map), std::vector<std::string>(5, "11111111111"));
  map.SetAllExplored(0);
  EXPECT_EQ(Explored(map), std::vector<std::string>(5, "00000000000"));
  EXPECT_EQ(minimap->refreshes, (std::vector<bool>{false, false}));
}

}  // namespace
