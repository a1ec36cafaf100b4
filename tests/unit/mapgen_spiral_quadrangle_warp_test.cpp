// The spiral ways (plain and linked), the quadrangle (a central hall with its
// satellites) and the warp floor (separate rooms without corridors).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "game/map/generators/quadranglemap.h"
#include "game/map/generators/spiralway.h"
#include "game/map/generators/warpmap.h"
#include "support/map_generator.h"

namespace {

using orrin::test::CountRooms;
using orrin::test::FirstRoom;
using orrin::test::GeneratorFloor;

using orrin::test::kAllRequests;

// The number of separate groups the links make of the fifteen cells.
int LinkGroups(const std::vector<SpiralLink>& links) {
  // Each cell starts as its own parent, and a group is known by the one cell that still points to
  // itself. find() walks up to that cell without shortening the path, which is enough for fifteen
  // cells. The links index this array directly, so their ends must lie in 0 to 14.
  std::vector<int> parent(SpiralWay::kCellCount);
  std::iota(parent.begin(), parent.end(), 0);
  const auto find = [&](int i) {
    while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)];
    return i;
  };
  // The count starts at fifteen groups, and a link lowers it only when its ends have different
  // roots. A result of 1 from fourteen links therefore means a tree, while fifteen links giving 1
  // hold exactly one loop.
  int groups = SpiralWay::kCellCount;
  for (const SpiralLink& l : links) {
    const int a = find(l.a);
    const int b = find(l.b);
    if (a != b) {
      parent[static_cast<size_t>(a)] = b;
      --groups;
    }
  }
  return groups;
}

TEST(SpiralWayTest, TheWayRunsRoundTheRingIntoTheMiddleRowAndTheLinkedVariantClosesOneLoop) {
  GeneratorFloor floor;
  const GeneratorDesc desc;
  for (SpiralWay::Variant variant : {SpiralWay::Variant::Plain, SpiralWay::Variant::Linked}) {
    SpiralWay generator(variant);
    const bool linked = variant == SpiralWay::Variant::Linked;
    // Declared inside the variant loop, so the plain and the linked variant must each reach all
    // four turn corners on their own.
    std::set<int> corners;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE(::testing::Message() << (linked ? "linked" : "plain") << " seed " << seed);
      ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, kAllRequests));
      const auto& links = generator.GetLinks();
      // Fourteen links join the fifteen cells into one path (plain); the
      // linked variant adds one more, which closes a loop.
      ASSERT_EQ(links.size(), linked ? 15u : 14u);
      EXPECT_EQ(LinkGroups(links), 1);
      std::set<std::pair<int, int>> seen;
      int degree[SpiralWay::kCellCount] = {};
      for (const SpiralLink& l : links) {
        // The pair is stored low end first, so 3-4 and 4-3 count as the same link. A repeated link
        // would add to the link count and to the degrees without joining anything, which the size
        // check alone cannot tell from a real loop.
        EXPECT_TRUE(seen.insert({std::min(l.a, l.b), std::max(l.a, l.b)}).second) << l.a << "-" << l.b << " twice";
        ++degree[l.a];
        ++degree[l.b];
      }
      // The ring is open at the turn corner: that corner cell keeps one link.
      const int r = generator.GetTurnCorner();
      corners.insert(r);
      // The cells are numbered row by row, five to a row, so the corners are 0 and 4 in the top
      // row and 10 and 14 in the bottom row. The turn corner indexes this table and must lie in 0
      // to 3.
      const int cornerCell[4] = {0, 4, 10, 14};
      EXPECT_EQ(degree[cornerCell[r]], 1);
      // The way ends in the middle row, at cell 8 or 6; the linked variant
      // joins that end back to the ring.
      EXPECT_EQ(degree[r % 2 == 0 ? 8 : 6], linked ? 2 : 1);
      EXPECT_EQ(CountRooms(generator, eRoomType::BuriedTreasure), 0);
      EXPECT_TRUE(floor.AllJoined(generator));
      EXPECT_TRUE(floor.FrameIntact());
    }
    EXPECT_EQ(corners.size(), 4u);
  }
}

