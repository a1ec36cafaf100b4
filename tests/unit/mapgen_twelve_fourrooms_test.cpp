// The twelve-partition layout (a centred 4 x 4 grid with hubs in the middle)
// and the four-rooms layout (four rooms around the middle with corner joints
// and perhaps a central cross).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/map/generators/fourrooms.h"
#include "game/map/generators/twelvepartition.h"
#include "support/map_generator.h"

namespace {

using orrin::test::CountRooms;
using orrin::test::FirstRoom;
using orrin::test::GeneratorFloor;

using orrin::test::kAllRequests;

// The rooms with a door on each side, counted from the doors' positions.
struct SideDoors {
  // Numbers of doors, not of rooms: one side may hold several, as the double joints of the
  // four-rooms layout show.
  int west = 0, north = 0, east = 0, south = 0;
};
// A door stands one cell outside the room, so its position tells its side: a room in columns 10 to
// 15 has its east doors in column 16. Each comparison adds 0 or 1, and a door directly beyond an
// edge matches one side only.
SideDoors DoorsBySide(const GeneratorRoom& room) {
  SideDoors s;
  for (const GeneratorPoint& d : room.doors) {
    s.west += d.x == room.left - 1;
    s.east += d.x == room.right + 1;
    s.north += d.y == room.top - 1;
    s.south += d.y == room.bottom + 1;
  }
  return s;
}

TEST(TwelvePartitionTest, TwelveRoomsInACentredSquareJoinedThroughTheHubs) {
  GeneratorFloor floor;
  TwelvePartition generator;
  const GeneratorDesc desc;
  std::set<int> houses;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    // 60 x 36: the square is columns 12 to 47; waterways off, so every cell
    // of the margins stays the fill.
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, kAllRequests, false));
    const auto& rooms = generator.GetRooms();
    ASSERT_EQ(rooms.size(), 12u);
    for (int y = 1; y < 35; ++y) {
      // Column 0 and column 59 belong to the frame, so the margins checked are 1 to 11 and 48 to
      // 58.
      for (int x = 1; x < 12; ++x) ASSERT_EQ(floor.At(x, y), eCellType::Wall) << x << "," << y;
      for (int x = 48; x < 59; ++x) ASSERT_EQ(floor.At(x, y), eCellType::Wall) << x << "," << y;
    }
    const int house = FirstRoom(generator, eRoomType::MonsterHouse);
    const int shop = FirstRoom(generator, eRoomType::Shop);
    ASSERT_GE(house, 0);
    ASSERT_GE(shop, 0);
    EXPECT_NE(house, shop);
    EXPECT_EQ(CountRooms(generator, eRoomType::MonsterHouse), 1);
    EXPECT_EQ(CountRooms(generator, eRoomType::Shop), 1);
    EXPECT_EQ(CountRooms(generator, eRoomType::BuriedTreasure), 0);
    EXPECT_EQ(rooms[static_cast<size_t>(shop)].plain, 1);
    houses.insert(house);
    // Corners join their two neighbours; the middle rooms of each side join
    // their two neighbours and, through one door toward the middle, a hub.
    for (int i = 0; i < 12; ++i) {
      // The rooms are numbered along the border of the grid: 0 to 3 in the top row, 4 to 7 down
      // the two sides, 8 to 11 in the bottom row. That makes 0, 3, 8 and 11 the corners.
      const bool corner = i == 0 || i == 3 || i == 8 || i == 11;
      EXPECT_EQ(rooms[static_cast<size_t>(i)].doors.size(), corner ? 2u : 3u) << "room " << i;
    }
    // Rooms 4 and 5 face each other across the centre, and rooms 1 and 10 lie above and below it.
    // Their neighbours are on other sides, so the single door counted here must be the one to the
    // hub.
    EXPECT_EQ(DoorsBySide(rooms[4]).east, 1);
    EXPECT_EQ(DoorsBySide(rooms[5]).west, 1);
    EXPECT_EQ(DoorsBySide(rooms[1]).south, 1);
    EXPECT_EQ(DoorsBySide(rooms[10]).north, 1);
    // The hubs lie in the centre cells and the corridor runs through them.
    for (const GeneratorPoint& hub : generator.GetHubs()) {
      // The 36-cell square has grid cells of 9, so the two centre columns span 12 + 9 = 21 up to,
      // but not including, 12 + 27 = 39. Keeping four cells from those lines leaves columns 25 to
      // 34 for a hub.
      EXPECT_GE(hub.x, 12 + 9 + 4);
      EXPECT_LE(hub.x, 12 + 27 - 5);
      EXPECT_EQ(floor.At(hub.x, hub.y), eCellType::Corridor);
      // Three cells west and three south still lie inside the hub's own grid cell because of the
      // four-cell margin, so the corridor arms can be checked at a fixed distance.
      EXPECT_EQ(floor.At(hub.x - 3, hub.y), eCellType::Corridor);
      EXPECT_EQ(floor.At(hub.x, hub.y + 3), eCellType::Corridor);
    }
    EXPECT_TRUE(floor.AllJoined(generator));
    EXPECT_TRUE(floor.FrameIntact());
  }
  EXPECT_EQ(houses.size(), 12u) << "any of the twelve rooms may be the monster house";
}

