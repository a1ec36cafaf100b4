// The audio manager over the mixing device and a hand-cranked output: device
// selection, pools and handles, the voice states, fades and ducking on a fake
// frame clock, and clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/null/fakeclock.h"
#include "platform/null/manualaudiooutput.h"
#include "support/audio_fixtures.h"
#include "vx/audio/audiomanager.h"
#include "vx/audio/audiosystem.h"
#include "vx/audio/softmixer.h"
#include "vx/audio/softsource.h"
#include "vx/platform/backends.h"
#include "vx/system/frametimer.h"

namespace {

using namespace orrin::test;
using vx::AudioManager;
using vx::AudioSystem;

// Nothing here moves by itself: frame() advances the fake clock and runs the manager, and pull()
// takes sound out of the device. Refill threads are the one part that runs freely, so tests wait
// for them before looking at the samples.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook must be in place before selectDevice, which uses it. The device owns the output;
    // output_ only borrows it and is replaced whenever another output is made. outputOpens_ is
    // read at that moment, so a test can change it between devices.
    vx::backends().createAudioOutput = [this]() -> std::unique_ptr<vx::AudioOutput> {
      auto output = std::make_unique<vx::null::ManualAudioOutput>(outputOpens_);
      output_ = output.get();
      return output;
    };
    ASSERT_NE(vx::FrameTimer::create(clock_, 0, false), nullptr);
    ASSERT_TRUE(AudioSystem::create());
    ASSERT_TRUE(AudioSystem::getInstance()->selectDevice(u"Auto", nullptr));
    ASSERT_TRUE(AudioManager::create());
    manager_ = AudioManager::getInstance();
    ASSERT_TRUE(manager_->initialize());

    // Constant samples make a clip recognisable in the mix by its value: 8000 for the music, 10000
    // for the effects.
    bgm_ = archive_.add("bgm/theme", makeWave(2, 48000, constantSignal(96000, 2, 8000)));   // 2 s, streamed
    se_ = archive_.add("se/click", makeWave(1, 48000, constantSignal(4800, 1, 10000)));     // 0.1 s
    long_ = archive_.add("se/long", makeWave(1, 48000, constantSignal(24000, 1, 10000)));   // 0.5 s
  }

  // The teardown runs in reverse of the setup, the manager before the system it plays through. The
  // hook captures this fixture, so it is cleared before the fixture dies.
  void TearDown() override {
    AudioManager::destroy();
    AudioSystem::destroy();
    vx::FrameTimer::destroy();
    vx::backends().createAudioOutput = nullptr;
    EXPECT_EQ(countThreadsNamedAfterJoins(RefillThreadPrefix), 0);
  }

  // One frame of `seconds` on the fake clock, then the manager's update.
  void frame(double seconds = 1.0 / 60.0) {
    // The clock counts nanoseconds. The timer has to be paced after the advance and before the
    // update, or the manager would still see the previous frame's time. frame(0.0) runs an update
    // in which no time passes.
    clock_.advance(static_cast<int64_t>(seconds * 1e9));
    vx::FrameTimer::get()->pace();
    manager_->update();
  }

  // The result is null when there is no source or when it is not a SoftSource, so pull() checks it
  // before use.
  vx::SoftSource* sourceOf(int handle) { return dynamic_cast<vx::SoftSource*>(manager_->getSource(handle)); }

  // Pulls one block and lets the voices' refill threads catch up.
  std::vector<int16_t> pull(std::initializer_list<int> handles) {
    std::vector<int16_t> block = output_->pull(vx::SoftMixer::BlockFrames);
    for (int handle : handles) {
      if (vx::SoftSource* source = sourceOf(handle)) {
        // The wait ends when the voice has stopped or its refill thread has nothing left to do.
        // Without it the next block could be taken before the buffers are full, and the samples
        // would depend on thread timing.
        EXPECT_TRUE(waitFor([source] { return !source->isPlaying() || source->getEvents()->isIdle(); }));
      }
    }
    return block;
  }

  bool outputOpens_ = true;
  vx::null::ManualAudioOutput* output_ = nullptr;
  vx::null::FakeClock clock_;
  ClipArchive archive_;
  AudioManager* manager_ = nullptr;
  uint32_t bgm_ = 0, se_ = 0, long_ = 0;
};

