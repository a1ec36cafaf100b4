// The main character's costume switch: each variant puts its file set in
// place of the default files, the sheet number follows, the variant is
// stored; an unknown variant is stored but switches nothing; another
// character changes nothing; a loaded save puts its costume back; every
// sheet the switch writes is one the sample actor archive holds, and her
// own records play the pages of her own drawn in each of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/talvoanims.h"
#include "game/app/gamemanager.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/item/dungeonitemmanager.h"
#include "game/files/binaryio.h"
#include "game/resource/fileid.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamedata.h"
#include "vx/graphics/imagedecoder.h"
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
    EXPECT_EQ(files.getSubgroupFileCount(FileGroup::ActorTp, uint32_t(sheet)), 7u) << "its frame list and six pages";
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
  for (uint32_t between : {40u, 140u, 263u}) EXPECT_EQ(files.getSubgroupFileCount(FileGroup::ActorTp, between), 0u);
}

// The second costume's sheet comes from its variant archive while she wears
// it; otherwise the default archive holds the plain costume's under its names.
TEST_F(SampleCostumeTest, TheSecondCostumesSheetIsWornFromItsVariantArchive) {
  FileSystem& files = FileSystem::Instance();
  CGameManager game;
  const auto page = [](int32_t sheet) {
    FileId id;
    id.set(FileGroup::ActorTp, sheet);
    int32_t size = 0;
    void* bytes = LoadFileToMemory(id, 1, &size);
    std::string out = bytes ? std::string(static_cast<const char*>(bytes), size_t(size)) : "(none)";
    std::free(bytes);
    return out;
  };
  for (int32_t variant : {0, 2, 0}) {
    SCOPED_TRACE(variant);
    game.setCharacterVariant(GameData::kMainCharacter, variant);
    const bool worn = variant == 2;
    for (uint32_t entry = 0; entry < 7; ++entry) {
      const FileRecord* record = files.findSubgroupRecord(FileGroup::ActorTp, 265, entry);
      ASSERT_NE(record, nullptr) << entry;
      ASSERT_NE(record->archivePath, nullptr) << entry;
      EXPECT_TRUE(record->archivePath->ends_with(worn ? "mod/Talvo_R/actor_tp.cat" : "data/default/actor_tp.cat"))
          << entry << ": " << *record->archivePath;
    }
    EXPECT_EQ(page(265) == page(264), !worn);
  }
}

// Her own records (poses, skills, costume and enemy motions, every stance)
// play drawn cells of her own pages, in each of the three sheets she wears,
// and the standard records keep the shared first page.
TEST_F(SampleCostumeTest, HerOwnRecordsPlayCellsOfHerOwnPagesInEverySheet) {
  std::vector<const AnimDef*> own;
  const TalvoRecords& r = TalvoAnimRecords();
  own.push_back(&r.fidget);
  own.push_back(&r.cast);
  for (const auto* group : {&r.skills[0], &r.skills[1], &r.skills[2], &r.skills[3], &r.skills[4], &r.costume[0],
                            &r.costume[1], &r.enemy[0], &r.enemy[1]}) {
    own.push_back(group);
  }
  for (eTalvoStanceSet set : {eTalvoStanceSet::TwoWeapons, eTalvoStanceSet::TwoHandedPlain,
                              eTalvoStanceSet::TwoHandedSwung, eTalvoStanceSet::OneHanded}) {
    const TalvoStanceRecords& s = TalvoStanceAnims(set);
    for (size_t d = 0; d < 8; ++d) {
      own.push_back(&s.walk[d]);
      own.push_back(&s.attack[d]);
      own.push_back(&s.idle[d]);
    }
  }
  for (int32_t sheet : {4, 264, 265}) {
    SCOPED_TRACE(sheet);
    std::vector<SpriteSheetFrame> frames;
    LoadSpriteSheet(sheet, frames);
    ASSERT_FALSE(frames.empty());
    std::set<std::tuple<int32_t, float, float>> cells;
    for (const AnimDef* def : own) {
      ASSERT_EQ(def->frames.size(), static_cast<size_t>(def->frameCount));
      for (int i = 0; i < def->frameCount; ++i) {
        const auto at = static_cast<size_t>(def->SheetFrame(i));
        ASSERT_LT(at, frames.size()) << "frame " << i;
        EXPECT_GE(frames[at].texture, 1) << "frame " << i << " is on her own pages";
        cells.emplace(frames[at].texture, frames[at].frame[0], frames[at].frame[1]);
      }
    }
    EXPECT_EQ(cells.size(), 40u) << "every cell of her pages is played";
    for (int index = 0; index < AnimIndex::Max; ++index) {
      const AnimDef& def = DefaultAnimDef(index);
      for (int i = 0; i < def.frameCount; ++i) {
        ASSERT_LT(static_cast<size_t>(def.SheetFrame(i)), frames.size()) << index;
        EXPECT_EQ(frames[static_cast<size_t>(def.SheetFrame(i))].texture, 0) << index;
      }
    }
  }
}

