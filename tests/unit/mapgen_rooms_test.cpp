// Rooms, doors, corridors and maze rooms of the map generator, on a bound
// 40 x 30 floor whose interior is Wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "support/map_generator.h"

namespace {

using orrin::test::IsGround;
using orrin::test::MakeOutlinedFloor;
using orrin::test::ReachableGround;
using orrin::test::ReferenceDraws;
using orrin::test::ScriptedGenerator;

// Seeds both the game's generator and the independent reference, so a test can replay the expected
// draws and then check that the two still agree. Tests that reseed GameRandom alone inside a loop
// give up that lock-step and check only the resulting cells.
constexpr uint32_t kSeed = 4242;

// Binds a generator to a real map without running any layout, so that each test calls single
// building steps itself and reads the outcome from the map's cells. Exact results are predicted by
// making the same range draws on the reference, in the same order as the generator. Where the
// draws are not predicted, tests loop over seeds and check bounds and reachability instead.
class MapRoomsTest : public ::testing::Test {
 protected:
  // Every test starts on a bound floor without extra flags. A test may bind again, for other flags
  // or for a fresh floor for each of its cases.
  void SetUp() override { bind(0); }
  // A fresh bound floor; the set-up takes one draw (the wall-water roll),
  // which `reference` skips too.
  void bind(uint8_t flags) {
    // Drops the rooms of an earlier case, so the next AddRoom returns index 0 again; many checks
    // read GetRooms()[0] and rely on that.
    generator.Reset();
    MakeOutlinedFloor(map, 40, 30);
    // The generator writes through these cell pointers while the tests read through the map, so
    // the list is taken again after the outline is made.
    cells = GeneratorCells(map);
    // Setup runs the layout as its last step. An empty one adds no rooms and takes no draws, which
    // leaves the wall-water roll as the only draw to skip in the reference.
    generator.layout = [](ScriptedGenerator&) {};
    GameRandom::Instance().setSeed(kSeed);
    reference = ReferenceDraws(kSeed);
    ASSERT_TRUE(generator.Setup(cells, 40, 30, desc, static_cast<uint8_t>(eCellType::Wall), 0));
    reference.Raw();
    // The flags are added after Setup and joined to those already present, so they affect only the
    // steps the test calls afterwards.
    generator.SetFlags(static_cast<uint8_t>(generator.GetFlags() | flags));
  }
  eCellType at(int x, int y) const { return map.GetCell(x, y)->GetCellType(); }
  // Counts over the whole map, outline included. Tests use it to show that nothing was written
  // outside the cells they look at one by one.
  int countOf(eCellType type) const {
    int n = 0;
    for (int i = 0; i < map.GetCellCount(); ++i) n += map.GetCellByIndex(i)->GetCellType() == type;
    return n;
  }
  // True when the next draw of the game generator is the reference's next.
  bool inStep() { return GameRandom::Instance().nextUInt32() == reference.Raw(); }

  CDungeonMap map;
  std::vector<CCell*> cells;
  GeneratorDesc desc;
  ScriptedGenerator generator;
  ReferenceDraws reference{kSeed};
};

// The flood the layout tests join rooms with reaches ground over orthogonal steps only: never
// through a wall, nor from a row's last cell to the next row's first, whose indices are neighbours.
TEST(ReachableGroundTest, StopsAtWallsAndAtTheRowEnds) {
  // A dot is floor, a comma is corridor and a hash is wall. Column 3 is wall in all three rows and
  // so separates column 4 from the rest.
  const char* const rows[] = {
      "...#.",
      ".#.#.",
      "#..#,",
  };
  CDungeonMap map;
  ASSERT_TRUE(map.CreateCells(5, 3));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const char c = rows[y][x];
      map.GetCell(x, y)->SetCellType(c == '.' ? eCellType::Floor : c == ',' ? eCellType::Corridor : eCellType::Wall);
    }
  }
  // Renders the flood as one string, x for reached and - for not, with a slash after each row. A
  // failed comparison then shows the whole shape at once.
  const auto reachedFrom = [&map](int x, int y) {
    const std::vector<uint8_t> reached = ReachableGround(map, x, y);
    std::string text;
    for (int i = 0; i < map.GetCellCount(); ++i) {
      text += reached[static_cast<size_t>(i)] ? 'x' : '-';
      if ((i + 1) % map.GetWidth() == 0) text += '/';
    }
    return text;
  };
  const struct {
    int x, y;
    const char* reached;
  } cases[] = {
      {0, 0, "xxx--/x-x--/-xx--/"},  // (4,0) and (0,1) are neighbours by index only
      {4, 1, "----x/----x/----x/"},  // a column of its own, the corridor included
      {3, 0, "-----/-----/-----/"},  // a wall reaches nothing
  };
  for (const auto& c : cases) EXPECT_EQ(reachedFrom(c.x, c.y), c.reached) << "from " << c.x << "," << c.y;
}

