// The sample sound archives the build lays into the run folder: every id the
// game may ask for exists, and the clips at the ids the game names decode as
// what their scores say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "game/files/filesystem.h"
#include "game/sound/soundmanager.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"
#include "vx/audio/audioclip.h"
#include "vx/audio/vorbisfile.h"
#include "vx/audio/wavefile.h"

namespace {

// Checks that the sound archives list their whole id ranges and that chosen clips open with the
// expected decoder, format, length and loop start. SetUp enters the run folder and then mounts the
// game files, and TearDown undoes the two in reverse. A clip is reached by turning a sound
// category and an id into a clip id, from which createAudioClip makes the decoder object; the
// tests tell which decoder it is by its dynamic type.
class SampleSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runFolder_.emplace();
    files_ = std::make_unique<orrin::test::MountedGameFiles>();
  }
  void TearDown() override {
    // The files go first, while the run folder they were mounted in is still in force.
    files_.reset();
    runFolder_.reset();
  }

  // Held in wrappers so that SetUp and TearDown decide when each is made and dropped. The order of
  // declaration agrees with that: members are destroyed last to first, so files_ would go before
  // runFolder_ here too.
  std::optional<orrin::test::InRunFolder> runFolder_;
  std::unique_ptr<orrin::test::MountedGameFiles> files_;
};

TEST_F(SampleSoundsTest, EveryArchiveHoldsItsWholeIdRange) {
  // Ids start at 0, so each count is one more than the highest id: 413 effects are ids 0 to 412, 8
  // jingles end at 7, and 9227 voice lines end at 9226. The next test opens a clip at each of
  // these three last ids.
  EXPECT_EQ(FileSystem::Instance().getFileCount(FileGroup::Bgm), 174u);
  EXPECT_EQ(FileSystem::Instance().getFileCount(FileGroup::Se), 413u);
  EXPECT_EQ(FileSystem::Instance().getFileCount(FileGroup::Jingle), 8u);
  EXPECT_EQ(FileSystem::Instance().getFileCount(FileGroup::Voice), 9227u);
}

