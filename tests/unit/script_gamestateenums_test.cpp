// The game-state enumerations as scripts see them: every variable and flag by
// its name, the closing values, and the costume types.
#include <gtest/gtest.h>

#include <string>

#include "game/script/gamestateenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamevarstore.h"
#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

// Before each test the variable, flag and costume enumerations are exported into the Lua state,
// and the tests read them back as script expressions. The first compares chosen names with literal
// numbers, so an entry inserted in the middle of an enumeration shows up even if C++ and script
// still agree. The second walks the tables with pairs, and the third carries numbers from the
// script into a GameVarStore and reads them back with the C++ enumerators.
class GameStateEnumTest : public ScriptStateTest {
 protected:
  void SetUp() override {
    // The base set-up goes first because both exports work on its L.
    ScriptStateTest::SetUp();
    LuaExportGameVarEnums(L);
    LuaExportCosTypeEnum(L);
  }
};

TEST_F(GameStateEnumTest, NamesReadAsTheirIndices) {
  struct Case {
    const char* expression;
    double expected;
  } cases[] = {
      {"eGV.ending_type", 0},
      {"eGV.palvorth_intimacy", 13},
      {"eGV.dlc01_route_05_clear_count", 18},
      {"eGV.cr_pazzle_leached_floor_count", 27},
      {"eGV.Dungeon_Temp_count_10", 37},
      {"eGV.Max", 38},
      {"eGF.back_to_title", 0},
      {"eGF.chapter_01", 47},
      {"eGF.unrecorded_result", 145},
      {"eGF.invalid_suspend", 146},
      {"eGF.route_P12_clear", 182},
      {"eGF.bramvelle_adventure_02", 257},
      {"eGF.dlc01_route_07_clear", 335},
      {"eGF.route_R04_clear", 390},
      {"eGF.adc02_Unlock_Fusion", 559},
      {"eGF.SceneList_188", 766},
      {"eGF.CharacterList_BossTalvo", 819},
      {"eGF.ContinueFromTutorial", 820},
      {"eGF.Max", 821},
      {"eCosType.TalvoDefault", 0},
      {"eCosType.TalvoSanta", 1},
      {"eCosType.TalvoR", 2},
      {"eCosType.TalvoSwim", 3},
      {"eCosType.CosTypeMax", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(number(c.expression), c.expected) << c.expression;
}

TEST_F(GameStateEnumTest, EveryIndexHasOneNameAndNothingElseIsPublished) {
  // Walks each table from the script side: entries, distinct values 0..Max-1.
  ASSERT_TRUE(run(R"(
    function census(t)
      local count, seen, distinct, low, high = 0, {}, 0, 1e308, -1e308
      for name, value in pairs(t) do
        if name ~= 'Max' and name ~= 'CosTypeMax' then
          count = count + 1
          if not seen[value] then seen[value] = true distinct = distinct + 1 end
          if value < low then low = value end
          if value > high then high = value end
        end
      end
      return count .. ' ' .. distinct .. ' ' .. low .. ' ' .. high
    end
  )"));
  // The four figures are names, distinct values, lowest and highest. "38 38 0 37" means that no
  // two of the 38 names share a value and, the values being whole numbers, that 0 to 37 has no
  // gap. The closing entry is skipped in the count, so the highest is one below eGV.Max.
  EXPECT_EQ(text("census(eGV)"), "38 38 0 37");
  EXPECT_EQ(text("census(eGF)"), "821 821 0 820");
  EXPECT_EQ(text("census(eCosType)"), "4 4 0 3");
}

TEST_F(GameStateEnumTest, ScriptNamesMatchTheGamesOwn) {
  // A flag number a script hands back addresses the flag the game code names.
  GameVarStore store;
  store.SetFlag(static_cast<int>(number("eGF.Unlock_Identify")), true);
  store.SetVar(static_cast<int>(number("eGV.gacha_time")), 9);
  EXPECT_TRUE(store.GetFlag(eGF::Unlock_Identify));
  EXPECT_EQ(store.GetVar(eGV::gacha_time), 9);
  EXPECT_EQ(number("eCosType.TalvoSwim"), static_cast<double>(eCosType::TalvoSwim));
}

}  // namespace
