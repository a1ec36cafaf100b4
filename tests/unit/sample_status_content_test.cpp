// The status screen's sample content as the build lays it into the run
// folder: the main character's standing picture in each costume, at twice
// the rectangle the screen cuts from it, and a library text for every sample
// character that can lead the party or join it.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "game/actor/actortypes.h"
#include "game/actor/libraryability.h"
#include "game/files/filesystem.h"
#include "game/menu/characterportraits.h"
#include "game/script/scriptmanager.h"
#include "game/ui/uitextures.h"
#include "support/run_folder_pictures.h"

namespace sample_status_content_test {

class SampleStatusContentTest : public orrin::test::RunFolderPicturesTest {};

TEST_F(SampleStatusContentTest, EachCostumeOfTheMainCharacterHasItsStandingPicture) {
  for (int32_t variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    const CharacterPictures pictures = FindCharacterPictures(kVariantCharacter, variant);
    ASSERT_NE(pictures.portraitTexture, kNoPortrait);
    const auto [width, height] = PictureSize(FileGroup::MenuDungeon, pictures.portraitTexture, -1);
    EXPECT_EQ(width, 2u * static_cast<uint32_t>(pictures.portraitRect.right + 1.0f));
    EXPECT_EQ(height, 2u * static_cast<uint32_t>(pictures.portraitRect.bottom + 1.0f));
  }
}

TEST_F(SampleStatusContentTest, EverySampleCharacterOfThePartyHasALibraryText) {
  ScriptManager scripts;
  ASSERT_TRUE(scripts.Initialize());
  scripts.OpenLibraries(ScriptManager::LibTable);
  LibraryAbilityTable::Instance().Clear();
  ASSERT_TRUE(LoadLibraryAbility(scripts));
  // The sample characters with a player or a partner record.
  for (eActorType type : {eActorType::Talvo, eActorType::Nalvetra, eActorType::Mornstel, eActorType::ArubinoNamako,
                          eActorType::DurodazIvaroz, eActorType::EboshiNamako, eActorType::EkureaNamako,
                          eActorType::DivuvodirIdodev, eActorType::Ghost, eActorType::PagewinTanuki,
                          eActorType::Gurdmk2, eActorType::Pagewin}) {
    const std::string* text = LibraryAbilityTable::Instance().Find(ActorTypeOf(type));
    ASSERT_NE(text, nullptr) << ActorTypeOf(type);
    EXPECT_FALSE(text->empty()) << ActorTypeOf(type);
  }
  LibraryAbilityTable::Instance().Clear();
}

}  // namespace sample_status_content_test