TEST_F(MapRoomsTest, AddRoomWritesItsCellsAndFreshDoorRangesSkipTheCorners) {
  // The rectangle is left, top, right, bottom with both ends included, so this room is 8 x 6
  // cells. A fresh door range drops one cell at each end of its side: rows 4 to 9 give 5 to 8 on
  // the west, columns 5 to 12 give 6 to 11 on the north.
  const int room = generator.AddRoom({5, 4, 12, 9});
  const GeneratorRoom& r = generator.GetRooms()[static_cast<size_t>(room)];
  EXPECT_EQ(room, 0);
  EXPECT_EQ(r.kind, eRoomType::Normal);
  EXPECT_EQ(r.plain, 1);
  const struct {
    eRoomSide side;
    int low, high;
  } ranges[] = {{eRoomSide::West, 5, 8}, {eRoomSide::North, 6, 11}, {eRoomSide::East, 5, 8}, {eRoomSide::South, 6, 11}};
  for (const auto& c : ranges) {
    EXPECT_EQ(r.doorRanges[static_cast<size_t>(c.side)].low, c.low);
    EXPECT_EQ(r.doorRanges[static_cast<size_t>(c.side)].high, c.high);
  }
  // The loop goes one cell past the room on each side, so a write that spills over the rectangle
  // is caught as well.
  for (int y = 3; y <= 10; ++y) {
    for (int x = 4; x <= 13; ++x) {
      const bool inside = x >= 5 && x <= 12 && y >= 4 && y <= 9;
      EXPECT_EQ(at(x, y), inside ? eCellType::Floor : eCellType::Wall) << x << "," << y;
      EXPECT_EQ(map.GetCell(x, y)->GetRoomIndex(), inside ? 0 : -1);
    }
  }
  EXPECT_EQ(generator.AddRoom({20, 4, 22, 6}), 1);
  EXPECT_EQ(map.GetCell(21, 5)->GetRoomIndex(), 1);
}

TEST_F(MapRoomsTest, PlaceRandomRoomDrawsSizeThenPositionInOrder) {
  // Area 0..30 x 0..20, margin 3: widths 4..10 and heights 5..8 are drawn,
  // then the position, then nothing more without expansion.
  const int room = generator.PlaceRandomRoom({0, 0, 30, 20}, 4, 5, 10, 8, false, 3);
  // The replay must keep this order, because the upper bound of the position depends on the size.
  // With w = 10 the left edge lies in 3 to 18, and the right edge reaches 27 at most, three cells
  // short of the area's edge at 30.
  const int w = reference.Range(4, 10);
  const int h = reference.Range(5, 8);
  const int x = reference.Range(3, 30 - 3 + 1 - w);
  const int y = reference.Range(3, 20 - 3 + 1 - h);
  const GeneratorRoom& r = generator.GetRooms()[static_cast<size_t>(room)];
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(r.right, x + w - 1);
  EXPECT_EQ(r.bottom, y + h - 1);
  EXPECT_TRUE(inStep());
}

