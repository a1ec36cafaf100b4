// The command steps for pauses, sounds, log lines, effects, the camera, the
// screen fade, cut-ins and the scripted screen animations, over a fixed frame
// time of 0.125 s with the game's sound manager on a recording output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/anim/animcontainer.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/render/screenfade.h"
#include "support/anim_files.h"
#include "support/command_steps.h"
#include "support/dungeon_floor.h"

namespace {

using orrin::test::RecordedSound;
using orrin::test::UpdatesToFinish;
using orrin::test::kCoarseFrame;

// A wait ends in the Update after which one more frame would reach its time. For 0.5 s that is the
// third: 0.375 + 0.125 = 0.5. Zero and negative times still take one Update, because a step can
// finish only there. The second argument decides whether the step blocks.
TEST(WaitStepTest, EndsOneFrameBeforeItsTimeRunsOut) {
  struct Case {
    float seconds;
    int endsIn;
  };
  for (const Case c : {Case{0.5f, 3}, Case{1.0f, 7}, Case{0.25f, 1}, Case{0.125f, 1}, Case{0.0f, 1}, Case{-2.0f, 1}}) {
    CCmdWait wait(c.seconds, false);
    EXPECT_EQ(UpdatesToFinish(wait, kCoarseFrame), c.endsIn) << c.seconds << " s";
  }
  EXPECT_TRUE(CCmdWait(1.0f, true).IsBlocking());
  EXPECT_FALSE(CCmdWait(1.0f, false).IsBlocking());
}

// Each test gets its own recorder, so its list of plays starts empty.
class SoundStepTest : public testing::Test {
 protected:
  RecordedSound sound_;
};

// Unlike a wait, a delay runs out in full: 0.25 s end in the second Update, not the first. Sound
// effects and jingles follow the same rule and share one command type.
TEST_F(SoundStepTest, SoundsPlayOnceTheirDelayHasCountedDown) {
  CCmdPlaySE now(40, 0.0f);
  EXPECT_TRUE(now.Update(kCoarseFrame));
  EXPECT_EQ(sound_.Plays(), (std::vector{RecordedSound::Of(CSoundManager::SoundEffect, 40)}));

  CCmdPlaySE later(41, 0.25f);
  CCmdPlayJingle jingle(3, 0.25f);
  EXPECT_EQ(jingle.GetType(), eCommandType::PlaySound);
  EXPECT_FALSE(later.Update(kCoarseFrame));
  EXPECT_FALSE(jingle.Update(kCoarseFrame));
  // Still just the first sound: neither delayed step may play early.
  EXPECT_EQ(sound_.Plays().size(), 1u);
  EXPECT_TRUE(later.Update(kCoarseFrame));
  EXPECT_TRUE(jingle.Update(kCoarseFrame));
  EXPECT_EQ(sound_.Plays(), (std::vector{RecordedSound::Of(CSoundManager::SoundEffect, 40),
                                         RecordedSound::Of(CSoundManager::SoundEffect, 41),
                                         RecordedSound::Of(CSoundManager::Jingle, 3)}));
}

// The log is a single shared object, so the test empties it at both ends.
TEST(LogStepTest, CopiesItsTextAndWritesItAtTheDelay) {
  MessageLog& log = MessageLog::getInstance();
  log.Clear();
  // The text lives on the heap so that it can be destroyed while the step is still waiting. A step
  // that kept a reference would read freed memory in its second Update.
  auto text = std::make_unique<std::string>("The slime is defeated.");
  CCmdLogMessage step(*text, 0.25f, 1);
  text.reset();  // the caller's text is gone
  EXPECT_FALSE(step.Update(kCoarseFrame));
  EXPECT_TRUE(log.GetLines().empty());
  EXPECT_TRUE(step.Update(kCoarseFrame));
  ASSERT_EQ(log.GetLines().size(), 1u);
  EXPECT_EQ(log.GetLines()[0].text, "The slime is defeated.");
  EXPECT_TRUE(log.GetLines()[0].backlogOnly);
  // Without the third argument the line goes to the screen as well, and not to the backlog alone.
  EXPECT_TRUE(CCmdLogMessage("on screen", 0.0f).Update(kCoarseFrame));
  EXPECT_FALSE(log.GetLines()[1].backlogOnly);
  log.Clear();
}

// A floor with a camera and an object manager, as the dungeon sets them up.
class FloorStepTest : public testing::Test {
 protected:
  // The object manager is recreated so that no object from an earlier test remains. The map gets
  // its camera before the manager gets the map, because the camera steps find their camera through
  // the manager's floor. The hero's position and centre are the numbers the effect test works out
  // its expected place from.
  void SetUp() override {
    CGameObjManager::DestroyInstance();
    objects_ = CGameObjManager::GetInstance();
    BuildFloor(map_, {"....", "...."});
    map_.SetCamera(&camera_);
    objects_->Initialize(&map_);
    hero_.pixelPos_ = {300, 400};
    hero_.centre_ = {0.5f, 0.5f};
    camera_.Setup(CDungeonCamera::Follow, 1280, 720, &hero_);
  }
  // The objects are released while map_ and camera_ still exist; both are members and outlive this
  // call.
  void TearDown() override {
    objects_->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }
  // Effect_LvUpSmoke: 24 frames at 30 fps, played once: 0.8 s.
  CEffect* Smoke() { return objects_->CreateEffect(static_cast<int>(eEffectType::Effect_LvUpSmoke)); }
  // One frame: the step, then the floor's objects.
  bool Frame(ICommand& step) {
    const bool done = step.Update(kCoarseFrame);
    if (done) step.OnFinish();
    objects_->Update(kCoarseFrame);
    return done;
  }
  // Adds OnStart, which Frame leaves out. Returns the number of the finishing frame, or 0 when the
  // limit is reached.
  int FramesToFinish(ICommand& step, int limit = 100) {
    step.OnStart();
    for (int n = 1; n <= limit; ++n) {
      if (Frame(step)) return n;
    }
    return 0;
  }