TEST(SpiralWayTest, ShopAndMonsterHouseTakeTheFirstCellsAndCountAsRooms) {
  GeneratorDesc desc;
  // Equal minimum and maximum fix the count at six for every seed, so the first six entries of the
  // order are rooms and the other nine are passage points.
  desc.SpiralWay.room_count_min = desc.SpiralWay.room_count_max = 6;
  desc.SpiralWay.room_maze_count = 0;
  GeneratorFloor floor;
  SpiralWay generator(SpiralWay::Variant::Plain);
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, kAllRequests));
    const auto& rooms = generator.GetRooms();
    // This stops the test on a wrong count, because the lines below index rooms 0 and 1 directly.
    ASSERT_EQ(rooms.size(), 6u);
    EXPECT_EQ(rooms[0].kind, eRoomType::Shop);
    EXPECT_EQ(rooms[0].plain, 1);
    EXPECT_EQ(rooms[1].kind, eRoomType::MonsterHouse);
    // order[i] is the cell filled in step i, so room i lies in cell order[i]: the shop in order[0]
    // and the monster house in order[1]. Cells from step 6 on hold -1 as their room.
    const auto& order = generator.GetOrder();
    const auto& cells = generator.GetCells();
    for (size_t i = 0; i < SpiralWay::kCellCount; ++i) {
      const SpiralCell& cell = cells[static_cast<size_t>(order[i])];
      EXPECT_EQ(cell.room, i < 6 ? static_cast<int>(i) : -1);
      if (i >= 6) {
        // A passage point keeps 4 cells from the cell's lines.
        EXPECT_GE(cell.point.x, cell.left + 4);
        // The right line is not part of the cell, so right - 5 leaves four columns after the
        // point, just as left + 4 leaves four before it. For a cell from 0 to 12 the point may lie
        // in columns 4 to 7.
        EXPECT_LE(cell.point.x, cell.right - 5);
        EXPECT_EQ(floor.At(cell.point.x, cell.point.y), eCellType::Corridor);
      }
    }
  }
}

TEST(SpiralWayTest, RoomCountsAboveFifteenFillEveryCell) {
  GeneratorDesc desc;
  // Even the minimum is above the number of cells, so whatever count is drawn from 20 to 200 has
  // to be cut to fifteen.
  desc.SpiralWay.room_count_min = 20;
  desc.SpiralWay.room_count_max = 200;
  GeneratorFloor floor;
  SpiralWay generator(SpiralWay::Variant::Linked);
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, GenRequestMonsterHouse));
    EXPECT_EQ(generator.GetRooms().size(), 15u);
    for (const SpiralCell& cell : generator.GetCells()) EXPECT_GE(cell.room, 0);
    EXPECT_TRUE(floor.AllJoined(generator));
  }
}

TEST(QuadrangleTest, TheCentreHasItsSmallestSizeAndOneDoorPerSatellite) {
  GeneratorDesc desc;
  // Zero asks for less than the layout allows, so the centre falls back to the smallest size,
  // which is checked below.
  desc.Quadrangle.center_room_width = 0;
  desc.Quadrangle.center_room_height = 0;
  GeneratorFloor floor;
  QuadrangleMap generator;
  for (const auto& [w, h] : {std::pair{60, 36}, std::pair{127, 127}}) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h << " seed " << seed);
      ASSERT_TRUE(floor.Build(generator, desc, w, h, seed, kAllRequests));
      const auto& rooms = generator.GetRooms();
      const GeneratorRoom& centre = rooms[0];
      // Room edges are inclusive, so the difference is one less than the number of columns. A
      // floor 60 wide gives 60 / 3 + 6 = 26, or 27 columns; 127 gives 42 + 6 = 48, or 49 columns.
      // The height does not depend on the floor.
      EXPECT_EQ(centre.right - centre.left, w / 3 + 6);
      EXPECT_EQ(centre.bottom - centre.top, 8);
      // Room 0 is the centre and the rest are satellites, each joined to it by one door of its
      // own. The bounds of 2 and 13 rooms below mean one to twelve satellites.
      EXPECT_EQ(centre.doors.size(), rooms.size() - 1);
      for (const GeneratorPoint& d : centre.doors) EXPECT_EQ(floor.At(d.x, d.y), eCellType::Entrance);
      EXPECT_GE(rooms.size(), 2u);
      EXPECT_LE(rooms.size(), 13u);
      EXPECT_EQ(CountRooms(generator, eRoomType::BuriedTreasure), 0);
      EXPECT_LE(CountRooms(generator, eRoomType::MonsterHouse), 1);
      EXPECT_TRUE(floor.AllJoined(generator));
      EXPECT_TRUE(floor.FrameIntact());
    }
  }
}