TEST_F(MapRoomsTest, PlaceRandomRoomTakesTheLargestSizeWithoutADrawWhenTheRangeIsEmpty) {
  // In the first case the area 0 to 12 less a margin of 3 on both sides leaves cells 3 to 9, which
  // is 7. The wanted minimum of 8 is cut down to that, and the size is settled without a draw.
  const struct {
    GeneratorRect area;
    int minW, minH, maxW, maxH;
    int wantW, wantH;
  } cases[] = {
      {{0, 0, 12, 12}, 8, 8, 20, 20, 7, 7},  // the area allows 7: low 7 = high 7
      {{0, 0, 30, 20}, 9, 9, 5, 4, 5, 4},    // the maximum is below the minimum
      {{0, 0, 9, 9}, 1, 1, 20, 20, 4, 4},    // 4 left over: low 3 (the margin) < high 4 draws
  };
  for (const auto& c : cases) {
    bind(0);
    const int room = generator.PlaceRandomRoom(c.area, c.minW, c.minH, c.maxW, c.maxH, false, 3);
    const GeneratorRoom& r = generator.GetRooms()[static_cast<size_t>(room)];
    // A wantW of 4 also marks the one case whose size is drawn, from 3 to 4, so only the lower
    // bound is checked there. A new case with the same wantW would skip the exact checks below.
    if (c.wantW == 4) {
      EXPECT_GE(r.right - r.left + 1, 3);
      continue;
    }
    EXPECT_EQ(r.right - r.left + 1, c.wantW);
    EXPECT_EQ(r.bottom - r.top + 1, c.wantH);
    // Only the position draws remain (and with a full area not even those).
    const int x = reference.Range(c.area.left + 3, c.area.right - 3 + 1 - c.wantW);
    const int y = reference.Range(c.area.top + 3, c.area.bottom - 3 + 1 - c.wantH);
    EXPECT_EQ(r.left, x);
    EXPECT_EQ(r.top, y);
    EXPECT_TRUE(inStep());
  }
}

TEST_F(MapRoomsTest, ExpandRoomSideGrowsAPartialStrip) {
  // Sides of fewer than 4 positions stay as they are, without a draw.
  for (const GeneratorRect rect : {GeneratorRect{5, 5, 6, 12}, GeneratorRect{10, 5, 12, 12}}) {
    // The north sides here are 2 and 3 cells wide, both below the limit of 4, so the top stays at
    // 5 and the room still counts as plain.
    const int room = generator.AddRoom(rect);
    generator.ExpandRoomSide(room, eRoomSide::North);
    EXPECT_EQ(generator.GetRooms()[static_cast<size_t>(room)].top, 5);
    EXPECT_EQ(generator.GetRooms()[static_cast<size_t>(room)].plain, 1);
  }
  EXPECT_TRUE(inStep());

  for (uint32_t seed = 1; seed <= 30; ++seed) {
    bind(0);
    GameRandom::Instance().setSeed(seed);
    const int room = generator.AddRoom({10, 10, 19, 15});  // 10 wide: n = 10 on the north side
    generator.ExpandRoomSide(room, eRoomSide::North);
    const GeneratorRoom& r = generator.GetRooms()[0];
    // The room grows by exactly one row, from top 10 to top 9, however long the opened strip is.
    ASSERT_EQ(r.top, 9);
    EXPECT_EQ(r.plain, 0);
    // After growth the door range of that side is the strip itself, so a door drawn from it has
    // floor behind it. Unlike a fresh range it may include the corner columns 10 and 19.
    const DoorRange range = r.doorRanges[static_cast<size_t>(eRoomSide::North)];
    const int strip = range.high - range.low + 1;
    EXPECT_GE(strip, 6);
    EXPECT_LE(strip, 10);
    EXPECT_GE(range.low, 10);
    EXPECT_LE(range.high, 19);
    for (int x = 10; x <= 19; ++x) {
      const bool inStrip = x >= range.low && x <= range.high;
      EXPECT_EQ(at(x, 9), inStrip ? eCellType::Floor : eCellType::Wall) << "seed " << seed << " x " << x;
      EXPECT_EQ(map.GetCell(x, 9)->GetRoomIndex(), 0) << "the whole new row belongs to the room";
    }
    // The new row takes the room's index over the room's own width only; the cells just beyond
    // both ends stay unowned.
    EXPECT_EQ(map.GetCell(9, 9)->GetRoomIndex(), -1);
    EXPECT_EQ(map.GetCell(20, 9)->GetRoomIndex(), -1);
  }
}

