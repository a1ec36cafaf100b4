// The main character's costume switch: each variant puts its file set in
// place of the default files, the sheet number follows, the variant is
// stored; an unknown variant is stored but switches nothing; another
// character changes nothing; a loaded save puts its costume back; every
// sheet the switch writes is one the sample actor archive holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/app/gamemanager.h"
#include "game/files/filereader.h"
#include "game/item/dungeonitemmanager.h"
#include "game/save/binaryio.h"
#include "game/resource/fileid.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamedata.h"
#include "support/game_archives.h"
#include "support/run_folder_content.h"

namespace {

std::string readCostumeFile() {
  FileReader reader;
  if (!reader.open(FileGroup::ActorTp, 0)) return "(closed)";
  std::string bytes(reader.getSize(), '\0');
  bytes.resize(reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())));
  return bytes;
}

// The sheet of the main character's first record in the category.
int32_t Sheet(eActorCategory category) {
  return ActorStatusTable::Instance().GetStatus(GameData::kMainCharacter, category, 0).textureId;
}

// The status table holding only the main character's records, as `chunk` defines them.
void LoadMainCharacterRecords(const char* chunk) {
  ActorStatusTable::Instance().Clear();
  ScriptManager scripts;
  ASSERT_TRUE(scripts.Initialize());
  std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
  chunks[GameData::kMainCharacter] = chunk;
  ASSERT_TRUE(LoadActorStatusChunks(scripts, chunks));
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
    ASSERT_NO_FATAL_FAILURE(LoadMainCharacterRecords("Status = { player = { texture = 7 }, friend = { texture = 7 } }"));
  }
  void TearDown() override {
    // A loaded save makes the run's item manager; it must not outlive the case.
    DestroyDungeonItemManager();
    ActorStatusTable::Instance().Clear();
    GameFilesTest::TearDown();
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
      {1, "santa", 264}, {2, "r", 265}, {3, "swim", 264}, {0, "plain", 264}, {2, "r", 265},
      {4, "r", 264},  // no file set: the files stay as they were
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
  EXPECT_EQ(Sheet(eActorCategory::Player), 264);
}

// The sample content (which has no costume file sets): after each switch the
// main character wears a sheet of the actor archive with the frames of his
// own sheet and a page of its own, so his body draws in every costume. The
// archive's places between its sheets and the costume sheets hold nothing.
class SampleCostumeTest : public orrin::test::RunFolderContentTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunFolderContentTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(LoadMainCharacterRecords("Status = { player = { texture = 4 } }"));
  }
  void TearDown() override {
    ActorStatusTable::Instance().Clear();
    RunFolderContentTest::TearDown();
  }
};

TEST_F(SampleCostumeTest, EveryCostumeWearsASheetTheActorArchiveHolds) {
  std::vector<SpriteSheetFrame> own;
  LoadSpriteSheet(4, own);
  ASSERT_FALSE(own.empty());
  FileSystem& files = FileSystem::Instance();
  CGameManager game;
  struct Case {
    int32_t variant;
    int32_t sheet;
    const char* name;
  };
  for (const Case& c : {Case{0, 264, "QuessaPlayer"}, Case{2, 265, "QuessaPlayer_R"}, Case{4, 264, "QuessaPlayer"}}) {
    SCOPED_TRACE(c.variant);
    game.setCharacterVariant(GameData::kMainCharacter, c.variant);
    const int32_t sheet = Sheet(eActorCategory::Player);
    EXPECT_EQ(sheet, c.sheet);
    EXPECT_STREQ(GetActorTexTypeName(sheet), c.name);
    std::vector<SpriteSheetFrame> frames;
    LoadSpriteSheet(sheet, frames);
    EXPECT_EQ(frames.size(), own.size()) << "the frames of his own sheet";
    EXPECT_EQ(files.getSubgroupFileCount(FileGroup::ActorTp, uint32_t(sheet)), 2u) << "its frame list and one page";
  }
  // Each costume is coloured its own way: three sheets, three pictures.
  std::set<std::string> pages;
  for (int32_t sheet : {4, 264, 265}) {
    FileId id;
    id.set(FileGroup::ActorTp, sheet);
    int32_t size = 0;
    void* bytes = LoadFileToMemory(id, 1, &size);
    ASSERT_NE(bytes, nullptr) << sheet;
    pages.emplace(static_cast<const char*>(bytes), size_t(size));
    std::free(bytes);
  }
  EXPECT_EQ(pages.size(), 3u);
  for (uint32_t between : {32u, 140u, 263u}) EXPECT_EQ(files.getSubgroupFileCount(FileGroup::ActorTp, between), 0u);
}

}  // namespace
