// play_movie through the scene's movie player over the game's movie player
// and a scripted framework player: the movie opens and starts at the game's
// movie level, the scene waits in the movie state until it ends and then
// resumes the script; a movie that cannot be opened, a scene without a
// player and a skip to the end leave the scene as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/adventure/advmovie.h"
#include "game/app/gamemanager.h"
#include "support/adventure_stage.h"
#include "support/services_record.h"
#include "support/scripted_av_player.h"
#include "vx/system/logging.h"

namespace {

using orrin::test::AdventureCommandTest;
using orrin::test::ScriptedAvPlayer;
using A = CAdventureSystem;
using Strings = std::vector<std::string>;

class AdventureMovieTest : public AdventureCommandTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AdventureCommandTest::SetUp());
    movie_.GetPlayer().setPlayerFactory([this] {
      ++made_;
      fake_ = std::make_shared<ScriptedAvPlayer>();
      fake_->opens = opens_;
      return fake_;
    });
    scene_.SetMovie(&movie_);
    const std::string film =
        "done = 0 function film() AdvSys.play_movie(4, true) coroutine.yield() done = 1 coroutine.yield() end";
    ASSERT_TRUE(manager_.RunChunk(film.data(), film.size(), "film"));
    // A game manager made here goes at the end: a later test that makes its
    // own must find none, or it would not install its hooks.
    madeManager_ = CGameManager::FindInstance() == nullptr;
    savedVolume_ = CGameManager::GetInstance()->getGameSetting().musicVolume;
    vx::Logging::setThreshold(vx::LogError);
  }
  void TearDown() override {
    vx::Logging::setThreshold(vx::LogInfo);
    if (CGameManager* game = CGameManager::FindInstance()) game->getGameSetting().musicVolume = savedVolume_;
    if (madeManager_) CGameManager::DestroyInstance();
    AdventureCommandTest::TearDown();
    scene_.SetMovie(nullptr);
    movie_.GetPlayer().release();
  }
  void startFilm() {
    coroutine_ = manager_.CreateCoroutine();
    ASSERT_TRUE(scene_.StartScript(coroutine_, "film"));
  }

  orrin::test::ServicesRecord services_;  // the music option the movie volume follows
  CAdvMovie movie_;
  std::shared_ptr<ScriptedAvPlayer> fake_;
  bool opens_ = true;
  int made_ = 0;
  int32_t savedVolume_ = 100;
  bool madeManager_ = false;
};

TEST_F(AdventureMovieTest, TheSceneWaitsForTheMovieAndResumesWhenItEnds) {
  CGameManager::GetInstance()->getGameSetting().musicVolume = 60;
  ASSERT_NO_FATAL_FAILURE(startFilm());
  EXPECT_EQ(scene_.GetState(), A::Movie);
  EXPECT_TRUE(scene_.HasFlag(A::NoSkipWait));
  ASSERT_NE(fake_, nullptr);
  EXPECT_EQ(fake_->calls, (Strings{"close", "open", "play", "setVolume"}));
  ASSERT_EQ(fake_->volumes.size(), 1u);
  EXPECT_FLOAT_EQ(fake_->volumes[0], 0.75f * 0.6f);
  EXPECT_FALSE(fake_->openedLoop);

  // Frames while it plays: the scene stays; the picture is reported once decoded.
  scene_.Update(1.0f / 60.0f);
  EXPECT_EQ(scene_.GetState(), A::Movie);
  EXPECT_FALSE(movie_.Update(0.0f));
  fake_->picture = true;
  EXPECT_TRUE(movie_.Update(0.0f));
  EXPECT_EQ(evalNumber("return done"), 0);

  // The movie ends: closed, and the script goes on.
  fake_->playing = false;
  scene_.Update(1.0f / 60.0f);
  EXPECT_NE(scene_.GetState(), A::Movie);
  EXPECT_EQ(evalNumber("return done"), 1);
  EXPECT_EQ(fake_->calls.back(), "close");
  EXPECT_FALSE(movie_.IsPlaying());

  // A second movie reuses the ready player.
  exec("AdvSys.play_movie(5, false)");
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(scene_.GetState(), A::Movie);
  EXPECT_FALSE(scene_.HasFlag(A::NoSkipWait));
}

TEST_F(AdventureMovieTest, AMovieThatDoesNotPlayLeavesTheSceneAsItIs) {
  struct Case {
    const char* name;
    bool opens;
    bool withPlayer;
    bool skippingToEnd;
  };
  const Case cases[] = {
      {"the movie cannot be opened", false, true, false},
      {"no movie player", true, false, false},
      {"skipping to the end", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opens_ = c.opens;
    scene_.SetMovie(c.withPlayer ? &movie_ : nullptr);
    ASSERT_NO_FATAL_FAILURE(run());
    const A::State before = scene_.GetState();
    scene_.SetFlag(A::SkippingToEnd, c.skippingToEnd);
    exec("AdvSys.play_movie(2, true)");
    EXPECT_EQ(scene_.GetState(), before);
    EXPECT_FALSE(scene_.HasFlag(A::NoSkipWait));
    EXPECT_FALSE(movie_.IsPlaying());
    if (fake_) {
      EXPECT_EQ(std::count(fake_->calls.begin(), fake_->calls.end(), "play"), 0);
    }
    scene_.SetFlag(A::SkippingToEnd, false);
    scene_.End();
    manager_.DestroyCoroutine(coroutine_);
    coroutine_ = nullptr;
    fake_.reset();
    movie_.GetPlayer().release();
  }
}

}  // namespace
