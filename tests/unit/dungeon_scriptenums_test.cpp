// The game enumerations as the scripts see them: the tables in their order,
// the dungeon's own tables with their values and closing members, eDirFlag,
// and a second publication replacing each table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script/gameenums.h"
#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

// Checks what a Lua script finds in the game's enumeration tables. One test compares the native
// list from GameEnumTables() with the expected names and needs no Lua state. The others use this
// fixture, which exports the enums into the state L during SetUp and then reads them back as Lua
// expressions.
class GameEnumsTest : public ScriptStateTest {
 protected:
  void SetUp() override {
    ScriptStateTest::SetUp();
    // L belongs to the base fixture, so the export has to come after the base SetUp.
    LuaExportGameEnums(L);
  }
  double value(const std::string& expression) { return number(expression); }
};

TEST(GameEnumTables, ComeInTheirOrder) {
  std::vector<std::string> names;
  for (const GameEnumTable& table : GameEnumTables()) names.push_back(table.name);
  const std::vector<std::string> expected = {
      "eGV",        "eCosType",       "eDrawPriority", "eBlendMode", "eBGMType",   "eSEType",
      "eJingle",    "eDirectionType", "eFloorType",    "eMapType",   "eGenerateType", "eRoomType",
      "eCellType",  "eEventType",     "eEventMode",    "eShopType",      "eStoryType",    "eActorCategory", "eConditionType", "eItemCategory", "eDirFlag",
      "eAnim",      "eMovieType",     "eLandformType", "eRPFlags",      "eTrophy",    "eGameFlags", "eMenuType"};
  // The whole vectors are compared, so a missing, extra or swapped name fails. A new table has to
  // be entered here at its own position.
  EXPECT_EQ(names, expected);
}

TEST_F(GameEnumsTest, DungeonTablesCarryTheirValues) {
  struct Case {
    const char* expression;
    double value;
  };
  // In the flag tables the closing member counts bits rather than following the largest value:
  // Teleport is 256, bit 8, and Max is 9. In a plain table it is one past the last value, as with
  // Door 9 and MaxCell 10. Two names may share a value, as eEventMode.OnCell and eEventMode.Actor
  // do.
  const Case cases[] = {
      {"eGameFlags.GameOver", 1},       {"eGameFlags.Teleport", 256},    {"eGameFlags.Max", 9},
      {"eCellType.Door", 9},            {"eCellType.MaxCell", 10},       {"eDirectionType.NorthWest", 7},
      {"eDirectionType.MaxDirection", 8}, {"eFloorType.Stronghold", 2},  {"eMapType.MaxMap", 2},
      {"eGenerateType.Warp", 10},       {"eGenerateType.MaxGenerate", 11}, {"eRoomType.WaterMaze", 5},
      {"eRoomType.MaxRoom", 6},         {"eRPFlags.WithoutTreasure", 8}, {"eRPFlags.Force", 32},
      {"eRPFlags.MaxFlags", 6},         {"eShopType.MaxShop", 2},        {"eStoryType.Main", 0},
      {"eStoryType.MaxStory", 6},       {"eMovieType.MaxMovie", 25},     {"eDirFlag.Front", 0},
      {"eDirFlag.DiagonalFront", 1},    {"eDirFlag.Side", 2},            {"eDirFlag.DiagonalBack", 4},
      {"eDirFlag.Back", 8},             {"eEventType.CallScript", 0},    {"eEventType.Partner", 20},
      {"eEventType.Teleporter", 25},    {"eEventType.Npc", 26},          {"eEventType.MaxEvent", 27},
      {"eEventMode.OnCell", 0},         {"eEventMode.Talk", 1},          {"eEventMode.Actor", 0},
      {"eEventMode.TakeDamage", 2},     {"eEventMode.EquipLevelUp", 6},  {"eEventMode.MaxMode", 9},
      {"eLandformType.Bog", 0},         {"eLandformType.Fire", 2},       {"eLandformType.Poisonswamp", 14},
      {"eLandformType.PoisonFog", 16},  {"eLandformType.P300wave", 30},  {"eLandformType.MaxLandform", 31},
      {"eMenuType.Cross", 0},           {"eMenuType.Stair", 4},          {"eMenuType.GachaListMenu", 23},
      {"eMenuType.QuelsworthPasswordMenu", 24}, {"eMenuType.MaxMenu", 25},
  };
  for (const Case& c : cases) EXPECT_EQ(value(c.expression), c.value) << c.expression;
  // The keys are strings, which Lua's length operator does not count, so the members are counted
  // with pairs.
  EXPECT_TRUE(run("n = 0 for _ in pairs(eDirFlag) do n = n + 1 end"));
  EXPECT_EQ(value("n"), 5) << "eDirFlag has no closing member";
}

TEST_F(GameEnumsTest, PublishingAgainReplacesEachTable) {
  // old keeps the first table reachable. After the second export the 1 shows that the spoiled 99
  // is gone, and the inequality shows that a new table took the place of the old one instead of
  // being refilled.
  ASSERT_TRUE(run("old = eGameFlags; eGameFlags.GameOver = 99"));
  LuaExportGameEnums(L);
  EXPECT_EQ(value("eGameFlags.GameOver"), 1);
  EXPECT_EQ(text("tostring(old ~= eGameFlags)"), "true");
}

}  // namespace