TEST_F(MapRoomsTest, MakeDoorReusesADoorWithinThreeCellsOfTheDraw) {
  const int room = generator.AddRoom({5, 10, 34, 14});  // north range 6..33
  std::vector<GeneratorPoint> results;
  // The range 6 to 33 has 28 positions, and doors more than 3 apart need steps of at least 4, so
  // at most 7 doors fit. Of the 60 calls at least 53 must therefore return an existing door.
  for (int i = 0; i < 60; ++i) results.push_back(generator.MakeDoor(room, eRoomSide::North));
  const std::vector<GeneratorPoint>& doors = generator.GetRooms()[0].doors;
  ASSERT_GT(doors.size(), 1u);
  for (size_t i = 0; i < doors.size(); ++i) {
    EXPECT_EQ(doors[i].y, 9);
    EXPECT_EQ(at(doors[i].x, doors[i].y), eCellType::Entrance);
    EXPECT_GE(doors[i].x, 6);
    EXPECT_LE(doors[i].x, 33);
    for (size_t j = i + 1; j < doors.size(); ++j) EXPECT_GT(std::abs(doors[i].x - doors[j].x), 3);
  }
  // A reused door is what the call returns, not the position that was drawn, so callers can start
  // a corridor at the returned point.
  for (const GeneratorPoint& p : results) {
    EXPECT_NE(std::find(doors.begin(), doors.end(), p), doors.end());
  }
  // Equal counts show that a draw answered with an existing door leaves no entrance cell of its
  // own on the map.
  EXPECT_EQ(countOf(eCellType::Entrance), static_cast<int>(doors.size()));

  // A door on another line is never reused: the south door is new.
  const GeneratorPoint south = generator.MakeDoor(room, eRoomSide::South);
  EXPECT_EQ(south.y, 15);
  EXPECT_EQ(generator.GetRooms()[0].doors.back(), south);
}

TEST_F(MapRoomsTest, ConnectRoomsWithoutCorridorsMakesTheDoorsOnly) {
  bind(GenNoCorridors);
  const int a = generator.AddRoom({3, 3, 9, 8});
  const int b = generator.AddRoom({20, 15, 28, 22});
  generator.ConnectRooms(a, b, false);
  // The replay fixes the order too: the door of the first room is drawn before that of the second.
  // Each door lies in the wall line just outside its room, x 10 beside right edge 9 and x 19
  // beside left edge 20.
  const int doorA = reference.Range(4, 7);   // A's east side, rows
  const int doorB = reference.Range(16, 21);  // B's west side, rows
  ASSERT_EQ(generator.GetRooms()[0].doors.size(), 1u);
  ASSERT_EQ(generator.GetRooms()[1].doors.size(), 1u);
  EXPECT_EQ(generator.GetRooms()[0].doors[0], (GeneratorPoint{10, static_cast<int8_t>(doorA)}));
  EXPECT_EQ(generator.GetRooms()[1].doors[0], (GeneratorPoint{19, static_cast<int8_t>(doorB)}));
  EXPECT_EQ(countOf(eCellType::Corridor), 0);
  EXPECT_TRUE(inStep()) << "no bend is drawn";
}

