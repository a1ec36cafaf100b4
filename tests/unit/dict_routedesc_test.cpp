// Route and zone tables: defaults and switches of a route, prizes, the
// entry mask and floor count from the game flags, zones, and the data that
// makes the route file fail.
#include <gtest/gtest.h>

#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/state/gamevarstore.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

using orrin::test::LogCapture;
using orrin::test::ScriptStateTest;

// Feeds small Lua chunks to a RouteDescSet and checks the routes, prizes, zones and messages that
// come out. The fixture wraps the fields a test cares about in a single route record; tests that
// need a whole table, or data that must be refused, pass a complete chunk. Optional keys fall back
// to defaults, while a missing required table stops the load and logs its path. Values that depend
// on game flags change only in RefreshRouteSwitches, so it has to run after the load and again
// after each flag change.
const char kRequired[] = "floor_count = {3, 5}, caution_turn_count = {1, 2, 3}";

// All loads of one test go into the same routes_ through the manager_ of the base fixture, so a
// test may load several times in a row.
class RouteDescTest : public ScriptStateTest {
 protected:
  // The last argument is the name the chunk runs under; the syntax error case below looks for it
  // in the log.
  bool load(const std::string& chunk) { return routes_.LoadChunk(&manager_, chunk.data(), chunk.size(), "dungeon.spk[1/0]"); }
  // One route record with the required tables and the given fields.
  const RouteDesc& route(const std::string& fields) {
    // With empty fields the record ends in a comma, which a Lua table constructor allows.
    EXPECT_TRUE(load("RouteDescTable = { { " + std::string(kRequired) + ", " + fields + " } }"));
    // The capacity test comes here once per row with the same routes_, so a count of 1 also shows
    // that a load replaces the earlier routes instead of adding to them.
    EXPECT_EQ(routes_.GetRouteCount(), 1);
    // The reference points into routes_, whose routes the next load replaces; fetch it again after
    // loading.
    return *routes_.GetRoute(0);
  }
  RouteDescSet routes_;
};

TEST_F(RouteDescTest, ARouteWithOnlyItsRequiredTablesHoldsTheDefaults) {
  const RouteDesc& r = route("");
  EXPECT_EQ(r.storyType, 0);
  EXPECT_FALSE(r.stronghold);
  EXPECT_EQ(r.difficulty, 1);
  EXPECT_TRUE(r.recordResult);
  EXPECT_TRUE(r.partnerFilterExcludeCheck);
  EXPECT_TRUE(r.onlyAvailablePlayers);
  EXPECT_EQ(r.inventoryCapacity, 20);
  // -1 stands for no flag here, since 0 upward can be a flag number.
  EXPECT_EQ(r.clearFlag, -1);
  EXPECT_EQ(r.partnerFilterDisableFlag, -1);
  EXPECT_EQ(r.playerExpRate, 100);
  EXPECT_EQ(r.partnerEquipExpRate, 100);
  EXPECT_EQ(r.levelLimit, 99);
  EXPECT_EQ(r.craftingFilter, -1);
  EXPECT_EQ(r.combineCost, 100);
  EXPECT_EQ(r.tagCombineCost, 25);
  EXPECT_EQ(r.blendingCost, 1);
  EXPECT_EQ(r.smithingConst, 10);
  EXPECT_EQ(r.appraisalCosts, (std::array<uint16_t, 3>{15, 5, 5}));
  EXPECT_FLOAT_EQ(r.appraisalFactor, 1.0f);
  EXPECT_FLOAT_EQ(r.healingRatio, 0.01f);
  EXPECT_EQ(r.nextDungeonId, 0);
  EXPECT_EQ(r.nextDungeonScript, -1);
  EXPECT_EQ(r.floorCounts, (std::array<uint32_t, 2>{3, 5}));
  // Before any refresh the count in use is the first of the pair.
  EXPECT_EQ(r.floorCount, 3u);
  EXPECT_EQ(r.cautionTurnCounts, (std::array<uint16_t, 3>{1, 2, 3}));
  // The mask stays 0 until a refresh works it out from the entry points.
  EXPECT_EQ(r.entryMask, 0u);
  EXPECT_EQ(r.itemRecipeModes, std::vector<uint8_t>(5, 0)) << "a route without the key has five zero bytes";
  EXPECT_EQ(r.equipRecipeModes, std::vector<uint8_t>(5, 0));
  EXPECT_TRUE(r.name.empty());
  EXPECT_TRUE(r.firstTimePrizes.empty());
  EXPECT_TRUE(r.availablePlayers.empty());
}

