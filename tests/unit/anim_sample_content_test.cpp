// The sample animations as the game loads them from the run folder: every
// effect number has its set, the telling effects and the scripts play and
// stop by themselves, the floor banners spell their zone and floor, and their
// pictures are where the scripts look.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/action/itemsequences.h"
#include "game/action/presentationactions.h"
#include "game/action/screenactions.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/actor/chars/slumbrova.h"
#include "game/actor/chars/thorvel.h"
#include "game/attack/afflictioncards.h"
#include "game/attack/fixedafflictioncards.h"
#include "game/anim/animcontainer.h"
#include "game/app/animscriptenums.h"
#include "game/scene/loadinggauge.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/resource/effecttextures.h"
#include "game/resource/texturecontainer.h"
#include "game/script/drawenums.h"
#include "game/script/scriptmanager.h"
#include "game/sound/soundenums.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/log_capture.h"
#include "support/recording_sprite_draw.h"
#include "support/run_folder_content.h"

namespace {

// The set that plays over an actor whose new gear resonates with its other gear.
constexpr int kResonanceSet = 5;

class SampleAnimationsTest : public orrin::test::RunFolderContentTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunFolderContentTest::SetUp());
    anims_.SetSoundPlayer([this](uint8_t kind, uint16_t id) { cues_.push_back(kind * 100000 + id); });
    ScriptManager* scripts = anims_.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup);
    ASSERT_NE(scripts, nullptr);
    lua_State* L = scripts->GetState();
    PublishAnimScriptEnums(L);
    ASSERT_TRUE(anims_.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
  }
  void TearDown() override {
    anims_.Finalize();
    RunFolderContentTest::TearDown();
  }
  // Plays until it stops by itself; the seconds it took (at most `limit`).
  float runOut(unsigned set, float limit = 10.0f) {
    anims_.Play(set, 0, 0);
    float t = 0.0f;
    while (anims_.IsPlaying(set) && t < limit) {
      anims_.Update(1.0f / 60.0f);
      t += 1.0f / 60.0f;
    }
    return t;
  }

  CTextureContainer textures_;
  CAnimContainer anims_{&textures_};
  std::vector<int> cues_;
};

TEST_F(SampleAnimationsTest, EveryEffectNumberHasASetAndTheTellingOnesPlayOut) {
  EXPECT_EQ(anims_.GetSetCount(), static_cast<size_t>(kAnimCount));
  EXPECT_EQ(anims_.GetScriptCount(), 5u);
  const struct {
    eAnim set;
    size_t images;
    int firstCue;  // kind * 100000 + id, -1 for none
  } cases[] = {
      {eAnim::WakeUpNowLoading, 3, -1},
      {eAnim::MonsterHouse, 2, 1},
      {eAnim::ReturnBase, 1, 100000},
      {eAnim::ScreenEffect_Flash, 1, 2},
      {static_cast<eAnim>(CJudgementAction::kScreenAnimation), 3, 2},
      {static_cast<eAnim>(kResonanceSet), 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AnimName(static_cast<int>(c.set)));
    const unsigned n = static_cast<unsigned>(c.set);
    cues_.clear();
    EXPECT_EQ(anims_.GetSet(n)->GetImageCount(), c.images);
    const float duration = anims_.GetDuration(n);
    EXPECT_GT(duration, 0.0f);
    EXPECT_LT(duration, 3.0f);
    EXPECT_NEAR(runOut(n), duration, 0.05f);
    if (c.firstCue >= 0) {
      ASSERT_FALSE(cues_.empty());
      EXPECT_EQ(cues_.front(), c.firstCue);
    }
  }
  // The Mute screen plays until the game stops it.
  const auto mute = static_cast<unsigned>(eAnim::ScreenEffect_Mute);
  EXPECT_EQ(anims_.GetSet(mute)->GetImageCount(), 3u);
  EXPECT_GE(runOut(mute, 5.0f), 5.0f - 1e-3f);
  EXPECT_TRUE(anims_.IsPlaying(mute));
  anims_.Stop(mute);
  EXPECT_FALSE(anims_.IsPlaying(mute));
  // The sleeping spring's petals and the world states' coming overlays play
  // out; their lasting overlays hold until the next state stops them.
  for (eAnim once : {eAnim::ParessoParticle, eAnim::FloorEffect_Earth, eAnim::FloorEffect_Hell, eAnim::FloorEffect_Moon}) {
    const float played = runOut(static_cast<unsigned>(once), 5.0f);
    EXPECT_GT(played, 0.5f) << static_cast<int>(once);
    EXPECT_LT(played, 5.0f) << static_cast<int>(once);
  }
  for (eAnim lasting : {eAnim::FloorEffect_Earth_Aura, eAnim::FloorEffect_Hell_Aura, eAnim::FloorEffect_Moon_Aura}) {
    const auto set = static_cast<unsigned>(lasting);
    EXPECT_GE(runOut(set, 5.0f), 5.0f - 1e-3f) << static_cast<int>(lasting);
    anims_.Stop(set);
    EXPECT_FALSE(anims_.IsPlaying(set));
  }
  // Every other number is the stub: an empty set.
  EXPECT_EQ(anims_.GetSet(4)->GetImageCount(), 0u);
}

