// The map generator's preparation of a floor: fill, flooding, waterways,
// ponds and water mazes, the draws each takes, and Reset.
#include <gtest/gtest.h>

#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "support/log_capture.h"
#include "support/map_generator.h"

namespace {

using orrin::test::MakeOutlinedFloor;
using orrin::test::ReferenceDraws;
using orrin::test::ScriptedGenerator;

// Runs the generator's Setup on a freshly outlined map and inspects what is there before any rooms
// matter: the fill, the water and the flags. The tests steer it through the percentages on the
// scripted generator, where 0 makes a roll fail and 100 makes it succeed. Which rolls were taken
// is read from the first draw the layout sees, compared with a reference started from the same
// seed.
class MapSetupTest : public ::testing::Test {
 protected:
  // The map and its cell list are rebuilt on each call, but the generator is not reset. A test
  // that needs earlier flags gone must call Reset first.
  bool setUp(int width, int height, eCellType wallType, bool waterways) {
    MakeOutlinedFloor(map, width, height);
    cells = GeneratorCells(map);
    return generator.Setup(cells, width, height, desc, static_cast<uint8_t>(wallType), waterways ? 1 : 0);
  }
  eCellType at(int x, int y) const { return map.GetCell(x, y)->GetCellType(); }
  int countOf(eCellType type) const {
    int n = 0;
    for (int i = 0; i < map.GetCellCount(); ++i) n += map.GetCellByIndex(i)->GetCellType() == type;
    return n;
  }
  // Looks at the border cells only, so it also holds for floors whose interior is hard wall.
  bool outlineIntact() const {
    for (int y = 0; y < map.GetHeight(); ++y) {
      for (int x = 0; x < map.GetWidth(); ++x) {
        const bool outline = x == 0 || y == 0 || x == map.GetWidth() - 1 || y == map.GetHeight() - 1;
        if (outline && at(x, y) != eCellType::HardWall) return false;
      }
    }
    return true;
  }

  CDungeonMap map;
  std::vector<CCell*> cells;
  GeneratorDesc desc;
  ScriptedGenerator generator;
};

TEST_F(MapSetupTest, RollsOnlyWhatTheWallTypeAndWaterwaySwitchAllow) {
  // With every ratio at 0 nothing is dug; the count of raw draws before the
  // layout's first shows which rolls were taken.
  const struct {
    eCellType wall;
    bool waterways;
    uint8_t wallWater;
    int rolls;
    eCellType fill;
  } cases[] = {
      {eCellType::Wall, false, 0, 1, eCellType::Wall},        // the wall-water roll only
      {eCellType::Wall, true, 0, 4, eCellType::Wall},         // + waterway, pond, maze water
      {eCellType::Water, false, 0, 0, eCellType::Water},      // no wall-water roll for water
      {eCellType::Water, true, 0, 1, eCellType::Water},       // the maze-water roll only
      {eCellType::HardWall, true, 0, 2, eCellType::HardWall},  // no waterway or pond off a Wall fill
      {eCellType::Wall, true, 100, 2, eCellType::Water},      // flooded: no waterway or pond
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wall) * 1000 + c.waterways * 100 + c.wallWater);
    generator.Reset();
    generator.wallWater = c.wallWater;
    GameRandom::Instance().setSeed(99);
    ReferenceDraws reference(99);
    ASSERT_TRUE(setUp(12, 9, c.wall, c.waterways));
    // Skips the expected rolls, after which the reference's next draw must be the one the layout
    // got. With four rolls allowed, the layout has to see the fifth draw of the seed.
    for (int i = 0; i < c.rolls; ++i) reference.Raw();
    EXPECT_EQ(generator.firstLayoutDraw, reference.Raw());
    EXPECT_EQ(generator.GetFill(), c.fill);
    // A 12 x 9 floor has 70 interior cells and 38 outline cells. When the fill is hard wall the
    // two cannot be told apart, so the count must be 108.
    const int outline = c.fill == eCellType::HardWall ? 2 * 12 + 2 * 7 : 0;
    EXPECT_EQ(countOf(c.fill), 10 * 7 + outline) << "the interior, and only it, is filled";
    EXPECT_TRUE(outlineIntact());
  }
}

TEST_F(MapSetupTest, MazeWaterRollSetsTheWaterMazeFlagOnlyWithWaterways) {
  generator.mazeWater = 100;
  GameRandom::Instance().setSeed(5);
  ASSERT_TRUE(setUp(12, 9, eCellType::Wall, true));
  EXPECT_TRUE(generator.GetFlags() & GenWaterMazes);
  // Clears the flag left by the first Setup, so the last check depends on the second one alone.
  generator.Reset();
  ASSERT_TRUE(setUp(12, 9, eCellType::Wall, false));
  EXPECT_FALSE(generator.GetFlags() & GenWaterMazes);
}

TEST_F(MapSetupTest, PondsStayInsideTheOutline) {
  // Small floors draw the radius between half the larger side and 6, so the
  // disc often reaches past the interior.
  generator.pond = 100;
  // The 12 x 5 floor is the tightest: only three interior rows, against a radius of about 6.
  for (const auto& [w, h] : {std::pair{8, 8}, std::pair{12, 5}, std::pair{60, 36}}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      GameRandom::Instance().setSeed(seed);
      ASSERT_TRUE(setUp(w, h, eCellType::Wall, true));
      EXPECT_TRUE(outlineIntact()) << w << "x" << h << " seed " << seed;
      EXPECT_GT(countOf(eCellType::Water), 0);
    }
  }
}

