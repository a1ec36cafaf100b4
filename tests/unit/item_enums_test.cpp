// The item enumerations in Lua: every table holds exactly its names with
// their numbers and its closing count, and each kind of state gets the
// tables it should and no others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/dictionaries/itemenums.h"
#include "game/script/gameenums.h"
#include "support/script_state.h"

namespace {

// Both helpers evaluate Lua in whichever state the fixture's L points to. The second test relies
// on that: it points L at a new state for each case and asks the same questions there.
class ItemEnumsTest : public orrin::test::ScriptStateTest {
 protected:
  // The number of keys of a global table; -1 when it is no table.
  int keys(const std::string& table) {
    // The counting function is written and called inside one expression, with the global passed as
    // its argument. A table that was never published arrives as nil and gives -1, while an empty
    // one gives 0, so the two cannot be confused.
    return static_cast<int>(number("(function(t) if type(t) ~= 'table' then return -1 end local n = 0 "
                                   "for _ in pairs(t) do n = n + 1 end return n end)(" + table + ")"));
  }
  // Asking for the type lets a missing global answer false, where indexing it would raise a Lua
  // error.
  bool defined(const std::string& table) { return eval("type(" + table + ") == 'table'").value.b; }
};

TEST_F(ItemEnumsTest, EveryTableMapsItsNamesToTheirNumbersAndClosesWithItsCount) {
  // The list below also covers the two appearance tables, which have registration calls of their
  // own, so all three calls must come before the checks.
  LuaExportDungeonItemEnums(L);
  RegisterWeaponTexTypeEnum(L);
  RegisterShieldTexTypeEnum(L);
  struct Table {
    const char* name;
    const char* closing;
    int count;
    const char* first;
    const char* last;
  };
  // The count leaves out the closing entry. ePowerType has 4 names numbered 0 to 3 and MaxPower =
  // 4, which makes five keys. eNewspaperType has a single name, so its first and last are the same
  // entry, number 0.
  const Table tables[] = {
      {"eItemCategory", "MaxItem", 15, "Weapon", "Stair"},
      {"eWeaponType", "MaxWeapon", 197, "WoodenStick", "AwardsTrophy"},
      {"eShieldType", "MaxShield", 221, "LidOfPot", "MarvosseEquipment"},
      {"eAmuletType", "MaxAmulet", 55, "BrammishAmulet2", "Scamsbracelet"},
      {"eFoodType", "MaxFood", 64, "Ohagi", "Siroonoire"},
      {"eDrugType", "MaxDrug", 84, "GreenTea", "Hot_Water"},
      {"eCardType", "MaxCard", 70, "BookOfLight", "Designated_Marvosse_02"},
      {"eTagType", "MaxTag", 20, "AccelerateTag", "LostItem"},
      {"eSukimaType", "MaxSukima", 24, "StrengthenSukima", "StorageSukima"},
      {"eOrbType", "MaxOrb", 137, "Killer", "NormalizePenetration"},
      {"eOtherType", "MaxOther", 96, "Junk", "MysteriousStonePiece"},
      {"eMaterialType", "MaxMaterial", 163, "DeliciousWater", "Bell"},
      {"eTrapType", "MaxTrap", 31, "LandMine", "Egg"},
      {"ePowerType", "MaxPower", 4, "LargePower", "SmallDwimble"},
      {"eNewspaperType", "MaxNewspaper", 1, "Newspaper1", "Newspaper1"},
      {"eStairType", "MaxStair", 6, "MagicSquare", "Pazzle"},
      {"eWeaponTexType", "MaxWeapon", 385, "WoodenStick_1", "AwardsTrophy_1"},
      {"eShieldTexType", "MaxShield", 383, "LidOfPot_1", "MarvosseEquipment_1"},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    const std::string name = t.name;
    // A Lua table holds one value per key, so a name listed twice would overwrite itself and leave
    // fewer keys than expected. The 15 categories, for example, must give 16 keys.
    EXPECT_EQ(keys(name), t.count + 1) << "one key per name and the closing entry: no name repeats";
    EXPECT_EQ(number(name + "." + t.closing), t.count);
    EXPECT_EQ(number(name + "." + t.first), 0);
    EXPECT_EQ(number(name + "." + t.last), t.count - 1);
  }
  // Every type name has its own number, as the game's tables list them.
  for (int32_t category = 0; category < kItemCategoryCount; ++category) {
    // Here the Lua tables are compared with the C++ lookups entry by entry. The assertion ends the
    // test at the first mismatch, so one shifted name does not report every name after it.
    for (int32_t type = 0; type < ItemTypeCount(category); ++type) {
      ASSERT_EQ(number(std::string(ItemTypeEnumName(category)) + "." + ItemTypeName(category, type)), type)
          << ItemTypeName(category, type);
    }
  }
  // The loop above would not notice Lua and the C++ lookups being wrong in the same way, and it
  // does not visit the category or appearance tables. These literal numbers from inside the tables
  // cover both gaps.
  EXPECT_EQ(number("eItemCategory.Sukima"), 7);
  EXPECT_EQ(number("eOrbType.Splash"), 122);
  EXPECT_EQ(number("eWeaponTexType.Trident_3"), 181);
  EXPECT_EQ(number("eShieldTexType.P_Nevelisk_6"), 285);
}

TEST_F(ItemEnumsTest, EachStateGetsItsOwnSetOfTables) {
  // These tables are expected in every state. ePowerType and eStairType are left out because they
  // differ by case, and eItemCategory is checked by its numbers instead.
  const std::vector<std::string> types = {"eWeaponType",   "eShieldType", "eAmuletType", "eFoodType",
                                          "eDrugType",     "eCardType",   "eTagType",    "eSukimaType",
                                          "eOrbType",      "eOtherType",  "eMaterialType", "eTrapType",
                                          "eNewspaperType"};
  struct Case {
    const char* state;
    void (*publish)(lua_State*);
    bool power, stair;
  };
  // A null publish function means the tables come from the game manager's own list of exports, all
  // of which are run.
  const Case cases[] = {
      {"dungeon scripts", &LuaExportGameEnums, true, true},
      {"dismantling rules", &LuaExportDecompositionItemEnums, true, false},
      {"start-up data", nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Each case needs a new state, because a table left over from an earlier case would spoil the
    // checks that a table is absent.
    ScriptManager manager;
    ASSERT_TRUE(manager.Initialize());
    manager.OpenLibraries(ScriptManager::LibTable);
    L = manager.GetState();
    if (c.publish != nullptr) {
      c.publish(L);
    } else {
      for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(L);
    }
    EXPECT_EQ(number("eItemCategory.Stair"), 14);
    EXPECT_EQ(number("eItemCategory.MaxItem"), 15);
    for (const std::string& table : types) EXPECT_TRUE(defined(table)) << table;
    EXPECT_EQ(defined("ePowerType"), c.power);
    EXPECT_EQ(defined("eStairType"), c.stair);
    // The appearance tables belong to the item database's load alone.
    EXPECT_FALSE(defined("eWeaponTexType"));
    EXPECT_FALSE(defined("eShieldTexType"));
  }
  // L still points into the last case's manager, which ended with the loop, so it goes back to the
  // fixture's own state.
  L = manager_.GetState();
}

// Categories run from 0 to 14 and types from 0 to the count less one. Out of range, a count is 0,
// a name is null and a number looked up by name is -1. For weapons, 196 is the last name and 197,
// the value of MaxWeapon, already has none.
TEST(ItemEnumNamesTest, LookupsRefuseWhatIsOutOfRange) {
  EXPECT_EQ(ItemTypeCount(-1), 0);
  EXPECT_EQ(ItemTypeCount(15), 0);
  EXPECT_EQ(ItemTypeCount(14), 6);
  EXPECT_EQ(ItemTypeName(0, -1), nullptr);
  EXPECT_EQ(ItemTypeName(0, 197), nullptr);
  EXPECT_STREQ(ItemTypeName(0, 196), "AwardsTrophy");
  EXPECT_EQ(ItemTypeName(15, 0), nullptr);
  EXPECT_EQ(ItemTypeEnumName(15), nullptr);
  EXPECT_STREQ(ItemTypeEnumName(11), "eTrapType");
  // The lookup by name is the inverse of ItemTypeName: 196 gives AwardsTrophy above and
  // AwardsTrophy gives 196 here.
  EXPECT_EQ(ItemTypeNamed(0, "AwardsTrophy"), 196);
  EXPECT_EQ(ItemTypeNamed(0, "NoSuchWeapon"), -1);
  EXPECT_EQ(ItemTypeNamed(15, "AwardsTrophy"), -1);
  EXPECT_EQ(ItemTypeNamed(-1, "AwardsTrophy"), -1);
}

}  // namespace