  CGameObjManager* objects_ = nullptr;
  CDungeonMap map_;
  CDungeonCamera camera_;
  TestObj hero_{eGameObjType::Actor, "hero"};
};

// With UntilPlayedOut the step has no fixed end but watches the effect. It switches off the
// effect's own release, or the effect could vanish before the step has seen it stop.
TEST_F(FloorStepTest, PlayEffectUntilPlayedOutHoldsTheLastFrameThenReleases) {
  CEffect* effect = Smoke();
  CCmdPlayEffect step(effect, true, 0.0f, CCmdPlayEffect::UntilPlayedOut);
  step.SetFollowed(&hero_);
  EXPECT_TRUE(step.IsBlocking());
  EXPECT_FALSE(Frame(step));
  EXPECT_EQ(effect->playOnce_, 0) << "held instead of releasing itself";
  EXPECT_FLOAT_EQ(effect->pixelPos_.x, 300.0f);
  // The effect is placed below the hero's position by the vertical centre times 170: 400 + 85 =
  // 485. The horizontal centre has no influence on x.
  EXPECT_FLOAT_EQ(effect->pixelPos_.y, 400.0f + 0.5f * 170.0f);
  int frames = 1;
  while (!effect->IsStopAnim() && frames < 50) {
    EXPECT_FALSE(Frame(step));
    ++frames;
  }
  // 0.8 s divided by 0.125 s is 6.4, so the seventh floor update is the first to reach the end.
  EXPECT_EQ(frames, 7) << "0.8 s of effect after 7 frames";
  EXPECT_FALSE(effect->IsReleased());
  EXPECT_EQ(effect->GetAtlasFrame(), effect->GetRow()->sequence[23]) << "on its last frame";
  EXPECT_TRUE(Frame(step)) << "the next Update sees it played out";
  EXPECT_TRUE(effect->IsReleased());
}

// The window runs from 0.25 s to 0.5 s, which makes the second Update its start and the fourth its
// end. By then the effect has played for two floor updates, 0.25 s of its 0.8 s, and is released
// all the same.
TEST_F(FloorStepTest, PlayEffectWindowAndOneShot) {
  CEffect* windowed = Smoke();
  CCmdPlayEffect step(windowed, false, 0.25f, 0.5f);
  EXPECT_FALSE(step.IsBlocking());
  EXPECT_FALSE(Frame(step));
  EXPECT_EQ(windowed->curAnim_, -1) << "not before its start";
  EXPECT_FALSE(Frame(step));
  EXPECT_EQ(windowed->curAnim_, 0);
  EXPECT_FALSE(Frame(step));
  EXPECT_TRUE(Frame(step));
  EXPECT_TRUE(windowed->IsReleased()) << "released at its end even while still playing";

  CEffect* once = Smoke();
  CCmdPlayOneShotEffect shot(once, 0.25f);
  EXPECT_EQ(shot.GetType(), eCommandType::PlayOneShotEffect);
  // The step is done as soon as it has started the effect, in the second Update when its delay of
  // 0.25 s has run out. It does not wait for the effect to play.
  EXPECT_EQ(FramesToFinish(shot), 2);
  EXPECT_EQ(once->curAnim_, 0);
  EXPECT_EQ(once->playOnce_, 1);
  // The frame that started the effect has already advanced it once, so up to seven more updates
  // are enough for its 0.8 s.
  for (int n = 0; n < 7 && !once->IsReleased(); ++n) objects_->Update(kCoarseFrame);
  EXPECT_TRUE(once->IsReleased()) << "a one-shot effect releases itself";

  // A step without an effect finishes in its first Update, whatever start or end it was given;
  // otherwise a sequence would wait for nothing.
  CCmdPlayEffect noEffect(nullptr, true, 0.0f, 1.0f);
  CCmdPlayEffectPause noPause(nullptr, 3, 0.0f, 1.0f);
  CCmdPlayEffectRange noRange(nullptr, 1, 5, 0.0f);
  CCmdPlayOneShotEffect noShot(nullptr, 0.5f);
  for (ICommand* step : std::vector<ICommand*>{&noEffect, &noPause, &noRange, &noShot}) {
    EXPECT_EQ(UpdatesToFinish(*step, kCoarseFrame), 1);
  }
}

// The frame number is turned into a time at 30 frames a second: 12 / 30 = 0.4 s. It is kept within
// the effect, so 100 gives the full 0.8 s and -5 gives 0.
TEST_F(FloorStepTest, PlayEffectPauseShowsOneFrame) {
  struct Case {
    int frame;
    float time;
  };
  for (const Case c : {Case{12, 0.4f}, Case{0, 0.0f}, Case{100, 0.8f}, Case{-5, 0.0f}}) {
    CEffect* effect = Smoke();
    CCmdPlayEffectPause step(effect, c.frame, 0.0f, 0.5f);
    EXPECT_FALSE(Frame(step));
    EXPECT_EQ(effect->animPaused_, 1);
    EXPECT_FLOAT_EQ(effect->animTime_, c.time) << "frame " << c.frame;
    EXPECT_FALSE(Frame(step));
    // The floor has updated the effect once since, and its time must not have moved.
    EXPECT_FLOAT_EQ(effect->animTime_, c.time) << "paused";
    EXPECT_FALSE(Frame(step));
    EXPECT_TRUE(Frame(step)) << "ends at 0.5 s";
    EXPECT_TRUE(effect->IsReleased());
  }
}

// The two frames may come in either order. The lower one gives the jump, 6 / 30 = 0.2 s, and the
// distance gives the length, 12 / 30 = 0.4 s. With the start at 0.125 s the end is at 0.525 s.
TEST_F(FloorStepTest, PlayEffectRangeJumpsToItsLowerFrameAndRunsForTheRange) {
  CEffect* effect = Smoke();
  CCmdPlayEffectRange step(effect, 18, 6, 0.125f);  // frames 6..18 at 30 fps: from 0.2 s for 0.4 s
  EXPECT_FLOAT_EQ(step.GetRangeStart(), 0.2f);
  EXPECT_FLOAT_EQ(step.GetEnd(), 0.525f);
  // Update is called directly and not through Frame, so that the time can be read before the floor
  // advances the effect.
  EXPECT_FALSE(step.Update(kCoarseFrame));
  EXPECT_FLOAT_EQ(effect->animTime_, 0.2f);
  EXPECT_EQ(effect->playOnce_, 0);
  objects_->Update(kCoarseFrame);
  // Four Updates make 0.5 s and five make 0.625 s, so the fifth is the first past 0.525 s. One was
  // already made above, which leaves four.
  EXPECT_EQ(FramesToFinish(step), 4) << "elapsed reaches 0.525 in the fifth Update";
  EXPECT_TRUE(effect->IsReleased());
}

// The third Update stands at 0.375 s, a quarter of the way from 0.25 s to 0.75 s, so the centre is
// at a quarter of (800, 400). In the case with an empty window the step goes straight to its
// target and is done in the second Update.
TEST_F(FloorStepTest, MoveCameraEndsFollowingWithAnObjectAndFixedWithout) {
  struct Case {
    const IGameObj* followed;
    float start;
    float end;
    int endsIn;
    int32_t mode;
  };
  const Case cases[] = {
      {&hero_, 0.25f, 0.75f, 6, CDungeonCamera::Follow},
      {nullptr, 0.25f, 0.75f, 6, CDungeonCamera::Fixed},
      {nullptr, 0.25f, 0.25f, 2, CDungeonCamera::Fixed},  // the window is skipped on a following camera
  };
  for (const Case& c : cases) {
    // The steps leave the camera fixed or following, so each case sets it up again as following
    // the hero.
    camera_.Setup(CDungeonCamera::Follow, 1280, 720, &hero_);
    CCmdMoveCamera step(c.followed, FloatPoint{0, 0}, FloatPoint{800, 400}, c.start, c.end, 0);
    EXPECT_EQ(step.GetType(), eCommandType::MoveCamera);
    int n = 0;
    bool done = false;
    while (!done && n < 20) {
      done = step.Update(kCoarseFrame);
      ++n;
      if (n == 3 && !done) {
        EXPECT_EQ(camera_.mode_, CDungeonCamera::Fixed) << "held fixed inside the window";
        EXPECT_FLOAT_EQ(camera_.centre_.x, 200.0f);
        EXPECT_FLOAT_EQ(camera_.centre_.y, 100.0f);
      }
    }
    EXPECT_EQ(n, c.endsIn);
    EXPECT_EQ(camera_.mode_, c.mode);
    if (c.followed) {
      EXPECT_EQ(camera_.followed_, c.followed);
    } else {
      EXPECT_FLOAT_EQ(camera_.centre_.x, 800.0f);
      EXPECT_FLOAT_EQ(camera_.centre_.y, 400.0f);
    }
  }
}

// The start point is read when the step is made. A quarter of the way from (100, 100) to (500,
// 300) is (200, 150); starting from (0, 0) would give (125, 75).
TEST_F(FloorStepTest, MoveCameraFromWhereItLooks) {
  camera_.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  camera_.SetPosition(100, 100);
  CCmdMoveCamera step(nullptr, FloatPoint{500, 300}, 0.0f, 0.5f, 0);
  camera_.SetPosition(0, 0);  // moves after the step was made do not count
  EXPECT_FALSE(step.Update(kCoarseFrame));
  EXPECT_FLOAT_EQ(camera_.centre_.x, 200.0f);
  EXPECT_FLOAT_EQ(camera_.centre_.y, 150.0f);
}

// CCmdShakeCamera sets off a shake after its delay and is done, while the camera goes on shaking.
// CCmdAnimationShakeCamera moves the camera itself in each Update and lasts as long as its window.
TEST_F(FloorStepTest, CameraShakes) {
  CCmdShakeCamera shake(30.0f, 0.4f, 4, 0.25f, true);
  EXPECT_TRUE(shake.IsBlocking());
  EXPECT_FALSE(shake.Update(kCoarseFrame));
  EXPECT_FALSE(camera_.IsShaking());
  EXPECT_TRUE(shake.Update(kCoarseFrame));
  EXPECT_TRUE(camera_.IsShaking());

  struct Case {
    bool fade;
    bool fadeOut;
    float amplitude;  // at t = 0.25
  };
  // The amplitude at a quarter of the time: constant without a fade, 10 * 0.25² + 2 = 2.625 when
  // it grows, and 10 * 0.75² + 2 = 7.625 when it dies down. The last argument, 2, is added after
  // the fading.
  for (const Case c : {Case{false, false, 10.0f}, Case{true, false, 10.0f * 0.0625f + 2.0f},
                       Case{true, true, 10.0f * 0.5625f + 2.0f}}) {
    camera_.Setup(CDungeonCamera::Follow, 1280, 720, &hero_);
    CCmdAnimationShakeCamera step(FloatPoint{500, 600}, 10.0f, FloatPoint{1.0f, 0.5f}, 0.0f, 1.0f, c.fade, c.fadeOut,
                                  c.fade ? 2.0f : 0.0f);
    EXPECT_FALSE(step.Update(kCoarseFrame));
    EXPECT_FALSE(step.Update(kCoarseFrame));  // x = 0.25: the x wave at its quarter, the y wave (period 0.5) at its middle
    EXPECT_EQ(camera_.mode_, CDungeonCamera::Fixed);
    // The factor 0.974279 is the same in all cases, so the difference between them lies in the
    // amplitude alone.
    EXPECT_NEAR(camera_.centre_.x, 500.0f - 0.974279f * c.amplitude, 1e-3f);
    EXPECT_NEAR(camera_.centre_.y, 600.0f, 1e-3f);
    // Two Updates are done, and six more reach the window's end at 1 s.
    EXPECT_EQ(UpdatesToFinish(step, kCoarseFrame), 6);
    EXPECT_FLOAT_EQ(camera_.centre_.x, 500.0f) << "put back at its point";
  }
  // A camera set following again before the end is left to follow.
  CCmdAnimationShakeCamera step(FloatPoint{500, 600}, 10.0f, FloatPoint{1, 1}, 0.0f, 0.25f, false, false, 0.0f);
  EXPECT_FALSE(step.Update(kCoarseFrame));
  // Some other code taking the camera back is played here by hand. If the step still put it at its
  // own point in the last Update, the centre would jump to 500.
  camera_.mode_ = CDungeonCamera::Follow;
  camera_.centre_ = {1, 2};
  EXPECT_TRUE(step.Update(kCoarseFrame));
  EXPECT_FLOAT_EQ(camera_.centre_.x, 1.0f);
}

// All three steps have delays of half a second, yet finish in their first Update, so a floor
// without a camera does not stall a sequence.
TEST_F(FloorStepTest, WithoutACameraTheCameraStepsFinishAtOnce) {
  map_.SetCamera(nullptr);
  EXPECT_EQ(RunningDungeonCamera(), nullptr);
  CCmdShakeCamera shake(30.0f, 0.4f, 4, 0.5f, true);
  CCmdAnimationShakeCamera animated(FloatPoint{}, 1.0f, FloatPoint{1, 1}, 0.5f, 1.0f, false, false, 0.0f);
  CCmdMoveCamera move(&hero_, FloatPoint{1, 1}, 0.5f, 1.0f, 0);
  for (ICommand* step : std::vector<ICommand*>{&shake, &animated, &move}) EXPECT_EQ(UpdatesToFinish(*step, kCoarseFrame), 1);
  // A new object manager that was never given a map. objects_ has to point to it, because TearDown
  // still uses that pointer.
  CGameObjManager::DestroyInstance();
  objects_ = CGameObjManager::GetInstance();
  EXPECT_EQ(RunningDungeonCamera(), nullptr) << "no floor";
}

// fade_ refers into the game manager, which the initializer creates if needed. TearDown destroys
// that manager, so each test gets a fade of its own.
class FadeStepTest : public testing::Test {
 protected:
  void SetUp() override { fade_.Reset(); }
  void TearDown() override { CGameManager::DestroyInstance(); }
  // One frame: the game updates the fade before the scene runs the steps.
  int FramesToFinish(CCmdFade& step, int limit = 50) {
    for (int n = 1; n <= limit; ++n) {
      fade_.Update(kCoarseFrame);
      if (step.Update(kCoarseFrame)) return n;
    }
    return 0;
  }

