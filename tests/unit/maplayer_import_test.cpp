// Floor layout import: generator rooms, fixed-map cell types and rectangles,
// door cells, and the whole fixed-map build over a grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/tiledfixedmaplayer.h"
#include "support/dungeon_floor.h"
#include "support/map_generator.h"
#include "support/map_layers.h"

namespace {

using Orrin::Primitive::QzPoint;

// Makes the kind of tile a cell type layer uses. The source column and row carry the type as
// column + 4 * row; the tileset index and flags stay 0.
FixedMapTile CellTile(int x, int y, int column, int row) {
  return {static_cast<int8_t>(x), static_cast<int8_t>(y), 0, static_cast<int8_t>(column), static_cast<int8_t>(row), 0};
}

// Writes one grid row as text, a character per cell, so a whole row can be compared in a single
// check.
std::string Row(const CDungeonMap& map, int y) {
  std::string row;
  for (int x = 0; x < map.GetWidth(); ++x) row += orrin::test::CellChar(map.GetCell(x, y)->GetCellType());
  return row;
}

TEST(LayoutImportTest, CellTypesAreColumnPlusFourRowsAndNoneBecomesHardWall) {
  CDungeonMap map;
  // Of the 4 x 2 cells, the valid tiles set five. The rest, (1, 1) to (3, 1), stay None until the
  // end of the import and then turn into HardWall, whether they had a bad type or no tile.
  map.CreateCells(4, 2);
  FixedMapLayer layer;
  layer.tiles = {CellTile(0, 0, 1, 0),    // Floor, in room 0
                 CellTile(1, 0, 1, 2),    // 1 + 8: Door
                 CellTile(2, 0, 3, 1),    // Water
                 CellTile(3, 0, 0, 1),    // Wall
                 CellTile(0, 1, 2, 0),    // Corridor
                 CellTile(9, 1, 1, 0),    // off the grid: skipped
                 CellTile(-1, 0, 1, 0),   // off the grid: skipped
                 CellTile(1, 1, 3, 3),    // 15 names no cell type: skipped
                 CellTile(2, 1, -1, 0)};  // negative: skipped
  map.ApplyFixedCellTypes(layer);
  EXPECT_EQ(map.GetCell(0, 0)->GetCellType(), eCellType::Floor);
  EXPECT_EQ(map.GetCell(0, 0)->GetRoomIndex(), 0);
  EXPECT_EQ(map.GetCell(1, 0)->GetCellType(), eCellType::Door);
  EXPECT_EQ(map.GetCell(2, 0)->GetCellType(), eCellType::Water);
  EXPECT_EQ(map.GetCell(3, 0)->GetCellType(), eCellType::Wall);
  EXPECT_EQ(map.GetCell(0, 1)->GetCellType(), eCellType::Corridor);
  EXPECT_EQ(map.GetCell(0, 1)->GetRoomIndex(), -1) << "only Floor joins room 0";
  for (int x = 1; x < 4; ++x) EXPECT_EQ(map.GetCell(x, 1)->GetCellType(), eCellType::HardWall) << x;
}

// A rectangle is given as x, y, width and height, a room as inclusive corners. So {2, 2, 2, 3}
// ends at column 2 + 2 - 1 = 3 and row 4. The two-cell minimum applies after clipping: {9, 1, 4,
// 4} is wide enough as written but keeps only column 9 of a ten-column grid.
TEST(LayoutImportTest, RectanglesUnderTwoCellsGiveNoRoomAndOthersAreClipped) {
  struct Case {
    const char* what;
    FixedMapRect rect;
    bool room;
    RoomRect expected;
  } cases[] = {
      {"one column wide", {2, 2, 1, 3}, false, {}},
      {"one row high", {2, 2, 3, 1}, false, {}},
      {"two columns wide", {2, 2, 2, 3}, true, {2, 2, 3, 4}},
      {"past the right edge", {7, 1, 10, 2}, true, {7, 1, 9, 2}},
      {"from left of the grid", {-3, 0, 5, 3}, true, {0, 0, 1, 2}},
      {"clipped to one column", {9, 1, 4, 4}, false, {}},
      {"wholly outside", {20, 20, 3, 3}, false, {}},
      {"a negative width", {5, 5, -3, 3}, false, {}},
      {"huge numbers", {0x7FFFFFF0, 0, 0x7FFFFFF0, 3}, false, {}},
  };
  for (const Case& c : cases) {
    CDungeonMap map;
    map.CreateCells(10, 8);
    FixedMapRectGroup group;
    group.rects = {c.rect};
    map.BuildRoomsFromRects(group);
    ASSERT_EQ(map.GetRoomCount(), c.room ? 1 : 0) << c.what;
    // Without a room there is no index 0 to ask about.
    if (!c.room) continue;
    RoomRect r;
    map.GetRoomRect(0, r);
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.top, c.expected.top) << c.what;
    EXPECT_EQ(r.right, c.expected.right) << c.what;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    EXPECT_EQ(map.GetRoomType(0), eRoomType::Normal);
    EXPECT_EQ(map.GetRoomIndex(r.left, r.top), 0) << c.what;
    EXPECT_EQ(map.GetRoomIndex(r.right, r.bottom), 0) << c.what;
  }
}

