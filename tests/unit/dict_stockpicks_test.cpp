// Stock tables and weighted picks: entry reading, unavailable items, floor
// lists by 1-based ranges, drop amounts, and both pick styles with the draws
// they take from the game random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/state/gamerandom.h"
#include "support/dungeon_data.h"
#include "support/item_database_chunks.h"
#include "support/log_capture.h"

namespace {

using orrin::test::DungeonDataTest;
using orrin::test::kMinimalFloor;
using orrin::test::LogCapture;

// Each entry's type is its position, because size() is read before the push: weights {3, 0, 7}
// give types 0, 1 and 2. Weights are cut to 8 bits, so pass 0 to 255.
std::vector<ItemTableEntry> entriesWithWeights(std::initializer_list<int> weights) {
  std::vector<ItemTableEntry> entries;
  for (int w : weights) {
    ItemTableEntry e;
    e.weight = static_cast<uint8_t>(w);
    e.type = static_cast<uint16_t>(entries.size());
    entries.push_back(e);
  }
  return entries;
}

// The result points into the caller's vector, which must outlive it and must not grow meanwhile.
// The loop variable has to stay a reference; a copy would leave pointers to a dead local.
std::vector<const ItemTableEntry*> pointers(const std::vector<ItemTableEntry>& entries) {
  std::vector<const ItemTableEntry*> out;
  for (const auto& e : entries) out.push_back(&e);
  return out;
}

TEST(WeightedPicks, ItemEntryPickUsesClosedRangesOverOneDrawFromOneToTheTotal) {
  const auto entries = entriesWithWeights({3, 0, 7});
  const auto list = pointers(entries);
  // The same seed gives the same draw in [1, 10]; ranges [1, 3], empty, [4, 10].
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // Seeding, drawing, then seeding again lets the test know the number the pick is about to
    // draw. This holds only while the pick takes the same kind of draw first.
    GameRandom::Instance().setSeed(seed);
    const int32_t r = GameRandom::Range(1, 10);
    GameRandom::Instance().setSeed(seed);
    const ItemTableEntry* picked = PickWeightedItemEntry(list);
    ASSERT_NE(picked, nullptr);
    // Weights 3, 0, 7 total 10. Draws 1 to 3 pick the first entry and 4 to 10 the third, so a draw
    // of 3 is the last for the first entry. The middle entry has weight 0 and is not picked by any
    // draw.
    EXPECT_EQ(picked, r <= 3 ? &entries[0] : &entries[2]) << "draw " << r;
  }
}

TEST(WeightedPicks, AllZeroWeightsAndEmptyLists) {
  const auto zeros = entriesWithWeights({0, 0});
  GameRandom::Instance().setSeed(77);
  EXPECT_EQ(PickWeightedItemEntry(pointers(zeros)), nullptr);
  // The next raw value serves as a fingerprint of the generator's position. It matches the one
  // taken below after a single Range call, so the failed pick used up one draw even though it
  // returned null.
  const uint32_t afterOneDraw = GameRandom::Instance().nextUInt32();
  GameRandom::Instance().setSeed(77);
  GameRandom::Range(0, 1);  // the one draw a total of 0 takes
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), afterOneDraw);

  // Both empty picks run between the seeding and the next raw draw, so the one comparison below
  // covers them together. An extra draw here would shift all later results that depend on the
  // seed.
  GameRandom::Instance().setSeed(77);
  EXPECT_EQ(PickWeightedItemEntry({}), nullptr);
  EXPECT_EQ(PickWeightedIdIndex(nullptr, 0), -1);
  const uint32_t afterEmptyPicks = GameRandom::Instance().nextUInt32();
  GameRandom::Instance().setSeed(77);
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), afterEmptyPicks) << "empty lists draw nothing";
}