  ScreenFade& fade_ = CGameManager::GetInstance()->getScreenFade();
};

TEST_F(FadeStepTest, FadeModes) {
  struct Case {
    eCmdFadeMode mode;
    bool wait;
    int endsIn;
    ScreenFade::State state;  // when it ends
  };
  const Case cases[] = {
      {eCmdFadeMode::Cover, true, 2, ScreenFade::Covered},  // the covered state counts as done in the next Update
      {eCmdFadeMode::Cover, false, 1, ScreenFade::Covered},
      // Started in the first Update, 0.125 s past its start of 0: a fade of 0.375 s ends in the fifth.
      {eCmdFadeMode::FadeOut, true, 5, ScreenFade::Covered},
      {eCmdFadeMode::FadeOut, false, 1, ScreenFade::FadingOut},
      {eCmdFadeMode::FadeIn, true, 5, ScreenFade::Off},
      {eCmdFadeMode::None, true, 1, ScreenFade::Off},
  };
  for (const Case& c : cases) {
    fade_.Reset();
    // The start is 0 and the length 0.5 s, in opaque black; just the mode and the waiting differ
    // between the cases.
    CCmdFade step(c.mode, 0.0f, 0.5f, 0xFF000000u, static_cast<int>(eBlendMode::Alpha), c.wait);
    EXPECT_FALSE(step.GetType() != eCommandType::Fade || step.IsBlocking()) << "never blocking";
    EXPECT_EQ(FramesToFinish(step), c.endsIn) << "mode " << static_cast<int>(c.mode) << " wait " << c.wait;
    EXPECT_EQ(fade_.GetState(), c.state) << "mode " << static_cast<int>(c.mode) << " wait " << c.wait;
  }
}

TEST_F(FadeStepTest, TakesTheOvershootOffItsDurationAndPassesColourAndBlendMode) {
  CCmdFade step(eCmdFadeMode::FadeIn, 0.2f, 0.5f, 0x80FF4000u, static_cast<int>(eBlendMode::Additive), false);
  EXPECT_FALSE(step.Update(kCoarseFrame));
  EXPECT_TRUE(step.Update(kCoarseFrame));  // elapsed 0.25: 0.05 s past its start
  EXPECT_EQ(fade_.GetState(), ScreenFade::FadingIn);
  EXPECT_FLOAT_EQ(fade_.GetDuration(), 0.45f);
  EXPECT_FLOAT_EQ(fade_.GetColour().red, 1.0f);
  // The colour is packed as alpha, red, green, blue: 0x80FF4000 gives 128, 255, 64 and 0, each
  // divided by 255. The alpha is read from the step, the other three from the fade.
  EXPECT_FLOAT_EQ(fade_.GetColour().green, 64.0f / 255.0f);
  EXPECT_FLOAT_EQ(fade_.GetColour().blue, 0.0f);
  EXPECT_FLOAT_EQ(step.GetAlpha(), 128.0f / 255.0f);
  EXPECT_EQ(fade_.GetBlendMode(), static_cast<int32_t>(eBlendMode::Additive));
}

// The game's animation container over a small "animation.spk": a cut-in
// script of half a second and one effect set.
class ScreenAnimStepTest : public orrin::test::AnimFilesTest {
 protected:
  // The library with half_second is loaded before the script and the set that call it. The archive
  // holds one of each, so set 0 is the one the move and shake steps can reach.
  void SetUp() override {
    AnimFilesTest::SetUp();
    CGameManager::GetInstance();  // the records the cut-in marks
    const std::string library = R"(
      function half_second()
        local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0)
        AnimSys.image_anim(img, 0, 1, 10, 0, 0.5)
        AnimSys.image_animplay(img, 0, false, 0)
      end)";
    writeAnimation({library}, {"function setup_effect(n) half_second() end"},
                   {"function setup_effect() half_second() end"});
    ASSERT_TRUE(game_.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup));
    ASSERT_TRUE(game_.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
  }
  void TearDown() override {
    game_.Finalize();
    CGameManager::DestroyInstance();
    AnimFilesTest::TearDown();
  }

  CAnimContainer& game_ = CAnimContainer::getInstance();
  RecordedSound sound_;
};