TEST(LayoutImportTest, RoomsNumberTheirCellsAndCollectEntrancesAroundThem) {
  CDungeonMap map;
  BuildFloor(map, {
                      "HHHHHHHHH",
                      "H...E...H",
                      "H.......H",
                      "HE......H",
                      "H..E....H",
                      "HHHHHHHHH",
                  });
  FixedMapRectGroup group;
  // A rejected rectangle uses up no number, so the second one becomes room 0 and the third room 1.
  group.rects = {{1, 1, 1, 4}, {2, 2, 3, 2}, {6, 1, 2, 2}};  // the first is too thin
  map.BuildRoomsFromRects(group);
  ASSERT_EQ(map.GetRoomCount(), 2);
  // Room 0 (2, 2)-(4, 3): entrances scanned row by row from (1, 1) to (5, 4),
  // those inside the rectangle included.
  EXPECT_EQ(map.GetRoom(0).entrances, (std::vector<QzPoint>{{4, 1}, {1, 3}, {3, 4}}));
  EXPECT_EQ(map.GetRoomIndex(2, 2), 0);
  EXPECT_EQ(map.GetRoomIndex(4, 3), 0);
  EXPECT_EQ(map.GetRoomIndex(5, 3), -1);
  EXPECT_EQ(map.GetRoomIndex(6, 1), 1);
  // Room 1 covers (6, 1) to (7, 2), and its scan starts at column 5. The nearest Entrance, at (4,
  // 1), lies one column too far West.
  EXPECT_TRUE(map.GetRoom(1).entrances.empty());
}

// An entrance outside the room's columns moves one step in x, and only one already within them
// moves in y. So (8, 8) becomes (7, 8), not (7, 7) or (8, 7), and (5, 1) becomes (5, 2). The grid
// test applies to the step, not to the entrance.
TEST(LayoutImportTest, DoorsAreOneStepTowardTheRoomXFirst) {
  CDungeonMap map;
  map.CreateCells(12, 12);
  auto room = std::make_unique<DungeonRoom>();
  room->SetRect(4, 4, 7, 7);
  room->entrances = {
      {3, 5},   // beside the West edge: door on the edge
      {5, 1},   // three rows above: the door one step down, not on the edge
      {8, 8},   // diagonal off the bottom-right corner: x only
      {5, 5},   // inside: skipped
      {9, 6},   // two columns to the East
      {-1, 5},  // off the grid: its step (0, 5) is on the grid
      {5, 12},  // below the grid: its step (5, 11) is on it
  };
  map.AddRoom(std::move(room));
  auto other = std::make_unique<DungeonRoom>();
  // This room fills the whole 12 x 12 grid, so its one entrance can only be approached from
  // outside the grid.
  other->SetRect(0, 0, 11, 11);
  other->entrances = {{-2, 3}};  // its step (-1, 3) lies off the grid: no door
  map.AddRoom(std::move(other));
  map.MarkRoomDoors();
  // The doors keep the order of their entrances; the one skipped for lying inside leaves no gap.
  const std::vector<QzPoint> doors = {{4, 5}, {5, 2}, {7, 8}, {8, 6}, {0, 5}, {5, 11}};
  EXPECT_EQ(map.GetRoom(0).doors, doors);
  for (const QzPoint& d : doors) EXPECT_EQ(map.GetCellAt(d)->GetCellType(), eCellType::Door) << d.x << "," << d.y;
  EXPECT_EQ(map.GetCell(5, 5)->GetCellType(), eCellType::None);
  EXPECT_TRUE(map.GetRoom(1).doors.empty());
}

TEST(LayoutImportTest, GeneratorRoomsBecomeFloorRoomsInOrder) {
  // The local class only opens up the base's room list so that the test can fill it by hand.
  class RoomsGenerator : public orrin::test::ScriptedGenerator {
   public:
    std::vector<GeneratorRoom>& Rooms() { return rooms_; }
  } generator;
  GeneratorRoom a;
  // The corners come in reversed, and the room must still end up with left <= right and top <=
  // bottom, here (2, 3) to (5, 6).
  a.left = 5, a.top = 6, a.right = 2, a.bottom = 3;  // corners in any order
  a.kind = eRoomType::Shop;
  // The generator's doors become the room's entrances, not its doors. They are copied without a
  // grid check: (-1, 7) is kept, which fits MarkRoomDoors, where an entrance off the grid can
  // still step onto it.
  a.doors = {{1, 4}, {-1, 7}};
  GeneratorRoom b;
  b.left = 10, b.top = 10, b.right = 12, b.bottom = 11;
  generator.Rooms() = {a, b};
  CDungeonMap map;
  map.CreateCells(20, 20);
  map.CopyGeneratorRooms(generator);
  ASSERT_EQ(map.GetRoomCount(), 2);
  RoomRect r;
  map.GetRoomRect(0, r);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.bottom, 6);
  EXPECT_EQ(map.GetRoomType(0), eRoomType::Shop);
  EXPECT_EQ(map.GetRoom(0).entrances, (std::vector<QzPoint>{{1, 4}, {-1, 7}}));
  EXPECT_EQ(map.GetRoom(0).monsterHouseEntry, -1);
  EXPECT_EQ(map.GetRoomType(1), eRoomType::Normal);
  EXPECT_TRUE(map.GetRoom(1).entrances.empty());
}