// With skin_dive true a written 50 gives 20. Without it the value is held to 30, so 50 becomes 30
// while 12 passes as written. Text in place of the number gives the default 20 and does not fail
// the load.
TEST_F(RouteDescTest, InventoryCapacityFollowsSkinDiveAndItsCap) {
  const struct {
    const char* fields;
    uint16_t capacity;
  } cases[] = {
      {"skin_dive = true, inventory_capacity = 50", 20},
      {"skin_dive = false, inventory_capacity = 50", 30},
      {"inventory_capacity = 12", 12},
      {"", 20},
      {"skin_dive = 1, inventory_capacity = 25", 25},  // not a boolean: the default false
      {"inventory_capacity = 'x'", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(route(c.fields).inventoryCapacity, c.capacity);
  }
}

TEST_F(RouteDescTest, SwitchesRatesAndTextsAreRead) {
  // Keys such as secrete_floor_count, pazzle and next_dungeon_scrpit must match the loader letter
  // for letter, and some feed a field of another name: obf_disable sets craftingDisabled.
  const RouteDesc& r = route(
      "story_type = 3, stronghold = true, difficulty = 2, secrete_floor_count = true, solo = true, "
      "record_result = false, curse_rate = 5, mimic_rate = 300, partner_deadend = true, hand_digging = true, "
      "non_corridor = true, obf_disable = true, trap_available = true, floor_selectable = true, "
      "retry_disable = true, pazzle = true, invalid_trophy = true, invalid_item_obtaining = true, "
      "partner_filter_exclude_check = false, route_select_page = 2, unidentified_items = 16, "
      "partner_filter_disable_flag = 70, player_exp_rate = 80, player_equipexp_rate = 90, "
      "partner_exp_rate = 120, partner_equipexp_rate = 130, time_limit = 5000, level_limit = 10, "
      "obf_filter = 3, combine_cost = 80, tag_combine_cost = 30, blending_cost = 2, smithing_const = 12, "
      "appraisal_cost = {20, 4, 5, 1.5}, only_available_players = false, healing_ratio = 0.5, "
      "next_dungeon_id = 2, next_dungeon_scrpit = 1, name = 'Caves', description = 'Damp', rule = 'Careful', "
      "order = 4, item_recipe_mode = {1, 1}, equip_recipe_mode = 'x', partner_filter = {46, 47}");
  EXPECT_EQ(r.storyType, 3);
  // One failed switch fails the whole chain without saying which, so check them singly when this
  // line breaks.
  EXPECT_TRUE(r.stronghold && r.secretFloorCount && r.solo && r.partnerDeadEnd && r.handDigging && r.nonCorridor &&
              r.craftingDisabled && r.trapAvailable && r.floorSelectable && r.retryDisabled && r.puzzle &&
              r.invalidTrophy && r.invalidItemObtaining);
  // These three default to true, so the chunk writes false; a loader that ignored the keys would
  // fail here.
  EXPECT_FALSE(r.recordResult);
  EXPECT_FALSE(r.partnerFilterExcludeCheck);
  EXPECT_FALSE(r.onlyAvailablePlayers);
  // The rate keeps only its low byte: 300 - 256 = 44. It is not held to 255.
  EXPECT_EQ(r.mimicRate, 44);
  EXPECT_EQ(r.routeSelectPage, 2);
  EXPECT_EQ(r.unidentifiedItems, 16);
  EXPECT_EQ(r.partnerFilterDisableFlag, 70);
  EXPECT_EQ(r.partnerEquipExpRate, 130);
  EXPECT_EQ(r.timeLimit, 5000);
  EXPECT_EQ(r.levelLimit, 10);
  EXPECT_EQ(r.smithingConst, 12);
  // appraisal_cost carries four numbers: the first three are whole costs, and the fourth, 1.5,
  // goes to appraisalFactor.
  EXPECT_EQ(r.appraisalCosts, (std::array<uint16_t, 3>{20, 4, 5}));
  EXPECT_FLOAT_EQ(r.appraisalFactor, 1.5f);
  EXPECT_FLOAT_EQ(r.healingRatio, 0.5f);
  EXPECT_EQ(r.nextDungeonScript, 1);
  EXPECT_EQ(r.name, "Caves");
  EXPECT_EQ(r.rule, "Careful");
  EXPECT_EQ(r.order, 4);
  // A short list is filled up with zeros to five entries, so {1, 1} gives 1, 1, 0, 0, 0. The text
  // given for the equipment list counts as no list and gives five zeros, unlike the required
  // tables, where a wrong type fails the load.
  EXPECT_EQ(r.itemRecipeModes, (std::vector<uint8_t>{1, 1, 0, 0, 0}));
  EXPECT_EQ(r.equipRecipeModes, std::vector<uint8_t>(5, 0));
  EXPECT_EQ(r.partnerFilter, (std::vector<uint16_t>{46, 47}));
}

TEST_F(RouteDescTest, PlayersEntryPointsAndPrizes) {
  const RouteDesc& r = route(
      "available_players = {{45, -1}, {48, 43}, {}}, entry_point = {{1, -1}, {2, 7}, {4, 9}, {'x'}}, "
      "prize = { first_time = {{how_to_get = 1, prize_list = {{5, 3}, {12, 0, 25}}}}, "
      "          after_the_first = {{how_to_get = 0, get_count = 2, prize_list = {}}} }");
  ASSERT_EQ(r.availablePlayers.size(), 3u);
  EXPECT_EQ(r.availablePlayers[1].actorType, 48);
  EXPECT_EQ(r.availablePlayers[1].flag, 43);
  EXPECT_EQ(r.availablePlayers[2].actorType, 45) << "an element without numbers allows type 45 always";
  EXPECT_EQ(r.availablePlayers[2].flag, -1);
  ASSERT_EQ(r.entryPoints.size(), 4u);
  // The element {'x'} is kept with mask 0 and no flag, so it adds no bit to the entry mask.
  EXPECT_EQ(r.entryPoints[3].mask, 0);
  EXPECT_EQ(r.entryPoints[3].flag, -1);
  ASSERT_EQ(r.firstTimePrizes.size(), 1u);
  EXPECT_EQ(r.firstTimePrizes[0].howToGet, 1);
  ASSERT_EQ(r.firstTimePrizes[0].prizes.size(), 2u);
  EXPECT_EQ(r.firstTimePrizes[0].prizes[0].category, 5);
  EXPECT_EQ(r.firstTimePrizes[0].prizes[0].type, 3);
  // The third number of a prize is optional: {5, 3} reads as value 0, {12, 0, 25} as value 25.
  EXPECT_EQ(r.firstTimePrizes[0].prizes[0].value, 0);
  EXPECT_EQ(r.firstTimePrizes[0].prizes[1].value, 25);
  ASSERT_EQ(r.laterPrizes.size(), 1u);
  EXPECT_EQ(r.laterPrizes[0].count, 2);
  // An empty prize_list is accepted; leaving the key out fails the load, as a later test shows.
  EXPECT_TRUE(r.laterPrizes[0].prizes.empty());
}

// A draw count past what a storage holds, or below 0, is held to that range
// where it is read, so a damaged route file cannot make the hand-out allocate
// billions of prizes.
TEST_F(RouteDescTest, PrizeDrawCountsAreHeldToTheStoragesSize) {
  const RouteDesc& r = route(
      "prize = { first_time = {{how_to_get = 0, get_count = 2000000000, prize_list = {{5, 3}}}, "
      "                        {how_to_get = 0, get_count = -4, prize_list = {{5, 3}}}, "
      "                        {how_to_get = 0, get_count = 2560, prize_list = {{5, 3}}}} }");
  // Out of range entries stay in the list with a corrected count, and 2560 itself is still
  // allowed.
  ASSERT_EQ(r.firstTimePrizes.size(), 3u);
  EXPECT_EQ(r.firstTimePrizes[0].count, 2560);
  EXPECT_EQ(r.firstTimePrizes[1].count, 0);
  EXPECT_EQ(r.firstTimePrizes[2].count, 2560);
}

TEST_F(RouteDescTest, TheGameFlagsChooseTheEntryMaskAndTheFloorCount) {
  ASSERT_TRUE(load(std::string("RouteDescTable = { { clear_flag = 40, floor_count = {10, 25}, ") +
                   "caution_turn_count = {1, 2, 3}, entry_point = {{1, -1}, {2, 7}, {4, 9}} } }"));
  GameVarStore vars;
  vars.SetFlag(7, true);
  routes_.RefreshRouteSwitches(vars);
  // Bit 1 has flag -1 and needs nothing, bit 2 has its flag 7 set, and bit 4 still waits for flag
  // 9: 1 + 2 = 3.
  EXPECT_EQ(routes_.GetRoute(0)->entryMask, 3u);
  EXPECT_EQ(routes_.GetRoute(0)->floorCount, 10u);
  vars.SetFlag(40, true);
  EXPECT_EQ(routes_.GetRoute(0)->floorCount, 10u) << "only a refresh changes it";
  routes_.RefreshRouteSwitches(vars);
  EXPECT_EQ(routes_.GetRoute(0)->floorCount, 25u);
  // Clearing flag 40 must bring back the first count, so a refresh has to choose from the stored
  // pair each time and not overwrite it.
  vars.SetFlag(40, false);
  vars.SetFlag(9, true);
  routes_.RefreshRouteSwitches(vars);
  EXPECT_EQ(routes_.GetRoute(0)->floorCount, 10u);
  // Flag 7 is still set and flag 9 now is too: 1 + 2 + 4 = 7.
  EXPECT_EQ(routes_.GetRoute(0)->entryMask, 7u);
}

TEST_F(RouteDescTest, ZonesAndClearTexts) {
  ASSERT_TRUE(load(std::string("RouteDescTable = {} RouteClearResultMessage = {'one', 'two'} ") +
                   "ZoneDescTable = { {3, 1, 10, 0, 'Upper'}, {3, 11, 20, 5, 'Lower'}, {4, 1, 20, -1, 'Other'}, {} }"));
  // A row gives the dungeon, first floor, last floor, a number and the name. Floor 12 lies in 11
  // to 20 of dungeon 3, hence Lower.
  const ZoneDesc* zone = routes_.FindZone(3, 12);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->name, "Lower");
  EXPECT_EQ(zone->value4, 5);
  // The last floor belongs to its zone: 10 is still Upper, and 21 is past both zones of dungeon 3.
  EXPECT_EQ(routes_.FindZone(3, 10)->name, "Upper");
  EXPECT_EQ(routes_.FindZone(3, 21), nullptr);
  EXPECT_EQ(routes_.FindZone(5, 1), nullptr);
  // The row without values keeps its place as the fourth zone and takes the defaults.
  const ZoneDesc& empty = routes_.GetZones()[3];
  EXPECT_EQ(empty.dungeonId, 0);
  EXPECT_EQ(empty.firstFloor, -1);
  EXPECT_EQ(empty.lastFloor, -1);
  ASSERT_EQ(routes_.GetClearResultMessageCount(), 2);
  EXPECT_EQ(routes_.GetClearResultMessage(1), "two");
  EXPECT_EQ(routes_.GetRouteCount(), 0);
  // An empty route table loads, and asking for a route past its end gives null, which callers have
  // to check.
  EXPECT_EQ(routes_.GetRoute(0), nullptr);
}

