// Monster-house, shop, treasure, basket and deposit tables: reading, the
// per-floor chance rolls, the table picks, counts by room area, and the
// basket and deposit candidates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/gamerandom.h"
#include "support/dungeon_data.h"

namespace {

using orrin::test::DungeonDataTest;
using orrin::test::FloorWith;
using orrin::test::kMinimalFloor;

// Leaves out the landform count, the message and the lists, so a house made from it also shows
// their defaults.
const std::string kHouse = "{ enemy_count = {1, 2}, item_count = {1, 2}, trap_count = {1, 2} }";

// Builds n equal houses with the ids 0 to n - 1. Lua allows the comma after the last one, and the
// space at the end lets a test append more script text.
std::string houses(int n) {
  std::string list = "MonsterHouseTable = {";
  for (int i = 0; i < n; ++i) list += kHouse + ",";
  return list + "} ";
}

// How often the roll succeeds over 1,000 seeds, and whether it drew at all.
struct RollStats {
  int hits = 0;
  bool drew = false;
};
// Seeds, notes the first raw number x, seeds again and runs the roll. If the roll drew nothing,
// the next number is x again; if it drew, the generator has moved on and gives a later one.
template <class Roll>
RollStats rollMany(Roll roll) {
  RollStats stats;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    GameRandom::Instance().setSeed(seed);
    const uint32_t x = GameRandom::Instance().nextUInt32();
    GameRandom::Instance().setSeed(seed);
    const bool hit = roll();
    stats.hits += hit;
    const uint32_t next = GameRandom::Instance().nextUInt32();
    if (next != x) stats.drew = true;
  }
  return stats;
}

TEST_F(DungeonDataTest, MonsterHouseTableReadsEveryKeyWithItsDefaults) {
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} "
      "MonsterHouseTable = { {"
      "  enter_msg = 'Eyes!', bgm_id = 12, enemy_count = {4, 6}, item_count = {2, 4}, trap_count = {1, 2},"
      "  landform_count = {0, 1}, enemy_count_table = {{{1, 20}, {2, 3}}, {{21, 40}, {6, 8}}},"
      "  enemys = {{12, 1, 3, 5}, {300, 257, 4, 2}}, npcs = {{1, 2, true, 3}, {4, 0, false}},"
      "  items = {{4, 1, 10}}, traps = {{11, 3, 5}}, landforms = {{0, 4, 5}}, item_count_table = {},"
      "}, " + kHouse + " }"));
  ASSERT_EQ(set_.GetMonsterHouseCount(), 2);
  const MonsterHouseDesc* m = set_.GetMonsterHouseDesc(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->enterMessage, "Eyes!");
  EXPECT_EQ(m->bgmId, 12);
  EXPECT_EQ(m->enemyCount.minimum, 4);
  EXPECT_EQ(m->enemyCount.maximum, 6);
  EXPECT_EQ(m->landformCount.maximum, 1);
  ASSERT_EQ(m->enemyCountTable.size(), 2u);
  // An entry is {{first area, last area}, {minimum, maximum}}, so {{21, 40}, {6, 8}} starts at 21
  // and ends with a maximum of 8.
  EXPECT_EQ(m->enemyCountTable[1].first, 21);
  EXPECT_EQ(m->enemyCountTable[1].maximum, 8);
  ASSERT_EQ(m->enemies.size(), 2u);
  EXPECT_EQ(m->enemies[0].level, 3u);
  EXPECT_EQ(m->enemies[0].weight, 5);  // [4]
  EXPECT_EQ(m->enemies[1].actorType, 300);
  // The rank is stored in one byte, so 257 becomes 257 - 256 = 1. The actor type 300 beside it is
  // wider and keeps its value.
  EXPECT_EQ(m->enemies[1].rank, 1);
  ASSERT_EQ(m->npcs.size(), 2u);
  EXPECT_TRUE(m->npcs[0].flag);
  EXPECT_EQ(m->npcs[0].value4, 3);
  EXPECT_EQ(m->npcs[1].value4, 255);  // not a number
  EXPECT_EQ(m->items.size(), 1u);
  EXPECT_EQ(m->traps.size(), 1u);
  EXPECT_EQ(m->landforms.size(), 1u);

  const MonsterHouseDesc* plain = set_.GetMonsterHouseDesc(1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->enterMessage, "");
  EXPECT_EQ(plain->bgmId, -1);
  // Without landform_count both ends are 0, so such a house asks for no landforms.
  EXPECT_EQ(plain->landformCount.minimum, 0);
  EXPECT_EQ(plain->landformCount.maximum, 0);
  EXPECT_TRUE(plain->enemies.empty());
  // Both ends of the range give null, so a caller may pass on an id that was not found, such as
  // -1, and test the result.
  EXPECT_EQ(set_.GetMonsterHouseDesc(2), nullptr);
  EXPECT_EQ(set_.GetMonsterHouseDesc(-1), nullptr);
}