// Type 1 is the mixing device and type 0 the silent one.
TEST_F(AudioManagerTest, DeviceSelection) {
  EXPECT_EQ(AudioSystem::getInstance()->getDevice()->getType(), 1);
  // This is checked before the loop, because outputs made there replace output_.
  EXPECT_TRUE(output_->isOpen());

  struct Case {
    const char16_t* name;
    bool haveOutput, opens;
    int type;
  };
  // Names are matched with their case, so "auto" falls back to the silent device. So does a known
  // name when there is no output or the output does not open.
  const Case cases[] = {
      {u"Auto", true, true, 1},     {u"DSound8", true, true, 1},  {u"auto", true, true, 0},
      {u"XAudio2", true, true, 0},  {u"", true, true, 0},         {u"Auto", false, true, 0},
      {u"Auto", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::wideToUtf8(c.name));
    outputOpens_ = c.opens;
    // The hook is saved because one case removes it; it is put back at the end of each pass.
    const auto factory = vx::backends().createAudioOutput;
    if (!c.haveOutput) vx::backends().createAudioOutput = nullptr;
    AudioSystem system;
    // Falling back still counts as success, so the result is true in all cases.
    EXPECT_TRUE(system.selectDevice(c.name, nullptr));
    ASSERT_NE(system.getDevice(), nullptr);
    EXPECT_EQ(system.getDevice()->getType(), c.type);
    ASSERT_NE(system.getDevice()->createSource(2), nullptr);
    EXPECT_EQ(system.getDevice()->createSource(2)->getCategory(), 2);
    EXPECT_NE(system.getDevice()->createListener(), nullptr);
    vx::backends().createAudioOutput = factory;
  }
}

// The silent voice has no sound to wait for: the first update starts it and the second finds it
// finished.
TEST_F(AudioManagerTest, SilentDeviceStartsAtTheFirstUpdateAndRemovesAtTheSecond) {
  AudioSystem::getInstance()->selectDevice(u"None", nullptr);
  ASSERT_EQ(AudioSystem::getInstance()->getDevice()->getType(), 0);
  const int handle = manager_->playSe(se_, 0);
  ASSERT_GE(handle, 0);
  EXPECT_TRUE(manager_->isPlaying(handle));
  frame();
  EXPECT_TRUE(manager_->isPlaying(handle));
  frame();
  EXPECT_FALSE(manager_->isPlaying(handle));
  // A missing clip registers too: the silent device prepares anything.
  const int missing = manager_->playSe(vx::makeStringId(u"nope"), 0);
  // The mixing device refuses a missing clip with -1, as the handle test shows.
  EXPECT_EQ(missing, handle + 1);
}

// The music category holds a single voice, and a voice keeps its slot until an update removes it,
// not just until it is told to stop.
TEST_F(AudioManagerTest, PoolsLimitTheVoicesPerCategory) {
  const int music = manager_->playBgm(bgm_);
  ASSERT_GE(music, 0);
  EXPECT_EQ(manager_->playBgm(bgm_), -1);
  frame();
  // The voice now needs a full second of frame time, so its slot stays taken through the short
  // frames below.
  manager_->stopBgm(1.0f);
  frame();
  EXPECT_EQ(manager_->playBgm(bgm_), -1);  // still fading
  manager_->stop(music, 0.0f);             // an already fading voice keeps its fade...
  frame();
  EXPECT_TRUE(manager_->isPlaying(music));
  manager_->stopCategory(0, 0.0f);
  frame(1.0);  // ...which completes
  EXPECT_FALSE(manager_->isPlaying(music));
  EXPECT_GE(manager_->playBgm(bgm_), 0);

  struct Case {
    int category;
    int capacity;
  };
  for (const Case c : {Case{1, 8}, Case{2, 4}, Case{3, 4}, Case{4, 0}}) {
    SCOPED_TRACE(c.category);
    std::vector<int> handles;
    for (int i = 0; i < c.capacity; ++i) handles.push_back(manager_->play(c.category, se_, 0));
    for (int handle : handles) EXPECT_GE(handle, 0);
    // One voice beyond the capacity is refused. Category 4 has room for none, so its first play
    // already fails.
    EXPECT_EQ(manager_->play(c.category, se_, 0), -1);
  }
  // The named calls draw on the same pools, which the loop has just filled.
  EXPECT_EQ(manager_->playSe(se_, 0), -1);
  EXPECT_EQ(manager_->playJingle(se_, 0), -1);
  EXPECT_EQ(manager_->playVoice(se_, 0), -1);
  // Categories outside the known range are refused like full ones.
  EXPECT_EQ(manager_->play(5, se_, 0), -1);
  EXPECT_EQ(manager_->play(-1, se_, 0), -1);
  // Once one sound effect is gone there is room for another.
  manager_->stopCategory(1, 0.0f);
  // Stopping only marks the voices; this update frees the slots.
  frame();
  EXPECT_GE(manager_->playSe(se_, 0), 0);
}

