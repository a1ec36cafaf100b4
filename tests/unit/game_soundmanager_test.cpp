// The sound manager against a recording stand-in for the audio manager:
// clip ids, the once-per-frame rule, stops, deferred and retried music,
// ducking under jingles, volumes and the mute switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/sound/soundmanager.h"
#include "support/frame_step.h"
#include "vx/text/encoding.h"

namespace {

// Voices by handle, as the audio manager keeps them: a stopped voice stays
// alive until the audio manager's next update, and the music pool holds one
// voice. Only the clips in `clips` can be opened.
class FakeAudio final : public SoundOutput {
 public:
  struct Voice {
    int group;
    uint32_t clip;
    bool stopping = false;
    float fade = -1.0f;
  };

  int playBgm(uint32_t clipId) override { return play(0, clipId); }
  int play(int group, uint32_t clipId) override {
    ++plays[group];
    const size_t inGroup = std::count_if(voices.begin(), voices.end(), [group](const auto& v) { return v.second.group == group; });
    if (clips.count(clipId) == 0 || inGroup >= kCapacity[static_cast<size_t>(group)]) return -1;
    voices.emplace(next, Voice{group, clipId});
    return next++;
  }
  bool isVoiceAlive(int handle) const override { return voices.count(handle) != 0; }
  void stopVoice(int handle, float fadeSeconds) override {
    const auto it = voices.find(handle);
    if (it == voices.end() || it->second.stopping) return;
    it->second.stopping = true;
    it->second.fade = fadeSeconds;
  }
  void stopBgm(float fadeSeconds) override {
    ++bgmStops;
    for (auto& [handle, voice] : voices) {
      if (voice.group == 0) return stopVoice(handle, fadeSeconds);
    }
  }
  void stopGroup(int group, float fadeSeconds) override {
    for (auto& [handle, voice] : voices) {
      if (voice.group == group) stopVoice(handle, fadeSeconds);
    }
  }
  void setGroupVolume(int group, float volume) override {
    levels[static_cast<size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
    ++levelSets;
  }
  void releaseAllVoices() override { voices.clear(); }

  // The audio manager's frame: stopped voices go.
  void update() {
    for (auto it = voices.begin(); it != voices.end();) it = it->second.stopping ? voices.erase(it) : std::next(it);
  }
  // A voice that reached its end.
  void finish(int handle) { voices.erase(handle); }
  // Handles of the voices playing this clip (not stopping).
  std::vector<int> playing(uint32_t clip) const {
    std::vector<int> out;
    for (const auto& [handle, voice] : voices) {
      if (voice.clip == clip && !voice.stopping) out.push_back(handle);
    }
    return out;
  }

  static constexpr std::array<size_t, 4> kCapacity{1, 8, 4, 4};
  std::set<uint32_t> clips;
  std::map<int, Voice> voices;
  std::map<int, int> plays;  // play calls per group
  int bgmStops = 0;
  std::array<float, 4> levels{1.0f, 1.0f, 1.0f, 1.0f};
  int levelSets = 0;
  int next = 0;
};

using orrin::test::kFrame;

class SoundManagerTest : public ::testing::Test {
 protected:
  static uint32_t se(int id) { return CSoundManager::getClipId(CSoundManager::SoundEffect, id); }
  static uint32_t jingle(int id) { return CSoundManager::getClipId(CSoundManager::Jingle, id); }
  static uint32_t bgm(int id) { return CSoundManager::getClipId(CSoundManager::Bgm, id); }

  // One frame: the audio manager's update, then the sound manager's.
  void frame(float seconds = kFrame) {
    audio_->update();
    sound_.update(seconds);
  }

  void expectLevels(const std::array<float, 4>& expected) const {
    for (size_t group = 0; group < expected.size(); ++group) {
      EXPECT_NEAR(audio_->levels[group], expected[group], 1e-6f) << "audio group " << group;
    }
  }