TEST_F(MapSetupTest, WaterwaysRunToTheOutlineAndDeadEndsAreFilledBack) {
  // Every water cell left belongs to a channel that reaches the outline.
  generator.waterway = 100;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // The seed also picks the size: 1 gives 60 x 36, 2 gives 23 x 36, 3 gives 60 x 14 and 6 gives
    // 23 x 14.
    ASSERT_TRUE(setUp(seed % 2 ? 60 : 23, seed % 3 ? 36 : 14, eCellType::Wall, true));
    EXPECT_TRUE(outlineIntact());
    std::vector<bool> reached(static_cast<size_t>(map.GetCellCount()), false);
    std::vector<const CCell*> open;
    for (int i = 0; i < map.GetCellCount(); ++i) {
      const CCell* cell = map.GetCellByIndex(i);
      if (cell->GetCellType() != eCellType::Water) continue;
      // Steps of two visit the orthogonal directions only. The flood starts from each water cell
      // that touches the outline, and the reached test keeps a corner cell, which touches it
      // twice, from being queued twice.
      for (int d = 0; d < DirectionCount; d += 2) {
        if (cell->GetNeighbour(d)->GetCellType() == eCellType::HardWall && !reached[i]) {
          reached[i] = true;
          open.push_back(cell);
        }
      }
    }
    while (!open.empty()) {
      const CCell* cell = open.back();
      open.pop_back();
      for (int d = 0; d < DirectionCount; d += 2) {
        const CCell* next = cell->GetNeighbour(d);
        if (next->GetCellType() == eCellType::Water && !reached[next->GetLinearIndex()]) {
          reached[next->GetLinearIndex()] = true;
          open.push_back(next);
        }
      }
    }
    // Water the flood did not reach belongs to a channel that never got to the outline and should
    // have been filled back.
    for (int i = 0; i < map.GetCellCount(); ++i) {
      if (map.GetCellByIndex(i)->GetCellType() == eCellType::Water) {
        ASSERT_TRUE(reached[i]) << "seed " << seed << ": stray water at cell " << i;
      }
    }
  }
}

TEST_F(MapSetupTest, AWaterwayNeverStepsOntoWater) {
  // Two full-height channels beside the middle: the digger may not step onto
  // them, so every new channel runs north or south between them.
  int dug = 0;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // Waterways are switched off, so Setup digs nothing and the only water before the call below
    // is the two channels drawn by hand.
    ASSERT_TRUE(setUp(60, 36, eCellType::Wall, false));
    for (int y = 1; y < 35; ++y) {
      map.GetCell(19, y)->SetCellType(eCellType::Water);
      map.GetCell(41, y)->SetCellType(eCellType::Water);
    }
    generator.DigWaterway();
    for (int y = 1; y < 35; ++y) {
      for (int x = 1; x < 59; ++x) {
        // The hand-made columns are passed over; any other water has to lie in columns 20 to 40.
        if (x == 19 || x == 41 || at(x, y) != eCellType::Water) continue;
        ASSERT_TRUE(x > 19 && x < 41) << "seed " << seed << ": water at " << x << "," << y;
        ++dug;
      }
    }
  }
  // Guards against a digger that digs nothing, which would satisfy the loop above without testing
  // it.
  EXPECT_GT(dug, 100);
}

TEST_F(MapSetupTest, RefusesSizesItCannotAddressAndGridsThatAreTooSmall) {
  orrin::test::LogCapture log;
  MakeOutlinedFloor(map, 10, 10);
  cells = GeneratorCells(map);
  // The list holds 100 cells and 10 x 11 would need 110. The next two sizes are refused because a
  // side is not positive: 200 read as a signed byte is 200 - 256 = -56.
  EXPECT_FALSE(generator.Setup(cells, 10, 11, desc, static_cast<uint8_t>(eCellType::Wall), 0));
  EXPECT_FALSE(generator.Setup(cells, 200, 10, desc, static_cast<uint8_t>(eCellType::Wall), 0));  // byte -56
  EXPECT_FALSE(generator.Setup(cells, 10, 0, desc, static_cast<uint8_t>(eCellType::Wall), 0));
  // Each refusal writes exactly one log message.
  EXPECT_EQ(log.count("Map generator"), 3);
  // The low byte of each size is taken: 256 + 10 is 10.
  EXPECT_TRUE(generator.Setup(cells, 266, 10, desc, static_cast<uint8_t>(eCellType::Wall), 0));
  EXPECT_EQ(generator.GetWidth(), 10);
}

TEST_F(MapSetupTest, ResetForgetsAllButTheRoomStorage) {
  generator.RequestMonsterHouse(3, 3);
  generator.RequestShopRoom(5, 5);
  generator.RequestTreasureRoom(3, 3);
  generator.SetNoCorridors();
  EXPECT_EQ(generator.GetFlags(), GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure | GenNoCorridors);
  // The layout runs inside Setup, so the four rooms exist as soon as setUp returns.
  generator.layout = [](ScriptedGenerator& g) {
    for (int i = 0; i < 4; ++i) g.AddRoom({1 + i * 2, 1, 1 + i * 2, 2});
  };
  // The hard wall fill differs from the Wall that Reset restores, so the fill check below can show
  // a change.
  ASSERT_TRUE(setUp(12, 9, eCellType::HardWall, false));
  ASSERT_EQ(generator.GetRooms().size(), 4u);
  // Taken before Reset, which empties the list but must keep its memory, so that the next floor
  // can reuse it.
  const size_t capacity = generator.GetRooms().capacity();
  generator.Reset();
  EXPECT_TRUE(generator.GetRooms().empty());
  EXPECT_EQ(generator.GetRooms().capacity(), capacity);
  EXPECT_EQ(generator.GetWidth(), 0);
  EXPECT_EQ(generator.GetHeight(), 0);
  EXPECT_EQ(generator.GetFill(), eCellType::Wall);
  EXPECT_EQ(generator.GetFlags(), 0);
}

}  // namespace