TEST(WeightedPicks, IdIndexPickUsesHalfOpenRangesOverARawDrawModuloTheTotal) {
  const WeightedId pairs[] = {{10, 2}, {11, 0}, {12, 5}};
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    GameRandom::Instance().setSeed(seed);
    const uint32_t r = GameRandom::Instance().nextUInt32() % 7;
    GameRandom::Instance().setSeed(seed);
    // The result is an index into the array, not the id. With a total of 7, remainders 0 and 1
    // give index 0 and 2 to 6 give index 2; the zero weight at index 1 has an empty range.
    EXPECT_EQ(PickWeightedIdIndex(pairs, 3), r < 2 ? 0 : 2) << "draw " << r;
  }
  // A total of 0 or less: a second raw draw gives a uniform index.
  const WeightedId none[] = {{1, 0}, {2, 0}, {3, -4}};
  // Counts how often each index comes up over 300 seeds. All three must appear, including the one
  // with weight -4, since weights play no part in this branch.
  std::map<int, int> seen;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    GameRandom::Instance().setSeed(seed);
    const uint32_t y = GameRandom::Instance().nextUInt32();
    GameRandom::Instance().setSeed(seed);
    const int i = PickWeightedIdIndex(none, 3);
    // The first raw value after seeding decides the index directly. If the pick drew once for the
    // total before falling back, the index would follow the second value and this would fail.
    EXPECT_EQ(i, static_cast<int>(y % 3)) << "no first draw for a total below 1";
    ++seen[i];
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DungeonDataTest, EntriesReadEveryElementWithTheirDefaults) {
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} "
      "ItemDropTable = { {0, 2, 6, {0, 2}}, {4, 300, 256, nil, {3, 0}}, {5, 1} , "
      "  {9, 1, 5, {1, 1}, {2, 4}, 0, orbs = {12, {40, 7}, {137}, 'x', 300}}, {9, 2, 5, orbs = 136} }"));
  const auto& table = set_.GetItemTable(0);
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[0].category, 0);
  EXPECT_EQ(table[0].type, 2);
  EXPECT_EQ(table[0].weight, 6);
  EXPECT_EQ(table[0].minimum, 0);
  EXPECT_EQ(table[0].maximum, 2);
  // Type is wider than weight: 300 survives here, while 256 in the weight column keeps only its
  // low 8 bits and becomes 0.
  EXPECT_EQ(table[1].type, 300);
  EXPECT_EQ(table[1].weight, 0);  // 256 cut to 8 bits
  EXPECT_EQ(table[1].firstFloor, 3);
  EXPECT_EQ(table[1].lastFloor, 0);
  // The entry {5, 1} stops after the type, so weight, amounts and floor range all fall back to 0.
  EXPECT_EQ(table[2].weight, 0);
  EXPECT_EQ(table[2].minimum, 0);
  EXPECT_EQ(table[2].firstFloor, 0);
  // Orb entries: ids above 136 and other values skipped.
  ASSERT_EQ(table[3].orbs.size(), 2u);
  // Of the five values listed, 12 and {40, 7} survive in their written order. An orb may be given
  // as a bare number or as a table whose first element is the id.
  EXPECT_EQ(table[3].orbs[0]->GetType(), 12);
  EXPECT_EQ(table[3].orbs[1]->GetType(), 40);
  // A single number in place of a list gives one orb. 136 is also the highest id accepted, one
  // below the rejected 137.
  ASSERT_EQ(table[4].orbs.size(), 1u);
  EXPECT_EQ(table[4].orbs[0]->GetType(), 136);
}

TEST_F(DungeonDataTest, OrbEntriesTakeTheirDefaultsOrTheirOwnParametersMarkedForMerging) {
  orrin::test::ItemDatabaseScripts items;
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  // The description tables are indexed by id + 1: Desc[13] supplies the default rate of orb 12 and
  // Desc[41] the default value of orb 40. They have to be loaded before the dungeon, whose orbs
  // take their defaults from them.
  chunks[8] += "Desc[13] = { data = { rate = 20 } } Desc[41] = { data = { value = 7 } }";
  ASSERT_TRUE(items.load(chunks));
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} "
      "ItemDropTable = { {9, 1, 5, orbs = {12, {40, value = 7}, {40, value = 9}, {40, value = 'x'}}} }"));
  const auto& orbs = set_.GetItemTable(0).at(0).orbs;
  ASSERT_EQ(orbs.size(), 4u);
  // The unchecked cast relies on orb 12 being created as a RateOrb, just as the casts below rely
  // on orb 40 being a ValueOrb. A change to the ids in the script must keep these pairs.
  EXPECT_EQ(static_cast<const RateOrb&>(*orbs[0]).rate, 20u);
  EXPECT_EQ(orbs[0]->GetFlags(), 0);
  struct Case {
    uint32_t value;
    uint16_t flags;
  };
  // Rows match orbs 1 to 3. Value 7 equals the default, so no flag is set; 9 differs and gets both
  // flags; 'x' is not a number, so the default 7 stays, unmarked.
  const Case cases[] = {{7, 0}, {9, OrbData::kChanged | OrbData::kMergedMark}, {7, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<const ValueOrb&>(*orbs[i + 1]).value, cases[i].value);
    EXPECT_EQ(orbs[i + 1]->GetFlags(), cases[i].flags);
  }
  // A copied entry holds clones.
  const ItemTableEntry copy = set_.GetItemTable(0).at(0);
  ASSERT_EQ(copy.orbs.size(), 4u);
  // Index 2 is the orb with its own value 9. Comparing pointers shows the copy has a separate
  // object, and Equals shows that the object carries the changed value rather than the default.
  EXPECT_NE(copy.orbs[2].get(), orbs[2].get());
  EXPECT_TRUE(copy.orbs[2]->Equals(*orbs[2]));
}