TEST(TwelvePartitionTest, ATallFloorCentresTheSquareVertically) {
  GeneratorFloor floor;
  TwelvePartition generator;
  const GeneratorDesc desc;
  // The square takes the smaller side, 40, which leaves (70 - 40) / 2 = 15 rows above and below
  // it. It covers rows 15 to 54, and rows 0 and 69 are the frame.
  ASSERT_TRUE(floor.Build(generator, desc, 40, 70, 3, 0, false));
  for (int x = 1; x < 39; ++x) {
    for (int y = 1; y < 15; ++y) EXPECT_EQ(floor.At(x, y), eCellType::Wall);
    for (int y = 55; y < 69; ++y) EXPECT_EQ(floor.At(x, y), eCellType::Wall);
  }
  EXPECT_TRUE(floor.AllJoined(generator));
}

TEST(TwelvePartitionTest, WithoutCorridorsEveryDoorIsStillMade) {
  GeneratorFloor floor;
  TwelvePartition generator;
  const GeneratorDesc desc;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, GenRequestShop | GenNoCorridors, false));
    size_t doors = 0;
    // A set of positions, so that a cell used by two rooms counts once. The sum of the door lists
    // is always 4 x 2 + 8 x 3 = 32, while the grid may show fewer entrances.
    std::set<std::pair<int, int>> cells;
    for (const GeneratorRoom& room : generator.GetRooms()) {
      doors += room.doors.size();
      for (const GeneratorPoint& d : room.doors) cells.insert({d.x, d.y});
    }
    EXPECT_EQ(doors, 4u * 2 + 8u * 3);
    // Two rooms' doors may share a cell between them.
    EXPECT_EQ(floor.CountOf(eCellType::Entrance), static_cast<int>(cells.size()));
    EXPECT_EQ(floor.CountOf(eCellType::Corridor), 0);
  }
}

TEST(FourRoomsTest, TheCrossSpansTheMiddleAndJoinsAllFourRooms) {
  GeneratorDesc desc;
  // At 100 the cross is used on every floor, which lets the test assert it instead of looking for
  // seeds that have it.
  desc.FourRooms.center_connect_rario = 100;
  desc.FourRooms.room_maze_count = 0;
  GeneratorFloor floor;
  FourRooms generator;
  for (const auto& [w, h] : {std::pair{60, 36}, std::pair{127, 127}, std::pair{48, 30}}) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h << " seed " << seed);
      ASSERT_TRUE(floor.Build(generator, desc, w, h, seed, kAllRequests));
      ASSERT_TRUE(generator.UsedCross());
      const auto& rooms = generator.GetRooms();
      ASSERT_EQ(rooms.size(), 4u);
      const int cx = w / 2;
      const int cy = h / 2;
      // The arms are checked three cells each way from the middle, at 30, 18 on the 60 x 36 floor
      // and at 63, 63 on the odd-sized one, where the halves are rounded down.
      for (int d = -3; d <= 3; ++d) {
        EXPECT_EQ(floor.At(cx + d, cy), eCellType::Corridor);
        EXPECT_EQ(floor.At(cx, cy + d), eCellType::Corridor);
      }
      // One door toward the middle and one at each of the two corners.
      EXPECT_EQ(DoorsBySide(rooms[FourRooms::kTop]).south, 1);
      EXPECT_EQ(DoorsBySide(rooms[FourRooms::kLeft]).east, 1);
      for (const GeneratorRoom& room : rooms) EXPECT_EQ(room.doors.size(), 3u);
      EXPECT_TRUE(floor.AllJoined(generator));
      EXPECT_TRUE(floor.FrameIntact());
    }
  }
}