// The logged path counts elements from 1, as Lua does, and names the table down to the missing
// key; each row expects its message exactly once.
TEST_F(RouteDescTest, MissingRequiredTablesFailTheLoad) {
  const struct {
    std::string chunk;
    const char* logged;
  } cases[] = {
      {"RouteDescTable = { { caution_turn_count = {1, 2, 3} } }", "RouteDescTable[1].floor_count: a table is required, got nil"},
      {"RouteDescTable = { { floor_count = 4, caution_turn_count = {1, 2, 3} } }", "RouteDescTable[1].floor_count: a table is required, got number"},
      {std::string("RouteDescTable = { { ") + kRequired + " }, { floor_count = {1, 1} } }", "RouteDescTable[2].caution_turn_count"},
      {std::string("RouteDescTable = { { ") + kRequired + ", prize = { first_time = {{how_to_get = 1}} } } }",
       "RouteDescTable[1].prize.first_time[1].prize_list: a table is required, got nil"},
      {"RouteDescTable = { 5 }", "RouteDescTable[1]: each element must be a table, got number"},
      {"RouteDescTable = {} RouteClearResultMessage = { {} }", "RouteClearResultMessage[1]: a string is required, got table"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    // A capture for each row keeps one row's messages out of the next row's count.
    LogCapture log;
    EXPECT_FALSE(load(c.chunk));
    EXPECT_EQ(log.count(c.logged), 1) << log.text();
  }
  LogCapture log;
  // The unclosed table fails before any field is read, so the message can only name the chunk.
  EXPECT_FALSE(load("RouteDescTable = {"));
  EXPECT_NE(log.text().find("dungeon.spk[1/0]"), std::string::npos);
}

TEST(RouteDescState, TheRouteFileRunsInAStateWithoutTheDungeonLibrary) {
  // The title's state: the base and table libraries only.
  ScriptManager manager;
  ASSERT_TRUE(manager.Initialize());
  manager.OpenLibraries(ScriptManager::LibTable);
  const std::string chunk = std::string("RouteDescTable = { { name = 'Home', ") + kRequired + " } }";
  RouteDescSet routes;
  ASSERT_TRUE(routes.LoadChunk(&manager, chunk.data(), chunk.size(), "dungeon.spk[1/0]"));
  EXPECT_EQ(routes.GetRoute(0)->name, "Home");
  // The Dungeon global is still nil after the load, so the loader neither needs that library nor
  // opens it.
  EXPECT_EQ(LuaEvalString(manager.GetState(), "return type(Dungeon)").text, "nil");
}

}  // namespace