// The sixth element is a 1-based index into ConditionalItems, which names a script function; 0 and
// -1 mean no condition. A failed condition sets the weight to 0 and keeps the row, so later
// entries do not change position.
TEST_F(DungeonDataTest, ConditionalEntriesStayWithWeightZeroWhenTheirConditionFails) {
  LogCapture log;
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} calls = 0 "
      "ConditionalItems = {'yes', 'no', 'broken'} "
      "function yes() calls = calls + 1 return 1 end function no() return nil end "
      "function broken() error('no oil') end "
      "ItemDropTable = { {4, 1, 9, nil, nil, 1}, {4, 2, 9, nil, nil, 2}, {4, 3, 9, nil, nil, 3}, "
      "  {4, 4, 9, nil, nil, 0}, {4, 5, 9, nil, nil, -1} }"));
  const auto& table = set_.GetItemTable(0);
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[0].weight, 9);
  EXPECT_EQ(table[1].weight, 0);
  EXPECT_EQ(table[2].weight, 0);  // an error counts as not met, and is logged
  EXPECT_EQ(table[3].weight, 9);
  EXPECT_EQ(table[4].weight, 9);
  // The condition runs once for its entry during loading. Conditions can have side effects in the
  // script, so a second call would be visible here.
  EXPECT_EQ(number("calls"), 1);
  EXPECT_NE(log.text().find("no oil"), std::string::npos) << log.text();
}

TEST_F(DungeonDataTest, UnavailableItemsAreRemovedFromEveryFilteredList) {
  // The rules are set before loadDungeon because filtering happens while the tables are read. The
  // first rule, the blacklist test, is left null, so only UnavailableItemTable removes items here.
  // The second maps card types 22 to 31 and 23 to 32 and leaves others alone.
  set_.SetItemRules({nullptr, [](uint16_t type) -> uint16_t { return type == 22 ? 31 : type == 23 ? 32 : type; }});
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} "
      "UnavailableItemTable = { {5, -1}, {0, 12} } "
      "ItemDropTable = { {0, 12, 1}, {0, 13, 1}, {5, 1, 1}, {3, 1, 1} } "
      "TrapTable = { {5, 2, 1}, {11, 1, 1} } "
      "LandformTable = { {5, 2, 1}, {0, 12, 1} } "
      "ClearSkyBasketTable = { {5, 4, 1} } "  // read before UnavailableItemTable: kept
      "ShopTable = { { items = { {5, 1, 1}, {0, 2, 1} } } }"));
  // Reduces a list to category and type pairs, so one comparison checks which entries remain and
  // in what order.
  const auto types = [](const std::vector<ItemTableEntry>& list) {
    std::vector<std::pair<int, int>> out;
    for (const auto& e : list) out.emplace_back(e.category, e.type);
    return out;
  };
  using P = std::vector<std::pair<int, int>>;
  // {5, -1} covers the whole of category 5 and {0, 12} a single item, so {0, 12} and {5, 1} are
  // dropped while {0, 13} and {3, 1} stay.
  EXPECT_EQ(types(set_.GetItemTable(0)), (P{{0, 13}, {3, 1}}));
  EXPECT_EQ(types(set_.GetItemTable(4)), (P{{11, 1}}));
  EXPECT_EQ(types(set_.GetItemTable(5)), (P{{5, 2}, {0, 12}})) << "landforms are not filtered";
  EXPECT_EQ(types(set_.GetDungeonDesc().baskets[0]), (P{{5, 4}}));
  EXPECT_EQ(types(set_.GetShops()[0].goods), (P{{0, 2}}));
  // Type 77 appears in no table, so the answer can only come from the -1 wildcard. The last check
  // swaps category and type of the {0, 12} row to show that the two are not confused.
  EXPECT_TRUE(set_.IsItemUnavailable(5, 77));
  EXPECT_TRUE(set_.IsItemUnavailable(0, 12));
  EXPECT_FALSE(set_.IsItemUnavailable(0, 13));
  EXPECT_FALSE(set_.IsItemUnavailable(12, 0));
}

