// The two test scenes: each answers true to every operation; the movie
// test plays movie 5 looped from its start with its subtitles (the sample
// files, through a scripted framework player); the sound test steps through
// each category's numbers, wrapping at both ends whatever the step, and plays
// a number only after stopping everything.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/files/filesystem.h"
#include "game/render/renderqueue.h"
#include "game/scene/movietestscene.h"
#include "game/scene/soundtestscene.h"
#include "game/sound/soundmanager.h"
#include "game/ui/uiroot.h"
#include "support/command_steps.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"
#include "support/scripted_av_player.h"
#include "support/services_record.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace {

using orrin::test::RecordedSound;

class MovieTestSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(font_.load());
    services_.setting.musicVolume = 40;
    GameServices::getInstance().renderQueue = &queue_;
    scene_.GetMovie().setPlayerFactory([this] {
      player_ = std::make_shared<orrin::test::ScriptedAvPlayer>();
      player_->opens = opens_;
      return player_;
    });
  }

  std::vector<std::string> linesAt(int64_t ms) {
    player_->time = ms * 1000;
    EXPECT_TRUE(scene_.onUpdate(1.0f / 60.0f));
    std::vector<std::string> texts;
    for (const SubtitleLine& line : scene_.GetMovie().getLines()) texts.push_back(line.text);
    return texts;
  }

  orrin::test::InRunFolder runFolder_;  // the sample movies' subtitle files
  orrin::test::MountedGameFiles files_;
  orrin::test::ServicesRecord services_;
  orrin::test::UITestFont font_;
  Orrin::Graphics::QzRenderQueue queue_;
  bool opens_ = true;
  std::shared_ptr<orrin::test::ScriptedAvPlayer> player_;
  CMovieTestScene scene_;
};

TEST_F(MovieTestSceneTest, PlaysMovieFiveLoopedFromItsStartWithItsSubtitles) {
  ASSERT_TRUE(scene_.initialize(nullptr));
  scene_.GetMovie().setFont(&font_.font);  // in place of the game's, which the scene handed in
  ASSERT_NE(player_, nullptr);
  EXPECT_EQ(player_->calls, (std::vector<std::string>{"close", "open", "play", "setVolume"}));
  EXPECT_EQ(player_->openedPath, makeArchiveFileName(FileGroup::Movies, 5, -1));
  EXPECT_TRUE(player_->openedLoop);
  EXPECT_EQ(player_->openedLoopStart, 0.0);
  EXPECT_EQ(player_->volumes, std::vector<float>{CMoviePlayer::getMovieVolume()});

  // The sample subtitles of movie 5, and the first line again once the movie
  // has looped back to its start.
  const std::string first = "Movie test: a white square crosses the screen.";
  const std::string second = "A red ball falls.";
  EXPECT_EQ(linesAt(100), std::vector<std::string>{});
  EXPECT_EQ(linesAt(1600), (std::vector<std::string>{first, second}));
  EXPECT_EQ(linesAt(3000), std::vector<std::string>{second});
  EXPECT_EQ(linesAt(300), std::vector<std::string>{first});

  EXPECT_TRUE(scene_.onDraw());
  EXPECT_EQ(queue_.GetCount(), 1u);
  EXPECT_TRUE(scene_.onResume(0));
  EXPECT_TRUE(scene_.onEnd());
  EXPECT_FALSE(scene_.GetMovie().isReady());
}

TEST_F(MovieTestSceneTest, AMovieThatWillNotOpenStillAnswersTrue) {
  opens_ = false;
  EXPECT_TRUE(scene_.initialize(nullptr));
  EXPECT_EQ(player_->calls, (std::vector<std::string>{"close", "open"})) << "not started";
  EXPECT_TRUE(scene_.onUpdate(1.0f / 60.0f));
  EXPECT_TRUE(scene_.onDraw());
  EXPECT_TRUE(scene_.onEnd());
}

class SoundTestSceneTest : public ::testing::Test {
 protected:
  // One key held for two updates (a press, then the first repeat) and let go.
  void tap(std::set<int> held) {
    for (int i = 0; i < 2; ++i) {
      keys_.frame(held);
      EXPECT_TRUE(scene_.onUpdate(kFrame));
    }
    keys_.frame({});
    EXPECT_TRUE(scene_.onUpdate(kFrame));
  }
  void press(std::set<int> held) {
    keys_.frame(std::move(held));
    EXPECT_TRUE(scene_.onUpdate(kFrame));
    keys_.frame({});
    EXPECT_TRUE(scene_.onUpdate(kFrame));
  }

