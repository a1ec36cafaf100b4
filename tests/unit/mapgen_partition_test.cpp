// The fixed-pattern layouts: one big room, two rooms side by side, four in a
// ring, and the grid of two to four by two to four rooms.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/map/generators/partitiongenerators.h"
#include "support/map_generator.h"

namespace {

using orrin::test::CountRooms;
using orrin::test::FirstRoom;
using orrin::test::GeneratorFloor;

using orrin::test::kAllRequests;

int RoomWidth(const GeneratorRoom& r) { return r.right - r.left + 1; }
int RoomHeight(const GeneratorRoom& r) { return r.bottom - r.top + 1; }

TEST(BigOneRoomTest, EachWeightGivesItsRoomSizeAndTheRoomIsTheMonsterHouse) {
  // 60 x 36: a room keeps 3 cells from each side, so at most 55 x 31 cells.
  const struct {
    const char* what;
    uint8_t big, medium, small;
    int minW, maxW, minH, maxH;
  } cases[] = {
      {"big", 100, 0, 0, 58, 58, 34, 34},
      {"medium", 0, 100, 0, 44, 54, 24, 31},
      {"small", 0, 0, 100, 30, 34, 26, 30},
  };
  GeneratorFloor floor;
  NonePartition generator;
  for (const auto& c : cases) {
    GeneratorDesc desc;
    desc.BigOneRoom.big_ratio = c.big;
    desc.BigOneRoom.medium_ratio = c.medium;
    desc.BigOneRoom.small_ratio = c.small;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE(::testing::Message() << c.what << " seed " << seed);
      // The requests change nothing: the one room is always the monster house.
      ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, seed % 2 ? kAllRequests : 0));
      ASSERT_EQ(generator.GetRooms().size(), 1u);
      const GeneratorRoom& room = generator.GetRooms()[0];
      EXPECT_EQ(room.kind, eRoomType::MonsterHouse);
      EXPECT_GE(RoomWidth(room), c.minW);
      EXPECT_LE(RoomWidth(room), c.maxW);
      EXPECT_GE(RoomHeight(room), c.minH);
      EXPECT_LE(RoomHeight(room), c.maxH);
      EXPECT_TRUE(room.doors.empty());
      EXPECT_TRUE(floor.FrameIntact());
    }
  }
}

TEST(BigOneRoomTest, TheDefaultWeightsDrawAllThreeSizes) {
  GeneratorFloor floor;
  NonePartition generator;
  const GeneratorDesc desc;
  std::set<int> widths;
  int big = 0;
  int medium = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, 0));
    const int w = RoomWidth(generator.GetRooms()[0]);
    big += w == 58;
    medium += w >= 44 && w <= 54;
    EXPECT_EQ(generator.GetRooms()[0].kind, eRoomType::MonsterHouse);
  }
  EXPECT_GT(big, 60);
  EXPECT_GT(medium, 60);
  EXPECT_GT(300 - big - medium, 60);
}

TEST(BigOneRoomTest, AMazeRoomIsNotTheMonsterHouse) {
  // 59 x 35: the whole interior spans an even number of cells each way, so it
  // can become a maze.
  GeneratorDesc desc;
  desc.BigOneRoom.big_ratio = 100;
  desc.BigOneRoom.medium_ratio = desc.BigOneRoom.small_ratio = 0;
  desc.BigOneRoom.room_maze_ratio = 100;
  GeneratorFloor floor;
  NonePartition generator;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 59, 35, seed, GenRequestMonsterHouse, false));
    ASSERT_EQ(generator.GetRooms().size(), 1u);
    EXPECT_EQ(generator.GetRooms()[0].kind, eRoomType::Maze);
    EXPECT_TRUE(floor.FrameIntact());
  }
}

TEST(BigOneRoomTest, ZeroWeightsDrawNothingAndMakeTheSmallRoom) {
  // The floor reader never hands these over (the block falls back to its
  // defaults); the layout itself still neither divides by zero nor fails.
  GeneratorDesc desc;
  desc.BigOneRoom.big_ratio = desc.BigOneRoom.medium_ratio = desc.BigOneRoom.small_ratio = 0;
  GeneratorFloor floor;
  NonePartition generator;
  ASSERT_TRUE(floor.Build(generator, desc, 60, 36, 5, 0));
  ASSERT_EQ(generator.GetRooms().size(), 1u);
  EXPECT_GE(RoomWidth(generator.GetRooms()[0]), 30);
  EXPECT_LE(RoomWidth(generator.GetRooms()[0]), 34);
}

