// The sound manager over the real audio manager and the game's sound
// archives: clips are found by id in "se.snd" and "bgm.snd" through the game
// files' framework archive; a damaged clip or an id no archive serves is not
// recorded, and shutting the manager down releases every voice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/files/zepharchive.h"
#include "game/sound/soundmanager.h"
#include "platform/null/fakeclock.h"
#include "platform/null/manualaudiooutput.h"
#include "support/audio_fixtures.h"
#include "support/game_archives.h"
#include "vx/archive/archivesystem.h"
#include "vx/audio/audiomanager.h"
#include "vx/audio/audiosystem.h"
#include "vx/platform/backends.h"
#include "vx/system/frametimer.h"

namespace {

using namespace orrin::test;

// Builds the whole sound path on archives written for the test: game files, archive system, audio
// system with a manual output, audio manager, then the sound manager. Each layer is created after
// the ones it relies on, and TearDown takes them down from the sound manager back. The raw
// pointers are borrowed from singletons and are valid between those two points.
class SoundArchiveTest : public GameFilesTest {
 protected:
  void SetUp() override {
    GameFilesTest::SetUp();
    const std::string wave = makeWave(2, 48000, sineSignal(4800, 2, 48000, 440.0, 8000.0));
    // The position in the name list is the clip's id: ok.wav is 0, garbage.wav 1, cut.wav 2. The
    // garbage is not audio at all, and the cut file's 30 bytes end before a WAV header is
    // complete, so both are found but cannot be opened.
    put("data/default/se.snd",
        gameArchive({{"ok.wav", wave}, {"garbage.wav", std::string(300, 'x')}, {"cut.wav", wave.substr(0, 30)}},
                    FileListNames{{"ok.wav", "garbage.wav", "cut.wav"}, {}}));
    // The loop start is carried as a comment tag in the Ogg stream, and the music test reads it
    // back from the opened clip.
    put("data/default/bgm.snd",
        gameArchive({{"theme.ogg", encodeOgg(2, 48000, sineSignal(48000, 2, 48000, 220.0, 8000.0), {"LOOPSTART=0.5"})}},
                    FileListNames{{"theme.ogg"}, {}}));
    ASSERT_TRUE(mount());
    ASSERT_TRUE(vx::ArchiveSystem::create());
    // The factory has to be registered before the mount, which selects it by the name
    // ZEPHFileSystem.
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");

    // Installed before the audio system selects its device, so that the manual output is used. The
    // hook is global, hence its reset in TearDown.
    vx::backends().createAudioOutput = [] { return std::make_unique<vx::null::ManualAudioOutput>(); };
    // The timer works on the fixture's clock, so TearDown destroys it while that member still
    // exists.
    ASSERT_NE(vx::FrameTimer::create(clock_, 0, false), nullptr);
    ASSERT_TRUE(vx::AudioSystem::create());
    ASSERT_TRUE(vx::AudioSystem::getInstance()->selectDevice(u"Auto", nullptr));
    ASSERT_TRUE(vx::AudioManager::create());
    audio_ = vx::AudioManager::getInstance();
    ASSERT_TRUE(audio_->initialize());
    sound_ = CSoundManager::getInstance();
    ASSERT_EQ(sound_->initialize(), 0);
  }

  void TearDown() override {
    // Goes first because it releases its voices through the audio manager, which must still be
    // there.
    CSoundManager::destroyInstance();
    vx::AudioManager::destroy();
    vx::AudioSystem::destroy();
    vx::FrameTimer::destroy();
    vx::backends().createAudioOutput = nullptr;
    vx::ArchiveSystem::destroy();
    GameFilesTest::TearDown();
  }

  void frame() {
    // The audio manager updates first, so the sound manager then sees the current state of its
    // voices.
    audio_->update();
    sound_->update(1.0f / 60.0f);
  }

  vx::null::FakeClock clock_;
  vx::AudioManager* audio_ = nullptr;
  CSoundManager* sound_ = nullptr;
};

TEST_F(SoundArchiveTest, OnlyClipsThatOpenAreRecorded) {
  struct Case {
    int id;
    bool plays;
  };
  // Ids 1 and 2 exist but do not open; 3 is one past the last name and 500 far beyond it. Just id
  // 0 should be left playing.
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}, Case{500, false}}) {
    sound_->playSe(c.id);
    EXPECT_EQ(sound_->isSePlaying(c.id), c.plays) << "sound effect " << c.id;
  }
  frame();
  // A negative id asks about the whole category, so id 0 is enough to make this true.
  EXPECT_TRUE(sound_->isSePlaying(-1));
  sound_->stopSe(-1);
  frame();
  EXPECT_FALSE(sound_->isSePlaying(-1));
}

TEST_F(SoundArchiveTest, MusicStartsLoopingAndShutdownReleasesEveryVoice) {
  sound_->playBgm(0);
  // Music requests are deferred: the first update leaves the request waiting and the second starts
  // it.
  frame();
  frame();
  ASSERT_TRUE(sound_->isBgmPlaying());
  const int music = audio_->findBgm(CSoundManager::getClipId(CSoundManager::Bgm, 0));
  ASSERT_GE(music, 0);
  ASSERT_NE(audio_->getSource(music), nullptr);
  EXPECT_DOUBLE_EQ(audio_->getSource(music)->getClip()->getLoopStart(), 0.5);

  sound_->playSe(0);
  // From here on sound_ dangles until it is fetched again below. The music and a sound effect are
  // both active, so the release is tested with two groups in use.
  CSoundManager::destroyInstance();
  EXPECT_EQ(audio_->getSource(music), nullptr);
  EXPECT_LT(audio_->findBgm(0), 0);
  EXPECT_EQ(audio_->playSe(CSoundManager::getClipId(CSoundManager::SoundEffect, 0), 0), -1)
      << "the voice pools are freed";
  sound_ = CSoundManager::getInstance();  // for the tear-down
}

}  // namespace
