// The main character's costume switch: each variant puts its file set in
// place of the default files, the character keeps a sheet the content has
// (the file set replaces its pictures), the variant is stored; an unknown
// variant is stored but switches nothing; another character changes
// nothing; a loaded save puts its costume back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/app/gamemanager.h"
#include "game/files/filereader.h"
#include "game/item/dungeonitemmanager.h"
#include "game/save/binaryio.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamedata.h"
#include "support/game_archives.h"

namespace {

std::string readCostumeFile() {
  FileReader reader;
  if (!reader.open(FileGroup::ActorTp, 0)) return "(closed)";
  std::string bytes(reader.getSize(), '\0');
  bytes.resize(reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())));
  return bytes;
}

class CostumeTest : public orrin::test::GameFilesTest {
 protected:
  void SetUp() override {
    GameFilesTest::SetUp();
    put("data/default/actor_tp.cat", orrin::test::gameArchive({{"a", "plain"}}, FileListNames{{"a"}, {}}));
    put("mod/Talvo_Santa/actor_tp.cat", orrin::test::gameArchive({{"a", "santa"}}));
    put("mod/Talvo_R/actor_tp.cat", orrin::test::gameArchive({{"a", "r"}}));
    put("mod/Talvo_Swim/actor_tp.cat", orrin::test::gameArchive({{"a", "swim"}}));
    ASSERT_TRUE(mount());
    // The main character's player and partner records, with a sheet of their own.
    ActorStatusTable::Instance().Clear();
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Initialize());
    std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
    chunks[GameData::kMainCharacter] = "Status = { player = { texture = 7 }, friend = { texture = 7 } }";
    ASSERT_TRUE(LoadActorStatusChunks(scripts, chunks));
  }
  void TearDown() override {
    // A loaded save makes the run's item manager; it must not outlive the case.
    DestroyDungeonItemManager();
    ActorStatusTable::Instance().Clear();
    GameFilesTest::TearDown();
  }
  static int32_t Sheet(eActorCategory category) {
    return ActorStatusTable::Instance().GetStatus(GameData::kMainCharacter, category, 0).textureId;
  }
};

TEST_F(CostumeTest, EachVariantSwitchesItsFilesAndIsStored) {
  CGameManager game;
  struct Case {
    int32_t variant;
    const char* file;
    int32_t sheet;
  };
  const Case cases[] = {
      {1, "santa", kMainCharacterSheet}, {2, "r", kMainCharacterSheet}, {3, "swim", kMainCharacterSheet},
      {0, "plain", kMainCharacterSheet}, {2, "r", kMainCharacterSheet},
      {4, "r", kMainCharacterSheet},  // no file set: the files stay as they were
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    game.setCharacterVariant(GameData::kMainCharacter, c.variant);
    EXPECT_EQ(readCostumeFile(), c.file);
    EXPECT_EQ(game.getCharacterVariant(GameData::kMainCharacter), c.variant);
    EXPECT_EQ(Sheet(eActorCategory::Player), c.sheet);
    EXPECT_EQ(Sheet(eActorCategory::Friend), c.sheet);
  }
}

TEST_F(CostumeTest, AnotherCharacterChangesNothing) {
  CGameManager game;
  game.setCharacterVariant(12, 2);
  game.setCharacterVariant(-1, 1);
  EXPECT_EQ(readCostumeFile(), "plain");
  EXPECT_EQ(game.getCharacterVariant(12), 0);
  EXPECT_EQ(game.getCharacterVariant(GameData::kMainCharacter), 0);
  EXPECT_EQ(Sheet(eActorCategory::Player), 7);
}

TEST_F(CostumeTest, ALoadedSavePutsItsCostumeBack) {
  std::vector<uint8_t> bytes;
  {
    CGameManager saved;
    saved.getGameData().SetCharacterVariant(GameData::kMainCharacter, 3);
    BinaryWriter writer;
    saved.getGameData().Write(writer);
    bytes = writer.Take();
  }
  ASSERT_EQ(readCostumeFile(), "plain");
  CGameManager game;
  BinaryReader reader(bytes, 5);
  game.getGameData().Read(reader);
  EXPECT_EQ(readCostumeFile(), "swim");
  EXPECT_EQ(game.getCharacterVariant(GameData::kMainCharacter), 3);
  EXPECT_EQ(Sheet(eActorCategory::Player), kMainCharacterSheet);
}

}  // namespace
