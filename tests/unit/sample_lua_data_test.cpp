// The Lua data start-up reads from the sample archives: every chunk is listed
// where the loaders look for it, runs in the game's sandbox, and defines its
// tables with the sizes the loaders require.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/actor/actorenums.h"
#include "game/script/gameenums.h"
#include "game/app/gamemanager.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dictionaries/worldmaptables.h"
#include "game/files/filesystem.h"
#include "game/item/item.h"
#include "game/item/itemcontentcheck.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/resource/fileid.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamevarstore.h"
#include "game/ui/craftshop/blend/blendingparts.h"
#include "support/run_folder_content.h"

namespace {

// Runs the Lua chunks of the sample archives and checks the tables they leave behind. SetUp opens
// the table library and publishes the start-up exports before a test body runs. A test then either
// runs chunks itself and questions the Lua state with holds, or calls the game's own loaders and
// compares the C++ tables these fill. The item database and the crafting tables are reached
// through free functions and a shared instance rather than the fixture, so the tests that load
// them clear them again when done.
class SampleLuaDataTest : public orrin::test::RunFolderContentTest {
 protected:
  void SetUp() override {
    // A failed ASSERT only returns from the function it stands in. The wrapper passes a fatal
    // failure of the base SetUp on to this one, so no scripts are started without the run folder's
    // content.
    ASSERT_NO_FATAL_FAILURE(RunFolderContentTest::SetUp());
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    // What the start-up data load publishes before it runs these chunks.
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts_.GetState());
  }
  // Runs entry `entry` of the group's top-level list; false when it cannot be read or does not load.
  bool runEntry(int32_t group, int32_t entry) {
    FileId id;
    id.set(group, -1);
    int32_t size = 0;
    // The loaded buffer belongs to this function: it is freed after the chunk has run, whether or
    // not RunChunk succeeded. On null there is nothing to free, so the early return leaks nothing.
    void* bytes = LoadFileToMemory(id, entry, &size);
    if (bytes == nullptr) return false;
    const std::string name = std::string(kArchiveNames[group]) + "/" + std::to_string(entry);
    const bool ok = scripts_.RunChunk(static_cast<const char*>(bytes), static_cast<size_t>(size), name.c_str());
    std::free(bytes);
    return ok;
  }
  // Puts "return " before the condition, so "#Desc == 55" is evaluated as "return #Desc == 55".
  // Only a boolean true passes: a bare "Desc" would fail even with the table there, though Lua
  // itself counts a table as true. Conditions therefore have to be comparisons.
  bool holds(const char* condition) {
    const ScriptValue v = LuaEvalString(scripts_.GetState(), (std::string("return ") + condition).c_str());
    return v.tag == ScriptValue::Boolean && v.value.b;
  }

  // GoogleTest builds a new fixture for each test, so each starts with a manager of its own, while
  // the chunks within one test share it.
  ScriptManager scripts_;
};

TEST_F(SampleLuaDataTest, EveryItemTableHasEveryIndexOfItsCategory) {
  struct Case {
    int32_t entry;
    const char* condition;
  };
  // Entries 0 to 10 are all checked through the same global, Desc, and their expected sizes all
  // differ, so a table left over from the entry before cannot pass for the next one's. Lua counts
  // from 1: CaptionDesc[1][1][1] is the text the next test reads as GetItemText(0, 0, 0).
  const Case cases[] = {
      {0, "#Desc == 197 and #Desc[2] == 2"}, {1, "#Desc == 221"}, {2, "#Desc == 55"},
      {3, "#Desc == 64"}, {4, "#Desc == 84"}, {5, "#Desc == 70"}, {6, "#Desc == 20"},
      {7, "#Desc == 24 and Desc[24].stride.buy == 20"}, {8, "#Desc == 137"}, {9, "#Desc == 96"},
      {10, "#Desc == 163"}, {11, "Desc.MaxOrbSlot == 20 and #Desc.RarityMaxLevel == 5"},
      {12, "#CaptionDesc == 15 and #CaptionDesc[1] == 197 and CaptionDesc[1][1][1].name == 'Driftwood Staff'"},
      {13, "type(BlendingTable) == 'table' and type(check_terms) == 'function'"},
      {14, "type(DecompositionTable) == 'table'"},
  };
  // The item database's own enumerations, as its loader publishes them.
  LuaExportItemDescEnums(scripts_.GetState());
  FileId items;
  items.set(FileGroup::ItemDesc, -1);
  // Fifteen entries, 0 to 14, match the cases one for one. An entry added to the group fails here
  // until it gets a case and the count is raised.
  EXPECT_EQ(items.getCount(), 15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Stops the test if the chunk does not run, since the condition would otherwise judge what
    // earlier entries left behind.
    ASSERT_TRUE(runEntry(FileGroup::ItemDesc, c.entry));
    EXPECT_TRUE(holds(c.condition)) << c.condition;
  }
}