TEST_F(DungeonDataTest, CardPlaceholdersAreResolvedBeforeTheBlacklistTest) {
  std::vector<std::pair<int32_t, int32_t>> asked;
  set_.SetItemRules({[&](int32_t c, int32_t t) {
                       // Records each question asked of the rule, so the test can check that the
                       // resolved number 32 reached it.
                       asked.emplace_back(c, t);
                       // Only the resolved number is banned. If the blacklist were asked before
                       // resolving, it would see 23, let the card through, and the table would
                       // keep three entries.
                       return c == 5 && t == 32;  // the second designated card is banned
                     },
                     [](uint16_t type) -> uint16_t { return type == 22 ? 31 : type == 23 ? 32 : type; }});
  ASSERT_TRUE(loadDungeon("DropRangeTable = {} ItemDropTable = { {5, 22, 1}, {5, 23, 1}, {4, 22, 1} }"));
  const auto& table = set_.GetItemTable(0);
  // {5, 22} becomes 31 and stays, {5, 23} becomes 32 and is removed, and {4, 22} keeps its number
  // because its category is not 5.
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].type, 31);
  EXPECT_EQ(table[1].category, 4);
  EXPECT_EQ(table[1].type, 22) << "only cards are resolved";
  EXPECT_NE(std::find(asked.begin(), asked.end(), std::make_pair(5, 32)), asked.end());
}

TEST_F(DungeonDataTest, FloorListsTakeTheEntriesCoveringTheFloorNumber) {
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} "
      "ItemDropTable = { {0, 1, 1, nil, {3, 0}}, {0, 2, 1, nil, {0, 2}}, {0, 3, 1}, {0, 4, 1, nil, {2, 3}} } "
      "TrapTable = { {11, 8, 1}, {11, 20, 1, nil, {1, 1}}, {11, 1, 1}, {4, 8, 1} }"));
  // floorIndex counts from 0 while the ranges in the script count from 1, so index 0 is floor 1.
  // Each call loads the floor again, which rebuilds the lists for that floor and floor type.
  const auto typesOnFloor = [&](int floorIndex, int row, int floorType) {
    EXPECT_TRUE(loadFloor("FloorDesc = { map_size = {60, 36}, player_point = {1, 1}, floor_type = " +
                              std::to_string(floorType) + " }",
                          floorIndex));
    std::vector<int> types;
    for (const ItemTableEntry* e : set_.GetFloorItemList(row)) types.push_back(e->type);
    return types;
  };
  // On floor 1, {0, 2} covers everything up to 2 and type 3 has no range, so both are listed. {3,
  // 0} starts at 3 with no upper end and {2, 3} starts at 2, so both are left out.
  EXPECT_EQ(typesOnFloor(0, 0, 0), (std::vector<int>{2, 3}));
  EXPECT_EQ(typesOnFloor(1, 0, 0), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(typesOnFloor(2, 0, 0), (std::vector<int>{1, 3, 4}));
  // Index 9 is floor 10: only the open-ended {3, 0} and the entry without a range still cover it.
  EXPECT_EQ(typesOnFloor(9, 0, 0), (std::vector<int>{1, 3}));
  EXPECT_EQ(typesOnFloor(0, 4, 0), (std::vector<int>{8, 20, 1, 8}));
  // A boss floor drops trap types 8 and 20, whatever their range; only traps.
  EXPECT_EQ(typesOnFloor(0, 4, 1), (std::vector<int>{1, 8}));
  EXPECT_EQ(typesOnFloor(0, 1, 0), std::vector<int>{});
  // Works on the floor loaded last. The return value tells whether the row has entries for that
  // floor, and a pick from an empty row gives null.
  EXPECT_FALSE(set_.BuildFloorItemList(1));
  EXPECT_TRUE(set_.BuildFloorItemList(0));
  EXPECT_EQ(set_.PickCategoryItem(1), nullptr);
}