TEST(QuadrangleTest, TheMonsterHouseTakesTheCentreOneTimeInTwelveOrWhenTheCountIsReached) {
  GeneratorFloor floor;
  QuadrangleMap generator;
  GeneratorDesc desc;
  desc.Quadrangle.room_maze_count = 0;
  int inCentre = 0;
  for (uint32_t seed = 1; seed <= 1200; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, GenRequestMonsterHouse, false));
    ASSERT_EQ(CountRooms(generator, eRoomType::MonsterHouse), 1);
    inCentre += generator.GetRooms()[0].kind == eRoomType::MonsterHouse;
  }
  // One in twelve of 1200 floors is about 100. The wide bounds leave room for the spread of the
  // draws and for floors where the house falls to the centre because the count is reached.
  EXPECT_GT(inCentre, 60);
  EXPECT_LT(inCentre, 150);

  // Two rooms: the shop takes the only satellite, the centre the monster house.
  desc.Quadrangle.room_count_min = desc.Quadrangle.room_count_max = 2;
  // Here the centre is not a matter of luck: with the shop in the only satellite, the house must
  // land in room 0 for every seed.
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, GenRequestMonsterHouse | GenRequestShop));
    ASSERT_EQ(generator.GetRooms().size(), 2u);
    EXPECT_EQ(generator.GetRooms()[0].kind, eRoomType::MonsterHouse);
    EXPECT_EQ(generator.GetRooms()[1].kind, eRoomType::Shop);
    EXPECT_EQ(generator.GetRooms()[1].plain, 1);
  }
}

TEST(QuadrangleTest, CornerSatellitesJoinRoundTheCornerOrLikeTheirRow) {
  GeneratorDesc desc;
  // Thirteen is the centre plus one satellite for each of the twelve zones, so every corner zone
  // is filled on every seed and can be examined.
  desc.Quadrangle.room_count_min = desc.Quadrangle.room_count_max = 13;
  desc.Quadrangle.room_maze_count = 0;
  GeneratorFloor floor;
  QuadrangleMap generator;
  int roundTheCorner = 0;
  int likeTheRow = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, seed, 0));
    // Thirteen rooms: every zone got a satellite and the walk stopped there.
    ASSERT_EQ(generator.GetRooms().size(), 13u);
    const GeneratorRoom& centre = generator.GetRooms()[0];
    for (const QuadrangleZone& zone : generator.GetZones()) {
      ASSERT_GE(zone.room, 1);
      // A negative corner index marks a zone that is not at a corner. The others count 0 top left,
      // 1 top right, 2 bottom left and 3 bottom right, as the two flags below read them.
      if (zone.cornerIndex < 0) continue;
      const GeneratorRoom& room = generator.GetRooms()[static_cast<size_t>(zone.room)];
      ASSERT_EQ(room.doors.size(), 1u);
      const GeneratorPoint door = room.doors[0];
      const bool left = zone.cornerIndex == 0 || zone.cornerIndex == 2;
      const bool top = zone.cornerIndex == 0 || zone.cornerIndex == 1;
      if (zone.corner) {
        ++roundTheCorner;
        // The door stands one column beyond the room, and that column must still be clear of the
        // centre. With centre.left at 17, a left satellite may end at column 15 at most, which
        // puts its door at 16 or less.
        EXPECT_TRUE(left ? room.right < centre.left - 1 : centre.right + 1 < room.left);
        EXPECT_EQ(door.x, left ? room.right + 1 : room.left - 1);
      } else {
        ++likeTheRow;
        // Joined like its row, a top satellite has its door below it and a bottom satellite above
        // it, so the row is checked instead of the column.
        EXPECT_EQ(door.y, top ? room.bottom + 1 : room.top - 1);
      }
    }
    EXPECT_TRUE(floor.AllJoined(generator));
  }
  // Both ways must turn up over the 300 floors; otherwise one branch above would pass without
  // having checked anything.
  EXPECT_GT(roundTheCorner, 0);
  EXPECT_GT(likeTheRow, 0);
}

