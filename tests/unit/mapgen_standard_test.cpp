// The standard room-and-corridor layout: its cases, its properties over many
// seeds on the sample floor sizes, and golden floors guarding the order of
// draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "game/map/generators/racanhack.h"
#include "support/map_generator.h"

namespace {

using orrin::test::DumpFloor;
using orrin::test::HashLayout;
using orrin::test::MakeOutlinedFloor;

// Shared base of the tests below: it owns one floor, one parameter block and one generator, and
// wraps the floor's checks so that they always use that generator. The test framework makes a new
// fixture for each test, so changes to desc end with the test, but the generator is reused by
// every build() within one.
class StandardGeneratorTest : public ::testing::Test {
 protected:
  // One floor: the visit's requests, then the set-up, on a grid with a spare
  // row below the floor that the generator is not given, to catch writes
  // past the end.
  bool build(int width, int height, uint32_t seed, uint8_t requests, bool waterways = true) {
    return floor_.Build(generator, desc, width, height, seed, requests, waterways);
  }
  eCellType at(int x, int y) const { return floor_.At(x, y); }
  int countOf(eCellType type) const { return floor_.CountOf(type); }
  ::testing::AssertionResult frameIntact() const { return floor_.FrameIntact(); }
  ::testing::AssertionResult joined(const std::vector<int>& rooms) const { return floor_.Joined(generator, rooms); }
  // Returns the index of the first room of the kind, or -1 when there is none. Callers must test
  // for -1 before using it as an index.
  int roomOfKind(eRoomType kind) const {
    const auto& list = generator.GetRooms();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].kind == kind) return static_cast<int>(i);
    }
    return -1;
  }

  // map and cells below are references into this object, so it has to be declared before them:
  // members are initialised in the order of their declaration. A test that writes through them
  // changes the very floor that the checks read.
  orrin::test::GeneratorFloor floor_;
  CDungeonMap& map = floor_.map;
  std::vector<CCell*>& cells = floor_.cells;
  GeneratorDesc desc;
  Racanhack generator;
};

TEST_F(StandardGeneratorTest, AnswersFromTheStandardBlock) {
  // Four different values, in the order wall, maze, waterway and pond, so that a getter returning
  // its neighbour's ratio is noticed. The 99 in another layout's block would show up if the
  // generator read the wrong block.
  desc.Standard.water = {1, 2, 3, 4};
  desc.BigOneRoom.water.wall_water_ratio = 99;
  EXPECT_EQ(generator.GetWallWaterRatio(desc), 1);
  EXPECT_EQ(generator.GetMazeWaterRatio(desc), 2);
  EXPECT_EQ(generator.GetWaterwayRatio(desc), 3);
  EXPECT_EQ(generator.GetPondRatio(desc), 4);
}

// The sample floors: 60 x 36 and 127 x 127, every water feature and maze
// ratio at 100 or at the defaults, all three special rooms requested.
struct SampleFloor {
  int width, height;
  bool wet;
};

// Combines the fixture's helpers with a test parameter, so the same body runs once for each sample
// floor.
class StandardSampleFloorTest : public StandardGeneratorTest, public ::testing::WithParamInterface<SampleFloor> {};

TEST_P(StandardSampleFloorTest, EveryRoomButTheTreasureRoomIsJoinedOverAThousandSeeds) {
  const SampleFloor s = GetParam();
  if (s.wet) {
    // At 100 the water features and mazes are asked for as strongly as the ratios allow, which
    // puts the most strain on the joining of the rooms. Dry floors keep the defaults.
    desc.Standard.water.waterway_ratio = desc.Standard.water.pond_ratio = 100;
    desc.Standard.water.maze_water_ratio = desc.Standard.room_maze_ratio = 100;
    desc.Standard.room_maze_count = 3;
  }
  int shops = 0;
  int treasures = 0;
  int mazes = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    ASSERT_TRUE(build(s.width, s.height, seed, GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure));
    ASSERT_TRUE(frameIntact());
    std::vector<int> joinedRooms;
    const auto& rooms = generator.GetRooms();
    for (size_t i = 0; i < rooms.size(); ++i) {
      // The treasure room is left out because it has no doors, as asserted below; asking for it to
      // be joined would fail on every floor that has one.
      if (rooms[i].kind != eRoomType::BuriedTreasure) joinedRooms.push_back(static_cast<int>(i));
      // Both maze kinds count, since the wet setting also raises the ratio that turns mazes into
      // water mazes. The comparison adds 0 or 1.
      mazes += rooms[i].kind == eRoomType::Maze || rooms[i].kind == eRoomType::WaterMaze;
    }
    ASSERT_TRUE(joined(joinedRooms));
    shops += roomOfKind(eRoomType::Shop) >= 0;
    const int treasure = roomOfKind(eRoomType::BuriedTreasure);
    // A floor may come out without a treasure room, so its doors are only looked at when one was
    // found. The total below keeps such floors rare.
    if (treasure >= 0) {
      ++treasures;
      ASSERT_TRUE(generator.GetRooms()[static_cast<size_t>(treasure)].doors.empty());
    }
  }
  // The totals guard the loop itself: a shop on every floor, and a treasure room on more than nine
  // floors in ten. Without them the joining checks could pass on floors that never held the
  // special rooms.
  EXPECT_EQ(shops, 1000);
  EXPECT_GT(treasures, 900);
  if (s.wet) {
    // Only the wet floors have a lower bound on mazes, more than one for every two floors on
    // average.
    EXPECT_GT(mazes, 500);
  }
}