// The step plays the sound, marks the cut-in as seen and starts the presentation in the same
// Update, once its delay is over. As a waiting step it then stays until the container has nothing
// left to play.
TEST_F(ScreenAnimStepTest, CutInPlaysItsSoundAndWaitsForThePresentation) {
  CCmdPlayCutIn step(5, 0.25f, true);
  EXPECT_TRUE(step.IsBlocking());
  EXPECT_EQ(step.GetType(), eCommandType::PlayCutIn);
  EXPECT_FALSE(step.Update(kCoarseFrame));
  EXPECT_FALSE(game_.IsScriptPlaying());
  EXPECT_FALSE(step.Update(kCoarseFrame));  // the delay has run out: the cut-in starts
  EXPECT_TRUE(game_.IsScriptPlaying());
  EXPECT_EQ(sound_.Plays(), (std::vector{RecordedSound::Of(CSoundManager::SoundEffect, CCmdPlayCutIn::CutInSound)}));
  EXPECT_EQ(CCmdPlayCutIn::CutInSound, 233);
  EXPECT_TRUE(CGameManager::GetInstance()->getPlayRecord().TestProgressBit(5)) << "marked as seen";
  EXPECT_TRUE(CGameManager::GetInstance()->getGameData().run.TestCutInBit(5));
  int frames = 0;
  bool done = false;
  while (!done && frames < 20) {
    // The container goes first here, so the step notices the end in the same frame, and half a
    // second takes exactly four frames.
    game_.Update(kCoarseFrame);
    done = step.Update(kCoarseFrame);
    ++frames;
    EXPECT_EQ(done, !game_.IsScriptPlaying());
  }
  EXPECT_EQ(frames, 4) << "half a second of cut-in";

  // The second cut-in uses the same sound as the first, so the recorder is moved on to a new frame
  // before it.
  sound_.NextFrame();
  CCmdPlayCutIn quick(6, 0.0f, false);
  EXPECT_FALSE(quick.IsBlocking());
  // Without waiting the step is done in the Update that starts the cut-in, while the presentation
  // is still playing.
  EXPECT_TRUE(quick.Update(kCoarseFrame));
  EXPECT_TRUE(game_.IsScriptPlaying());
  EXPECT_EQ(sound_.Plays().size(), 2u);
}