TEST_F(MapRoomsTest, ConnectRoomsCarvesOneBendBetweenTheOutsideCells) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    for (bool vertical : {false, true}) {
      bind(0);
      GameRandom::Instance().setSeed(seed);
      const int a = vertical ? generator.AddRoom({3, 3, 12, 8}) : generator.AddRoom({3, 3, 9, 12});
      const int b = vertical ? generator.AddRoom({15, 18, 25, 24}) : generator.AddRoom({20, 15, 28, 22});
      // The later room is passed first, yet room 0 must still get its door on the side facing room
      // 1: east when joined horizontally, south when joined vertically.
      generator.ConnectRooms(b, a, vertical);  // either order picks the facing sides
      const auto& doorsA = generator.GetRooms()[0].doors;
      const auto& doorsB = generator.GetRooms()[1].doors;
      ASSERT_EQ(doorsA.size(), 1u);
      ASSERT_EQ(doorsB.size(), 1u);
      if (vertical) {
        EXPECT_EQ(doorsA[0].y, 9);
        EXPECT_EQ(doorsB[0].y, 17);
      } else {
        EXPECT_EQ(doorsA[0].x, 10);
        EXPECT_EQ(doorsB[0].x, 19);
      }
      // The flood starts inside the first room and must arrive inside the second, so it proves
      // that both doors and every corridor cell between them connect.
      const std::vector<uint8_t> reached = ReachableGround(map, 5, 5);
      EXPECT_TRUE(reached[static_cast<size_t>(map.GetCell(22, 20)->GetLinearIndex())]) << "seed " << seed;
      // Corridors plus the two doors: at most three straight runs.
      EXPECT_LE(countOf(eCellType::Corridor), 60);
    }
  }
}

TEST_F(MapRoomsTest, OutsideCellsInOneColumnJoinByOneStraightColumn) {
  // A's east door at x 10 and B's west door at x 12 both step out to x 11.
  const int a = generator.AddRoom({3, 3, 9, 8});
  const int b = generator.AddRoom({13, 15, 20, 22});
  generator.ConnectRooms(a, b, false);
  // The rows of the two doors are the ends of the corridor. Doors at rows 5 and 18, for example,
  // give 14 corridor cells in column 11, both ends included.
  const int doorA = reference.Range(4, 7);
  const int doorB = reference.Range(16, 21);
  for (int y = 1; y < 29; ++y) {
    const bool run = y >= doorA && y <= doorB;
    EXPECT_EQ(at(11, y), run ? eCellType::Corridor : eCellType::Wall) << y;
  }
  EXPECT_EQ(countOf(eCellType::Corridor), doorB - doorA + 1);
  EXPECT_TRUE(inStep()) << "no bend is drawn";
}

TEST_F(MapRoomsTest, CorridorCellsOutsideTheGridOrOnItsOutlineAreSkipped) {
  // The row call takes y and then the x range, the column call x and then the y range. Ranges far
  // off the grid carve just the part that lies inside, here x 1 to 38 of row 2.
  generator.CarveCorridorRow(2, -20, 120);
  generator.CarveCorridorColumn(-3, 0, 29);
  generator.CarveCorridorColumn(5, -100, 100);
  // Where this path bends is not predicted, so the loop below checks only the outline, row 2 and
  // column 5 and leaves the other interior cells alone.
  generator.ConnectPoints({-10, -10}, {80, 90}, true);
  generator.CarveCorridorRow(0, 0, 39);
  generator.CarveCorridorColumn(39, 0, 29);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (x == 0 || y == 0 || x == 39 || y == 29) {
        EXPECT_EQ(at(x, y), eCellType::HardWall) << x << "," << y;
      } else if (y == 2 || x == 5) {
        EXPECT_EQ(at(x, y), eCellType::Corridor) << x << "," << y;
      }
    }
  }
  // Neither rooms nor their grown sides take outline cells.
  const int room = generator.AddRoom({0, 0, 3, 3});
  EXPECT_EQ(at(0, 0), eCellType::HardWall);
  EXPECT_EQ(map.GetCell(0, 1)->GetRoomIndex(), -1);
  EXPECT_EQ(map.GetCell(1, 1)->GetRoomIndex(), room);
}

// Mazes.

