// The start-up loaders publish the UI picture enumerations before their
// chunks run: data entries that name pictures by member read as numbers, and
// both crafting states hold the tables.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/dictionaries/worldmaptables.h"
#include "support/script_state.h"

namespace {

class UIPictureEnumsLoaderTest : public orrin::test::ScriptStateTest {};

// Indexing a table that does not exist is an error in Lua, so the chunk can only load if the
// enumerations were published first. The member 05 needs brackets and quotes because Lua's dot
// form does not accept a name starting with a digit.
TEST_F(UIPictureEnumsLoaderTest, EncyclopediaEntriesNamePicturesByMember) {
  DictionaryDesc dict;
  ASSERT_TRUE(dict.LoadChunks(manager_, {"actor_dictionary = { {no = 1, sprite = eUIFace_talvo.Max},"
                                         " {no = 2, sprite = eUIItem_icon['05']} }"}));
  ASSERT_NE(dict.FindCharactor(1), nullptr);
  ASSERT_NE(dict.FindCharactor(2), nullptr);
  EXPECT_EQ(dict.FindCharactor(1)->sprite, 7);
  EXPECT_EQ(dict.FindCharactor(2)->sprite, 5);
}

TEST_F(UIPictureEnumsLoaderTest, WorldMapLayersNamePicturesByMember) {
  WorldMapTables tables;
  // The first field of each layer row becomes its spriteId, here 17 and 27. The string is kept in
  // a variable because LoadChunk gets only a pointer and a length.
  const std::string chunk = "VendalMapLayerData = { {eUIHUD_nevelisk.power, 1, 2}, {eUIVendalMap.Max, 3, 4} }";
  ASSERT_TRUE(tables.LoadChunk(manager_, chunk.data(), chunk.size(), "vendalmap.spk[0]"));
  ASSERT_EQ(tables.layers.size(), 2u);
  EXPECT_EQ(tables.layers[0].spriteId, 17);
  EXPECT_EQ(tables.layers[1].spriteId, 27);
}

// The callback is run once for each of the two Lua states, so seen must end with two equal
// entries; a single entry would mean that one state was skipped.
TEST(UIPictureEnumsCraftingTest, BothCraftingStatesHaveTheTablesBeforeTheirChunks) {
  CraftingTables tables;
  std::vector<int> seen;
  const std::string rules = "DecompositionTable = {}";
  const std::string recipes = "BlendingTable = {}";
  ASSERT_TRUE(tables.LoadChunks({rules.data(), rules.size(), "rules"}, {recipes.data(), recipes.size(), "recipes"},
                                [&](lua_State* L) {
                                  lua_getglobal(L, "eUIItem_icon");
                                  lua_getfield(L, -1, "Max");
                                  seen.push_back(static_cast<int>(lua_tointeger(L, -1)));
                                  // Removes the table and the number pushed above, leaving the
                                  // stack as the loader had it.
                                  lua_pop(L, 2);
                                }));
  EXPECT_EQ(seen, (std::vector<int>{62, 62}));
}

}  // namespace