INSTANTIATE_TEST_SUITE_P(SampleFloors, StandardSampleFloorTest,
                         ::testing::Values(SampleFloor{60, 36, false}, SampleFloor{127, 127, false},
                                           SampleFloor{60, 36, true}, SampleFloor{127, 127, true}),
                         [](const ::testing::TestParamInfo<SampleFloor>& info) {
                           // Gives names such as 60x36Wet. Test names must be unique and made of
                           // letters, digits or underscores, and because each size appears twice,
                           // the ending is what tells the two apart.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.wet ? "Wet" : "Dry");
                         });

TEST_F(StandardGeneratorTest, SameSeedSameFloor) {
  // The last seed is above 2147483647, the largest signed 32-bit value, so the full unsigned range
  // is touched as well.
  for (uint32_t seed : {1u, 77u, 4000000000u}) {
    ASSERT_TRUE(build(60, 36, seed, GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure));
    // The picture and the hash must be taken before the second build, which draws over the same
    // map. That build also reuses the generator, so anything left over from the first floor would
    // show as a difference.
    const std::string first = DumpFloor(map);
    const uint64_t hash = HashLayout(map, generator);
    ASSERT_TRUE(build(60, 36, seed, GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure));
    EXPECT_EQ(DumpFloor(map), first);
    EXPECT_EQ(HashLayout(map, generator), hash);
  }
}

TEST_F(StandardGeneratorTest, GoldenFloorsPinTheOrderOfDraws) {
  // Each draw depends on those before it, so adding, dropping or moving a single one shifts
  // everything after it and changes the floor for this seed. If such a change is intended, the
  // picture and the hashes below have to be renewed together.
  ASSERT_TRUE(build(48, 24, 20261214, GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure));
  // The text begins right behind the opening bracket and ends with a newline after the last row,
  // because the dump is compared character by character.
  const std::string golden = R"(HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH
H##############################################H
H##############################################H
H##......#################....##,,+.....#######H
H##......################.....##,##.....#######H
H##......########...#####.....+,,##.....#######H
H##......########...#####.....##,##.....#######H
H##.....#########...#####.....##,####+#########H
H##.....#################.....##,####,#########H
H#####+##################.....##,####,,,#######H
H#####,###################....##,######,#######H
H###,,,###################....+,,######,#######H
H###,###################~~....~~,######+#######H
H###,###################~##+###~,###.......####H
H###+###################~##,###~,#######.#.####H
H##.................####~##,###~,,,+...#.#.####H
H##.................####~##,###~,###.###.#.####H
H##.................####~##+###~,###.#.#.#.####H
H##.................+,,#~.....#~,###.#.#.#.####H
H##.................##,,+.....+,,,,+.....#.####H
H~~.................####~.....#~######.###.####H
H##.................####~...###~~~~~...#...####H
H#########~~~~~~~~~~~~~~~##########~###########H
HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH
)";
  EXPECT_EQ(floor_.Dump(), golden) << floor_.Dump();

  // Hashes stand in for floors too large to draw here. A mismatch tells only that a floor changed,
  // not where; the dump of that floor has to be looked at for the rest.
  const struct {
    int width, height;
    uint32_t seed;
    uint64_t hash;
  } cases[] = {
      {60, 36, 1, 9872058738386598214ull},
      {60, 36, 31337, 8113103104647254039ull},
      {127, 127, 2, 9184598436175388313ull},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(build(c.width, c.height, c.seed, GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure));
    EXPECT_EQ(HashLayout(map, generator), c.hash) << c.width << "x" << c.height << " seed " << c.seed;
  }
}