TEST_F(SampleAnimationsTest, TheLoadingGaugeFollowsTheLoadingEffect) {
  const auto loading = static_cast<unsigned>(eAnim::WakeUpNowLoading);
  EXPECT_EQ(LoadingGauge::Fraction(anims_), 0.0f);  // not playing
  anims_.Play(loading, 0, 0);
  const float length = anims_.GetDuration(loading);
  anims_.Update(length / 2);
  EXPECT_NEAR(LoadingGauge::Fraction(anims_), 0.5f, 1e-4f);

  vx::null::NullTexture bar(1);
  orrin::test::RecordingSpriteDraw draw;
  LoadingGauge::Draw(&draw, &bar, nullptr, 0.5f);
  ASSERT_EQ(draw.calls.size(), 1u);
  const auto& call = draw.calls[0];
  EXPECT_EQ(call.destination.left, 955.0f);
  EXPECT_EQ(call.destination.right, 955.0f + 125.0f);
  EXPECT_EQ(call.destination.top, 680.0f);
  EXPECT_EQ(call.destination.bottom, 683.0f);
  EXPECT_EQ(call.source.right, 50.0f);
  EXPECT_EQ(call.source.bottom, 3.0f);
  EXPECT_FLOAT_EQ(call.color.a, 0.47f);
  EXPECT_EQ(call.blendKind, 2);
  // The gauge is never longer than its full length.
  LoadingGauge::Draw(&draw, &bar, nullptr, 7.0f);
  EXPECT_EQ(draw.calls.back().destination.right, 955.0f + 250.0f);
}

TEST_F(SampleAnimationsTest, TheScriptsBuildTheirSetsAndEnd) {
  // The gacha's nine lots fill a second row of cards.
  const std::vector<int> lots{3, 1, 4, 1, 5, 9, 2, 6, 5};
  for (unsigned script : {unsigned{CAnimContainer::CutIn}, unsigned{CAnimContainer::FloorAnnounce},
                          unsigned{CAnimContainer::FloorTitle}, PresentationScript::Gacha}) {
    SCOPED_TRACE(script);
    orrin::test::LogCapture log;
    if (script == CAnimContainer::CutIn) {
      anims_.PlayScript(script, 3, 0, 0);
    } else if (script == PresentationScript::Gacha) {
      anims_.PlayScript(script, lots, 0, 0);
    } else {
      anims_.PlayScript(script, std::vector<int>{2}, 0, 0);
    }
    ASSERT_TRUE(anims_.IsScriptPlaying()) << log.text();
    EXPECT_GT(anims_.GetScriptedSet().GetImageCount(), script == PresentationScript::Gacha ? lots.size() : size_t{0});
    for (int frame = 0; frame < 1200 && anims_.IsScriptPlaying(); ++frame) anims_.Update(1.0f / 60.0f);
    EXPECT_FALSE(anims_.IsScriptPlaying());
    EXPECT_EQ(log.text(), "");
  }
}