TEST_F(SampleLuaDataTest, TheItemDatabaseLoadsTheSampleAndPassesTheContentCheck) {
  FileId id;
  ASSERT_TRUE(LoadItemDatabase(id, scripts_, 1));
  std::vector<std::string> problems;
  CheckLoadedItemDatabase(problems);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // The written weapons: ranks over the four curves, orbs, abilities, resonance, looks.
  const EquipRankList* hook = GetWeaponDesc(1);
  ASSERT_NE(hook, nullptr);
  // The exact size is asserted before [1] is read: ranks count from 0, so two ranks make [1] the
  // last.
  ASSERT_EQ(hook->size(), 2u);
  EXPECT_EQ((*hook)[1].level, 20);
  EXPECT_EQ((*hook)[1].attack_growth, static_cast<uint8_t>(eItemGrowth::EaseIn));
  EXPECT_EQ((*hook)[1].hit.color, 0xFFD866FFu);
  ASSERT_EQ((*hook)[1].orbs.size(), 1u);
  EXPECT_EQ((*hook)[1].orbs[0]->GetType(), 89);
  const EquipRankDesc* knife = GetEquipRankDesc(0, 4, 2);
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->orbs.size(), 3u);
  EXPECT_EQ(knife->orb_slot, 3);
  EXPECT_EQ(knife->resonance.size(), 2u);
  EXPECT_EQ(knife->tex, 4);
  EXPECT_EQ(GetEquipRankDesc(0, 85, 2)->tex, 181);
  EXPECT_EQ(GetEquipRankDesc(1, 2, 0)->hit.se, 236);
  const OrbDesc* killer = GetOrbDesc(0);
  ASSERT_NE(killer, nullptr);
  EXPECT_EQ(killer->exceptions.size(), 4u);
  ASSERT_NE(killer->data, nullptr);
  EXPECT_EQ(killer->data->GetText(), "Deals 150% damage (+0) to its foes.");
  EXPECT_EQ(killer->abbr.size(), 4u);
  EXPECT_EQ(GetOrbDesc(107)->conflict, (std::vector<int16_t>{108}));
  EXPECT_EQ(GetSukimaDesc(12)->stride_buy, 25);
  EXPECT_EQ(GetItemText(0, 0, 0)->name, "Driftwood Staff");
  EXPECT_EQ(GetItemText(0, 0, 0)->caption, "A staff of sea-worn wood. Light,\nand slow to grow.");
  EXPECT_EQ(GetItemText(8, 0, 3)->name, "Spiritbane Gem");
  // Comes after the last use of hook, knife and killer, which point to what the database handed
  // out.
  FreeItemDatabase();
}

TEST_F(SampleLuaDataTest, TheOtherStartUpArchivesListEveryEntryAndDefineTheirTables) {
  struct Case {
    int32_t group;
    int32_t count;
    const char* condition;
  };
  // The Dictionary row's condition is just "true", so for that group only the entry count and the
  // scripts' success are checked.
  const Case cases[] = {
      {FileGroup::Actor, 164, "type(Status) == 'table'"},  // the last chunk, PlayerMorlevan's
      {FileGroup::Library, 1, "type(LibraryAbility) == 'table'"},
      {FileGroup::Dictionary, 8, "true"},
      {FileGroup::VendalMap, 1,
       "type(VendalMapLayerData) == 'table' and type(VendalMapLayerFlagData) == 'table' and "
       "type(FastTravelData) == 'table' and type(ZonePosList) == 'table'"},
      {FileGroup::ExtendFontCharacter, 1, "type(ExtendFontCharacterDesc) == 'table'"},
  };
  // The actor and library chunks name the game's and the actors' enumerators.
  LuaExportGameEnums(scripts_.GetState());
  LuaExportActorEnums(scripts_.GetState());
  // Lua looks a global up when the chunk runs, so both exports have to come before this loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(kArchiveNames[c.group]);
    FileId id;
    id.set(c.group, -1);
    EXPECT_EQ(id.getCount(), c.count);
    EXPECT_TRUE(scripts_.RunArchiveScripts(c.group, -1));
    EXPECT_TRUE(holds(c.condition)) << c.condition;
  }
}

