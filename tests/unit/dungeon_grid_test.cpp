// The floor grid: off-grid access, neighbour links, terrain classes, rooms,
// opened walls and cell events.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/dungeon/dungeonmap.h"
#include "support/dungeon_floor.h"

namespace {

// Indices run row by row, so in a grid four columns wide the cell (2, 1) has index 1 * 4 + 2 = 6.
// Index 12 is one past the end and gives null like a negative one. Fresh cells have type None and
// room -1.
TEST(DungeonGrid, OffGridAccessGivesNullAndMinusOne) {
  CDungeonMap map;
  ASSERT_TRUE(map.CreateCells(4, 3));
  struct Case {
    int col, row;
    bool on;
  };
  const Case cases[] = {{-1, 0, false}, {4, 0, false}, {0, 3, false}, {0, -1, false}, {3, 2, true}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    EXPECT_EQ(map.GetCell(c.col, c.row) != nullptr, c.on);
    EXPECT_EQ(map.GetCellAt({c.col, c.row}) != nullptr, c.on);
    if (!c.on) {
      EXPECT_EQ(map.GetRoomIndex(c.col, c.row), -1);
    }
  }
  EXPECT_EQ(map.GetCellCount(), 12);
  EXPECT_EQ(map.GetCellByIndex(12), nullptr);
  EXPECT_EQ(map.GetCellByIndex(-1), nullptr);
  EXPECT_EQ(map.GetCellByIndex(0), map.GetCell(0, 0));
  EXPECT_EQ(map.GetCellByIndex(6), map.GetCell(2, 1));
  const CCell* cell = map.GetCell(2, 1);
  EXPECT_EQ(cell->GetColumn(), 2);
  EXPECT_EQ(cell->GetRow(), 1);
  EXPECT_EQ(cell->GetLinearIndex(), 6);
  EXPECT_EQ(cell->GetCellType(), eCellType::None);
  EXPECT_EQ(cell->GetRoomIndex(), -1);
}

// The limit is on the product, not on either side: 255 * 257 = 65,535 is accepted, while 65,536
// would wrap to 0 in 16 bits. A refused size leaves the map empty, so GetCell gives null for every
// point asked here.
TEST(DungeonGrid, RefusesSizesBeyondTheCellIndex) {
  CDungeonMap map;
  EXPECT_FALSE(map.CreateCells(0, 5));
  EXPECT_FALSE(map.CreateCells(256, 256));  // 65,536 cells: one past the 16-bit index
  EXPECT_EQ(map.GetCellCount(), 0);
  EXPECT_EQ(map.GetCell(0, 0), nullptr);
  EXPECT_TRUE(map.CreateCells(255, 257));  // 65,535
}

TEST(DungeonGrid, EdgeCellsLinkOnlyInwards) {
  CDungeonMap map;
  map.CreateCells(3, 3);
  struct Case {
    int col, row;
    std::vector<int> linked;
  };
  const Case cases[] = {
      {0, 0, {Dir(eDirectionType::East), Dir(eDirectionType::SouthEast), Dir(eDirectionType::South)}},
      {2, 2, {Dir(eDirectionType::North), Dir(eDirectionType::West), Dir(eDirectionType::NorthWest)}},
      {1, 0, {Dir(eDirectionType::East), Dir(eDirectionType::SouthEast), Dir(eDirectionType::South), Dir(eDirectionType::SouthWest), Dir(eDirectionType::West)}},
      {1, 1, {Dir(eDirectionType::North), Dir(eDirectionType::NorthEast), Dir(eDirectionType::East), Dir(eDirectionType::SouthEast), Dir(eDirectionType::South), Dir(eDirectionType::SouthWest), Dir(eDirectionType::West), Dir(eDirectionType::NorthWest)}},
  };
  // Steps per direction, clockwise from north with y growing downwards. The order has to match the
  // values of eDirectionType, since the loop variable indexes both.
  const int dx[] = {0, 1, 1, 1, 0, -1, -1, -1};
  const int dy[] = {-1, -1, 0, 1, 1, 1, 0, -1};
  for (const Case& c : cases) {
    const CCell* cell = map.GetCell(c.col, c.row);
    for (int d = 0; d < DirectionCount; ++d) {
      SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " direction " << d);
      const bool expected = std::find(c.linked.begin(), c.linked.end(), d) != c.linked.end();
      EXPECT_EQ(cell->GetNeighbour(d), expected ? map.GetCell(c.col + dx[d], c.row + dy[d]) : nullptr);
      // Needed beside the comparison above, which would also pass if both the link and the
      // expected cell were null.
      EXPECT_EQ(cell->GetNeighbour(d) != nullptr, expected);
    }
  }
}

// Flags have an order of strength on floor cells: 0x04 gives class 4 over the others, then 0x01
// gives 7, then 0x02 gives 8, so 0x03 ends as 7. Water and fire heed 0x04 but fire ignores 0x02.
// Walls and None keep their own class whatever flag is set here.
TEST(DungeonGrid, TerrainClassByTypeAndFlags) {
  struct Case {
    eCellType type;
    uint8_t flags;
    int terrainClass;
  };
  const Case cases[] = {
      {eCellType::Floor, 0, 1},       {eCellType::Corridor, 0, 1},        {eCellType::Entrance, 0x01, 7},        {eCellType::Door, 0x02, 8},
      {eCellType::Floor, 0x03, 7},    {eCellType::Floor, 0x07, 4},        {eCellType::Corridor, 0x04, 4},        {eCellType::Wall, 0x01, 2},
      {eCellType::Wall, 0x04, 2},     {eCellType::HardWall, 0, 3},        {eCellType::Impenetrable, 0, 4},       {eCellType::Water, 0, 5},
      {eCellType::Water, 0x04, 4},    {eCellType::Fire, 0x02, 6},         {eCellType::Fire, 0x04, 4},            {eCellType::None, 0x04, 0},
      {eCellType::MaxCell, 0, 0},
  };
  CCell cell;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " flags " << int(c.flags));
    cell.SetCellType(c.type);
    cell.terrainFlags_ = c.flags;
    EXPECT_EQ(cell.GetTerrainClass(), c.terrainClass);
  }
}