  static constexpr float kFrame = 0.25f;
  RecordedSound sound_;
  orrin::test::ScriptedMenuKeys keys_;
  CSoundTestScene scene_{CSoundManager::getInstance(), &keys_.keys()};
};

TEST_F(SoundTestSceneTest, NumbersWrapAtBothEndsWhateverTheStep) {
  using namespace Orrin::UI;
  struct Case {
    const char* name;
    int category;  // reached with "down" presses from 0
    std::vector<std::set<int>> taps;
    int number;
  };
  const std::set<int> up100{MenuFunction2, MenuCursorRight}, up10{MenuFunction1, MenuCursorRight};
  const std::set<int> up1{MenuCursorRight}, down1{MenuCursorLeft}, down10{MenuFunction1, MenuCursorLeft};
  const Case cases[] = {
      {"both step keys held: 100", 0, {{MenuFunction1, MenuFunction2, MenuCursorRight}}, 100},
      {"music on to 150", 0, {up10, up10, up10, up10, up10}, 150},
      {"music by 100 from 150 gives 0, not 76", 0, {up100}, 0},
      {"music down from 0 gives 173", 0, {down1}, 173},
      {"sound effects: 412 is the last", 1, {down1}, 412},
      {"sound effects: past the last gives 0", 1, {up1}, 0},
      {"jingles: down by 10 from 0 gives 7", 2, {down10}, 7},
      {"voices: 9226 is the last", 3, {down1}, 9226},
  };
  // Each case goes on from where the one before it left its category.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (scene_.GetCategory() != c.category) press({MenuCursorDown});
    for (const std::set<int>& t : c.taps) tap(t);
    EXPECT_EQ(scene_.GetNumber(c.category), c.number);
  }
  EXPECT_EQ(CSoundTestScene::kCounts, (std::array<int32_t, 4>{174, 413, 8, 9227}));
}

TEST_F(SoundTestSceneTest, CategoriesWrapAndOnlyTheFirstKeyOfAFrameCounts) {
  using namespace Orrin::UI;
  press({MenuCursorUp});
  EXPECT_EQ(scene_.GetCategory(), 3);
  press({MenuCursorDown});
  EXPECT_EQ(scene_.GetCategory(), 0);
  // Up wins over down and over a number step in the same frame.
  press({MenuCursorUp, MenuCursorDown});
  EXPECT_EQ(scene_.GetCategory(), 3);
  // Down pressed in the frame in which right first repeats: only down counts.
  keys_.frame({MenuCursorRight});
  EXPECT_TRUE(scene_.onUpdate(kFrame));
  keys_.frame({MenuCursorRight, MenuCursorDown});
  ASSERT_TRUE(keys_.keys().isRepeat(MenuCursorRight));
  EXPECT_TRUE(scene_.onUpdate(kFrame));
  EXPECT_EQ(scene_.GetCategory(), 0);
  EXPECT_EQ(scene_.GetNumber(3), 0);
  EXPECT_EQ(scene_.GetNumber(0), 0);
}

TEST_F(SoundTestSceneTest, PlayingANumberStopsEverythingFirstAndRestartsThePlayTime) {
  using namespace Orrin::UI;
  CSoundManager& sounds = *CSoundManager::getInstance();
  press({MenuCursorDown});  // sound effects
  tap({MenuCursorRight});
  tap({MenuCursorRight});
  sounds.playVoice(7);  // something else already playing
  sound_.NextFrame();
  press({MenuOk});
  EXPECT_FALSE(sounds.isVoicePlaying(-1)) << "stopped before the number played";
  EXPECT_TRUE(sounds.isSePlaying(2));
  EXPECT_EQ(sound_.Plays().back(), RecordedSound::Of(CSoundManager::SoundEffect, 2));
  // The OK frame starts counting after its reset; the frame after it adds one more.
  EXPECT_FLOAT_EQ(scene_.GetPlayTime(), kFrame);
  EXPECT_TRUE(scene_.onUpdate(kFrame));
  EXPECT_FLOAT_EQ(scene_.GetPlayTime(), 2 * kFrame);

  sound_.NextFrame();
  press({MenuOk});
  EXPECT_TRUE(sounds.isSePlaying(2)) << "played again";
  EXPECT_FLOAT_EQ(scene_.GetPlayTime(), kFrame);

  press({MenuCancel});
  EXPECT_FALSE(sounds.isSePlaying(-1));
  EXPECT_FLOAT_EQ(scene_.GetPlayTime(), 0.0f) << "nothing plays, nothing counts";
  EXPECT_TRUE(scene_.onDraw());
}

}  // namespace
