// The sample content's start-up dictionaries as the game reads them from the
// run folder: the encyclopedia, the extended font characters, the puzzle
// list of the puzzle dungeon, and the start-up loaders in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/app/commonicons.h"
#include "game/app/gamemanager.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/dictionaries/extendfontcharacter.h"
#include "game/dictionaries/pazzledesc.h"
#include "game/files/filesystem.h"
#include "game/resource/fileid.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamevarstore.h"
#include "support/log_capture.h"
#include "support/run_folder_content.h"

namespace {

// Each test starts with a script manager that is already initialized over the run folder content.
// The fixture builds a fresh one per test, so nothing a script defines in one test reaches the
// next.
class SampleStartupTablesTest : public orrin::test::RunFolderContentTest {
 protected:
  void SetUp() override {
    // A fatal assertion in the base SetUp only returns from that function. This wrapper turns it
    // into a return from here too, so Initialize does not run without its content.
    ASSERT_NO_FATAL_FAILURE(RunFolderContentTest::SetUp());
    ASSERT_TRUE(manager_.Initialize());
    manager_.OpenLibraries(ScriptManager::LibTable);
  }
  ScriptManager manager_;
  FileId fileId_;
};

TEST_F(SampleStartupTablesTest, TheEncyclopediaLoadsItsEightEntriesWithFlagsTiedToTheGamesFlags) {
  // The capture has to exist before Load, because the empty log afterwards is what shows that no
  // entry reported a script error.
  orrin::test::LogCapture log;
  DictionaryDesc dict;
  ASSERT_TRUE(dict.Load(fileId_, manager_));
  EXPECT_EQ(log.text(), "") << "every entry runs cleanly";
  std::vector<std::shared_ptr<DictionaryDesc::CharactorData>> characters;
  dict.GetCharactorRecords(characters);
  ASSERT_EQ(characters.size(), 5u);
  EXPECT_EQ(characters[0]->voice, (std::vector<int32_t>{0, 4}));

  GameVarStore vars;
  // Captures vars by reference, so the same lambda sees the flags set later. It dereferences the
  // found record unchecked, so only numbers that exist in the sample table may be passed.
  auto open = [&](int32_t no) { return dict.FindCharactor(no)->IsOpen(vars); };
  EXPECT_TRUE(open(1));
  EXPECT_FALSE(open(2));
  EXPECT_FALSE(open(3));
  // Characters 2 and 3 are closed on a fresh store and open once both flags are set. Character 5
  // is queried in that same state, so its closed result is not just a missing flag.
  vars.SetFlag(eGF::first_dungeon_entered, true);
  vars.SetFlag(eGF::route_02_clear, true);
  EXPECT_TRUE(open(2));
  EXPECT_TRUE(open(3));
  EXPECT_FALSE(open(5)) << "listed as -1 only: never";

  std::vector<std::shared_ptr<DictionaryDesc::EnemyData>> enemies;
  dict.GetEnemyRecords(enemies);
  ASSERT_EQ(enemies.size(), 4u);
  EXPECT_EQ(enemies[1]->origin_rank, 1) << "the default";
  std::vector<std::shared_ptr<DictionaryDesc::OrbData>> orbs;
  dict.GetOrbRecords(orbs);
  ASSERT_EQ(orbs.size(), 8u);
  EXPECT_EQ(orbs[0]->name, "Keen orb");
  // A set drops duplicates, so eight orbs leaving eight distinct values shows that no two orbs
  // share a flag combination.
  std::set<int32_t> flags;
  for (const auto& orb : orbs) flags.insert(orb->flag);
  EXPECT_EQ(flags.size(), 8u) << "every combination of the equipment kinds";
  std::vector<std::shared_ptr<DictionaryDesc::ShotData>> shots;
  dict.GetShotRecords(shots);
  EXPECT_EQ(shots.size(), 10u) << "the first character has more than a page of eight";
  EXPECT_EQ(dict.GetItemBlackList().size(), 2u);
}

TEST_F(SampleStartupTablesTest, TheExtendedFontTableHasEveryPadButtonAndTheKeyTags) {
  ExtendFontCharacterDesc desc;
  ASSERT_TRUE(desc.Load(fileId_, manager_));
  EXPECT_EQ(desc.Records().size(), 28u + 3u + 20u);
  ASSERT_NE(desc.FindTag("CROSS"), nullptr);
  // CROSS sits at offset 5 in both numberings: the fifth sprite after the first pad button, and
  // 0xE000 + 5 = 0xE005 in the private use characters. RIGHT_Y follows the same character rule
  // with 27, giving 0xE01B.
  EXPECT_EQ(desc.FindTag("CROSS")->spriteId, CommonIconFirstPadButton + 5);
  EXPECT_EQ(desc.FindTag("CROSS")->character, 0xE005u);
  EXPECT_EQ(desc.FindTag("CROSS")->targetFont, -1);
  EXPECT_EQ(desc.FindTag("KEY_ESCAPE")->targetFont, 2);
  EXPECT_EQ(desc.FindTag("KEY_Z")->spriteId, 181);
  EXPECT_EQ(desc.FindTag("RIGHT_Y")->character, 0xE01Bu);
  // The key configuration's button glyphs show the buttons' pictures.
  const struct {
    int code;
    const char* tag;
    uint32_t glyph;
  } glyphs[] = {{0, "GLYPH_UP", 0x21E7}, {4, "GLYPH_CIRCLE", 0x24B6}, {11, "GLYPH_L1", 0x3220},
                {14, "GLYPH_R3", 0x3282}, {23, "GLYPH_RSTICK_LEFT", 0x21D0}};
  for (const auto& g : glyphs) {
    // Names the tag in a failure message, since the assertions below are the same lines for all
    // five rows.
    SCOPED_TRACE(g.tag);
    ASSERT_NE(desc.FindTag(g.tag), nullptr);
    EXPECT_EQ(desc.FindTag(g.tag)->character, g.glyph);
    EXPECT_EQ(desc.FindTag(g.tag)->spriteId, CommonIconFirstPadButton + g.code);
  }
}

TEST_F(SampleStartupTablesTest, ThePuzzleDungeonListsItsPuzzles) {
  std::vector<PazzleDesc> list;
  ASSERT_TRUE(PazzleDescTable::LoadForDungeon(3, 1, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "First Light");
  EXPECT_EQ(list[0].cleared, 1);
  EXPECT_EQ(list[1].name, "Two Doors");
  EXPECT_EQ(list[1].index, 1);
  EXPECT_EQ(list[1].cleared, 0);
  // The list still holds two puzzles when it is passed in again. A size of 9 rather than 11 shows
  // that loading replaces the old contents instead of appending.
  ASSERT_TRUE(PazzleDescTable::LoadForDungeon(3, 10, list));
  ASSERT_EQ(list.size(), 9u) << "the gallery's nine puzzles, all solved";
  EXPECT_EQ(list[8].name, "Last Gallery");
  EXPECT_EQ(list[8].cleared, 1);
  orrin::test::LogCapture log;
  EXPECT_FALSE(PazzleDescTable::LoadForDungeon(40, 0, list));
  // The message names the archive entry rather than the arguments: 40 and 0 are reported as 42/1.
  EXPECT_NE(log.text().find("dungeon.spk[42/1] is missing"), std::string::npos) << log.text();
}

TEST_F(SampleStartupTablesTest, TheStartUpLoadersComeInTheGamesOrderAndOursLoadTheSampleContent) {
  std::vector<std::string> names;
  // Names are collected from all loaders for the order checks below, but only the two named ones
  // are run.
  for (const CGameManager::GameDataLoader& loader : CGameManager::gameDataLoaders()) {
    names.emplace_back(loader.name);
    if (names.back() == "encyclopedia" || names.back() == "extended font characters") {
      EXPECT_TRUE(loader.load(fileId_, manager_)) << loader.name;
    }
  }
  // Turns a name into its position. A missing name records a failure and yields names.size(), so
  // the comparisons below still run without reading past the end.
  const auto at = [&names](const char* name) {
    const auto found = std::find(names.begin(), names.end(), name);
    EXPECT_NE(found, names.end()) << name;
    return found - names.begin();
  };
  EXPECT_LT(at("crafting tables"), at("encyclopedia"));
  EXPECT_LT(at("encyclopedia"), at("world-map layers"));
  EXPECT_LT(at("world-map layers"), at("extended font characters"));
  // The last position is size - 1. The cast keeps the comparison signed, as the iterator
  // difference is.
  EXPECT_EQ(at("extended font characters"), static_cast<long>(names.size()) - 1);
}

}  // namespace
