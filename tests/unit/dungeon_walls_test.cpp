// Walls broken during play: around a cell, along a sweep, and nothing on a
// floor without exactly one map layer. Each opened cell is redrawn by the
// layer, and the minimap is rebuilt once per break that opened something.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "support/broken_walls.h"
#include "support/dungeon_floor.h"

namespace {

using WallPoint = Orrin::Primitive::QzPoint;

// The floor's cell types as rows, in the letters of BuildFloor plus 'C' for
// a corridor.
std::vector<std::string> WallRows(const CDungeonMap& map) {
  std::vector<std::string> rows;
  for (int y = 0; y < map.GetHeight(); ++y) {
    std::string row;
    for (int x = 0; x < map.GetWidth(); ++x) {
      switch (map.GetCell(x, y)->GetCellType()) {
        case eCellType::Floor: row += '.'; break;
        case eCellType::Wall: row += '#'; break;
        case eCellType::HardWall: row += 'H'; break;
        case eCellType::Water: row += '~'; break;
        case eCellType::Entrance: row += 'E'; break;
        case eCellType::Corridor: row += 'C'; break;
        // A type without a letter still takes one column, so the later cells of the row keep their
        // x position in a failed comparison.
        default: row += '?'; break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// The redrawn list and the rebuild count add up over the breaks of a test, so a test that checks
// them case by case has to clear them itself.
class WallBreakTest : public testing::Test {
 protected:
  // The floor from rows, with a room over the rectangle and the wall-break parts.
  void Build(const std::vector<std::string>& rows, int left, int top, int right, int bottom) {
    BuildFloor(map, rows);
    AddTestRoom(map, left, top, right, bottom);
    orrin::test::FitWallBreakParts(map, &redrawn, &rebuilds);
  }

  CDungeonMap map;
  std::vector<WallPoint> redrawn;
  int rebuilds = 0;
};

TEST_F(WallBreakTest, RadiusZeroOpensTheCentreWhateverItIsButAHardWall) {
  struct Case {
    const char* name;
    WallPoint centre;
    eCellType after;
    bool opened;
  };
  // The room covers x and y from 1 to 3. (2, 2) lies in it and becomes floor, (4, 2) touches its
  // right edge and becomes an entrance, and (6, 2) is two columns further out and becomes a
  // corridor.
  const Case cases[] = {
      {"water in the room", {2, 2}, eCellType::Floor, true},
      {"a wall beside the room", {4, 2}, eCellType::Entrance, true},
      {"a wall away from rooms", {6, 2}, eCellType::Corridor, true},
      {"a hard wall", {6, 4}, eCellType::HardWall, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one map, so the old floor, list and count go first; a redraw kept from the
    // water case would fail the next comparison.
    map.ClearFloor();
    redrawn.clear();
    rebuilds = 0;
    Build({"#######", "#...###", "#.~.###", "#...###", "######H"}, 1, 1, 3, 3);
    map.BreakWalls(map.GetCellAt(c.centre), 0);
    EXPECT_EQ(map.GetCellAt(c.centre)->GetCellType(), c.after);
    EXPECT_EQ(redrawn, c.opened ? std::vector<WallPoint>{c.centre} : std::vector<WallPoint>{});
    EXPECT_EQ(rebuilds, c.opened ? 1 : 0);
  }
}

TEST_F(WallBreakTest, RadiusOneAtARoomCornerMakesEntrancesBesideTheRoomAndCorridorsElsewhere) {
  Build({"########", "#....###", "#....###", "#....###", "#....###", "########", "######H#", "########"}, 1, 1, 4,
        4);
  map.BreakWalls(map.GetCell(5, 5), 1);
  EXPECT_EQ(WallRows(map), (std::vector<std::string>{"########", "#....###", "#....###", "#....###", "#....EC#",
                                                      "####EEC#", "####CCH#", "########"}))
      << "only the square around (5, 5) opens: (4, 4) is room floor, (6, 6) a hard wall";
  // The square covers nine cells, x and y from 4 to 6. Without the room floor at (4, 4) and the
  // hard wall at (6, 6), seven are redrawn: three entrances and four corridors. The centre (5, 5)
  // meets the room only at its corner, which is enough for an entrance.
  EXPECT_EQ(redrawn.size(), 7u);
  EXPECT_EQ(rebuilds, 1) << "one rebuild for the whole break";
}

TEST_F(WallBreakTest, TheSquareStopsAtTheGridEdge) {
  Build({"####", "#..#", "####"}, 1, 1, 2, 1);
  // Radius 2 around (0, 0) asks for -2 to 2 on both axes, of which only 0 to 2 exist. Column 3 is
  // out of reach and stays wall.
  map.BreakWalls(map.GetCell(0, 0), 2);
  EXPECT_EQ(WallRows(map), (std::vector<std::string>{"EEE#", "E..#", "EEE#"}));
}

TEST_F(WallBreakTest, ASweepOpensTheWallsAlongBothSides) {
  struct Case {
    const char* name;
    WallPoint start;
    // Steps taken to each side of the start, fewer when the edge comes first: the east case asks
    // for two but has only row 0 above it.
    int count;
    // The opened cells lie across this direction: 0 opens west and east, 2 opens up and down, and
    // the diagonal 1 opens west and south.
    int direction;
    std::vector<std::string> after;
  };
  // No room: every opened wall becomes a corridor.
  const Case cases[] = {
      {"north, two either side", {4, 2}, 2, 0, {"#########", "#########", "##CC.CC##", "#########"}},
      {"east, two up and down", {4, 1}, 2, 2, {"####C####", "####.####", "####C####", "####C####"}},
      {"north-east: west and south", {4, 1}, 2, 1, {"#########", "##CC.####", "####C####", "####C####"}},
      {"a wall start opens too, the walk stops at the edge", {1, 2}, 5, 0,
       {"#########", "#########", "CCCCCCC##", "#########"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map.ClearFloor();
    BuildFloor(map, {"#########", "#########", "#########", "#########"});
    orrin::test::FitWallBreakParts(map, &redrawn, &rebuilds);
    // The case starting at (1, 2) keeps its wall, so its row ends with seven corridors: the start,
    // one cell west and five east.
    if (!(c.start.x == 1 && c.start.y == 2)) map.GetCellAt(c.start)->SetCellType(eCellType::Floor);
    map.BreakWallsAcross(map.GetCellAt(c.start), c.count, c.direction);
    EXPECT_EQ(WallRows(map), c.after);
  }
}

TEST_F(WallBreakTest, ASweepPassesOverOpenCellsAndHardWalls) {
  BuildFloor(map, {"#H.#.#"});
  orrin::test::FitWallBreakParts(map, &redrawn, &rebuilds);
  map.GetCell(4, 0)->SetCellType(eCellType::Floor);
  // To the east (5, 0) is the last cell. To the west (3, 0) opens, the floor at (2, 0) and the
  // hard wall at (1, 0) each use up a step unchanged, and (0, 0) would be a fourth.
  map.BreakWallsAcross(map.GetCell(4, 0), 3, 0);
  EXPECT_EQ(WallRows(map), (std::vector<std::string>{"#H.C.C"})) << "three steps west: (3, 0), (2, 0), (1, 0)";
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(WallBreakTest, NothingBreaksWithoutExactlyOneLayerOrACell) {
  for (int layers : {0, 2}) {
    SCOPED_TRACE(layers);
    CDungeonMap floor;
    BuildFloor(floor, {"###", "#.#", "###"});
    // These layers write to the fixture's redrawn, which is not cleared afterwards, so the single
    // entry expected at the end also shows that two layers redrew nothing.
    for (int i = 0; i < layers; ++i) floor.AddMapLayer(std::make_unique<orrin::test::RedrawNotingLayer>(&redrawn));
    floor.BreakWalls(floor.GetCell(1, 1), 1);
    floor.BreakWalls(floor.GetCell(0, 0), 0);
    floor.BreakWallsAcross(floor.GetCell(1, 1), 1, 0);
    EXPECT_FALSE(floor.OpenWallCell(floor.GetCell(0, 1)));
    EXPECT_EQ(WallRows(floor), (std::vector<std::string>{"###", "#.#", "###"}));
  }
  Build({"###", "#.#", "###"}, 1, 1, 1, 1);
  map.BreakWalls(nullptr, 1);
  map.BreakWallsAcross(nullptr, 2, 0);
  map.BreakWalls(map.GetCell(1, 1), -1);
  EXPECT_EQ(rebuilds, 1) << "radius below 0 opens the centre (already floor; it is redrawn)";
  EXPECT_EQ(redrawn, (std::vector<WallPoint>{WallPoint{1, 1}}));
}

}  // namespace