// Both steps write the position into the container's set, which the test reads through a pointer
// to it. With 3 as the last argument the move is ahead of time: after a quarter of its 0.5 s it
// has covered 1 - 0.75² = 0.4375 of the way.
TEST_F(ScreenAnimStepTest, MoveAndShakeAScriptedSet) {
  const CAnimSet* set = game_.GetSet(0);
  CCmdMoveAnimation move(0, FloatPoint{0, 0}, FloatPoint{100, 40}, 0.0f, 0.5f, 3);
  EXPECT_FALSE(move.Update(kCoarseFrame));
  EXPECT_FLOAT_EQ(set->GetX(), 100.0f * 0.4375f);
  EXPECT_FLOAT_EQ(set->GetY(), 40.0f * 0.4375f);
  EXPECT_EQ(UpdatesToFinish(move, kCoarseFrame), 3);
  EXPECT_FLOAT_EQ(set->GetX(), 100.0f);

  CCmdShakeAnimation shake(0, FloatPoint{10, 20}, 8.0f, FloatPoint{1.0f, 0.5f}, 0.0f, 1.0f, true, true, 1.0f);
  EXPECT_FALSE(shake.Update(0.25f));
  // The amplitude dies down as the shake goes on: at a quarter of the time 8 * 0.75² + 1 = 5.5.
  // The y wave has a period of 0.5 s and is at its middle then, so y stays at its base.
  const float a = 8.0f * 0.5625f + 1.0f;
  EXPECT_NEAR(set->GetX(), 10.0f + 0.974279f * a, 1e-4f);
  EXPECT_NEAR(set->GetY(), 20.0f, 1e-4f);
  // With frames of 0.25 s the whole second takes four Updates, one of which is already done.
  EXPECT_EQ(UpdatesToFinish(shake, 0.25f), 3);
  EXPECT_FLOAT_EQ(set->GetX(), 10.0f) << "back at its base";
  EXPECT_FLOAT_EQ(set->GetY(), 20.0f);

  // A set the container does not have is left alone.
  EXPECT_EQ(UpdatesToFinish(*std::make_unique<CCmdMoveAnimation>(99, FloatPoint{}, FloatPoint{}, 0.0f, 0.0f, 0), kCoarseFrame),
            1);
}

}  // namespace