TEST_F(SampleAnimationsTest, TheFloorBannersSpellTheZoneAndTheFloorFromTheirWordSheet) {
  constexpr uint16_t kWords = 2;  // floor_announce.cat entry of the words
  constexpr float kDigitLeft = 120, kDigitWidth = 28, kRowHeight = 48;
  struct Case {
    const char* name;
    unsigned script;
    std::vector<int> values;
    size_t images;         // the plate, then the words
    int zoneRow;           // the row of the zone's name, 0 for none
    std::vector<int> digits;
  };
  const Case cases[] = {
      {"an announcement", CAnimContainer::FloorAnnounce, {1, 3, 0}, 4, 1, {3}},
      {"in a stronghold, no zone", CAnimContainer::FloorAnnounce, {1, 3, 1}, 3, 0, {3}},
      {"a zone the sheet does not name", CAnimContainer::FloorAnnounce, {9, 12, 0}, 4, 0, {1, 2}},
      {"a floor title", CAnimContainer::FloorTitle, {12}, 4, 0, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orrin::test::LogCapture log;
    anims_.PlayScript(c.script, c.values, 0, 0);
    EXPECT_EQ(log.count("ERROR"), 0) << log.text();
    CAnimSet& set = anims_.GetScriptedSet();
    ASSERT_EQ(set.GetImageCount(), c.images);
    std::vector<const CAnimSetImage*> words;
    for (size_t i = 1; i < set.GetImageCount(); ++i) {
      EXPECT_EQ(set.GetImage(i)->GetTextureIndex(), kWords);
      words.push_back(set.GetImage(i));
    }
    size_t next = 0;
    if (c.zoneRow > 0) {
      EXPECT_FLOAT_EQ(words[next++]->GetRect().top, kRowHeight * static_cast<float>(c.zoneRow));
    }
    EXPECT_FLOAT_EQ(words[next]->GetRect().left, 0.0f) << "\"Floor\"";
    EXPECT_FLOAT_EQ(words[next++]->GetRect().top, 0.0f);
    for (int digit : c.digits) {
      EXPECT_FLOAT_EQ(words[next++]->GetRect().left, kDigitLeft + kDigitWidth * static_cast<float>(digit));
    }
    anims_.ClearScript();
  }
}

TEST_F(SampleAnimationsTest, ThePicturesTheScriptsNameExist) {
  // The loading gauge's bar, cut-in pictures (cut-in n: entry n + 5: a shared
  // portrait, the released mimic's, the main character's own cards up to the
  // highest own-card cut-in), the floor pictures.
  const struct {
    uint32_t group;
    uint32_t entry;
  } pictures[] = {{FileGroup::Effects, static_cast<uint32_t>(eEffectTex::color_poly)},
                  {FileGroup::Cutin, 3 + 5},
                  {FileGroup::Cutin, ItemSequences::kMimicCutIn + 5},
                  {FileGroup::Cutin, 49 + 5},
                  {FileGroup::Cutin, 92 + 5},
                  {FileGroup::Cutin, 94 + 5},
                  {FileGroup::FloorAnnounce, 0},
                  {FileGroup::FloorAnnounce, 1},
                  {FileGroup::FloorAnnounce, 2}};
  for (const auto& p : pictures) {
    FileReader reader;
    EXPECT_TRUE(reader.open(p.group, p.entry)) << kArchiveNames[p.group] << " " << p.entry;
    EXPECT_GT(reader.getSize(), 0u);
  }
  EXPECT_EQ(FileSystem::Instance().getFileCount(FileGroup::Effects), static_cast<uint32_t>(kEffectTexCount));
}

// The cut-ins of the partners' and bosses' cards and skills show a picture of their own,
// not the stand-in portrait (the name most entries of cutin.cat share).
TEST_F(SampleAnimationsTest, TheCardsCutInsAreNotTheStandInPortrait) {
  FileSystem& files = FileSystem::Instance();
  std::map<std::string, int> uses;
  for (uint32_t i = 0; i < files.getFileCount(FileGroup::Cutin); ++i) {
    if (const FileRecord* record = files.findRecord(FileGroup::Cutin, i)) ++uses[record->name];
  }
  ASSERT_FALSE(uses.empty());
  std::string standIn;
  for (const auto& [name, count] : uses) {
    if (standIn.empty() || count > uses[standIn]) standIn = name;
  }
  const struct {
    const char* card;
    int cutIn;
  } cases[] = {{"the midday guest", 68},
               {"the serpent rite", CMishaguchiMethod::kCutIn},
               {"the great quake", CSevereEarthQuakeMethod::kCutIn},
               {"the silver binding", CSilverBoundMethod::kCutIn},
               {"Dolvane's herd", AnimalAttack::kCutIn},
               {"Dolvane's roar", DragonsGrowl::kCutIn},
               {"Thorvel's last judgement", LastJudgement::kCutIn},
               {"Slumbrova's dreams", CreatingDreams::kCutIn}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    const FileRecord* record = files.findRecord(FileGroup::Cutin, static_cast<uint32_t>(c.cutIn + 5));
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->archivePath, nullptr);
    EXPECT_NE(record->name, standIn);
    EXPECT_EQ(uses[record->name], 1) << record->name << " is its own";
  }
}

}  // namespace