TEST_F(DungeonDataTest, DropAmountsComeFromTheFirstCoveringRange) {
  ASSERT_TRUE(loadDungeon("DropRangeTable = { items = { {{1, 5}, {2, 4}}, {{1, 0}, {9, 9}} }, money = {} }"));
  // Indexes 0, 2 and 4 are floors 1, 3 and 5, the start, middle and end of the first range. The
  // second range covers them too, so an amount of 9 would mean that the order of the ranges was
  // ignored.
  for (int floorIndex : {0, 2, 4}) {
    ASSERT_TRUE(loadFloor(kMinimalFloor, floorIndex));
    // The amount is random within 2 to 4, so repeated calls give a wrong bound a chance to show.
    for (int i = 0; i < 50; ++i) {
      const int32_t amount = set_.GetDropAmount(0);
      EXPECT_GE(amount, 2);
      EXPECT_LE(amount, 4);
    }
  }
  ASSERT_TRUE(loadFloor(kMinimalFloor, 5));
  // Index 5 is floor 6, just past {1, 5}, so the open-ended {1, 0} applies. Its amounts {9, 9}
  // leave a single possible result.
  EXPECT_EQ(set_.GetDropAmount(0), 9);
  // No covering range: 0, without a draw.
  GameRandom::Instance().setSeed(5);
  EXPECT_EQ(set_.GetDropAmount(1), 0);
  EXPECT_EQ(set_.GetDropAmount(5), 0);
  const uint32_t next = GameRandom::Instance().nextUInt32();
  GameRandom::Instance().setSeed(5);
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), next);
}

TEST_F(DungeonDataTest, GeneratorPickReturnsTheIdOrOneOfElevenKinds) {
  ASSERT_TRUE(loadFloor("FloorDesc = { map_size = {60, 36}, player_point = {1, 1}, generator = {{9, 0}, {4, 3}} }"));
  // The pairs are id and weight: 9 has weight 0 and 4 holds the whole total, so each pick must
  // give 4.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(set_.PickGenerator(), 4);
  ASSERT_TRUE(loadFloor(kMinimalFloor));
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    GameRandom::Instance().setSeed(seed);
    const uint32_t x = GameRandom::Instance().nextUInt32();
    GameRandom::Instance().setSeed(seed);
    // With no generator list on the floor, the pick is the first raw draw modulo 11, which gives 0
    // to 10.
    EXPECT_EQ(set_.PickGenerator(), static_cast<int32_t>(x % 11));
  }
}

TEST_F(DungeonDataTest, ReseedingFromTheFloorSeedRepeatsTheFloorsPicks) {
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = { items = {{{1, 0}, {1, 9}}} } "
      "ItemDropTable = { {0, 1, 5}, {0, 2, 9}, {3, 1, 20}, {4, 1, 1} } "
      "MonsterHouseTable = { { enemy_count = {1, 2}, item_count = {1, 2}, trap_count = {1, 2} } } "
      "DungeonDesc = { monsterhouse_rate = 50, monsterhouse_rate_table = {{0, 1}} }"));
  const std::string floor = "FloorDesc = { map_size = {60, 36}, player_point = {1, 1}, generator = {{0, 2}, {5, 3}} }";
  // Plays one floor from seeding to the last pick. All steps share the one random generator, so
  // adding, removing or reordering a draw changes the values after it.
  const auto play = [&] {
    // Seeding comes before loadFloor, so any draws made while loading are repeated as well.
    GameRandom::Instance().setSeed(0xF100D5EEu);  // the saved floor seed
    EXPECT_TRUE(loadFloor(floor, 2));
    std::vector<int> picks;
    picks.push_back(set_.PickGenerator());
    picks.push_back(set_.RollForMonsterHouse());
    const int amount = set_.GetDropAmount(0);
    picks.push_back(amount);
    // The amount, 1 to 9, sets how many items are picked, so a different amount also shifts the
    // monster house pick that follows. The pointer is used unchecked: the four items have no floor
    // range and positive weights, so the list is not empty.
    for (int i = 0; i < amount; ++i) picks.push_back(set_.PickCategoryItem(0)->type);
    picks.push_back(set_.PickMonsterHouse());
    return picks;
  };
  const std::vector<int> first = play();
  // The second run reuses the same dungeon data without reloading it, so state left behind by the
  // first run that affected a pick would show up here.
  EXPECT_EQ(play(), first);
}

}  // namespace