// Dual and Quad: the rooms' rectangles keep at least two wall cells from the
// shared boundary, they are joined, and the monster house is one of them.
TEST(DualPartitionTest, TwoRoomsApartFromTheMiddleJoinedWithOneMonsterHouse) {
  GeneratorFloor floor;
  DualPartition generator;
  const GeneratorDesc desc;
  int leftHouses = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, kAllRequests));
    const auto& rooms = generator.GetRooms();
    ASSERT_EQ(rooms.size(), 2u);
    // Areas end at W/2 - 2 and start at W/2 + 2; the margin of 3 keeps the
    // rooms inside them.
    EXPECT_LE(rooms[0].right, 30 - 2 - 3);
    EXPECT_GE(rooms[1].left, 30 + 2 + 3);
    EXPECT_EQ(CountRooms(generator, eRoomType::MonsterHouse), 1);
    EXPECT_EQ(CountRooms(generator, eRoomType::Shop), 0);
    EXPECT_EQ(CountRooms(generator, eRoomType::BuriedTreasure), 0);
    leftHouses += rooms[0].kind == eRoomType::MonsterHouse;
    ASSERT_EQ(rooms[0].doors.size(), 1u);
    EXPECT_EQ(rooms[0].doors[0].x, rooms[0].right + 1);
    ASSERT_EQ(rooms[1].doors.size(), 1u);
    EXPECT_EQ(rooms[1].doors[0].x, rooms[1].left - 1);
    EXPECT_TRUE(floor.AllJoined(generator));
    EXPECT_TRUE(floor.FrameIntact());
  }
  EXPECT_GT(leftHouses, 150);
  EXPECT_LT(leftHouses, 250);
}

TEST(QuadPartitionTest, FourRoomsInARingKeepTwoWallCellsFromTheBoundaries) {
  GeneratorFloor floor;
  QuadPartition generator;
  const GeneratorDesc desc;
  int housesAt[4] = {};
  for (const auto& [w, h] : {std::pair{60, 36}, std::pair{61, 37}, std::pair{127, 127}}) {
    const int hw = w >> 1;
    const int hh = h >> 1;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h << " seed " << seed);
      ASSERT_TRUE(floor.Build(generator, desc, w, h, seed, kAllRequests));
      const auto& rooms = generator.GetRooms();
      ASSERT_EQ(rooms.size(), 4u);
      // Top-left, top-right, bottom-right, bottom-left: cells hw - 2 and
      // hw - 1 (and hw to hw + 2) stay between a room and the boundary.
      for (int i : {0, 3}) EXPECT_LE(rooms[static_cast<size_t>(i)].right, hw - 3);
      for (int i : {1, 2}) EXPECT_GE(rooms[static_cast<size_t>(i)].left, hw + 3);
      for (int i : {0, 1}) EXPECT_LE(rooms[static_cast<size_t>(i)].bottom, hh - 3);
      for (int i : {2, 3}) EXPECT_GE(rooms[static_cast<size_t>(i)].top, hh + 3);
      // Each room is joined to its two ring neighbours through one door each.
      for (const GeneratorRoom& room : rooms) EXPECT_EQ(room.doors.size(), 2u);
      EXPECT_EQ(CountRooms(generator, eRoomType::MonsterHouse), 1);
      EXPECT_EQ(CountRooms(generator, eRoomType::Shop) + CountRooms(generator, eRoomType::BuriedTreasure), 0);
      ++housesAt[FirstRoom(generator, eRoomType::MonsterHouse)];
      EXPECT_TRUE(floor.AllJoined(generator));
      EXPECT_TRUE(floor.FrameIntact());
    }
  }
  for (int n : housesAt) EXPECT_GT(n, 90);
}

TEST(NPartitionTest, GridOfRoomsWithSeparateShopAndMonsterHouse) {
  GeneratorFloor floor;
  NPartition generator;
  const GeneratorDesc desc;
  std::set<int> columns;
  std::set<int> rows;
  int grownHouses = 0;
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, kAllRequests));
    columns.insert(generator.GetColumns());
    rows.insert(generator.GetRows());
    const auto& rooms = generator.GetRooms();
    ASSERT_EQ(static_cast<int>(rooms.size()), generator.GetColumns() * generator.GetRows());
    ASSERT_EQ(CountRooms(generator, eRoomType::Shop), 1);
    ASSERT_EQ(CountRooms(generator, eRoomType::MonsterHouse), 1);
    EXPECT_EQ(CountRooms(generator, eRoomType::BuriedTreasure), 0);
    const GeneratorRoom& shop = rooms[static_cast<size_t>(FirstRoom(generator, eRoomType::Shop))];
    EXPECT_EQ(shop.plain, 1) << "a shop is never grown";
    EXPECT_GE(RoomWidth(shop), 5);
    grownHouses += rooms[static_cast<size_t>(FirstRoom(generator, eRoomType::MonsterHouse))].plain == 0;
    EXPECT_TRUE(floor.AllJoined(generator));
    EXPECT_TRUE(floor.FrameIntact());
  }
  EXPECT_EQ(columns, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(rows, (std::set<int>{2, 3, 4}));
  EXPECT_GT(grownHouses, 0) << "a monster house may be grown";
}

TEST(NPartitionTest, ALoneShopIsADrawOverEveryRoom) {
  // Without a monster house the shop's index is a draw below N, so the last
  // room of the grid gets it too.
  GeneratorFloor floor;
  NPartition generator;
  const GeneratorDesc desc;
  int lastRoomShops = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, GenRequestShop));
    EXPECT_EQ(CountRooms(generator, eRoomType::MonsterHouse), 0);
    const int shop = FirstRoom(generator, eRoomType::Shop);
    ASSERT_GE(shop, 0);
    lastRoomShops += shop == generator.GetColumns() * generator.GetRows() - 1;
  }
  EXPECT_GT(lastRoomShops, 10);
}

}  // namespace