TEST_F(MapRoomsTest, OnlyEvenSidedNormalRoomsOfAtLeastFiveCellsBecomeMazes) {
  // Even refers to right minus left and bottom minus top, so the cell counts are odd: 5 cells span
  // a difference of 4. A room that already has a special kind is refused, including one that is a
  // maze.
  const struct {
    int w, h;
    eRoomType kind;
    bool maze;
  } cases[] = {
      {5, 5, eRoomType::Normal, true},       {7, 5, eRoomType::Normal, true},
      {5, 6, eRoomType::Normal, false},      {6, 6, eRoomType::Normal, false},
      {3, 5, eRoomType::Normal, false},      {5, 5, eRoomType::MonsterHouse, false},
      {5, 5, eRoomType::Shop, false},        {5, 5, eRoomType::BuriedTreasure, false},
      {9, 9, eRoomType::Maze, false},
  };
  for (const auto& c : cases) {
    bind(0);
    const int room = generator.AddRoom({10, 10, 10 + c.w - 1, 10 + c.h - 1});
    generator.Room(room).kind = c.kind;
    EXPECT_EQ(generator.CanBeMaze(room), c.maze) << c.w << "x" << c.h;
    EXPECT_EQ(generator.MakeMaze(room), c.maze) << c.w << "x" << c.h;
    if (!c.maze) {
      EXPECT_EQ(generator.Room(room).kind, c.kind);
      // The full floor count shows that a refused room keeps all its cells, so the refusal comes
      // before anything is written.
      EXPECT_EQ(countOf(eCellType::Floor), c.w * c.h);
      EXPECT_TRUE(inStep()) << "a refusal draws nothing";
    }
  }
}

TEST_F(MapRoomsTest, AFloorFillMakesNoDryMaze) {
  // Found by fuzzing: with "wall_type" Floor the walls of a maze would be
  // floor again and the walks never ended.
  for (const auto& [flags, made] : {std::pair{uint8_t{0}, false}, std::pair{uint8_t{GenWaterMazes}, true}}) {
    generator.Reset();
    MakeOutlinedFloor(map, 40, 30);
    cells = GeneratorCells(map);
    GameRandom::Instance().setSeed(kSeed);
    reference = ReferenceDraws(kSeed);
    ASSERT_TRUE(generator.Setup(cells, 40, 30, desc, static_cast<uint8_t>(eCellType::Floor), 0));
    reference.Raw();
    generator.SetFlags(flags);
    const int room = generator.AddRoom({10, 10, 14, 14});
    EXPECT_EQ(generator.MakeMaze(room), made);
    if (!made) {
      EXPECT_EQ(generator.Room(room).kind, eRoomType::Normal);
      EXPECT_TRUE(inStep()) << "refused before any draw";
    }
  }
}

TEST_F(MapRoomsTest, MazesKeepOnePassageNetworkOpenAtTheDoors) {
  const struct {
    uint8_t flags;
    eCellType wall;
    eRoomType kind;
  } kinds[] = {{0, eCellType::Wall, eRoomType::Maze}, {GenWaterMazes, eCellType::Water, eRoomType::WaterMaze}};
  for (const auto& k : kinds) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      bind(k.flags);
      GameRandom::Instance().setSeed(seed);
      // Columns 6 to 20 and rows 6 to 16 make 8 x 6 lattice cells at even offsets from the corner,
      // and these must always end up as floor.
      const int room = generator.AddRoom({6, 6, 20, 16});  // 15 x 11
      const GeneratorPoint north = generator.MakeDoor(room, eRoomSide::North);
      const GeneratorPoint west = generator.MakeDoor(room, eRoomSide::West);
      // An entrance at a start position of the ring: no walk starts there.
      map.GetCell(7, 17)->SetCellType(eCellType::Entrance);
      ASSERT_TRUE(generator.MakeMaze(room));
      EXPECT_EQ(generator.Room(room).kind, k.kind);
      int walls = 0;
      for (int y = 6; y <= 16; ++y) {
        for (int x = 6; x <= 20; ++x) {
          const eCellType type = at(x, y);
          EXPECT_TRUE(type == eCellType::Floor || type == k.wall) << x << "," << y;
          walls += type == k.wall;
          if ((x - 6) % 2 == 0 && (y - 6) % 2 == 0) {
            EXPECT_EQ(type, eCellType::Floor) << "lattice " << x << "," << y;
          }
        }
      }
      // Without this check a room left as plain floor would pass all the others.
      EXPECT_GT(walls, 0);
      EXPECT_EQ(at(7, 16), eCellType::Floor) << "seed " << seed << ": the cell inside the entrance stays open";
      // Every floor cell of the room is reached from the north door.
      const std::vector<uint8_t> reached = ReachableGround(map, north.x, north.y);
      EXPECT_TRUE(reached[static_cast<size_t>(map.GetCell(west.x, west.y)->GetLinearIndex())]);
      for (int y = 6; y <= 16; ++y) {
        for (int x = 6; x <= 20; ++x) {
          if (at(x, y) == eCellType::Floor) {
            ASSERT_TRUE(reached[static_cast<size_t>(map.GetCell(x, y)->GetLinearIndex())])
                << "seed " << seed << ": " << x << "," << y << " cut off";
          }
        }
      }
    }
  }
}

