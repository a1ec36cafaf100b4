// Special rooms filled from the dungeon's room tables: the monster house
// (one per floor, sleepers while the player is outside, counts by area and
// by default, the banned type, the first description on a thief's floor),
// the shop room's block of goods, the buried treasure behind its warp trap,
// which rooms can host a shop, the floor set-up's dispatch by room kind, and
// table values no rule bounds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/guard.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/shop.h"
#include "game/services/gameservices.h"
#include "support/log_capture.h"
#include "support/populated_floor.h"
#include "support/shop_floor.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// Two rooms joined by an entrance: A (1..6, 1..5), area 30, and B
// (8..12, 1..5), area 25; (7, 3) lies outside both.
const std::vector<std::string> kHouseFloor = {
    "##############",  //
    "#......#.....#",  //
    "#......#.....#",  //
    "#......E.....#",  //
    "#......#.....#",  //
    "#......#.....#",  //
    "##############",
};
constexpr QzPoint kInsideA{3, 3};
constexpr QzPoint kBetween{7, 3};
constexpr QzPoint kInsideB{10, 3};

// The script tables below write these categories as bare numbers: an "items" row starting with 3
// is checked against kRoomFood, and a "traps" row starting with 11 against kRoomTrap.
constexpr int kRoomFood = static_cast<int>(eItemCategory::Food);
constexpr int kRoomTrap = static_cast<int>(eItemCategory::Trap);
constexpr int kRoomStair = static_cast<int>(eItemCategory::Stair);

// Rooms are known by index, and Rebuild drops them, so a test that calls Rebuild has to add its
// rooms again before it uses roomA or roomB. Loaded descriptions outlive a Rebuild, so Load may
// come before or after it.
class SpecialRoomsTest : public orrin::test::PopulatedFloorTest {
 protected:
  void SetUp() override {
    PopulatedFloorTest::SetUp();
    // The services are one shared instance, so the whole struct is copied before its game pointer
    // is redirected to this test's game.
    saved_ = GameServices::getInstance();
    GameServices::getInstance().gameData = &game;
    MakePlainLandforms();
    Rebuild(kHouseFloor);
    roomA = AddTestRoom(map, 1, 1, 6, 5);
    roomB = AddTestRoom(map, 8, 1, 12, 5);
  }
  void TearDown() override {
    // The base tears down while the services still point at this test's game; the saved services
    // come back last, so that pointer does not reach the next test.
    PopulatedFloorTest::TearDown();
    GameServices::getInstance() = saved_;
  }
  // A fresh floor of these rows: no objects, no rooms, no shop, no floor flags.
  void Rebuild(const std::vector<std::string>& rows) {
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    map.ClearFloor();
    // The previous viewer went with the floor's objects, so the map must not keep pointing at it.
    map.SetViewer(nullptr);
    BuildFloor(map, rows);
    // The flags belong to the run and not to the map. A FloorFlagMonsterHouseMade left by an
    // earlier case would make the next CreateMonsterHouse return false.
    game.run.floorState.floorRuleFlags = 0;
  }
  // Each load names its own room tables: the script state keeps the last ones.
  void Load(const std::string& dungeon, const std::string& floor = "") {
    // The dungeon's text comes after the resets in the same script, so a table it assigns replaces
    // the nil, and one it leaves out stays nil. A failed ASSERT leaves Load, not the test that
    // called it.
    ASSERT_TRUE(loadDungeon("DropRangeTable = {} MonsterHouseTable = nil ShopTable = nil TreasureTable = nil " +
                            dungeon));
    // The floor argument is a list of fields set inside FloorDesc, not a script of its own. When
    // it is empty, the comma before it is a trailing one, which Lua accepts.
    ASSERT_TRUE(loadFloor("FloorDesc = { map_size = {14, 7}, player_point = {1, 1}, " + floor + " }"));
  }
  CActor* PlacePlayer(QzPoint at) {
    CActor* player = map.SpawnActor(kCategoryPlayer, 45, 1, 1, at, 0);
    map.SetViewer(player);
    return player;
  }
  // The enemies standing in the room's rectangle.
  std::vector<CActor*> EnemiesIn(int room) const {
    std::vector<CActor*> out;
    const DungeonRoom& r = map.GetRoom(room);
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      // The list covers the whole floor and holds the player too, so an actor must pass both
      // tests: its category, and a position inside the room's rectangle.
      if (actor->category_ == eActorCategory::Enemy && r.Contains(actor->GetPoints())) out.push_back(actor);
    }
    return out;
  }
  // Reads the cells row by row from the top left, so the result is in reading order, which the
  // puzzle shop's test relies on. Traps and stairs are items as well and are included in the
  // count.
  std::vector<const CItem*> ItemsIn(int room) const {
    std::vector<const CItem*> out;
    const DungeonRoom& r = map.GetRoom(room);
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) {
        if (const IGameObj* obj = map.GetCell(x, y)->GetObj(eGameObjType::Item)) {
          out.push_back(static_cast<const CItem*>(obj));
        }
      }
    }
    return out;
  }
  int LandformsIn(int room) const {
    int n = 0;
    const DungeonRoom& r = map.GetRoom(room);
    for (int y = r.top; y <= r.bottom; ++y) {
      // The comparison adds 0 or 1, so this is the number of cells with a landform.
      for (int x = r.left; x <= r.right; ++x) n += map.GetCell(x, y)->GetObj(eGameObjType::Landform) != nullptr;
    }
    return n;
  }

  GameServices saved_;
  // SetUp fills both indices for the first floor; after a later Rebuild they mean nothing until
  // AddTestRoom returns new ones.
  int roomA = -1;
  int roomB = -1;
};