TEST(FourRoomsTest, DoubleJointsGiveEveryRoomFourDoorsTowardItsNeighbours) {
  GeneratorDesc desc;
  desc.FourRooms.center_connect_rario = 0;
  desc.FourRooms.room_maze_count = 0;
  GeneratorFloor floor;
  FourRooms generator;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, kAllRequests));
    ASSERT_FALSE(generator.UsedCross());
    const auto& rooms = generator.GetRooms();
    // Doors expected on each side. The top and bottom rooms reach their neighbours to the west and
    // east, the left and right rooms theirs to the north and south, with two doors toward each. No
    // door faces the middle, because a ratio of 0 rules out the cross.
    const struct {
      int room;
      int west, north, east, south;
    } expected[] = {
        {FourRooms::kTop, 2, 0, 2, 0},
        {FourRooms::kBottom, 2, 0, 2, 0},
        {FourRooms::kLeft, 0, 2, 0, 2},
        {FourRooms::kRight, 0, 2, 0, 2},
    };
    for (const auto& e : expected) {
      const GeneratorRoom& room = rooms[static_cast<size_t>(e.room)];
      ASSERT_EQ(room.doors.size(), 4u);
      const SideDoors s = DoorsBySide(room);
      EXPECT_EQ(s.west, e.west);
      EXPECT_EQ(s.north, e.north);
      EXPECT_EQ(s.east, e.east);
      EXPECT_EQ(s.south, e.south);
    }
    EXPECT_NE(floor.At(30, 18), eCellType::Corridor) << "no cross in the middle";
    EXPECT_TRUE(floor.AllJoined(generator));
    EXPECT_TRUE(floor.FrameIntact());
  }
}

TEST(FourRoomsTest, TheShopIsNeverGrownAndNeverTheMonsterHouse) {
  GeneratorFloor floor;
  FourRooms generator;
  const GeneratorDesc desc;
  std::set<int> shops;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, kAllRequests));
    const int shop = FirstRoom(generator, eRoomType::Shop);
    const int house = FirstRoom(generator, eRoomType::MonsterHouse);
    ASSERT_GE(shop, 0);
    ASSERT_GE(house, 0);
    EXPECT_NE(shop, house);
    EXPECT_EQ(CountRooms(generator, eRoomType::BuriedTreasure), 0);
    const GeneratorRoom& room = generator.GetRooms()[static_cast<size_t>(shop)];
    EXPECT_EQ(room.plain, 1);
    // The layout's size, not the 5 x 5 request: a top or bottom room of a
    // 36-cell square is 3 to 6 wide and 8 to 11 high (left and right: turned).
    const int across = room.right - room.left + 1;
    const int down = room.bottom - room.top + 1;
    // The narrow side depends on the place: the width for a top or bottom room, the height for a
    // left or right one. Only that side is checked.
    if (shop == FourRooms::kTop || shop == FourRooms::kBottom) {
      EXPECT_GE(across, 3);
      EXPECT_LE(across, 6);
    } else {
      EXPECT_GE(down, 3);
      EXPECT_LE(down, 6);
    }
    shops.insert(shop);
  }
  // Over the 300 seeds each of the four places must have held the shop at least once, so both
  // branches above are known to have run.
  EXPECT_EQ(shops.size(), 4u);
}

TEST(FourRoomsTest, WithoutCorridorsEveryDoorIsMadeAndNothingCarved) {
  GeneratorFloor floor;
  FourRooms generator;
  // The two extremes cover both layouts, double joints at 0 and the cross at 100.
  for (uint8_t rario : {uint8_t{0}, uint8_t{100}}) {
    GeneratorDesc desc;
    desc.FourRooms.center_connect_rario = rario;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, GenNoCorridors, false));
      for (const GeneratorRoom& room : generator.GetRooms()) {
        EXPECT_EQ(room.doors.size(), rario == 0 ? 4u : 3u);
      }
      EXPECT_EQ(floor.CountOf(eCellType::Corridor), 0);
      // Four rooms with four doors make 16, with three doors 12. The grid shows the full number,
      // so here no two rooms share a door cell, unlike in the twelve-partition layout.
      EXPECT_EQ(floor.CountOf(eCellType::Entrance), rario == 0 ? 16 : 12);
    }
  }
}

}  // namespace