TEST(DungeonGrid, FloorAndWallKinds) {
  CCell cell;
  // Running over all values up to MaxCell means that a newly added cell type is tested too, and
  // must be neither floor nor wall unless it is listed below.
  for (int value = 0; value < static_cast<int>(eCellType::MaxCell); ++value) {
    const auto type = static_cast<eCellType>(value);
    cell.SetCellType(type);
    const bool floor = type == eCellType::Floor || type == eCellType::Corridor || type == eCellType::Entrance || type == eCellType::Door;
    const bool wall = type == eCellType::Wall || type == eCellType::HardWall;
    EXPECT_EQ(cell.IsFloor(), floor) << value;
    EXPECT_EQ(cell.IsWall(), wall) << value;
  }
}

TEST(DungeonGrid, RoomRectangleFromAnyTwoCorners) {
  CDungeonMap map;
  map.CreateCells(10, 12);
  auto room = std::make_unique<DungeonRoom>();
  EXPECT_EQ(room->kind, eRoomType::Normal);
  EXPECT_EQ(room->monsterHouseEntry, -1);
  // The corners are given bottom-right first, and SetRect sorts each axis. Both ends belong to the
  // room: (2, 9) lies on its corner and is inside, while (6, 9) is one column past the right side.
  room->SetRect(5, 9, 2, 3);
  room->entrances.push_back({1, 4});
  // The map takes the room over and the local pointer is null afterwards, so later checks go
  // through the index that AddRoom returned.
  const int index = map.AddRoom(std::move(room));
  RoomRect rect;
  map.GetRoomRect(index, rect);
  EXPECT_EQ(rect.left, 2);
  EXPECT_EQ(rect.right, 5);
  EXPECT_EQ(rect.top, 3);
  EXPECT_EQ(rect.bottom, 9);
  EXPECT_TRUE(map.GetRoom(index).Contains({2, 9}));
  EXPECT_FALSE(map.GetRoom(index).Contains({6, 9}));
  EXPECT_EQ(map.GetRoomEntranceCount(index), 1);
  EXPECT_EQ(map.GetRoomEntrance(index, 0), (Orrin::Primitive::QzPoint{1, 4}));
}

// The type a wall gets when opened depends on its nearness to a room: Floor inside one, Entrance
// when one of the eight neighbours belongs to one, Corridor otherwise. The cell (2, 3) is two rows
// below the room and so becomes a corridor.
TEST(DungeonGrid, OpenedWallType) {
  CDungeonMap map;
  BuildFloor(map, {"#####", "#...#", "#####", "#####"});
  AddTestRoom(map, 1, 1, 3, 1);
  map.GetCell(2, 1)->SetRoomIndex(0);
  EXPECT_EQ(map.GetCell(2, 1)->GetOpenedWallType(), eCellType::Floor);     // in a room
  EXPECT_EQ(map.GetCell(0, 0)->GetOpenedWallType(), eCellType::Entrance);  // beside one diagonally
  EXPECT_EQ(map.GetCell(2, 2)->GetOpenedWallType(), eCellType::Entrance);
  EXPECT_EQ(map.GetCell(2, 3)->GetOpenedWallType(), eCellType::Corridor);
  SetCellTypes({map.GetCell(0, 3), map.GetCell(1, 3)}, eCellType::Corridor);
  EXPECT_EQ(map.GetCell(1, 3)->GetCellType(), eCellType::Corridor);
}

// The cell owns its event. Replacing it, setting the cell up again and destroying the cell each
// delete exactly one, which the counter shows as 1, 2 and 3. An event handed over must therefore
// not be deleted by the caller or shared between cells.
TEST(DungeonGrid, NewCellEventDeletesTheOld) {
  int deleted = 0;
  {
    CCell cell;
    cell.SetEvent(new CountedEvent(&deleted));
    cell.SetEvent(new CountedEvent(&deleted));
    EXPECT_EQ(deleted, 1);
    cell.Init(0, 1);  // set-up clears the event
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(cell.GetEvent(), nullptr);
    cell.SetEvent(new CountedEvent(&deleted));
  }
  EXPECT_EQ(deleted, 3);  // the cell deletes its event
}

// Water may be cut past although it is not floor, a wall may not, and a null cell is refused, so
// callers can pass the result of an off-grid GetCell directly.
TEST(DungeonGrid, CutCornerAsksTheObjectForTheCellsClass) {
  CDungeonMap map;
  BuildFloor(map, {".#~"});
  TestObj obj(eGameObjType::Actor, "a");
  EXPECT_TRUE(map.CanCutCorner(map.GetCell(0, 0), &obj));
  EXPECT_FALSE(map.CanCutCorner(map.GetCell(1, 0), &obj));
  EXPECT_TRUE(map.CanCutCorner(map.GetCell(2, 0), &obj));
  EXPECT_FALSE(map.CanCutCorner(nullptr, &obj));
}

}  // namespace