TEST_F(DungeonDataTest, ShopAndTreasureTablesRead) {
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} "
      "ShopTable = { { item_count = {{3, 2}, {6, 5}}, items = {{0, 2, 10, {0, 2}}}, shop_type = 1 }, {} } "
      "TreasureTable = { { items = {{2, 4, 5}}, landform_count = {1, 2}, landforms = {{0, 3, 10}} }, {} }"));
  ASSERT_EQ(set_.GetShops().size(), 2u);
  const ShopDesc& shop = set_.GetShops()[0];
  // Here a pair is {count, weight} and not a range: {6, 5} means six goods with weight 5.
  ASSERT_EQ(shop.goodsCounts.size(), 2u);
  EXPECT_EQ(shop.goodsCounts[1].count, 6);
  EXPECT_EQ(shop.goodsCounts[1].weight, 5);
  EXPECT_EQ(shop.goods.size(), 1u);
  EXPECT_EQ(shop.shopType, static_cast<int32_t>(eShopType::Bartolk));
  // An empty table still makes a shop with default values. It keeps its place, so the ids in the
  // rate tables go on matching the positions.
  EXPECT_EQ(set_.GetShops()[1].shopType, 0);
  ASSERT_EQ(set_.GetTreasures().size(), 2u);
  EXPECT_EQ(set_.GetTreasures()[0].landformCount.maximum, 2);
  EXPECT_EQ(set_.GetTreasures()[0].landforms.size(), 1u);
  EXPECT_EQ(set_.GetTreasures()[1].landformCount.maximum, 0);
}

TEST_F(DungeonDataTest, TheFloorsRateComesBeforeTheDungeons) {
  ASSERT_TRUE(loadDungeon("DropRangeTable = {} " + houses(1) +
                          "DungeonDesc = { monsterhouse_rate = 10, monsterhouse_rate_table = {{0, 1}} }"));
  struct Case {
    const char* floorFields;
    int low;
    int high;
  };
  // Over 1000 seeds a rate of 30 should hit about 300 times and the dungeon's 10 about 100 times;
  // the bounds leave room for chance. A floor rate of 0 counts as given and does not fall back to
  // 10.
  for (const Case& c : {Case{"monsterhouse_rate = 30", 250, 350}, Case{"", 60, 140}, Case{"monsterhouse_rate = 0", 0, 0}}) {
    SCOPED_TRACE(c.floorFields);
    ASSERT_TRUE(loadFloor(FloorWith(c.floorFields)));
    const RollStats stats = rollMany([&] { return set_.RollForMonsterHouse(); });
    EXPECT_GE(stats.hits, c.low);
    EXPECT_LE(stats.hits, c.high);
    // Even a rate of 0 uses up a number, since it is a given rate with a candidate. Skipping the
    // draw would change every later result from the same seed.
    EXPECT_TRUE(stats.drew);
  }
  // The roll is x mod 100 < rate over one raw draw.
  ASSERT_TRUE(loadFloor(FloorWith("monsterhouse_rate = 30")));
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // Repeats the roll by hand from the same seed, which pins down the exact formula where the hit
    // counts above only show the proportion.
    const bool expected = GameRandom::Instance().nextUInt32() % 100 < 30;
    GameRandom::Instance().setSeed(seed);
    EXPECT_EQ(set_.RollForMonsterHouse(), expected);
  }
}