TEST_F(SampleLuaDataTest, TheCraftingAndWorldMapLoadersReadTheSampleTables) {
  CraftingTables& crafting = CraftingTables::Instance();
  ASSERT_TRUE(crafting.LoadTables());
  // A recipe's place in the list is not its id: place 2 holds id 7 and the last place, 10, holds
  // id 20. The id count of 21 is therefore one more than that last id, not the number of recipes.
  ASSERT_EQ(crafting.Recipes().size(), 11u);
  EXPECT_EQ(crafting.Recipes()[2].id, 7);
  EXPECT_EQ(crafting.Recipes()[10].id, 20);
  EXPECT_EQ(crafting.RecipeIdCount(), 21u);
  EXPECT_TRUE(crafting.Recipes()[1].sources[0].hasTerms);
  EXPECT_EQ(crafting.Recipes()[2].productParameter, 3);
  // General and specific dismantling rules.
  const DecompositionEntry* hook = crafting.FindDecomposition(0, 1, 1);
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->fuelRate, 80);
  const DecompositionEntry* staff = crafting.FindDecomposition(0, 0, 0);
  ASSERT_NE(staff, nullptr);
  // The lookup asked for type 0 and got a rule whose type is -1, the general kind that names no
  // type.
  EXPECT_EQ(staff->type, -1);
  crafting.Clear();

  FileId id;
  ASSERT_TRUE(WorldMapTables::Load(id, scripts_));
  const WorldMapTables& map = WorldMapTables::getInstance();
  EXPECT_EQ(map.layers.size(), 4u);
  ASSERT_EQ(map.layerRules.size(), 4u);
  EXPECT_EQ(map.layerRules[0].openFlag, static_cast<int32_t>(eGF::route_02_clear));
  ASSERT_EQ(map.fastTravel.size(), 3u);
  EXPECT_EQ(map.fastTravel[1].dungeonId, 2);
  EXPECT_EQ(map.fastTravel[0].scriptId, -1);
  EXPECT_EQ(map.zonePositions.size(), 3u);
}

// The trophy for equipment blended with a rare material can be earned with the
// sample data: a recipe of the smith's first rank makes equipment from a
// piece of equipment and a material rare enough, and the Moth Hollow, which
// the camp's gate offers, lays both among its finds.
TEST_F(SampleLuaDataTest, TheRareMaterialTrophyCanBeEarnedFromTheMothHollowsFinds) {
  FileId id;
  ASSERT_TRUE(LoadItemDatabase(id, scripts_, 1));
  CraftingTables& crafting = CraftingTables::Instance();
  ASSERT_TRUE(crafting.LoadTables());
  constexpr int32_t kMothHollow = 19;
  DungeonDescSet hollow;
  // The archive entry is the dungeon's number plus two, so dungeon 19 is read from entry 21.
  ASSERT_TRUE(hollow.Init(static_cast<int32_t>(FileGroup::Dungeon), kMothHollow + 2, &scripts_));
  ASSERT_TRUE(hollow.LoadDungeon());
  // Looks through all stock rows for an entry of this category and type. Nothing else in the entry
  // is compared, so this tells that the item is listed, not how likely it is to turn up.
  const auto lies = [&](int category, int type) {
    for (int row = 0; row < kStockRowCount; ++row) {
      for (const ItemTableEntry& entry : hollow.GetItemTable(row)) {
        if (entry.category == category && entry.type == type) return true;
      }
    }
    return false;
  };
  const auto material = static_cast<int>(eItemCategory::Material);
  int earning = 0;
  for (const BlendingRecipe& recipe : crafting.Recipes()) {
    // Rank 0 is the smith's first. Equipment is taken to be every category up to Amulet, which
    // rests on the order of eItemCategory: a new category placed before Amulet would count as
    // equipment here.
    if (recipe.rank != 0 || recipe.productCategory > static_cast<int>(eItemCategory::Amulet)) continue;
    bool rare = false;
    // One rare material is enough, so rare starts false and is or-ed; all sources must be found,
    // so found starts true and is and-ed. A recipe without sources ends as found but not rare and
    // is not counted. A material without a description counts as not rare.
    bool found = true;
    for (const BlendingSource& source : recipe.sources) {
      if (source.category == material) {
        const MaterialDesc* desc = GetMaterialDesc(source.type);
        rare = rare || (desc != nullptr && desc->rarity >= Orrin::UI::kBlendRareMaterial);
      }
      found = found && lies(source.category, source.type);
    }
    if (rare && found) ++earning;
  }
  EXPECT_GE(earning, 1) << "no equipment recipe of the first rank takes a material of rarity "
                        << Orrin::UI::kBlendRareMaterial << " or more that the Moth Hollow lays with its other sources";
  crafting.Clear();
  FreeItemDatabase();
}

}  // namespace