TEST(WarpTest, PartitionsKeepTheirSmallestSizeAndRoomsStandApart) {
  GeneratorDesc desc;
  // More than 14 x 14 partitions of at least 9 x 9 cells: split as far as possible.
  desc.Warp.room_count_min = desc.Warp.room_count_max = 255;
  GeneratorFloor floor;
  WarpMap generator;
  for (uint8_t minPart : {uint8_t{0}, uint8_t{10}, uint8_t{14}}) {
    desc.Warp.partition_size_min = minPart;
    // Minimums below nine are raised to nine, so the three passes keep 9, 10 and 14.
    const int keep = std::max<int>(minPart, 9);
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE(::testing::Message() << "minimum " << int{minPart} << " seed " << seed);
      ASSERT_TRUE(floor.Build(generator, desc, 127, 100, seed, GenRequestShop | GenRequestMonsterHouse));
      const auto& parts = generator.GetPartitions();
      // At 9 x 9 cells, 127 x 100 holds at most 14 x 11 = 154 partitions, so 255 is out of reach
      // and splitting has to end by itself.
      ASSERT_LT(parts.size(), 255u) << "the count ends below the minimum when nothing splits";
      EXPECT_EQ(generator.GetRooms().size(), parts.size());
      for (const GeneratorRect& p : parts) {
        EXPECT_GE(p.right - p.left, keep);
        EXPECT_GE(p.bottom - p.top, keep);
        // A side longer than twice the minimum can still be cut into two legal parts. With a
        // minimum of 10, a side of 21 splits into 10 and 11, while one of 20 stays whole.
        EXPECT_LE(std::max(p.right - p.left, p.bottom - p.top), 2 * keep) << "would have been split";
      }
      EXPECT_EQ(CountRooms(generator, eRoomType::MonsterHouse), 1);
      // The shop was requested too, but this layout makes none; only the monster house request is
      // honoured.
      EXPECT_EQ(CountRooms(generator, eRoomType::Shop), 0);
      for (const GeneratorRoom& room : generator.GetRooms()) EXPECT_TRUE(room.doors.empty());
      EXPECT_EQ(floor.CountOf(eCellType::Corridor), 0);
      EXPECT_EQ(floor.CountOf(eCellType::Entrance), 0);
      EXPECT_TRUE(floor.FrameIntact());
    }
  }
}

TEST(WarpTest, AFloorTooSmallToSplitIsOneRoomAndCorridorFlagsChangeNothing) {
  GeneratorFloor floor;
  WarpMap generator;
  const GeneratorDesc desc;  // partition_size_min 10: nothing of 20 or less splits
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    ASSERT_TRUE(floor.Build(generator, desc, 20, 20, seed, GenRequestMonsterHouse | GenNoCorridors));
    ASSERT_EQ(generator.GetPartitions().size(), 1u);
    ASSERT_EQ(generator.GetRooms().size(), 1u);
    EXPECT_EQ(generator.GetRooms()[0].kind, eRoomType::MonsterHouse);
    // One more column is enough: 21 is above 2 x 10, so the width is cut once into 10 and 11.
    // Neither part nor the height of 20 can be cut again, which leaves exactly two partitions.
    ASSERT_TRUE(floor.Build(generator, desc, 21, 20, seed, 0));
    EXPECT_EQ(generator.GetPartitions().size(), 2u);
    EXPECT_EQ(floor.CountOf(eCellType::Corridor) + floor.CountOf(eCellType::Entrance), 0);
  }
}

}  // namespace