TEST_F(StandardGeneratorTest, ASmallFloorIsOnePartitionWithOneRoom) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    // Each size is small enough to stay one partition, and each is paired with the kind its only
    // room should get from the request.
    for (const auto& [w, h, requests, kind] :
         {std::tuple{18, 18, uint8_t{0}, eRoomType::Normal}, std::tuple{18, 12, uint8_t{GenRequestShop}, eRoomType::Shop},
          std::tuple{15, 18, uint8_t{GenRequestMonsterHouse}, eRoomType::MonsterHouse}}) {
      ASSERT_TRUE(build(w, h, seed, requests, false));
      EXPECT_EQ(generator.GetPartitions().size(), 1u);
      ASSERT_EQ(generator.GetRooms().size(), 1u);
      // The maze settings stay at their defaults here, so the single room may also come out as a
      // maze, whatever was requested.
      EXPECT_EQ(generator.GetRooms()[0].kind == kind || generator.GetRooms()[0].kind == eRoomType::Maze, true);
      // With one partition there is no neighbour to link to, and so nothing to carve.
      EXPECT_TRUE(generator.GetLinks().empty());
      EXPECT_EQ(countOf(eCellType::Corridor), 0);
      EXPECT_TRUE(frameIntact());
    }
  }
}

TEST_F(StandardGeneratorTest, TinyFloorsStayInsideTheirGrid) {
  // Floors too small for a room: rooms come out empty or inverted, passage
  // points fall outside, and nothing is written outside the grid.
  for (int w = 3; w <= 12; ++w) {
    for (int h = 3; h <= 12; h += 3) {
      for (uint32_t seed = 1; seed <= 5; ++seed) {
        // Widths 3 to 12 with heights 3, 6, 9 and 12 over five seeds make 200 floors. The
        // generator must report success on all of them, even when no usable room fits, and leave
        // the frame untouched.
        ASSERT_TRUE(build(w, h, seed, GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure));
        EXPECT_TRUE(frameIntact()) << w << "x" << h;
      }
    }
  }
}

TEST_F(StandardGeneratorTest, AShopThatFitsNowhereIsDropped) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    // These steps take the place of build(), because the shop's size has to be given by hand. The
    // generator is reset before the request, and the random source is seeded last, directly before
    // the set-up, so that the draws start from the seed.
    generator.Reset();
    MakeOutlinedFloor(map, 60, 36);
    // cells holds pointers to the map's cells, so it is gathered again each time the floor has
    // been laid out anew.
    cells = GeneratorCells(map);
    generator.RequestShopRoom(30, 30);
    GameRandom::Instance().setSeed(seed);
    // A shop of 30 x 30 finds no place, yet the set-up still has to succeed: the request is
    // dropped and the floor is made without it.
    ASSERT_TRUE(generator.Setup(cells, 60, 36, desc, static_cast<uint8_t>(eCellType::Wall), 1));
    EXPECT_EQ(roomOfKind(eRoomType::Shop), -1);
    // The first ordinary room took bit 1: every room is still joined.
    EXPECT_TRUE(floor_.AllJoined(generator)) << "seed " << seed;
  }
}

TEST_F(StandardGeneratorTest, WithoutCorridorsOnlyTheShopGetsDoors) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    ASSERT_TRUE(build(60, 36, seed, GenRequestShop | GenRequestMonsterHouse | GenNoCorridors));
    EXPECT_TRUE(generator.GetLinks().empty());
    EXPECT_EQ(countOf(eCellType::Corridor), 0);
    for (const GeneratorRoom& room : generator.GetRooms()) {
      if (room.kind == eRoomType::Shop) {
        // The doors come in a fixed order, west, north, east and south, each one cell outside the
        // room's edge. The size is asserted first because the lines below index all four.
        ASSERT_EQ(room.doors.size(), 4u);
        EXPECT_EQ(room.doors[0].x, room.left - 1);
        EXPECT_EQ(room.doors[1].y, room.top - 1);
        EXPECT_EQ(room.doors[2].x, room.right + 1);
        EXPECT_EQ(room.doors[3].y, room.bottom + 1);
      } else {
        EXPECT_TRUE(room.doors.empty());
      }
    }
    // Counted on the grid, the shop's four doors are the only entrances, which also rules out a
    // second shop.
    EXPECT_EQ(countOf(eCellType::Entrance), 4);
  }
}