using FixedMapBuildTest = orrin::test::MapLayerTest;

// Both requirements are checked before the floor is touched, the cell type layer first. A refused
// map therefore leaves the cells None and adds no layer, though a tile layer was there to build.
TEST_F(FixedMapBuildTest, AMapWithoutCellTypesOrRectanglesChangesNothing) {
  FixedMapData data;
  data.tileLayers.push_back(std::make_unique<FixedMapLayer>());
  CDungeonMap map;
  map.CreateCells(3, 3);
  EXPECT_EQ(map.BuildFromFixedMap(data, Services()), eFixedMapBuild::NoCellTypeLayer);
  data.cellTypeLayers.push_back(std::make_unique<FixedMapLayer>());
  EXPECT_EQ(map.BuildFromFixedMap(data, Services()), eFixedMapBuild::NoRectGroup);
  EXPECT_EQ(map.GetMapLayerCount(), 0);
  EXPECT_EQ(map.GetCell(1, 1)->GetCellType(), eCellType::None);
  EXPECT_STRNE(DescribeFixedMapBuild(eFixedMapBuild::NoRectGroup), DescribeFixedMapBuild(eFixedMapBuild::Built));
}

TEST_F(FixedMapBuildTest, TheFirstCellLayerAndRectangleGroupMakeTheRoomsAndDoors) {
  // A 7 x 5 floor: a room at (1, 1)-(3, 3), an entrance at (4, 2) and a
  // corridor beyond; one Floor cell outside every rectangle.
  const std::vector<std::string> source = {
      "HHHHHHH",
      "H...H.H",
      "H...E,H",
      "H...HHH",
      "HHHHHHH",
  };
  auto cells = std::make_unique<FixedMapLayer>();
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      const char c = source[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // Turns the picture into cell type numbers. HardWall is 5, written as column 5 % 4 = 1 and
      // row 5 / 4 = 1, which the import reads back as 1 + 4 * 1.
      const int type = c == '.' ? 1 : c == ',' ? 2 : c == 'E' ? 3 : c == 'H' ? 5 : 0;
      // Leaving most H cells without a tile makes the test rely on unset cells becoming HardWall,
      // while column 0 covers the type given outright.
      if (c != 'H' || x == 0) cells->tiles.push_back(CellTile(x, y, type % 4, type / 4));  // most H left unset
    }
  }
  FixedMapData data;
  data.tileLayers.push_back(std::make_unique<FixedMapLayer>());
  data.tileLayers.push_back(std::make_unique<FixedMapLayer>());
  data.cellTypeLayers.push_back(std::move(cells));
  data.cellTypeLayers.push_back(std::make_unique<FixedMapLayer>());  // not read
  auto rects = std::make_unique<FixedMapRectGroup>();
  rects->rects = {{1, 1, 3, 3}};
  data.rectGroups.push_back(std::move(rects));

  CDungeonMap map;
  map.CreateCells(7, 5);
  // The build has to set cell types first, since rooms find their entrances by reading Entrance
  // cells, and to mark doors last, since each one is a step from an entrance. In another order the
  // room would have no door.
  ASSERT_EQ(map.BuildFromFixedMap(data, Services()), eFixedMapBuild::Built);
  // The two layers come from the two tile layers. Cell type layers shape the grid but are not
  // drawn.
  EXPECT_EQ(map.GetMapLayerCount(), 2);
  EXPECT_EQ(map.GetMapLayer(0)->GetMapType(), eMapType::FixedMap);
  EXPECT_EQ(Row(map, 0), "HHHHHHH");
  EXPECT_EQ(Row(map, 1), "H...H.H");
  // The room covers (1, 1) to (3, 3), so the entrance at (4, 2) steps West and turns the Floor
  // cell (3, 2) into the Door.
  EXPECT_EQ(Row(map, 2), "H..?+,H");  // a Door, then the Entrance
  EXPECT_EQ(map.GetCell(3, 2)->GetCellType(), eCellType::Door);
  ASSERT_EQ(map.GetRoomCount(), 1);
  EXPECT_EQ(map.GetRoom(0).doors, (std::vector<QzPoint>{{3, 2}}));
  // Setting a Floor cell already puts it in room 0, and building the rooms doesn't clear that
  // number again.
  EXPECT_EQ(map.GetRoomIndex(5, 1), 0) << "a Floor cell outside every rectangle stays in room 0";
  EXPECT_EQ(map.GetRoomIndex(2, 2), 0);
}

}  // namespace