// Both ends of a count pair are equal, so the draws cannot change it: two enemies, no items and no
// traps. The first number of an "enemys" row is the actor type, here 13.
const char kOneHouse[] =
    "MonsterHouseTable = { { enemy_count = {2, 2}, item_count = {0, 0}, trap_count = {0, 0},"
    "  enemys = {{13, 1, 1, 10}} } } ";
// The first number picks the description and counts from 0, so {0, 1} leads to the table's first
// entry. Log messages count from 1 and call that same entry MonsterHouseTable[1].
const char kHouseCandidate[] = "monsterhouse_rate_table = {{0, 1}}";

TEST_F(SpecialRoomsTest, MonsterHouseEnemiesSleepOnlyWhileThePlayerIsOutside) {
  struct Case {
    const char* where;
    QzPoint player;
    bool asleep;
  };
  // The entrance cell counts as outside: it joins the rooms but lies in neither rectangle, so a
  // player standing there still finds the enemies asleep.
  const Case cases[] = {{"inside", kInsideA, false}, {"at the entrance", kBetween, true}, {"next room", kInsideB, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Rebuild(kHouseFloor);
    roomA = AddTestRoom(map, 1, 1, 6, 5);
    Load(kOneHouse, kHouseCandidate);
    // The player has to stand on the floor before the house is made, because CreateMonsterHouse
    // settles who sleeps as it places the enemies.
    ASSERT_NE(PlacePlayer(c.player), nullptr);
    ASSERT_TRUE(map.CreateMonsterHouse(roomA));
    const std::vector<CActor*> enemies = EnemiesIn(roomA);
    ASSERT_EQ(enemies.size(), 2u);
    for (const CActor* enemy : enemies) EXPECT_EQ(enemy->HasCondition(eConditionType::Slumber), c.asleep);
  }
}

TEST_F(SpecialRoomsTest, AFloorGetsOneMonsterHouse) {
  Load(kOneHouse, kHouseCandidate);
  ASSERT_TRUE(map.CreateMonsterHouse(roomA));
  EXPECT_EQ(map.GetRoomType(roomA), eRoomType::MonsterHouse);
  EXPECT_EQ(map.GetRoom(roomA).monsterHouseEntry, 0);
  EXPECT_NE(game.run.floorState.floorRuleFlags & FloorFlagMonsterHouseMade, 0);
  // The limit is kept by the flag checked above and not by the room's kind, so a room that is
  // still Normal is refused too.
  EXPECT_FALSE(map.CreateMonsterHouse(roomB)) << "another room";
  EXPECT_FALSE(map.CreateMonsterHouse(roomA)) << "the same room";
  EXPECT_EQ(map.GetRoomType(roomB), eRoomType::Normal);
  EXPECT_TRUE(EnemiesIn(roomB).empty());

  // With the made flag cleared, the refusal below has to come from room B's kind.
  game.run.floorState.floorRuleFlags = 0;
  map.GetRoom(roomB).kind = eRoomType::Shop;
  EXPECT_FALSE(map.CreateMonsterHouse(roomB)) << "a shop stays a shop";
}

TEST_F(SpecialRoomsTest, CountsComeFromTheAreaTableElseTheDefaultPair) {
  struct Case {
    const char* what;
    std::string table;
    size_t enemiesA;
    size_t enemiesB;
  };
  // Both ends of an area range belong to it. In the first case B's area 25 falls in {1, 25} and
  // gives 3, while A's 30 falls in {26, 40} and gives 4. In the other two the default pair {5, 5}
  // decides, so a draw of -2 means 5 enemies and not 0.
  const Case cases[] = {
      {"area ranges", "enemy_count_table = {{{1, 25}, {3, 3}}, {{26, 40}, {4, 4}}}", 4, 3},
      {"no range holds the area", "enemy_count_table = {{{1, 10}, {3, 3}}}", 5, 5},
      {"a negative draw falls back", "enemy_count_table = {{{1, 40}, {-2, -2}}}", 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rooms are tried on separate floors, since a floor takes one house and the second room
    // would be refused.
    for (int which = 0; which < 2; ++which) {
      Rebuild(kHouseFloor);
      roomA = AddTestRoom(map, 1, 1, 6, 5);
      roomB = AddTestRoom(map, 8, 1, 12, 5);
      Load("MonsterHouseTable = { { enemy_count = {5, 5}, item_count = {0, 0}, trap_count = {0, 0}, " + c.table +
               ", enemys = {{13, 1, 1, 10}} } }",
           kHouseCandidate);
      const int room = which == 0 ? roomA : roomB;
      ASSERT_TRUE(map.CreateMonsterHouse(room));
      EXPECT_EQ(EnemiesIn(room).size(), which == 0 ? c.enemiesA : c.enemiesB) << "room " << room;
    }
  }
}

// Room B has 25 cells and each count asks for 99. An enemy and an item can share a cell, so both
// reach 25; items and traps compete for the same cells, and the items are placed first.
TEST_F(SpecialRoomsTest, MoreThanTheRoomHoldsGivesOnePerCell) {
  Load("MonsterHouseTable = { { enemy_count = {99, 99}, item_count = {99, 99}, trap_count = {99, 99},"
       "  enemys = {{13, 1, 1, 10}}, items = {{3, 1, 10}}, traps = {{11, 1, 10}} } }",
       kHouseCandidate);
  ASSERT_TRUE(map.CreateMonsterHouse(roomB));
  EXPECT_EQ(EnemiesIn(roomB).size(), 25u);
  EXPECT_EQ(ItemsIn(roomB).size(), 25u) << "every item cell takes an item; none is left for traps";
  for (const CItem* item : ItemsIn(roomB)) EXPECT_EQ(item->GetImpl()->category_, kRoomFood);
  // The surplus is dropped and does not spill into the neighbouring room.
  EXPECT_TRUE(EnemiesIn(roomA).empty());
}

// With two items and one trap, the items land on (8, 1) and (9, 1) and the trap on (10, 1).
// ItemsIn therefore finds three, and the three landforms must go to cells beyond these.
TEST_F(SpecialRoomsTest, ItemsTakeTheFirstCellsTrapsTheNextAndLandformsTheBareOnes) {
  Load("MonsterHouseTable = { { enemy_count = {0, 0}, item_count = {2, 2}, trap_count = {1, 1},"
       "  landform_count = {3, 3}, items = {{3, 1, 10}}, traps = {{11, 2, 10}}, landforms = {{0, 3, 10}} } }",
       kHouseCandidate);
  ASSERT_TRUE(map.CreateMonsterHouse(roomB));
  // The scripted draws shuffle nothing: the cells come in row order.
  const IGameObj* first = map.GetCell(8, 1)->GetObj(eGameObjType::Item);
  const IGameObj* second = map.GetCell(9, 1)->GetObj(eGameObjType::Item);
  const IGameObj* trap = map.GetCell(10, 1)->GetObj(eGameObjType::Item);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(static_cast<const CItem*>(trap)->GetImpl()->category_, kRoomTrap);
  EXPECT_EQ(ItemsIn(roomB).size(), 3u);
  EXPECT_EQ(LandformsIn(roomB), 3);
  for (int x = 8; x <= 10; ++x) EXPECT_EQ(map.GetCell(x, 1)->GetObj(eGameObjType::Landform), nullptr) << x;
}

TEST_F(SpecialRoomsTest, TheBannedTypeIsNeverChosen) {
  // Rebuild does not touch this setting, so the ban holds through all the cases below.
  game.run.excludedActorType = 13;
  struct Case {
    const char* what;
    std::string house;
    std::string floor;
  };
  // Where a list names both types, 13 comes first and has 200 against 1 for type 14, so a choice
  // that ignored the ban would show among eight enemies. In the last case skipping 13 leaves the
  // house's list with nothing, and the choice moves on to the floor's enemies.
  const Case cases[] = {
      {"the house's list", "enemys = {{13, 1, 1, 200}, {14, 1, 1, 1}}", ""},
      {"the floor's enemies", "", ", enemies = { {13, 0, 1, -1, -1, 0, 200, 0}, {14, 0, 1, -1, -1, 0, 1, 0} }"},
      {"the house lists only the banned type: the floor's enemies", "enemys = {{13, 1, 1, 200}}",
       ", enemies = { {13, 0, 1, -1, -1, 0, 200, 0}, {14, 0, 1, -1, -1, 0, 1, 0} }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild(kHouseFloor);
    roomA = AddTestRoom(map, 1, 1, 6, 5);
    Load("MonsterHouseTable = { { enemy_count = {8, 8}, item_count = {0, 0}, trap_count = {0, 0}, " + c.house +
             " } }",
         std::string(kHouseCandidate) + c.floor);
    ASSERT_TRUE(map.CreateMonsterHouse(roomA));
    const std::vector<CActor*> enemies = EnemiesIn(roomA);
    EXPECT_EQ(enemies.size(), 8u);
    for (const CActor* enemy : enemies) EXPECT_EQ(enemy->actorType_, 14);
  }
}

TEST_F(SpecialRoomsTest, TheThiefFlagTakesTheFirstDescription) {
  // The two descriptions differ in their place in the table, which monsterHouseEntry records: the
  // floor's rate table names entry 1, and the thief's floor must take entry 0.
  const std::string two = "MonsterHouseTable = { { enemy_count = {1, 1}, item_count = {0, 0}, trap_count = {0, 0} },"
                          "  { enemy_count = {0, 0}, item_count = {0, 0}, trap_count = {0, 0} } }";
  Load(two, "monsterhouse_rate_table = {{1, 1}}");
  ASSERT_TRUE(map.CreateMonsterHouse(roomA));
  EXPECT_EQ(map.GetRoom(roomA).monsterHouseEntry, 1) << "the floor's pick";

  // Assigning the flag, instead of adding it, also clears FloorFlagMonsterHouseMade, which is why
  // the same floor can take a second house here.
  game.run.floorState.floorRuleFlags = FloorFlagThief;
  ASSERT_TRUE(map.CreateMonsterHouse(roomB));
  EXPECT_EQ(map.GetRoom(roomB).monsterHouseEntry, 0);

  // Without any description the flag makes no house.
  Rebuild(kHouseFloor);
  roomA = AddTestRoom(map, 1, 1, 6, 5);
  Load("", "");
  game.run.floorState.floorRuleFlags = FloorFlagThief;
  orrin::test::LogCapture log;
  EXPECT_FALSE(map.CreateMonsterHouse(roomA));
  EXPECT_EQ(map.GetRoomType(roomA), eRoomType::Normal);
  // Entry 0 is reported as description 1. A thief's floor demands a description, so its absence is
  // logged, unlike the silent cases of the next test.
  EXPECT_EQ(log.count("MonsterHouseTable has no description 1"), 1);
}

// The one-room generators mark their room for a house whatever the dungeon
// lists: a dungeon with no house for the floor leaves it empty, and says
// nothing, as its records are not at fault.
TEST_F(SpecialRoomsTest, AHouseRoomOfADungeonWithoutHousesStaysEmptyWithoutAWarning) {
  struct Case {
    const char* what;
    std::string dungeon;
    std::string floor;
  };
  // The last case names entry 3, the fourth description, while kOneHouse holds a single one. All
  // three cases must end the same way: no house, no flag and no message.
  const Case cases[] = {{"no table", "", ""},
                        {"a table but no candidate", kOneHouse, ""},
                        {"a candidate past the table", kOneHouse, "monsterhouse_rate_table = {{3, 1}}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild(kHouseFloor);
    // The room carries its kind before SetupRooms runs, because that call chooses how to fill a
    // room by its kind.
    const int house = AddTestRoom(map, 1, 1, 6, 5, eRoomType::MonsterHouse);
    Load(c.dungeon, c.floor);
    map.mapType_ = eMapType::ProceduralMap;
    orrin::test::LogCapture log;
    ASSERT_TRUE(map.SetupRooms());
    EXPECT_TRUE(EnemiesIn(house).empty());
    EXPECT_EQ(game.run.floorState.floorRuleFlags & FloorFlagMonsterHouseMade, 0);
    EXPECT_EQ(log.count("MonsterHouseTable"), 0);
  }
}

TEST_F(SpecialRoomsTest, UnboundedTableValuesPlaceWhatFitsAndSayWhichElement) {
  // The expected messages begin with this number, so it has to be set before the houses are made.
  game.run.dungeon = 4;
  struct Case {
    const char* what;
    std::string house;
    std::string logged;
    size_t enemies;
    size_t items;
  };
  const Case cases[] = {
      {"negative default count", "enemy_count = {-3, -3}, item_count = {0, 0}, trap_count = {0, 0}",
       "Dungeon 4: MonsterHouseTable[1].enemy_count gives the count -3", 0, 0},
      {"an enemy row naming no type",
       "enemy_count = {4, 4}, item_count = {0, 0}, trap_count = {0, 0}, enemys = {{900, 1, 1, 10}}",
       "Dungeon 4: MonsterHouseTable[1].enemys names actor type 900", 0, 0},
      {"an item row naming no type",
       "enemy_count = {0, 0}, item_count = {3, 3}, trap_count = {0, 0}, items = {{3, 9999, 10}}",
       "Dungeon 4: MonsterHouseTable[1].items names item category 3 type 9999", 0, 0},
      {"a landform row naming no type",
       "enemy_count = {0, 0}, item_count = {0, 0}, trap_count = {0, 0}, landform_count = {2, 2},"
       " landforms = {{0, 77, 10}}",
       "Dungeon 4: MonsterHouseTable[1].landforms names landform type 77", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild(kHouseFloor);
    roomA = AddTestRoom(map, 1, 1, 6, 5);
    Load("MonsterHouseTable = { { " + c.house + " } }", kHouseCandidate);
    orrin::test::LogCapture log;
    // A bad row does not make the call fail: the house is still made and only the objects in
    // question are left out.
    EXPECT_TRUE(map.CreateMonsterHouse(roomA));
    // One message is expected for the whole house, even where four enemies were asked for and none
    // could be placed.
    EXPECT_EQ(log.count(c.logged), 1);
    EXPECT_EQ(EnemiesIn(roomA).size(), c.enemies);
    // Collected for the failure message alone: it lists the categories of the items found when
    // their number is wrong.
    std::string placed;
    for (const CItem* item : ItemsIn(roomA)) placed += std::to_string(item->GetImpl()->category_) + " ";
    EXPECT_EQ(ItemsIn(roomA).size(), c.items) << placed;
    EXPECT_EQ(LandformsIn(roomA), 0);
  }
}

// A floor wide enough for one room of any size up to 7 x 7 at (1, 1).
const std::vector<std::string> kOpenFloor = {
    "#########",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#########",
};

TEST_F(SpecialRoomsTest, TheGoodsBlockIsAtMostThreeByThreeInsideTheRoom) {
  items->SetItemMaker([](int category, int type) { return orrin::test::MakeShopTestItem(category, type, false); });
  struct Case {
    int w, h;
    bool shop;
    size_t columns, rows;
  };
  // The block is the room's size less 2 each way, at most 3: 4 x 5 gives 2 columns and 3 rows, and
  // 7 x 7 would give 5 but stops at 3. Rooms of 4 x 4 and 3 x 6 take no shop. The table asks for 9
  // goods, yet a block of 6 cells is filled whole.
  const Case cases[] = {{4, 4, false, 0, 0}, {4, 5, true, 2, 3}, {5, 4, true, 3, 2}, {5, 5, true, 3, 3},
                        {7, 7, true, 3, 3},  {3, 6, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    Rebuild(kOpenFloor);
    // The room starts at (1, 1), so its right and bottom edges equal its width and height.
    const int room = AddTestRoom(map, 1, 1, c.w, c.h);
    Load("ShopTable = { { item_count = {{9, 1}}, items = {{3, " + std::to_string(orrin::test::kPricedGoodsType) +
             ", 10}} } }",
         "shop_rate_table = {{0, 1}}");
    EXPECT_EQ(map.CreateShopRoom(room), c.shop);
    std::set<int> columns, rows;
    for (const CItem* item : ItemsIn(room)) {
      columns.insert(item->GetPoints().x);
      rows.insert(item->GetPoints().y);
      EXPECT_TRUE(item->GetImpl()->IsShopItem());
      EXPECT_GT(item->GetPoints().x, 1);
      EXPECT_GT(item->GetPoints().y, 1) << "the block keeps off the room's top row";
    }
    EXPECT_EQ(columns.size(), c.columns);
    EXPECT_EQ(rows.size(), c.rows);
    // A cell yields at most one item, so this product matches only when the goods form a full grid
    // without gaps.
    EXPECT_EQ(ItemsIn(room).size(), c.columns * c.rows);
  }
}

TEST_F(SpecialRoomsTest, EveryGoodsCountThatFitsTheBlockIsChosen) {
  // The scripted draws would choose the same count each time, so this test draws from the real
  // generator. The seeds are fixed, which keeps its result the same from run to run.
  map.SetRandomDraw([] { return GameRandom::Instance().nextUInt32(); });
  std::set<size_t> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    GameRandom::Instance().setSeed(seed);
    Rebuild(kOpenFloor);
    const int room = AddTestRoom(map, 1, 1, 5, 5);
    Load("ShopTable = { { item_count = {{2, 1}, {4, 1}, {9, 1}, {12, 50}}, items = {{3, 1, 10}} } }",
         "shop_rate_table = {{0, 1}}");
    // A shop whose count leaves no whole row is still made, with no goods in it.
    ASSERT_TRUE(map.CreateShopRoom(room));
    seen.insert(ItemsIn(room).size());
  }
  // 2 goods make no whole row of 3; 4 one row; 9 the whole block; 12 never fits.
  EXPECT_EQ(seen, (std::set<size_t>{0, 3, 9}));
}

TEST_F(SpecialRoomsTest, APuzzleShopLaysItsGoodsOutInTableOrder) {
  route.puzzle = true;
  Rebuild(kOpenFloor);
  const int room = AddTestRoom(map, 1, 1, 5, 5);
  Load("ShopTable = { { item_count = {{9, 1}}, items = {{3, 1, 10}, {3, 2, 10}, {3, 5, 10}, {3, 6, 10}} } }",
       "shop_rate_table = {{0, 1}}");
  ASSERT_TRUE(map.CreateShopRoom(room));
  std::vector<int> types;
  for (const CItem* item : ItemsIn(room)) types.push_back(item->GetImpl()->type_);
  // The four rows of the table repeat until the nine cells are full. Read by rows, the block is 1
  // 2 5, then 6 1 2, then 5 6 1.
  EXPECT_EQ(types, (std::vector<int>{1, 2, 5, 6, 1, 2, 5, 6, 1}));
}

TEST_F(SpecialRoomsTest, TheKeeperStandsByTheStairElseTheWarpTrapElseEachEntrance) {
  game.SelectCharacter(45);
  struct Case {
    const char* what;
    bool stair, warp;
    std::vector<QzPoint> posts;
  };
  // The stair wins over the trap when both are present. With neither, the post is one step into
  // the room from the entrance: (7, 3) leads to (6, 3).
  const Case cases[] = {{"stair and trap", true, true, {{3, 2}}},
                        {"trap only", false, true, {{5, 4}}},
                        {"neither: the post inside the entrance", false, false, {{6, 3}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild(kHouseFloor);
    roomA = AddTestRoom(map, 1, 1, 6, 5);
    // The entrance is set by hand, since the last case takes the keeper's post from the room's
    // list of entrances.
    map.GetRoom(roomA).entrances = {kBetween};
    Load("ShopTable = { { items = {{3, 1, 10}} } }", "shop_rate_table = {{0, 1}}");
    if (c.stair) {
      ASSERT_NE(map.CreateItemByType(kRoomStair, 0, {3, 2}, 0), nullptr);
    }
    if (c.warp) {
      ASSERT_NE(map.CreateItemByType(kRoomTrap, kWarpTrapType, {5, 4}, 0), nullptr);
    }
    // The stair and the trap must already lie in the room, as the keeper's post is chosen during
    // this call. A stair does not stop CreateShopRoom, though CanHostShop refuses a room that has
    // one.
    ASSERT_TRUE(map.CreateShopRoom(roomA));
    std::vector<QzPoint> posts;
    for (const Guard* keeper : map.GetShop().GetShopkeepers()) posts.push_back(keeper->GetPost());
    EXPECT_EQ(posts, c.posts);
  }
}

TEST_F(SpecialRoomsTest, WhichRoomsCanHostAShop) {
  Load("ShopTable = { { items = {{3, 1, 10}} } }", "shop_rate_table = {{0, 1}}");
  Rebuild(kOpenFloor);
  const int wide = AddTestRoom(map, 1, 1, 7, 4);
  EXPECT_TRUE(map.CanHostShop(wide));
  map.GetRoom(wide).kind = eRoomType::MonsterHouse;
  EXPECT_FALSE(map.CanHostShop(wide)) << "a monster house";
  map.GetRoom(wide).kind = eRoomType::Shop;
  // Being marked as a shop is no obstacle by itself; a room is refused once the floor's shop is
  // really open, as checked further down.
  EXPECT_TRUE(map.CanHostShop(wide));
  ASSERT_NE(map.CreateItemByType(kRoomStair, 0, {2, 2}, 0), nullptr);
  EXPECT_FALSE(map.CanHostShop(wide)) << "a stair in the room";

  Rebuild(kOpenFloor);
  const int square = AddTestRoom(map, 1, 1, 4, 4);
  const int tall = AddTestRoom(map, 5, 1, 7, 7);
  EXPECT_FALSE(map.CanHostShop(square)) << "4 x 4";
  EXPECT_FALSE(map.CanHostShop(tall)) << "3 wide";
  Rebuild(kOpenFloor);
  const int room = AddTestRoom(map, 1, 1, 5, 5);
  ASSERT_TRUE(map.CreateShopRoom(room));
  EXPECT_FALSE(map.CanHostShop(room)) << "the floor's shop is open";

  // The Rebuild that follows also removes the open shop, so the missing description is the one
  // reason left for the refusal.
  Load("", "");
  Rebuild(kOpenFloor);
  EXPECT_FALSE(map.CanHostShop(AddTestRoom(map, 1, 1, 5, 5))) << "no shop description";
}

TEST_F(SpecialRoomsTest, ABuriedTreasureHidesBehindItsWarpTrap) {
  MakePlainLandforms();
  Load("TreasureTable = { { items = {{3, 1, 10}}, landform_count = {2, 2}, landforms = {{0, 3, 10}} } }",
       "treasure_rate_table = {{0, 1}}");
  // The room is marked first, as a generator would leave it; the call then fills it and keeps the
  // kind, or sets it back to Normal when there is no description.
  map.GetRoom(roomB).kind = eRoomType::BuriedTreasure;
  ASSERT_TRUE(map.CreateBuriedTreasure(roomB));
  EXPECT_EQ(map.GetRoomType(roomB), eRoomType::BuriedTreasure);
  int warps = 0;
  for (const CItem* item : ItemsIn(roomB)) {
    // Category and type are compared together, because a type number has a meaning only within its
    // category.
    warps += item->GetImpl()->category_ == kRoomTrap && item->GetImpl()->type_ == kWarpTrapType;
  }
  EXPECT_EQ(warps, 1);
  EXPECT_EQ(ItemsIn(roomB).size(), 25u) << "the trap, then an item on every other cell";
  // The unshuffled landform cells start on the trap's cell, which takes no landform.
  EXPECT_EQ(LandformsIn(roomB), 1);
}

TEST_F(SpecialRoomsTest, TheTreasuresLandformCountComesFromTheFloorsDraws) {
  MakePlainLandforms();
  struct Case {
    uint32_t countDraw;
    int landforms;
  };
  // Counts 1..3; the trap takes the room's last cell, so the landforms fill
  // the first cells in row order.
  const Case cases[] = {{0, 1}, {2, 3}, {4, 2}};
  // The count is 1 plus the draw's remainder by 3: 0 gives 1, 2 gives 3, and 4 leaves 1 and gives
  // 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countDraw);
    Rebuild(kHouseFloor);
    roomA = AddTestRoom(map, 1, 1, 6, 5);
    roomB = AddTestRoom(map, 8, 1, 12, 5);
    Load("TreasureTable = { { landform_count = {1, 3}, landforms = {{0, 3, 10}} } }", "treasure_rate_table = {{0, 1}}");
    // The trap's cell, then 24 draws that shuffle nothing, then the count.
    draws.values.assign(26, 0);
    // Room B has 25 cells, so index 24 is the last of them, (12, 5). That keeps the trap away from
    // the first row, where the landforms are expected.
    draws.values[0] = 24;
    draws.values[25] = c.countDraw;
    // Loading and earlier cases may have used up draws; the script has to start at its first value
    // for the count to meet draw 25.
    draws.taken = 0;
    map.GetRoom(roomB).kind = eRoomType::BuriedTreasure;
    ASSERT_TRUE(map.CreateBuriedTreasure(roomB));
    // At least 26 draws show that the count's value was reached; choosing the landforms may take
    // more.
    EXPECT_GE(draws.taken, 26u);
    EXPECT_EQ(LandformsIn(roomB), c.landforms);
    for (int x = 8; x < 8 + c.landforms; ++x) {
      EXPECT_NE(map.GetCell(x, 1)->GetObj(eGameObjType::Landform), nullptr) << x;
    }
  }
}

TEST_F(SpecialRoomsTest, WithoutATreasureDescriptionTheTrapStaysInANormalRoom) {
  Load("", "");
  map.GetRoom(roomB).kind = eRoomType::BuriedTreasure;
  orrin::test::LogCapture log;
  // The trap is placed before the description is looked up, so a failed call still leaves it in
  // the room.
  EXPECT_FALSE(map.CreateBuriedTreasure(roomB));
  EXPECT_EQ(log.count("TreasureTable picks no description"), 1);
  EXPECT_EQ(map.GetRoomType(roomB), eRoomType::Normal);
  ASSERT_EQ(ItemsIn(roomB).size(), 1u);
  EXPECT_EQ(ItemsIn(roomB)[0]->GetImpl()->type_, kWarpTrapType);

  // A room without a free ground cell takes no trap.
  for (int y = 1; y <= 5; ++y) {
    // This turns all of room A's 30 cells to water, which leaves no ground for the trap.
    for (int x = 1; x <= 6; ++x) map.GetCell(x, y)->SetCellType(eCellType::Water);
  }
  EXPECT_FALSE(map.CreateBuriedTreasure(roomA));
  EXPECT_TRUE(ItemsIn(roomA).empty());
}

TEST_F(SpecialRoomsTest, TheFloorSetUpFillsEachRoomByItsKind) {
  Rebuild({
      "###################",  //
      "#.....#.....#.....#",  //
      "#.....#.....#.....#",  //
      "#.....#.....#.....#",  //
      "#.....#.....#.....#",  //
      "#.....#.....#.....#",  //
      "###################",
  });
  const int house = AddTestRoom(map, 1, 1, 5, 5, eRoomType::MonsterHouse);
  const int shop = AddTestRoom(map, 7, 1, 11, 5, eRoomType::Shop);
  const int treasure = AddTestRoom(map, 13, 1, 17, 5, eRoomType::BuriedTreasure);
  // Each kind needs both its table and its rate table here: without them the house would stay
  // empty and the treasure room would turn Normal.
  Load(std::string(kOneHouse) +
           "ShopTable = { { item_count = {{9, 1}}, items = {{3, 1, 10}} } } "
           "TreasureTable = { { items = {{3, 2, 10}} } }",
       std::string(kHouseCandidate) + ", shop_rate_table = {{0, 1}}, treasure_rate_table = {{0, 1}}");
  map.mapType_ = eMapType::ProceduralMap;
  // One call fills all three rooms. The house gets the two enemies of kOneHouse, the 5 x 5 shop a
  // full 3 x 3 block of goods, and the treasure room its warp trap and 24 items.
  ASSERT_TRUE(map.SetupRooms());
  EXPECT_EQ(map.GetRoomType(house), eRoomType::MonsterHouse);
  EXPECT_EQ(EnemiesIn(house).size(), 2u);
  EXPECT_EQ(map.GetRoomType(shop), eRoomType::Shop);
  EXPECT_EQ(map.GetShop().GetRoomIndex(), shop);
  EXPECT_EQ(ItemsIn(shop).size(), 9u);
  EXPECT_EQ(map.GetRoomType(treasure), eRoomType::BuriedTreasure);
  EXPECT_EQ(ItemsIn(treasure).size(), 25u);
}

}  // namespace