TEST_F(StandardGeneratorTest, SpanningStopsOnceEveryRoomIsCovered) {
  // One room among four partitions: exactly one link is carved, from the
  // room's partition, and the empty partition it reaches keeps mask 0.
  desc.Standard.room_count_min = desc.Standard.room_count_max = 1;
  desc.Standard.partition_extra_min = desc.Standard.partition_extra_max = 3;
  desc.Standard.corridor_extra_min = desc.Standard.corridor_extra_max = 0;
  desc.Standard.room_maze_count = 0;
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    ASSERT_TRUE(build(60, 36, seed, 0));
    ASSERT_EQ(generator.GetPartitions().size(), 4u);
    ASSERT_EQ(generator.GetRooms().size(), 1u);
    int carved = 0;
    // The list also holds links that were considered but not carved, so the flags are added up
    // instead of taking the size of the list.
    for (const PartitionLink& link : generator.GetLinks()) carved += link.carved;
    EXPECT_EQ(carved, 1);
    int masked = 0;
    for (const MapPartition& p : generator.GetPartitions()) {
      // The only room takes the first bit, so its partition holds mask 1, and a total of one
      // masked partition means the other three stayed at 0.
      masked += p.groupMask != 0;
      if (p.room >= 0) {
        EXPECT_EQ(p.groupMask, 1);
      }
    }
    EXPECT_EQ(masked, 1);
  }
}

TEST_F(StandardGeneratorTest, OnlySixteenRoomsTakePartInJoining) {
  // Twenty rooms are made; the first sixteen take a mask bit and are joined,
  // the rest hold mask 0 like empty partitions.
  desc.Standard.room_count_min = desc.Standard.room_count_max = 20;
  desc.Standard.partition_extra_min = desc.Standard.partition_extra_max = 0;
  desc.Standard.room_maze_count = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ASSERT_TRUE(build(127, 127, seed, 0, false));
    ASSERT_EQ(generator.GetRooms().size(), 20u);
    std::vector<int> first16;
    // Rooms 0 to 15 only. Rooms 16 to 19 hold no mask bit, so nothing promises that they are
    // joined, and they are not tested. The parameter check further down refuses more than sixteen
    // rooms for that reason.
    for (int i = 0; i < 16; ++i) first16.push_back(i);
    EXPECT_TRUE(joined(first16)) << "seed " << seed;
    EXPECT_TRUE(frameIntact());
  }
}

}  // namespace

#include "game/map/generators/generatorcheck.h"

namespace {

TEST(StandardParameterCheckTest, RefusesWhatTheLayoutCannotHonour) {
  // A plain function pointer is enough for the change because the lambdas capture nothing. The
  // defaults pass on a floor 36 high but not on one 25 high, so some limits depend on the floor
  // and not only on the parameters.
  const struct {
    const char* what;
    void (*change)(GeneratorDesc&);
    int width, height;
    const char* message;  // null: accepted
  } cases[] = {
      {"defaults on the sample floor", [](GeneratorDesc&) {}, 60, 36, nullptr},
      {"defaults on the largest floor", [](GeneratorDesc&) {}, 127, 127, nullptr},
      {"too wide", [](GeneratorDesc&) {}, 128, 36, "outside 3 to 127"},
      {"too small", [](GeneratorDesc&) {}, 2, 36, "outside 3 to 127"},
      {"16 rooms", [](GeneratorDesc& d) { d.Standard.room_count_max = 16; }, 60, 36, nullptr},
      {"17 rooms", [](GeneratorDesc& d) { d.Standard.room_count_max = 17; }, 60, 36, "room_count_max 17 is above 16"},
      {"counts crossed", [](GeneratorDesc& d) { d.Standard.room_count_min = 10; }, 60, 36, "room_count_min is above"},
      {"extra crossed", [](GeneratorDesc& d) { d.Standard.corridor_extra_min = 3; }, 60, 36, "corridor_extra_min"},
      {"room too high", [](GeneratorDesc&) {}, 60, 25, "room_height_max 20 does not fit a floor 25 high"},
      {"room too wide", [](GeneratorDesc& d) { d.Standard.room_width_max = 55; }, 60, 36, "room_width_max 55"},
      {"ratio past 100", [](GeneratorDesc& d) { d.Standard.water.pond_ratio = 101; }, 60, 36, "pond_ratio 101"},
  };
  for (const auto& c : cases) {
    // A fresh block for each case, so that one case's change cannot make the next one fail.
    GeneratorDesc desc;
    c.change(desc);
    std::string error;
    // The check returns true when it accepts, so the result must agree with the message being
    // null. For a refusal only a fragment of the error is compared, which leaves the rest of the
    // wording free.
    EXPECT_EQ(CheckStandardParameters(desc, c.width, c.height, error), c.message == nullptr) << c.what;
    if (c.message) {
      EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
  }
}

}  // namespace