TEST_F(DungeonDataTest, NoRateOrNoCandidateMeansNoRoomWithoutADraw) {
  // In each case the roll must fail before it touches the generator, so that a floor which cannot
  // have a monster house leaves the random sequence as it was.
  const struct {
    std::string dungeon;
    const char* floorFields;
    int floorIndex;
  } cases[] = {
      // Neither level gives a rate.
      {houses(1) + "DungeonDesc = { monsterhouse_rate_table = {{0, 1}} }", "", 0},
      // A 200 rate is -56: not given.
      {houses(1) + "DungeonDesc = { monsterhouse_rate = 200, monsterhouse_rate_table = {{0, 1}} }", "", 0},
      // The only candidate starts at floor 3.
      {houses(3) + "DungeonDesc = { monsterhouse_rate = 100, monsterhouse_rate_table = {{2, 5, {3, 0}}} }", "", 1},
      // No monster-house table at all.
      {"DungeonDesc = { monsterhouse_rate = 100, monsterhouse_rate_table = {{0, 1}} }", "monsterhouse_rate_table = {{0, 1}}", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dungeon);
    // Lua globals stay from one case to the next. Without this reset the last case would still
    // find the houses of the one before.
    ASSERT_TRUE(run("MonsterHouseTable = nil DungeonDesc = nil"));
    ASSERT_TRUE(loadDungeon("DropRangeTable = {} " + c.dungeon));
    // The floor index counts from 0 while the ranges in the tables count from 1, so index 1 is
    // floor 2 and lies before a range starting at 3.
    ASSERT_TRUE(loadFloor(FloorWith(c.floorFields), c.floorIndex));
    const RollStats stats = rollMany([&] { return set_.RollForMonsterHouse(); });
    EXPECT_EQ(stats.hits, 0);
    EXPECT_FALSE(stats.drew);
  }
  // From floor 3 on the same candidate rolls at 100.
  ASSERT_TRUE(loadDungeon("DropRangeTable = {} " + houses(3) +
                          "DungeonDesc = { monsterhouse_rate = 100, monsterhouse_rate_table = {{2, 5, {3, 0}}} }"));
  // Index 2 is floor 3, the first one in {3, 0}. The 0 at the end sets no upper limit, or floor 3
  // would already lie past it.
  ASSERT_TRUE(loadFloor(kMinimalFloor, 2));
  EXPECT_TRUE(set_.HasMonsterHouseCandidates());
  // With a rate of 100 the roll cannot miss, since x mod 100 is at most 99. No seed is needed.
  EXPECT_TRUE(set_.RollForMonsterHouse());
  EXPECT_EQ(set_.PickMonsterHouse(), 2);
  ASSERT_TRUE(loadFloor(kMinimalFloor, 1));
  EXPECT_FALSE(set_.HasMonsterHouseCandidates());
  // The rate of 100 does not matter here: the only candidate starts one floor later, so the pick
  // has nothing to choose from.
  EXPECT_EQ(set_.PickMonsterHouse(), -1);
}

TEST_F(DungeonDataTest, RoomPicksTakeTheFloorsCandidatesFirst) {
  ASSERT_TRUE(loadDungeon("DropRangeTable = {} " + houses(4) +
                          "ShopTable = { {}, {} } TreasureTable = { {} } "
                          "DungeonDesc = { monsterhouse_rate_table = {{1, 1}}, shop_rate_table = {{1, 0}, {0, 0}}, "
                          "  treasure_rate_table = {{5, 1}} }"));
  // The floor's list replaces the dungeon's; ids outside the table give none.
  ASSERT_TRUE(loadFloor(FloorWith("monsterhouse_rate_table = {{3, 1}}")));
  EXPECT_EQ(set_.PickMonsterHouse(), 3);
  ASSERT_TRUE(loadFloor(FloorWith("monsterhouse_rate_table = {{4, 1}}")));
  EXPECT_EQ(set_.PickMonsterHouse(), -1);
  // The check looks only at the candidate list and not at whether the id exists. Id 4 lies past
  // the four houses 0 to 3, so a caller still has to handle -1 from the pick.
  EXPECT_TRUE(set_.HasMonsterHouseCandidates());
  ASSERT_TRUE(loadFloor(kMinimalFloor));
  // The minimal floor has no list of its own, so the dungeon's single candidate, house 1, is used
  // again.
  EXPECT_EQ(set_.PickMonsterHouse(), 1);
  // Dungeon candidates whose weights are all 0 give none; so does an index past the table.
  EXPECT_EQ(set_.PickShop(), nullptr);
  EXPECT_EQ(set_.PickTreasure(), nullptr);
  ASSERT_TRUE(loadFloor(FloorWith("shop_rate_table = {{1, 2}}, treasure_rate_table = {{0, 1}}")));
  // The addresses are compared, so a pick has to point into the set's own table and not at a copy.
  EXPECT_EQ(set_.PickShop(), &set_.GetShops()[1]);
  EXPECT_EQ(set_.PickTreasure(), &set_.GetTreasures()[0]);
}