// Every hand her stance overlays draw sits on a hand the cell of that frame
// draws, whichever way she faces: skin at the grip, or, for a hand held
// behind her, her drawn body hiding it. In each of her three sheets.
TEST_F(SampleCostumeTest, HerStanceGripsSitOnTheHandsHerCellsDrawInEveryDirection) {
  struct Case {
    eTalvoOverlayCase overlay;
    const TalvoStanceRecords* held;  // idle and walk; none where the shared sets apply
    const TalvoStanceRecords* strikes;
  };
  const TalvoStanceRecords& dual = TalvoStanceAnims(eTalvoStanceSet::TwoWeapons);
  const TalvoStanceRecords& twoHanded = TalvoStanceAnims(eTalvoStanceSet::TwoHandedPlain);
  const Case cases[] = {
      {eTalvoOverlayCase::TwoWeapons, &dual, &dual},
      {eTalvoOverlayCase::TwoHandedPlain, &twoHanded, &twoHanded},
      {eTalvoOverlayCase::TwoHandedSwung, &twoHanded, &TalvoStanceAnims(eTalvoStanceSet::TwoHandedSwung)},
      {eTalvoOverlayCase::OneHanded, nullptr, &TalvoStanceAnims(eTalvoStanceSet::OneHanded)},
  };
  constexpr uint32_t kSkin = 0xf2d2b6ff;
  for (int32_t sheet : {4, 264, 265}) {
    SCOPED_TRACE(sheet);
    std::vector<SpriteSheetFrame> frames;
    LoadSpriteSheet(sheet, frames);
    ASSERT_FALSE(frames.empty());
    std::map<int32_t, vx::DecodedImage> pages;
    // The colour (RGBA) at a logical point of a page (drawn at twice the size).
    const auto colour = [&](int32_t texture, float x, float y) -> uint32_t {
      if (!pages.contains(texture)) {
        FileId id;
        id.set(FileGroup::ActorTp, sheet);
        int32_t size = 0;
        void* bytes = LoadFileToMemory(id, uint32_t(texture + 1), &size);
        if (bytes == nullptr) return 0;
        std::optional<vx::DecodedImage> image = vx::decodeImage(bytes, size_t(size), 4096);
        std::free(bytes);
        if (!image) return 0;
        pages.emplace(texture, std::move(*image));
      }
      const vx::DecodedImage& page = pages.at(texture);
      const int32_t px = int32_t(x * 2.0f), py = int32_t(y * 2.0f);
      if (px < 0 || py < 0 || px >= page.width || py >= page.height) return 0;
      const uint8_t* p = page.pixels.data() + (size_t(py) * size_t(page.width) + size_t(px)) * 4;
      return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    for (const Case& c : cases) {
      for (int slot : {0, 1}) {
        const TalvoOverlays sets = TalvoOverlaySet(c.overlay, slot, sheet == 265);
        const std::pair<const EquipOverlaySet*, const std::array<AnimDef, 8>*> motions[] = {
            {sets.idle, c.held ? &c.held->idle : nullptr},
            {sets.walk, c.held ? &c.held->walk : nullptr},
            {sets.attack, &c.strikes->attack}};
        for (const auto& [set, records] : motions) {
          if (records == nullptr) continue;
          for (size_t d = 0; d < 8; ++d) {
            const AnimDef& def = (*records)[d];
            ASSERT_EQ(set->directions[d].size(), def.frames.size());
            for (int i = 0; i < def.frameCount; ++i) {
              SCOPED_TRACE("case " + std::to_string(int(c.overlay)) + ", slot " + std::to_string(slot) +
                           ", direction " + std::to_string(d) + ", frame " + std::to_string(i));
              const SpriteSheetFrame& f = frames.at(size_t(def.SheetFrame(i)));
              const EquipFrameRecord& r = set->directions[d][size_t(i)];
              // Her feet stand at the cell's bottom middle.
              const float feetX = f.frame[0] + f.frame[2] / 2.0f, feetY = f.frame[1] + f.frame[3];
              // The gear's hilt may cover the hand's middle: some skin lies within 3 pixels of the grip.
              bool skin = false;
              for (float dy = -3.0f; dy <= 3.0f; dy += 1.0f) {
                for (float dx = -3.0f; dx <= 3.0f; dx += 1.0f) {
                  skin = skin || colour(f.texture, feetX + r.x + dx, feetY + r.y + dy) == kSkin;
                }
              }
              const bool hidden = r.layer < 0 && (colour(f.texture, feetX + r.x, feetY + r.y) & 0xff) == 0xff;
              EXPECT_TRUE(skin || hidden) << "at " << r.x << ", " << r.y << " (layer " << r.layer << ")";
            }
          }
        }
      }
    }
  }
}

}  // namespace