TEST_F(MapRoomsTest, AGrownRoomIsSquaredUpBeforeItsMaze) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    bind(0);
    GameRandom::Instance().setSeed(seed);
    const int room = generator.AddRoom({10, 10, 18, 16});  // 9 x 7
    // One grown side would make the room 10 cells wide, an odd difference that no maze accepts.
    // Growing both gives columns 9 to 19, a difference of 10.
    generator.ExpandRoomSide(room, eRoomSide::West);
    generator.ExpandRoomSide(room, eRoomSide::East);  // 11 x 7: even differences again
    ASSERT_EQ(generator.Room(room).plain, 0);
    ASSERT_TRUE(generator.MakeMaze(room));
    const GeneratorRoom& r = generator.Room(room);
    EXPECT_EQ(r.plain, 1);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.right, 19);
    // The west range was the grown strip; squaring the room resets it to the fresh form, rows 10
    // to 16 without the corners.
    EXPECT_EQ(r.doorRanges[static_cast<size_t>(eRoomSide::West)].low, 11);
    EXPECT_EQ(r.doorRanges[static_cast<size_t>(eRoomSide::West)].high, 15);
    // The grown columns' corners were wall before squaring; lattice cells now.
    for (int y : {10, 12, 14, 16}) {
      EXPECT_EQ(at(9, y), eCellType::Floor);
      EXPECT_EQ(at(19, y), eCellType::Floor);
    }
  }
}

TEST_F(MapRoomsTest, MazePassDrawsByCount) {
  // No count: nothing drawn. Ratio 0: one roll, no maze.
  for (int i = 0; i < 3; ++i) generator.AddRoom({2 + i * 12, 4, 8 + i * 12, 10});
  generator.RunMazePass(100, 0);
  EXPECT_TRUE(inStep());
  // The check above took one draw from both generators, so they are still level here and only the
  // single roll of this pass has to be skipped.
  generator.RunMazePass(0, 1);
  reference.Raw();
  EXPECT_TRUE(inStep());
  int mazes = 0;
  for (const GeneratorRoom& r : generator.GetRooms()) mazes += r.kind == eRoomType::Maze;
  EXPECT_EQ(mazes, 0);
  generator.RunMazePass(100, 2);
  for (const GeneratorRoom& r : generator.GetRooms()) mazes += r.kind == eRoomType::Maze;
  EXPECT_EQ(mazes, 2);
  // Only one normal room is left, so a count of 5 must end after it. The recount starts from zero
  // because the two earlier mazes are counted again.
  generator.RunMazePass(100, 5);
  mazes = 0;
  for (const GeneratorRoom& r : generator.GetRooms()) mazes += r.kind == eRoomType::Maze;
  EXPECT_EQ(mazes, 3);
}

}  // namespace