TEST_F(DungeonDataTest, DungeonCandidatesArePickedByWeightAmongThoseCoveringTheFloor) {
  ASSERT_TRUE(loadDungeon("DropRangeTable = {} " + houses(3) +
                          "DungeonDesc = { monsterhouse_rate_table = {{0, 3}, {1, 5, {4, 0}}, {2, 1}} }"));
  ASSERT_TRUE(loadFloor(kMinimalFloor, 0));  // entries 0 (3) and 2 (1) cover floor 1
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // Only entries 0 and 2 cover floor 1, and their weights add up to 3 + 1 = 4. A remainder of 0,
    // 1 or 2 picks house 0 and 3 picks house 2. Entry 1 starts at floor 4, so its weight of 5 must
    // not enter the sum.
    const uint32_t r = GameRandom::Instance().nextUInt32() % 4;
    GameRandom::Instance().setSeed(seed);
    EXPECT_EQ(set_.PickMonsterHouse(), r < 3 ? 0 : 2);
  }
}

TEST(RoomCounts, TheAreaRangeHoldingTheRoomsAreaGivesTheCount) {
  // The fields are first area, last area, minimum and maximum. An area of 25 lies in 21 to 40 and
  // rolls 6 to 8, while 50 lies in neither range and takes the fallback pair, which can only give
  // 1.
  const std::vector<FloorRangeAmount> byArea = {{1, 20, 2, 3}, {21, 40, 6, 8}};
  const CountRange fallback{1, 1};
  GameRandom::Instance().setSeed(9);
  for (int i = 0; i < 30; ++i) {
    const int32_t room25 = RollRoomCount(byArea, fallback, 25);  // a 5 x 5 room
    EXPECT_GE(room25, 6);
    EXPECT_LE(room25, 8);
    EXPECT_EQ(RollRoomCount(byArea, fallback, 50), 1);  // no range holds 50
  }
  // A negative draw falls back to the pair.
  EXPECT_EQ(RollRoomCount({{1, 40, -3, -3}}, CountRange{4, 4}, 10), 4);
  EXPECT_EQ(RollRoomCount({}, CountRange{2, 2}, 10), 2);
}

TEST_F(DungeonDataTest, BasketsAndDepositsTakeTheEntriesCoveringTheFloor) {
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} "
      "ItemDropTable = { {3, 1, 1}, {3, 2, 1} } "
      "ClearSkyBasketTable = { {3, 10, 1}, {3, 11, 1, nil, {2, 0}} } "
      "CloudyBasketTable = { {4, 20, 1} } "
      "DepositTable = { {10, 1, 1, nil, {3, 0}}, {10, 2, 1} }"));
  // Floor index 0 is floor 1. The entries whose range starts at 2 or 3 are out here, which
  // separates the two kinds in each list.
  ASSERT_TRUE(loadFloor(kMinimalFloor, 0));
  // Reduces the entries to their types, in list order, so that the checks cover both the choice
  // and the order.
  const auto types = [](const std::vector<const ItemTableEntry*>& list) {
    std::vector<int> out;
    for (const ItemTableEntry* e : list) out.push_back(e->type);
    return out;
  };
  std::vector<const ItemTableEntry*> out;
  set_.CollectBasketItems(kLandformClearSkyBasket, out);
  EXPECT_EQ(types(out), std::vector<int>{10});
  // The collect calls append to what the list holds, so it is cleared before each new question.
  out.clear();
  set_.CollectBasketItems(kLandformCloudyBasket, out);
  EXPECT_EQ(types(out), std::vector<int>{20});
  out.clear();
  set_.CollectBasketItems(13, out);
  set_.CollectBasketItems(10, out);
  EXPECT_TRUE(out.empty()) << "types that are no basket leave the list alone";
  set_.CollectDepositItems(out);
  // Deposit type 1 starts at floor 3. ItemDropTable has a type 1 for this floor, yet it does not
  // appear: a deposit list replaces the floor's items and is not merged with them.
  EXPECT_EQ(types(out), std::vector<int>{2});
  ASSERT_TRUE(loadFloor(kMinimalFloor, 2));
  out.clear();
  set_.CollectDepositItems(out);
  // Floor index 2 is floor 3, where the limited entry joins in at its place in the table, ahead of
  // type 2.
  EXPECT_EQ(types(out), (std::vector<int>{1, 2}));

  // Without a deposit list, deposits hold the floor's items.
  ASSERT_TRUE(run("DepositTable = nil"));
  // The dungeon has to be loaded again after the global is cleared, as the set works on what it
  // read before. Types 1 and 2 now come from ItemDropTable.
  ASSERT_TRUE(loadDungeon("DropRangeTable = {} ItemDropTable = { {3, 1, 1}, {3, 2, 1} }"));
  ASSERT_TRUE(loadFloor(kMinimalFloor, 0));
  out.clear();
  set_.CollectDepositItems(out);
  EXPECT_EQ(types(out), (std::vector<int>{1, 2}));
}

}  // namespace