  std::shared_ptr<FakeAudio> audio_ = std::make_shared<FakeAudio>();
  CSoundManager sound_{audio_};
};

TEST_F(SoundManagerTest, ClipIdsAreTheArchiveNamesOfTheCategoryFiles) {
  struct Case {
    int category, id;
    const char16_t* name;  // Base64 of {file group, id, no entry}
  };
  const Case cases[] = {
      {CSoundManager::SoundEffect, 0, u"EwAAAAD/"},
      {CSoundManager::SoundEffect, 2, u"EwIAAAD/"},
      {CSoundManager::Bgm, 108, u"EmwAAAD/"},
      {CSoundManager::Voice, 8431, u"Fe8gAAD/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSoundManager::getClipId(c.category, c.id), vx::makeStringId(c.name)) << vx::wideToUtf8(c.name);
  }
}

TEST_F(SoundManagerTest, AnIdStartsOncePerFrameAndRestartsInTheNext) {
  audio_->clips = {se(5)};
  sound_.playSe(5);
  sound_.playSe(5);
  EXPECT_EQ(audio_->plays[1], 1);
  ASSERT_EQ(audio_->playing(se(5)).size(), 1u);
  const int first = audio_->playing(se(5))[0];
  EXPECT_TRUE(sound_.isSePlaying(5));

  frame();
  sound_.playSe(5);
  EXPECT_EQ(audio_->plays[1], 2);
  EXPECT_TRUE(audio_->voices.at(first).stopping);
  EXPECT_FLOAT_EQ(audio_->voices.at(first).fade, 0.0f) << "stopped without fade";
  EXPECT_EQ(audio_->playing(se(5)).size(), 1u);

  // A stop lets the id start again in the same frame.
  sound_.stopSe(5);
  sound_.playSe(5);
  EXPECT_EQ(audio_->plays[1], 3);
  EXPECT_EQ(audio_->playing(se(5)).size(), 1u);
  EXPECT_TRUE(sound_.isSePlaying(5));
}

TEST_F(SoundManagerTest, ANegativeIdStopsTheWholeCategory) {
  audio_->clips = {se(1), se(2), jingle(1)};
  sound_.playSe(1);
  sound_.playSe(2);
  sound_.playJingle(1);
  const int foreign = audio_->play(1, se(1));  // a sound effect the manager did not start
  ASSERT_GE(foreign, 0);
  const int playsBefore = audio_->plays[1];

  sound_.playSe(-1);
  EXPECT_EQ(audio_->plays[1], playsBefore) << "nothing is started";
  EXPECT_FALSE(sound_.isSePlaying(-1));
  EXPECT_FALSE(sound_.isSePlaying(1));
  EXPECT_TRUE(audio_->voices.at(foreign).stopping);
  EXPECT_TRUE(sound_.isJinglePlaying(1)) << "other categories play on";

  // The ids may start again in the same frame.
  sound_.playSe(1);
  EXPECT_TRUE(sound_.isSePlaying(1));
  sound_.stopJingle(-1);
  EXPECT_FALSE(sound_.isJinglePlaying(-1));
}

TEST_F(SoundManagerTest, ClipsThatCannotPlayAreNotRecorded) {
  audio_->clips = {se(3)};
  sound_.playSe(99);  // no archive serves it, or it would not open
  EXPECT_EQ(audio_->plays[1], 1);
  EXPECT_FALSE(sound_.isSePlaying(99));
  EXPECT_FALSE(sound_.isSePlaying(-1));
  sound_.playSe(99);
  EXPECT_EQ(audio_->plays[1], 2) << "a failed start is not counted as started this frame";

  // An instance that ended by itself is no longer playing, and is forgotten.
  sound_.playSe(3);
  ASSERT_TRUE(sound_.isSePlaying(3));
  audio_->finish(audio_->playing(se(3))[0]);
  EXPECT_FALSE(sound_.isSePlaying(3));
  EXPECT_FALSE(sound_.isSePlaying(-1));
  for (int i = 0; i < 100; ++i) {
    frame();
    sound_.playSe(3);
    audio_->finish(audio_->playing(se(3))[0]);
  }
  frame();
  EXPECT_TRUE(audio_->voices.empty());
  EXPECT_FALSE(sound_.isSePlaying(-1));
}

TEST_F(SoundManagerTest, MusicStartsTwoUpdatesAfterTheLastRequest) {
  audio_->clips = {bgm(1), bgm(2)};
  sound_.playBgm(1);
  sound_.playBgm(2);
  sound_.playBgm(-5);  // ignored
  frame();
  EXPECT_FALSE(sound_.isBgmPlaying());
  frame();
  EXPECT_TRUE(sound_.isBgmPlaying());
  EXPECT_EQ(audio_->playing(bgm(2)).size(), 1u);
  EXPECT_EQ(audio_->plays[0], 1) << "only the last request is carried out";

  // The music that plays is neither restarted nor interrupted.
  const int voice = audio_->playing(bgm(2))[0];
  sound_.playBgm(2);
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(audio_->playing(bgm(2)), std::vector<int>{voice});
  EXPECT_EQ(audio_->plays[0], 1);
  EXPECT_EQ(audio_->bgmStops, 0);

  // A play request replaces a stop that was not carried out yet.
  sound_.stopBgm(1.0f);
  sound_.playBgm(2);
  frame();
  frame();
  EXPECT_EQ(audio_->bgmStops, 0);
  EXPECT_TRUE(sound_.isBgmPlaying());

  sound_.stopBgm(1.5f);
  frame();
  EXPECT_TRUE(sound_.isBgmPlaying());
  frame();
  EXPECT_EQ(audio_->bgmStops, 1);
  EXPECT_FLOAT_EQ(audio_->voices.at(voice).fade, 1.5f);
  EXPECT_FALSE(sound_.isBgmPlaying());
}

TEST_F(SoundManagerTest, ChangingTheMusicFreesTheOneMusicVoiceFirst) {
  audio_->clips = {bgm(1), bgm(2)};
  sound_.playBgm(1);
  frame();
  frame();
  ASSERT_EQ(audio_->playing(bgm(1)).size(), 1u);
  const int old = audio_->playing(bgm(1))[0];

  sound_.playBgm(2);
  frame();
  frame();  // the start fails on the busy voice: the old music stops at once
  EXPECT_TRUE(audio_->voices.at(old).stopping);
  EXPECT_FLOAT_EQ(audio_->voices.at(old).fade, 0.0f);
  EXPECT_FALSE(sound_.isBgmPlaying());
  frame();  // the voice is free: the new music starts
  EXPECT_EQ(audio_->playing(bgm(2)).size(), 1u);
  EXPECT_TRUE(sound_.isBgmPlaying());
}

TEST_F(SoundManagerTest, MusicThatCannotStartIsTriedEveryFrameUntilReplaced) {
  sound_.playBgm(7);  // no archive serves it
  frame();
  frame();
  EXPECT_EQ(audio_->plays[0], 2) << "the request, then its first retry";
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_EQ(audio_->plays[0], 52) << "one try per frame";
  EXPECT_TRUE(audio_->voices.empty());
  EXPECT_FALSE(sound_.isBgmPlaying());

  audio_->clips = {bgm(7), bgm(8)};
  frame();
  EXPECT_TRUE(sound_.isBgmPlaying());
  EXPECT_EQ(audio_->playing(bgm(7)).size(), 1u);

  // A later request replaces music still waiting to be retried.
  audio_->clips = {bgm(8)};
  sound_.stopBgm(0.0f);
  frame();
  frame();
  sound_.playBgm(9);
  frame();
  frame();
  sound_.playBgm(8);
  const int triesBefore = audio_->plays[0];
  frame();
  frame();
  EXPECT_EQ(audio_->playing(bgm(8)).size(), 1u) << "the request is not lost to the retry";
  EXPECT_EQ(audio_->plays[0], triesBefore + 2) << "9 once more while 8 was pending, then 8";
  frame();
  frame();
  EXPECT_EQ(audio_->plays[0], triesBefore + 2);

  // A stop ends the retrying.
  audio_->clips.clear();
  sound_.playBgm(10);
  frame();
  frame();
  sound_.stopBgm(0.0f);
  frame();
  frame();
  const int tries = audio_->plays[0];
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(audio_->plays[0], tries);
}

TEST_F(SoundManagerTest, MusicIsSilentUnderJinglesAndComesBackOverHalfASecond) {
  audio_->clips = {jingle(1), jingle(2)};
  sound_.setVolume(CSoundManager::Bgm, 0.5f);
  EXPECT_FLOAT_EQ(audio_->levels[0], 0.1f);

  sound_.playJingle(1);
  sound_.playJingle(2);
  frame();
  EXPECT_FLOAT_EQ(audio_->levels[0], 0.0f);
  audio_->finish(audio_->playing(jingle(1))[0]);
  frame();
  EXPECT_FLOAT_EQ(audio_->levels[0], 0.0f) << "silent while any jingle plays";

  audio_->finish(audio_->playing(jingle(2))[0]);
  frame(0.1f);  // the ramp starts from 0
  EXPECT_FLOAT_EQ(audio_->levels[0], 0.0f);
  const float expected[] = {0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.1f};
  for (float level : expected) {
    frame(0.1f);
    EXPECT_NEAR(audio_->levels[0], level, 1e-5f);
  }
  const int sets = audio_->levelSets;
  frame(0.1f);
  EXPECT_EQ(audio_->levelSets, sets) << "back to normal, the group is left alone";

  // A new jingle during the ramp silences the music again at once.
  sound_.playJingle(1);
  frame(0.1f);
  audio_->finish(audio_->playing(jingle(1))[0]);
  frame(0.1f);
  frame(0.2f);
  EXPECT_NEAR(audio_->levels[0], 0.04f, 1e-5f);
  sound_.playJingle(2);
  frame(0.1f);
  EXPECT_FLOAT_EQ(audio_->levels[0], 0.0f);
}

TEST_F(SoundManagerTest, VolumesScaleByBaseLevelsAndMuteSilencesAll) {
  struct Level {
    int category;
    float base;
  };
  for (const Level& l : {Level{0, 0.2f}, Level{1, 0.25f}, Level{2, 0.25f}, Level{3, 1.0f}, Level{4, 0.75f},
                         Level{5, 0.0f}, Level{-1, 0.0f}}) {
    EXPECT_FLOAT_EQ(CSoundManager::getBaseLevel(l.category), l.base) << l.category;
  }

  sound_.setVolume(CSoundManager::Bgm, 0.5f);
  sound_.setVolume(CSoundManager::SoundEffect, 0.8f);
  sound_.setVolume(CSoundManager::Voice, 0.4f);
  EXPECT_FLOAT_EQ(sound_.getVolume(CSoundManager::Movie), 0.5f) << "the movie volume follows the BGM's";
  const int sets = audio_->levelSets;
  sound_.setVolume(CSoundManager::Movie, 0.1f);
  sound_.setVolume(7, 0.1f);
  EXPECT_EQ(audio_->levelSets, sets);
  EXPECT_FLOAT_EQ(sound_.getVolume(CSoundManager::Movie), 0.5f);
  EXPECT_FLOAT_EQ(sound_.getVolume(-1), 0.0f);
  EXPECT_FLOAT_EQ(sound_.getVolume(5), 0.0f);
  expectLevels({0.1f, 0.2f, 1.0f, 0.4f});

  sound_.setMute(true);
  expectLevels({0.0f, 0.0f, 0.0f, 0.0f});
  sound_.setVolume(CSoundManager::Jingle, 0.6f);
  EXPECT_FLOAT_EQ(audio_->levels[2], 0.0f) << "stored, not applied while muted";
  const int mutedSets = audio_->levelSets;
  sound_.setMute(true);
  EXPECT_EQ(audio_->levelSets, mutedSets) << "the same value changes nothing";

  // Unmuting gives the levels back, except the music's under a jingle.
  audio_->clips = {jingle(4)};
  sound_.playJingle(4);
  frame();
  sound_.setMute(false);
  expectLevels({0.0f, 0.2f, 0.15f, 0.4f});
}

TEST_F(SoundManagerTest, TheInstanceIsMadeOnceAndInitializes) {
  CSoundManager* sound = CSoundManager::getInstance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(CSoundManager::getInstance(), sound);
  EXPECT_EQ(sound->initialize(), 0);
  sound->playSe(0);  // no audio manager: nothing plays, nothing breaks
  EXPECT_FALSE(sound->isSePlaying(0));
  CSoundManager::destroyInstance();
  CSoundManager::destroyInstance();
}

}  // namespace