TEST_F(AudioManagerTest, HandlesCountUpAndAFailedPlayStillUsesOne) {
  const int first = manager_->playSe(se_, 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(manager_->playSe(se_, 0), 1);
  // This play fails but takes number 2, so the next one gets 3.
  EXPECT_EQ(manager_->playSe(vx::makeStringId(u"missing"), 0), -1);  // no buffer for an empty clip
  EXPECT_EQ(manager_->playSe(se_, 0), 3);
  EXPECT_FALSE(manager_->isPlaying(2));
  EXPECT_FALSE(manager_->isPlaying(-1));
  // Removed voices free their slot; handles are never handed out again.
  manager_->stopCategory(1, 0.0f);
  frame();
  EXPECT_EQ(manager_->playSe(se_, 0), 4);
  EXPECT_FALSE(manager_->isPlaying(0));
}

// A voice passes through three states here: registered but silent, sounding after an update, and
// finished but still registered until another update.
TEST_F(AudioManagerTest, AVoiceSoundsFromTheNextUpdateUntilItEnds) {
  const int handle = manager_->playSe(se_, 0);
  ASSERT_GE(handle, 0);
  EXPECT_FALSE(sourceOf(handle)->isPlaying());
  // The block is 1024 frames of two channels, hence 2048 samples, all zero before the first
  // update.
  EXPECT_EQ(pull({handle}), std::vector<int16_t>(2048, 0));
  frame();
  EXPECT_TRUE(sourceOf(handle)->isPlaying());
  ASSERT_TRUE(waitFor([&] { return sourceOf(handle)->getEvents()->isIdle(); }));
  std::vector<int16_t> heard;
  // Six blocks hold 6144 frames, enough for the clip's 4800.
  for (int i = 0; i < 6; ++i) {
    const auto block = pull({handle});
    heard.insert(heard.end(), block.begin(), block.end());
  }
  // The mono clip is heard in both channels, so its 4800 frames appear as 9600 samples. An exact
  // count shows that nothing is lost or repeated between refills.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), int16_t{10000}), 2 * 4800);
  ASSERT_TRUE(waitFor([&] { return !sourceOf(handle)->isPlaying(); }));
  EXPECT_TRUE(manager_->isPlaying(handle));  // until the update notices
  frame();
  EXPECT_FALSE(manager_->isPlaying(handle));
}

TEST_F(AudioManagerTest, CategoryVolumeReachesVoicesAtTheNextUpdate) {
  manager_->setVolume(1, 0.5f);
  const int handle = manager_->playSe(long_, 0);
  frame();
  EXPECT_FLOAT_EQ(sourceOf(handle)->getVolume(), 0.5f);
  ASSERT_TRUE(waitFor([&] { return sourceOf(handle)->getEvents()->isIdle(); }));
  const auto block = pull({handle});
  // Half of 10000, with one step allowed for rounding.
  EXPECT_NEAR(block[0], 5000, 1);  // the mix is at half gain

  manager_->setVolume(1, 0.25f);
  // setVolume only stores the value; the source changes when the next update runs.
  EXPECT_FLOAT_EQ(sourceOf(handle)->getVolume(), 0.5f);
  frame();
  EXPECT_FLOAT_EQ(sourceOf(handle)->getVolume(), 0.25f);

  // Values are held between 0 and 1, and a value that is not a number becomes 0.
  for (const auto& [set, stored] : std::vector<std::pair<float, float>>{
           {2.0f, 1.0f}, {-1.0f, 0.0f}, {0.75f, 0.75f}, {std::nanf(""), 0.0f}}) {
    manager_->setVolume(3, set);
    EXPECT_EQ(manager_->getVolume(3), stored) << set;
  }
  EXPECT_EQ(manager_->getVolume(0), 1.0f);
  // An unknown category reads as silent.
  EXPECT_EQ(manager_->getVolume(9), 0.0f);
}

TEST_F(AudioManagerTest, FadeOutFollowsItsCurveOnFrameTime) {
  manager_->setVolume(1, 0.8f);
  const int handle = manager_->playSe(long_, 0);
  // The voice must have started before the stop, or it would be dropped without a fade, as the
  // last part shows.
  frame();
  manager_->stop(handle, 1.0f);
  for (int step = 1; step <= 9; ++step) {
    frame(0.1);
    ASSERT_TRUE(manager_->isPlaying(handle));
    // The fade scales the category's volume: after 3 steps the source is at 0.8 × 0.7 = 0.56.
    EXPECT_NEAR(sourceOf(handle)->getVolume(), 0.8 * (1.0 - 0.1 * step), 1e-4) << step;
    // If this shorter stop took over, the voice would be gone before the loop ends.
    manager_->stop(handle, 0.2f);  // a running fade keeps its own length
  }
  frame(0.1);
  EXPECT_FALSE(manager_->isPlaying(handle));

  // A fade of 0.001 s or less stops at the next update; the voice counts as
  // playing until then.
  const int quick = manager_->playSe(long_, 0);
  frame();
  manager_->stop(quick, 0.001f);
  EXPECT_TRUE(manager_->isPlaying(quick));
  frame();
  EXPECT_FALSE(manager_->isPlaying(quick));

  // Stopped before its first update, a voice is never started.
  const int early = manager_->playSe(long_, 0);
  manager_->stop(early, 0.5f);
  frame();
  EXPECT_FALSE(manager_->isPlaying(early));
}

TEST_F(AudioManagerTest, DuckingFollowsItsCurves) {
  const int music = manager_->playBgm(bgm_);
  frame(0.0);
  // Bit 0 of the mask names category 0, the music; the other categories are checked below to stay
  // at 1.0.
  const int ducking = manager_->playVoice(long_, 0x01);
  // 1.0 → 0.3 over 0.2 s.
  for (const float expected : {0.825f, 0.65f, 0.475f, 0.3f}) {
    frame(0.05);
    EXPECT_NEAR(manager_->getDuckLevel(0), expected, 1e-5f);
    EXPECT_NEAR(sourceOf(music)->getVolume(), expected, 1e-5f);
  }
  frame(0.05);
  EXPECT_FLOAT_EQ(manager_->getDuckLevel(0), 0.3f);
  for (int category = 1; category < AudioManager::CategoryCount; ++category) {
    EXPECT_EQ(manager_->getDuckLevel(category), 1.0f);
  }

  // Back to 1.0 over 0.6 s once the ducking voice is gone.
  manager_->stop(ducking, 0.0f);
  frame(0.1);  // still registered while this update runs: no change yet
  EXPECT_FLOAT_EQ(manager_->getDuckLevel(0), 0.3f);
  EXPECT_FALSE(manager_->isPlaying(ducking));
  for (int step = 1; step <= 5; ++step) {
    frame(0.1);
    // Each step is a sixth of the 0.6 s: after 3 steps the level is 0.3 + 0.35 = 0.65.
    EXPECT_NEAR(manager_->getDuckLevel(0), 0.3f + 0.7f * 0.16666666f * static_cast<float>(step), 1e-5f);
  }
  frame(0.1);
  EXPECT_FLOAT_EQ(manager_->getDuckLevel(0), 1.0f);
  EXPECT_FLOAT_EQ(sourceOf(music)->getVolume(), 1.0f);

  // A change of direction mid-ramp carries the progress over, so the level jumps.
  const int again = manager_->playVoice(long_, 0x01);
  frame(0.1);  // progress 0.5, level 0.65
  EXPECT_NEAR(manager_->getDuckLevel(0), 0.65f, 1e-5f);
  manager_->stop(again, 0.0f);
  // This update removes the voice without letting time pass, so the progress stays at 0.5 until
  // the recovery begins.
  frame(0.0);
  frame(0.05);  // progress 0.5833: recovering from 0.3 + 0.7 × 0.5833
  EXPECT_NEAR(manager_->getDuckLevel(0), 0.3f + 0.7f * (0.5f + 0.05f * 1.6666666f), 1e-5f);
}

TEST_F(AudioManagerTest, BackgroundMusicLookups) {
  EXPECT_EQ(manager_->findBgm(0), -1);
  EXPECT_EQ(manager_->getBgmClipId(), 0u);
  const int effect = manager_->playSe(bgm_, 0);  // the same clip in another category does not count
  const int music = manager_->playBgm(bgm_);
  ASSERT_GE(music, 0);
  EXPECT_NE(effect, music);
  // An id of 0 matches whatever music is playing.
  EXPECT_EQ(manager_->findBgm(0), music);
  EXPECT_EQ(manager_->findBgm(bgm_), music);
  EXPECT_EQ(manager_->findBgm(se_), -1);
  EXPECT_EQ(manager_->getBgmClipId(), bgm_);
  frame();
  manager_->stopBgm(0.5f);
  frame();
  EXPECT_EQ(manager_->findBgm(0), music);  // fading voices count
  // The fade's whole length passes in one frame, and the same update removes the voice.
  frame(0.5);
  EXPECT_EQ(manager_->findBgm(0), -1);
  EXPECT_TRUE(manager_->isPlaying(effect));
}

TEST_F(AudioManagerTest, StopCategoryLeavesTheOthers) {
  const int a = manager_->playSe(long_, 0);
  const int b = manager_->playSe(long_, 0);
  const int jingle = manager_->playJingle(long_, 0);
  frame();
  manager_->stopCategory(1, 0.0f);
  // A handle that no voice holds is ignored.
  manager_->stop(12345, 0.0f);
  frame();
  EXPECT_FALSE(manager_->isPlaying(a));
  EXPECT_FALSE(manager_->isPlaying(b));
  EXPECT_TRUE(manager_->isPlaying(jingle));
}

TEST_F(AudioManagerTest, FinalizeAndDestroyEndEveryVoice) {
  const int music = manager_->playBgm(bgm_);
  manager_->playSe(long_, 0);
  manager_->playJingle(se_, 0);
  frame();
  // Each of the three voices has a refill thread of its own.
  EXPECT_EQ(countThreadsNamed(RefillThreadPrefix), 3);
  manager_->finalize();
  EXPECT_EQ(countThreadsNamedAfterJoins(RefillThreadPrefix), 0);
  EXPECT_FALSE(manager_->isPlaying(music));
  // After finalize, plays fail until initialize is called again.
  EXPECT_EQ(manager_->playSe(se_, 0), -1);
  EXPECT_EQ(manager_->playBgm(bgm_), -1);

  // Initialized again, the handles keep counting from 0.
  manager_->initialize();
  EXPECT_EQ(manager_->playBgm(bgm_), 0);
  frame();
  // TearDown calls destroy once more, so it has to accept that the manager is already gone.
  AudioManager::destroy();  // while playing
  EXPECT_EQ(AudioManager::getInstance(), nullptr);
  EXPECT_EQ(countThreadsNamedAfterJoins(RefillThreadPrefix), 0);
}

}  // namespace