TEST_F(SampleSoundsTest, NamedClipsDecodeAsTheirScoresSay) {
  struct Case {
    const char* name;
    int category, id;
    // True when the clip must be a VorbisFile, false when it must be a WaveFile.
    bool ogg;
    // Length per channel, not in single samples: at 48000 frames a second, 384000 is 8 s and 2880
    // is 0.06 s.
    int frames;
    double loopStart;
  };
  const Case cases[] = {
      {"title music, looping from its second chord", CSoundManager::Bgm, 108, true, 384000, 2.0},
      {"stand-in music", CSoundManager::Bgm, 0, true, 96000, 0.0},
      {"confirm", CSoundManager::SoundEffect, 0, false, 10560, 0.0},
      {"cursor", CSoundManager::SoundEffect, 2, false, 2880, 0.0},
      {"a blow landing", CSoundManager::SoundEffect, 5, false, 8640, 0.0},
      {"stand-in effect", CSoundManager::SoundEffect, 412, false, 4800, 0.0},
      {"an item landing", CSoundManager::SoundEffect, 17, false, 7680, 0.0},
      {"a skill's flourish", CSoundManager::SoundEffect, 13, false, 19200, 0.0},
      {"an item used", CSoundManager::SoundEffect, 9, false, 12000, 0.0},
      {"gear burning out", CSoundManager::SoundEffect, 23, false, 24000, 0.0},
      {"a bag shattering", CSoundManager::SoundEffect, 50, false, 26400, 0.0},
      {"a card played", CSoundManager::SoundEffect, 235, false, 21600, 0.0},
      {"a gust carrying a knocked-back actor", CSoundManager::SoundEffect, 22, false, 24000, 0.0},
      {"power picked up", CSoundManager::SoundEffect, 41, false, 14400, 0.0},
      {"fuel picked up", CSoundManager::SoundEffect, 211, false, 15360, 0.0},
      {"jingle", CSoundManager::Jingle, 7, true, 86400, 0.0},
      {"a curse", CSoundManager::Jingle, 6, true, 67200, 0.0},
      {"a flame burst", CSoundManager::SoundEffect, 18, false, 28800, 0.0},
      {"a fallen foe vanishing", CSoundManager::SoundEffect, 33, false, 33600, 0.0},
      {"an equipped item growing", CSoundManager::SoundEffect, 59, false, 19200, 0.0},
      {"the player collapsing", CSoundManager::SoundEffect, 94, false, 24000, 0.0},
      {"hunger", CSoundManager::SoundEffect, 4, false, 21600, 0.0},
      {"the barrage selection turning", CSoundManager::SoundEffect, 93, false, 5760, 0.0},
      {"a cursed death", CSoundManager::SoundEffect, 158, false, 57600, 0.0},
      {"a level lost", CSoundManager::Jingle, 1, true, 52800, 0.0},
      {"a partner's level", CSoundManager::Jingle, 5, true, 48000, 0.0},
      {"a system voice line (the main character's revival), a spoken line of its own", CSoundManager::Voice, 9226, true, 24000, 0.0},
      {"the main character drinking a drug", CSoundManager::Voice, 8478, false, 28800, 0.0},
      {"the main character reading card 24", CSoundManager::Voice, 8467, false, 33600, 0.0},
      {"the main character's other line for card 24", CSoundManager::Voice, 8468, false, 33600, 0.0},
      {"the main character flourishing a card of its own, a spoken line of its own", CSoundManager::Voice, 3017, true, 33600, 0.0},
      {"the masked dancer's sample voice", CSoundManager::Voice, 1380, false, 33600, 0.0},
      {"the dish thrower's sample voice", CSoundManager::Voice, 435, false, 31200, 0.0},
      {"the beast tamer sending her pet", CSoundManager::Voice, 894, false, 24000, 0.0},
      {"the beast tamer's whistle", CSoundManager::Voice, 895, false, 28800, 0.0},
      {"the beast tamer's rallying cry", CSoundManager::Voice, 896, false, 38400, 0.0},
      {"the beast tamer's laugh", CSoundManager::Voice, 897, false, 28800, 0.0},
      {"the gunner calling her mecha rabbit", CSoundManager::Voice, 3051, false, 33600, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<vx::AudioClip> clip = vx::createAudioClip(CSoundManager::getClipId(c.category, c.id));
    // Fatal, because the pointer is used below. It ends the whole test, so the rows after a
    // missing clip are not tried.
    ASSERT_TRUE(clip);
    // A dynamic_cast of a pointer gives null on a mismatch instead of throwing. Together the two
    // checks demand the one decoder and rule out the other.
    EXPECT_EQ(dynamic_cast<vx::VorbisFile*>(clip.get()) != nullptr, c.ogg);
    EXPECT_EQ(dynamic_cast<vx::WaveFile*>(clip.get()) != nullptr, !c.ogg);
    EXPECT_EQ(clip->getChannels(), 2);
    EXPECT_EQ(clip->getSampleRate(), 48000);
    EXPECT_EQ(clip->getFrames(), c.frames);
    EXPECT_DOUBLE_EQ(clip->getLoopStart(), c.loopStart);
    // Room for 0.1 s: 4800 frames of two channels are 9600 samples, asked for as 19200 bytes. The
    // cursor clip has only 2880 frames, or 11520 bytes, so a read may bring less than was asked
    // for, and the loop below goes by got.
    std::vector<int16_t> samples(9600);
    uint32_t got = 0;
    clip->read(samples.data(), uint32_t(samples.size() * 2), got);
    // Starting at 0 makes a read that brings nothing fail the check below. Samples are widened to
    // int before abs, since the magnitude of -32768 does not fit in 16 bits.
    int peak = 0;
    for (size_t i = 0; i < got / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 2000) << "not silence";
  }
  // Past the range: no decoder opens anything.
  std::unique_ptr<vx::AudioClip> beyond = vx::createAudioClip(CSoundManager::getClipId(CSoundManager::SoundEffect, 413));
  // A null clip passes both checks as well, because a dynamic_cast of a null pointer is null. Id
  // 413 is the first past the effects' range.
  EXPECT_EQ(dynamic_cast<vx::VorbisFile*>(beyond.get()), nullptr);
  EXPECT_EQ(dynamic_cast<vx::WaveFile*>(beyond.get()), nullptr);
}

}  // namespace
