// Dungeon and floor descriptors: the floor's fields with their defaults and
// reading rules, the floor scripts, recipe modes, the enemy list operations,
// and the data that makes a load fail.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/dictionaries/dungeonenums.h"
#include "support/dungeon_data.h"
#include "support/log_capture.h"

namespace {

using orrin::test::DungeonDataTest;
using orrin::test::kMinimalDungeon;
using orrin::test::FloorWith;
using orrin::test::kMinimalFloor;
using orrin::test::LogCapture;

// Two sets of defaults are at work: those of a record before any load, where the map type is -1,
// and those of a load that does not find the key, which gives 0. Code that tests for -1 can only
// tell that no floor was read yet.
TEST_F(DungeonDataTest, AFreshRecordAndAnEmptyFloorHoldTheirDefaults) {
  EXPECT_EQ(set_.GetMapType(), -1);
  EXPECT_EQ(set_.GetMapchipId(), -1);
  EXPECT_EQ(set_.GetMapWidth(), 0);
  EXPECT_STREQ(set_.GetZoneName(), "");

  // Holds no more than what a floor cannot do without, the map size and the player's point, so
  // everything else checked below is a default.
  ASSERT_TRUE(loadFloor(kMinimalFloor));
  EXPECT_EQ(set_.GetMapType(), 0);  // a read without the key gives 0
  EXPECT_EQ(set_.GetMapchipId(), 0);
  EXPECT_EQ(set_.GetFloorBgmId(), 0);
  EXPECT_FALSE(set_.IsDimnessEnabled());
  EXPECT_FALSE(set_.IsShadowEnabled());
  EXPECT_TRUE(set_.IsWaterwayEnabled());
  EXPECT_TRUE(set_.IsMissEnabled());
  EXPECT_TRUE(set_.IsDropItemEnabled());
  EXPECT_FALSE(set_.IsAnnounceEnabled());
  EXPECT_FALSE(set_.IsSpawnEventEnabled());
  EXPECT_FALSE(set_.IsCraftingEnabled());
  EXPECT_EQ(set_.GetMimicRate(), -1);
  EXPECT_EQ(set_.GetPowerDropRate(), 50);
  EXPECT_EQ(set_.GetNormalDropRate(), 2);
  EXPECT_EQ(set_.GetLupsyDropRate(), 0);
  EXPECT_EQ(set_.GetExcavateRate(), 30);
  EXPECT_EQ(set_.GetLupsyUpper(), 0);
  EXPECT_EQ(set_.GetFloorDesc().monsterHouseRate, -1);
  EXPECT_EQ(set_.GetMapWidth(), 60);
  EXPECT_EQ(set_.GetMapHeight(), 36);
  // Start values that the floor does not contain, so a getter that leaves one of its two outputs
  // unwritten would be noticed.
  int32_t x = -5, y = -5;
  set_.GetPlayerPoint(x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  // No lists: no enemies, npcs, generators or recipe modes.
  EXPECT_EQ(set_.GetFloorEnemyCount(), 0);
  EXPECT_EQ(set_.GetFloorNpcCount(), 0);
  EXPECT_EQ(set_.GetGeneratorCount(), 0);
  EXPECT_TRUE(set_.GetItemRecipeModes().empty());
  EXPECT_TRUE(set_.GetEquipRecipeModes().empty());
}

// Fields differ in what they do with a value of the wrong kind: some read it as 0, some by its Lua
// truth, and some keep a default that is not 0. Changing the rule of a field changes how existing
// data files read.
TEST_F(DungeonDataTest, FieldsFollowTheirReadingRules) {
  struct Case {
    const char* fields;
    // Every getter is widened to 32 bits here, which keeps the sign visible: a byte of all ones
    // comes out as 255 from an unsigned field and as -1 from a signed one.
    std::function<int32_t(const DungeonDescSet&)> get;
    int32_t expected;
  };
  // Values too wide for their field lose the upper bits: 257 - 256 = 1 for the zone id, 300 - 256
  // = 44 for the drop rate, and 200 - 256 = -56 in the signed byte of the mimic rate. The enemy
  // counts stop at the limit instead: 70000 gives 65535, where cutting bits would give 4464. A 0
  // is true for a truth field, as in Lua, but for a flag field it is no boolean and leaves the
  // default, so enable_waterway = 0 stays on.
  const Case cases[] = {
      // Numbers: truncated to 32 bits, then cut to the field's width.
      {"bgm_id = 7.9", [](auto& s) { return s.GetFloorBgmId(); }, 7},
      {"bgm_id = -3", [](auto& s) { return s.GetFloorBgmId(); }, -3},
      {"zone_id = 257", [](auto& s) { return s.GetZoneId(); }, 1},
      {"zone_id = -1", [](auto& s) { return s.GetZoneId(); }, 255},  // unsigned, zero-extended
      {"map_type = '1'", [](auto& s) { return s.GetMapType(); }, 1},  // a numeric string counts
      {"init_enemy_count = 'many'", [](auto& s) { return s.GetInitEnemyCount(); }, 0},
      // The enemy counts are cut to their fields, not wrapped (CheckFloorTables says so).
      {"max_enemy_count = 70000", [](auto& s) { return s.GetMaxEnemyCount(); }, 65535},
      {"enemy_pop_interval = 0/0", [](auto& s) { return s.GetEnemyPopInterval(); }, 0},  // NaN
      {"floor_type = 1e300", [](auto& s) { return s.GetFloorType(); }, 0},
      // Truth fields: every value but nil and false is true.
      {"enable_dimness = 0", [](auto& s) { return int32_t(s.IsDimnessEnabled()); }, 1},
      {"enable_shadow = false", [](auto& s) { return int32_t(s.IsShadowEnabled()); }, 0},
      {"enable_shadow = 'no'", [](auto& s) { return int32_t(s.IsShadowEnabled()); }, 1},
      // Flag fields: the default unless a boolean.
      {"enable_waterway = 0", [](auto& s) { return int32_t(s.IsWaterwayEnabled()); }, 1},
      {"enable_waterway = false", [](auto& s) { return int32_t(s.IsWaterwayEnabled()); }, 0},
      {"enable_announce = 1", [](auto& s) { return int32_t(s.IsAnnounceEnabled()); }, 0},
      {"enable_announce = true", [](auto& s) { return int32_t(s.IsAnnounceEnabled()); }, 1},
      {"enable_obf_identify = true", [](auto& s) { return int32_t(s.IsCraftIdentifyEnabled()); }, 1},
      // Integer fields: the default unless a number.
      {"mimic_rate = 200", [](auto& s) { return s.GetMimicRate(); }, -56},
      {"mimic_rate = true", [](auto& s) { return s.GetMimicRate(); }, -1},
      {"power_droprate = 'x'", [](auto& s) { return s.GetPowerDropRate(); }, 50},
      {"power_droprate = 300", [](auto& s) { return s.GetPowerDropRate(); }, 44},
      {"excavate_rate = 0", [](auto& s) { return s.GetExcavateRate(); }, 0},
      {"lupsy_upper = -12", [](auto& s) { return s.GetLupsyUpper(); }, -12},
      {"monsterhouse_rate = 200", [](auto& s) { return int32_t(s.GetFloorDesc().monsterHouseRate); }, -56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // The same record is loaded again for each row, so a field missing from this row's text has to
    // go back to its default and cannot keep the value of an earlier row.
    ASSERT_TRUE(loadFloor(FloorWith(c.fields)));
    EXPECT_EQ(c.get(set_), c.expected);
  }
}

TEST_F(DungeonDataTest, ListsAreReadInOrderWithEveryValue) {
  // The entries of enemies and npcs are plain lists whose meaning lies in the position. For an
  // enemy these are type, rank, level, x, y, value6, weight and value8; for an npc the sixth value
  // is the direction and the seventh value7.
  ASSERT_TRUE(loadFloor(FloorWith(
      "zone_name = 'Moss', generator = {{0, 3}, {9, 1}}, "
      "enemies = {{12, 1, 2, 40, 20, 4, 60, -1}, {13, 2, 3, -1, -1, 7, 30, 9}}, "
      "npcs = {{50, 1, 1, 10, 9, 2, 4294967295}}, "
      "monsterhouse_rate_table = {{4, 1}}, generator_desc = { Standard = { room_count_max = 12 } }")));
  EXPECT_STREQ(set_.GetZoneName(), "Moss");
  ASSERT_EQ(set_.GetGeneratorCount(), 2);
  // Index 1 is the second pair of the list: getters count from 0, the Lua tables from 1.
  EXPECT_EQ(set_.GetGenerator(1).id, 9);
  EXPECT_EQ(set_.GetGenerator(1).weight, 1);
  // Set by its name in a nested table, and only this one value; the load of the next floor below
  // shows that it falls back to 9.
  EXPECT_EQ(set_.GetGeneratorDesc().Standard.room_count_max, 12);
  ASSERT_EQ(set_.GetFloorEnemyCount(), 2);
  const FloorActorEntry& e = set_.GetFloorEnemy(1);
  EXPECT_EQ(e.actorType, 13);
  EXPECT_EQ(e.rank, 2);
  EXPECT_EQ(e.level, 3);
  EXPECT_EQ(e.x, -1);
  EXPECT_EQ(e.value6, 7);
  EXPECT_EQ(e.weight, 30);
  EXPECT_EQ(e.value8, 9);
  ASSERT_EQ(set_.GetFloorNpcCount(), 1);
  EXPECT_EQ(set_.GetFloorNpc(0).direction, 2);
  // The largest unsigned 32-bit number. It has to arrive whole, which a conversion through a
  // signed 32-bit integer could not guarantee.
  EXPECT_EQ(set_.GetFloorNpc(0).value7, 4294967295u);
  ASSERT_EQ(set_.GetFloorDesc().monsterHouseCandidates.size(), 1u);

  // The next floor starts from empty lists; scalars are overwritten.
  ASSERT_TRUE(loadFloor(kMinimalFloor, 1));
  EXPECT_EQ(set_.GetGeneratorCount(), 0);
  EXPECT_EQ(set_.GetFloorEnemyCount(), 0);
  EXPECT_TRUE(set_.GetFloorDesc().monsterHouseCandidates.empty());
  EXPECT_EQ(set_.GetGeneratorDesc().Standard.room_count_max, 9);
  EXPECT_STREQ(set_.GetZoneName(), "");
}

// What a floor's tables hold that would place nothing right is named as the
// file is read, with the file and the entry, and mended as the line says; the
// content build reports the same lines (CheckFloorTables).
TEST_F(DungeonDataTest, TheFloorTablesAreCheckedAsTheyAreRead) {
  // Each case has exactly one fault, with the line it must cause and, where something can be seen
  // in the record, a check of the state after mending.
  struct Case {
    const char* fields;
    const char* line;  // after "dungeon.spk[3/1]: FloorDesc: "
    std::function<void(const DungeonDescSet&)> check;
  };
  // A bad actor type removes only its own entry. A map size out of range is kept as asked, because
  // the refusal comes later, when the floor is set up. The first enemy count is cut to 0..65535
  // and then to the maximum: 2147483647 becomes 65535, which does not exceed the maximum of 65535,
  // so one line is given and not two.
  const Case cases[] = {
      {"enemies = {{12, 0, 1, -1, -1, 4, 60, -1}, {2147483647, 0, 1, -1, -1, 4, 40, -1}}",
       "enemies[2]: actor type 2147483647 is no actor type; the entry is left out",
       [](auto& s) {
         // The good entry stands before the bad one here and behind it in the npc case, so both
         // directions of closing the gap are covered.
         ASSERT_EQ(s.GetFloorEnemyCount(), 1);
         EXPECT_EQ(s.GetFloorEnemy(0).actorType, 12);
       }},
      {"npcs = {{999999, 1, 1, 10, 9, 2, 0}, {50, 1, 1, 11, 9, 2, 0}}",
       "npcs[1]: actor type 999999 is no actor type; the entry is left out",
       [](auto& s) {
         ASSERT_EQ(s.GetFloorNpcCount(), 1);
         EXPECT_EQ(s.GetFloorNpc(0).actorType, 50);
       }},
      {"player_point = {9999, -9999}", "player_point (9999, -9999) is outside the 60 x 36 map; the player starts on "
                                       "a free cell",
       nullptr},
      {"map_size = {100000, 100000}",
       "map_size 100000 x 100000 is outside 3..127 cells a side; the floor cannot be built",
       [](auto& s) { EXPECT_EQ(s.GetMapWidth(), 100000) << "the size asked, for the set-up's refusal"; }},
      {"init_enemy_count = 2147483647, max_enemy_count = 65535",
       "init_enemy_count 2147483647 is outside 0..65535; cut to 65535",
       [](auto& s) { EXPECT_EQ(s.GetInitEnemyCount(), 65535); }},
      {"init_enemy_count = -1, max_enemy_count = 4", "init_enemy_count -1 is outside 0..65535; cut to 0",
       [](auto& s) { EXPECT_EQ(s.GetInitEnemyCount(), 0); }},
      {"init_enemy_count = 9, max_enemy_count = 4", "init_enemy_count 9 is above max_enemy_count 4; cut to 4",
       [](auto& s) {
         EXPECT_EQ(s.GetInitEnemyCount(), 4);
         EXPECT_EQ(s.GetMaxEnemyCount(), 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    LogCapture log;
    // The map_size of FloorWith comes first: the case's own replaces it.
    ASSERT_TRUE(loadFloor(FloorWith(c.fields)));
    // The log line has the file and table in front; the list kept in the record holds the same
    // text without them.
    EXPECT_EQ(log.count(std::string("dungeon.spk[3/1]: FloorDesc: ") + c.line), 1) << log.text();
    // One fault, one line: mending a value must not set off a second complaint about the mended
    // value.
    ASSERT_EQ(set_.GetFloorProblems().size(), 1u);
    EXPECT_EQ(set_.GetFloorProblems()[0], c.line);
    // The player_point case has no check, since its start cell is chosen only when the floor is
    // built.
    if (c.check) c.check(set_);
  }
  // A sound floor: nothing said.
  LogCapture log;
  // The first count is below the maximum and the actor type is one that the earlier cases accept,
  // so neither the log nor the problem list may say anything.
  ASSERT_TRUE(loadFloor(FloorWith("init_enemy_count = 4, max_enemy_count = 7, enemies = {{12, 0, 1, -1, -1, 4, 1, -1}}")));
  EXPECT_TRUE(set_.GetFloorProblems().empty());
  EXPECT_EQ(log.count("FloorDesc"), 0) << log.text();
}

// Shorter lists are filled up with 0 to five entries, and longer ones keep all of theirs. A list
// that is there but empty therefore gives five zeros, while a missing one gives no entries at all;
// the two can be told apart.
TEST_F(DungeonDataTest, RecipeModesArePaddedToFiveBytes) {
  // Each entry is one byte: 257 becomes 1 and -1 becomes 255 before the padding is added.
  const struct {
    const char* fields;
    std::vector<uint8_t> expected;
  } cases[] = {
      {"item_recipe_mode = {1}", {1, 0, 0, 0, 0}},
      {"item_recipe_mode = {}", {0, 0, 0, 0, 0}},
      {"item_recipe_mode = {1, 1, 0, 0, 0, 1}", {1, 1, 0, 0, 0, 1}},
      {"item_recipe_mode = {257, -1}", {1, 255, 0, 0, 0}},
      {"", {}},
      {"item_recipe_mode = 1", {}},  // not a table: empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    ASSERT_TRUE(loadFloor(FloorWith(c.fields)));
    EXPECT_EQ(set_.GetItemRecipeModes(), c.expected);
  }
  // The equipment modes follow the same padding rule, checked once here.
  ASSERT_TRUE(loadFloor(FloorWith("equip_recipe_mode = {0, 1}")));
  EXPECT_EQ(set_.GetEquipRecipeModes(), (std::vector<uint8_t>{0, 1, 0, 0, 0}));
}

// Floors are passed from 0 but the ranges in the data count from 1, and an end of 0 means that the
// range has no end.
TEST_F(DungeonDataTest, TheLastCoveringFloorScriptRangeWins) {
  ASSERT_TRUE(loadDungeon(kMinimalDungeon));
  for (int32_t index : {0, 1, 5, 40}) EXPECT_EQ(set_.FloorFileEntry(index), index + 1) << "no ranges: entry n";

  // Index 2 is floor 3, which both ranges cover; the later one wins and gives 20. Indexes 0 and 1
  // lie only in the first range and give 10.
  ASSERT_TRUE(loadDungeon(std::string(kMinimalDungeon) +
                          "DungeonDesc = { floor_script_table = { {{1, 3}, 10}, {{3, 0}, 20} } }"));
  const int32_t expected[] = {10, 10, 20, 20, 20};
  for (int32_t index = 0; index < 5; ++index) EXPECT_EQ(set_.FloorFileEntry(index), expected[index]) << index;
  // Far beyond every number written in the table, yet still covered by the range without an end.
  EXPECT_EQ(set_.FloorFileEntry(99), 20);
}

// The percentage given is the share the new enemy should have once it is in the list, so the
// weight is share * total / (100 - share), with the total taken before adding.
TEST_F(DungeonDataTest, AddFloorEnemyGivesTheShareOfTheNewTotal) {
  ASSERT_TRUE(loadFloor(FloorWith("enemies = {{12, 1, 1, -1, -1, 4, 100, -1}, {13, 1, 1, -1, -1, 4, 200, -1}}")));
  // The total is 100 + 200 = 300, which gives 100, and 100 of the new 400 is the 25 percent asked
  // for. Rank and level come from the call; the position and the other values are filled in with
  // fixed ones.
  set_.AddFloorEnemy(9, 1, 3, 25);  // 25 * 300 / 75
  ASSERT_EQ(set_.GetFloorEnemyCount(), 3);
  const FloorActorEntry& added = set_.GetFloorEnemy(2);
  EXPECT_EQ(added.weight, 100);
  EXPECT_EQ(added.actorType, 9);
  EXPECT_EQ(added.rank, 1);
  EXPECT_EQ(added.level, 3);
  EXPECT_EQ(added.x, -1);
  EXPECT_EQ(added.y, -1);
  EXPECT_EQ(added.value6, 4);
  EXPECT_EQ(added.value8, -1);
  // The enemy added before counts in the total now: 400 of the new 800 is one half.
  set_.AddFloorEnemy(9, 1, 3, 50);  // 50 * 400 / 50
  EXPECT_EQ(set_.GetFloorEnemy(3).weight, 400);
  // With 100 the formula would divide by zero, and above it the weight would be negative, so such
  // a share is not scaled.
  set_.AddFloorEnemy(9, 1, 3, 150);  // 100 or more: stored as given
  EXPECT_EQ(set_.GetFloorEnemy(4).weight, 150);

  // Removes all three entries of the type, whatever their weights, and keeps the order of the
  // rest.
  set_.RemoveFloorEnemiesOfType(9);
  ASSERT_EQ(set_.GetFloorEnemyCount(), 2);
  EXPECT_EQ(set_.GetFloorEnemy(0).actorType, 12);
  EXPECT_EQ(set_.GetFloorEnemy(1).actorType, 13);

  set_.ClearFloorEnemies();
  set_.AddFloorEnemy(9, 1, 0, 25);  // empty list: the share itself
  EXPECT_EQ(set_.GetFloorEnemy(0).weight, 25);
  set_.ClearFloorEnemies();
  // An entry of weight 0 makes a list that is not empty but still has a total of 0. The formula
  // would give 0 for anything added to it, so the test for using the share itself has to look at
  // the total and not at the length.
  set_.AddFloorEnemy(7, 1, 0, 0);
  set_.AddFloorEnemy(9, 1, 0, 30);  // a total of 0: the share itself
  EXPECT_EQ(set_.GetFloorEnemy(1).weight, 30);
}

// Unlike the faults that are mended, these refuse the whole load. The message gives the path to
// the element, counted from 1 as in the data file, so its author can find it.
TEST_F(DungeonDataTest, BrokenDataFailsTheLoadWithOneLineNamingTheElement) {
  // The three ranges a monster house entry must have. Entries built with it fail only because of
  // what the case adds or, for the one written out without item_count, leaves out.
  const std::string room = "enemy_count = {1, 2}, item_count = {1, 2}, trap_count = {1, 2}";
  // The flag chooses between the floor reader and the dungeon reader. They also name different
  // files in the log, the first ending in 1 and the second in 0.
  const struct {
    bool floor;
    std::string chunk;
    const char* logged;
  } cases[] = {
      {true, "FloorDesc = { player_point = {1, 1} }", "dungeon.spk[3/1]: FloorDesc.map_size: a table {first, second} is required, got nil"},
      {true, "FloorDesc = { map_size = 60, player_point = {1, 1} }", "FloorDesc.map_size: a table {first, second} is required, got number"},
      {true, "FloorDesc = { map_size = {60, 36} }", "FloorDesc.player_point: a table"},
      {true, FloorWith("enemies = 5"), "FloorDesc.enemies: a table is required, got number"},
      {true, FloorWith("npcs = {{1, 2}, 'x'}"), "FloorDesc.npcs[2]: each element must be a table, got string"},
      {true, FloorWith("zone_name = {}"), "FloorDesc.zone_name: a string is required, got table"},
      {true, FloorWith("generator = {n = 1, [70000] = {0, 1}}") + " for i = 1, 69999 do FloorDesc.generator[i] = {0, 1} end",
       "FloorDesc.generator: the list has 70000 elements, more than 65535"},
      {false, "", "dungeon.spk[3/0]: DropRangeTable: a table is required, got nil"},
      {false, "DropRangeTable = 'none'", "DropRangeTable: a table is required, got string"},
      {false, "DropRangeTable = { items = {{{1, 0}}} }", "DropRangeTable.items[1][2]: a table is required, got nil"},
      {false, "DropRangeTable = {} DungeonDesc = { shop_rate_table = 3 }", "DungeonDesc.shop_rate_table: a table is required"},
      {false, "DropRangeTable = {} MonsterHouseTable = {{ enemy_count = {1, 2}, trap_count = {1, 2} }}",
       "MonsterHouseTable[1].item_count: a table is required, got nil"},
      {false, "DropRangeTable = {} MonsterHouseTable = {{ " + room + " }, { " + room + ", enter_msg = '" + std::string(256, 'x') + "' }}",
       "MonsterHouseTable[2].enter_msg: the text has 256 bytes, more than 255"},
      {false, "DropRangeTable = {} ItemDropTable = {{5, 1, 1, nil, nil, 2}} ConditionalItems = {'a'}",
       "ItemDropTable[1][6]: ConditionalItems[2] names no function"},
      {false, "DropRangeTable = {} ItemDropTable = {{5, 1, 1, nil, nil, 1}} ConditionalItems = {'missing'}",
       "ItemDropTable[1][6]: the condition missing is not a function"},
      {false, "DropRangeTable = {} ItemDropTable = {{5, 1, 1, nil, nil, 1}} ConditionalItems = {'" + std::string(64, 'f') + "'}",
       "ConditionalItems[1] is longer than 63 bytes"},
      {false, "DropRangeTable = {} ItemDropTable = {{5, 1, 1, 7}}", "ItemDropTable[1][4]: a table is required, got number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk.substr(0, 120));
    // Each case starts from a state without the tables of the one before.
    ASSERT_TRUE(run("DungeonDesc, MonsterHouseTable, ItemDropTable, ConditionalItems, FloorDesc = nil"));
    LogCapture log;
    if (c.floor) {
      EXPECT_FALSE(loadFloor(c.chunk));
    } else {
      EXPECT_FALSE(loadDungeon(c.chunk));
    }
    // Exactly one line: reading stops at the first fault, and the levels above must not report it
    // again.
    EXPECT_EQ(log.count(c.logged), 1) << log.text();
  }
}

TEST_F(DungeonDataTest, ChunksThatDoNotCompileFailAndRunTimeErrorsKeepWhatRan) {
  {
    LogCapture log;
    // The brace is never closed, so nothing of the chunk runs and no floor is read.
    EXPECT_FALSE(loadFloor("FloorDesc = {"));
    EXPECT_NE(log.text().find("dungeon.spk[3/1]"), std::string::npos) << log.text();
  }
  LogCapture log;
  // The error comes between the two assignments: the value 4 was set before it, the one after it
  // is never reached, and the load still succeeds with what is there.
  ASSERT_TRUE(loadFloor(std::string(kMinimalFloor) + " FloorDesc.bgm_id = 4 error('late') FloorDesc.bgm_id = 5"));
  EXPECT_EQ(set_.GetFloorBgmId(), 4);
  EXPECT_NE(log.text().find("late"), std::string::npos);
}

// Missing keys are common in these tables and stand for defaults. A lookup that followed
// metatables would run code from the data file for each of them, so the fields have to be read
// raw.
TEST_F(DungeonDataTest, ScriptsCannotRunCodeWhileTheirTablesAreRead) {
  // Metatables are not consulted: an __index that raises or yields is never
  // called, and what the table holds itself is read.
  ASSERT_TRUE(loadFloor(
      "local trap = { __index = function() error('called') end } "
      "FloorDesc = setmetatable({ map_size = setmetatable({60, 36}, trap), player_point = {2, 3} }, trap) "
      "setmetatable(_G, trap)"));
  // The size table carries the trap as well; its two entries are its own and are read without
  // touching it.
  EXPECT_EQ(set_.GetMapWidth(), 60);
  // The floor has no power_droprate. A lookup through the metatable would raise 'called' here; the
  // default of 50 shows that it was not asked.
  EXPECT_EQ(set_.GetPowerDropRate(), 50);
  // Takes the trap off the global table again; as long as it is there, reading any undefined
  // global in this state raises the error.
  ASSERT_TRUE(run("setmetatable(_G, nil)"));
}

// The enumerations are exported into the state before the chunk runs. Without them eFloorType
// would be nil, and indexing it would stop the chunk before FloorDesc is assigned.
TEST_F(DungeonDataTest, DataFilesMayNameTheDungeonEnumerations) {
  LuaExportDungeonDataEnums(L);
  ASSERT_TRUE(loadFloor(FloorWith("floor_type = eFloorType.Boss, map_type = eMapType.FixedMap")));
  EXPECT_EQ(set_.GetFloorType(), 1);
  EXPECT_EQ(set_.GetMapType(), 1);
  // Data files store the plain numbers behind these names, so the values are pinned here:
  // renumbering an enumeration would change the meaning of files that write the number instead of
  // the name.
  EXPECT_EQ(number("eItemCategory.Card"), 5);
  EXPECT_EQ(number("eItemCategory.Stair"), 14);
  EXPECT_EQ(number("eItemCategory.MaxItem"), 15);
  EXPECT_EQ(number("eShopType.Bartolk"), 1);
  EXPECT_EQ(number("eFloorType.MaxFloor"), 3);
}

}  // namespace
