// The status screen's sample content as the build lays it into the run
// folder: the main character's standing picture in each costume, at twice
// the rectangle the screen cuts from it, a library text for every sample
// character that can lead the party or join it, and the sample partner's own
// line for each of the four tactics.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "game/dictionaries/actortypes.h"
#include "game/actor/libraryability.h"
#include "game/files/filesystem.h"
#include "game/art/characterportraits.h"
#include "game/script/scriptmanager.h"
#include "game/sound/soundenums.h"
#include "game/sound/voicetables.h"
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
  LibraryAbilityTable::getInstance().Clear();
  ASSERT_TRUE(LoadLibraryAbility(scripts));
  // The sample characters with a player or a partner record.
  for (eActorType type : {eActorType::Talvo, eActorType::Nalvetra, eActorType::Mornstel, eActorType::ArubinoNamako,
                          eActorType::DurodazIvaroz, eActorType::EboshiNamako, eActorType::EkureaNamako,
                          eActorType::DivuvodirIdodev, eActorType::Ghost, eActorType::PagewinTanuki,
                          eActorType::Gurdmk2, eActorType::Pagewin}) {
    const std::string* text = LibraryAbilityTable::getInstance().Find(ActorTypeOf(type));
    ASSERT_NE(text, nullptr) << ActorTypeOf(type);
    EXPECT_FALSE(text->empty()) << ActorTypeOf(type);
  }
  LibraryAbilityTable::getInstance().Clear();
}

// Led by the sample partner, the status screen says line m of its tactics
// group for tactic m (the voice set holds the sound manager's ids, which are
// the voice archive's entries).
TEST_F(SampleStatusContentTest, TheSamplePartnerHasItsOwnLineForEachTactic) {
  const ActorVoiceSet* set = FindActorVoiceSet(ActorTypeOf(eActorType::Nalvetra), 0, 0);
  ASSERT_NE(set, nullptr);
  const auto& lines = set->groups[static_cast<int>(eVoiceGroup::Operation)];
  const char* clips[] = {"voice_partner_follow.wav", "voice_partner_follow_idle.wav", "voice_partner_free.wav",
                         "voice_partner_stay.wav"};
  ASSERT_GE(lines.size(), std::size(clips));
  for (size_t tactic = 0; tactic < std::size(clips); ++tactic) {
    const FileRecord* clip = FileSystem::Instance().findRecord(FileGroup::Voice, lines[tactic]);
    ASSERT_NE(clip, nullptr) << tactic;
    EXPECT_NE(clip->archivePath, nullptr) << tactic;
    EXPECT_EQ(clip->name, clips[tactic]) << tactic;
  }
}

}  // namespace sample_status_content_test
