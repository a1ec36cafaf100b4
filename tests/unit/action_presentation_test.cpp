// The presentation actions: the versus screen, cut-ins, scripted screen
// animations and the gacha over the game's animation container with a small
// "animation.spk"; the caution, the camera focus, the judgement and the orb
// invocation on the life-action floor. Frames of 0.125 s; each frame the keys
// update, then the action, then the container, as in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdscreen.h"
#include "game/action/levelupaction.h"
#include "game/action/presentationactions.h"
#include "game/action/screenactions.h"
#include "game/anim/animcontainer.h"
#include "game/actor/actorflags.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/script/luahelpers.h"
#include "game/services/gameservices.h"
#include "game/state/playrecord.h"
#include "support/anim_files.h"
#include "support/command_steps.h"
#include "support/life_actions.h"
#include "support/log_capture.h"
#include "support/ui_keys.h"

namespace {

using orrin::test::kCoarseFrame;
using orrin::test::LogCapture;
using orrin::test::RecordedSound;

// The key number that stands for confirm in these tests. It reaches the actions through keys_,
// which the fixture installs in GameServices in place of the keys that were there.
constexpr int kConfirm = 28;

// Scripts 0 to 4 and screen sets 0 to 6. The versus script remembers its
// arguments and lasts half a second for kind 2, ten seconds otherwise; the
// gacha remembers its ids and lasts 25 s; screen set 5 lasts half a second.
class PresentationTest : public orrin::test::AnimFilesTest {
 protected:
  // The order matters: the base fixture comes first, then a new game manager with its records,
  // then the archive, and last the container, which loads from that archive. The keys and the
  // action manager are swapped at the end, so each test starts with an empty action queue.
  void SetUp() override {
    AnimFilesTest::SetUp();
    // The records the presentations mark: only a new manager installs them,
    // and an earlier test may have left one behind, pointed elsewhere.
    CGameManager::DestroyInstance();
    // Creating the manager here, before an action starts, gives the progress bits a record to land
    // in; play() reads that same record back.
    CGameManager::GetInstance();
    // hold() gives a script its length: one image with one animation of the given number of
    // seconds keeps the presentation playing. remember() writes its arguments as a table into the
    // real globals, where eval() can reach them after the script has run.
    const std::string library = R"(
      function hold(seconds)
        local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0)
        AnimSys.image_anim(img, 0, 1, 10, 0, seconds)
        AnimSys.image_animplay(img, 0, false, 0)
      end
      -- The scripts' own globals stay in their chunks: what they were given is kept here.
      function remember(name, ...) _G[name] = {...} end)";
    const std::string brief = "function setup_effect() hold(0.5) end";
    // A script's or set's position in its list is its number, so the versus script must stay
    // fourth (3) and the gacha script fifth (4). Sets 0 to 4 only fill the places in front of 5
    // and 6, the two with a length that the tests measure.
    writeAnimation({library},
                   {"function setup_effect(n) hold(0.5) end", brief, brief,
                    "function setup_effect(kind, flag) remember('versus', kind, flag); hold(kind == 2 and 0.5 or 10) end",
                    "function setup_effect(ids) remember('gacha', unpack(ids)); hold(25) end"},
                   {"local none = 0", "local none = 0", "local none = 0", "local none = 0", "local none = 0", brief,
                    "function setup_effect() hold(1) end"});
    // The script manager with the library comes before Load, because the scripts and sets call
    // hold and remember from it. An ASSERT stops SetUp at the first failure instead of letting
    // later steps work on an empty container.
    ASSERT_TRUE(game_.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup));
    ASSERT_TRUE(game_.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
    savedKeys_ = GameServices::getInstance().keys;
    GameServices::getInstance().keys = &keys_.keys();
    CActionManager::DestroyInstance();
  }
  // Undoes SetUp. The keys pointer has to be put back here, since it points into keys_, a member
  // that dies with the fixture right after this call.
  void TearDown() override {
    CActionManager::DestroyInstance();
    GameServices::getInstance().keys = savedKeys_;
    game_.Finalize();
    CGameManager::DestroyInstance();
    AnimFilesTest::TearDown();
  }
  // Evaluates an expression in the container's own Lua state, so it sees what remember() stored
  // there. The caller picks the member of the result that fits the expected type: value.d for a
  // number, value.b for a boolean.
  ScriptValue eval(const std::string& code) {
    return LuaEvalString(game_.GetScriptManager()->GetState(), ("return " + code).c_str());
  }
  PlayRecord& play() { return CGameManager::GetInstance()->getPlayRecord(); }
  // Runs a started action frame by frame, pressing confirm in frame
  // `confirmAt` (0: never): the number of the Update that finished it, or 0.
  int Run(CAction& action, int confirmAt = 0, int limit = 400) {
    // The action sees the container as the previous frame left it. A presentation of half a second
    // therefore ends in the container's fourth update (4 * 0.125 s), and the action notices in its
    // fifth Update. Expected counts in the tests below include this extra frame.
    action.Begin();
    for (int n = 1; n <= limit; ++n) {
      // The key is down for one frame and released in the next. Frames count from 1, so a
      // confirmAt of 0 matches none of them.
      keys_.frame(n == confirmAt ? std::set<int>{kConfirm} : std::set<int>{});
      const bool done = action.Update(kCoarseFrame);
      // The container also advances in the frame that finishes the action, before End is called.
      // When the limit is reached instead, End is not called and 0 is returned, which no expected
      // count uses.
      game_.Update(kCoarseFrame);
      if (done) {
        action.End();
        return n;
      }
    }
    return 0;
  }

  CAnimContainer& game_ = CAnimContainer::getInstance();
  orrin::test::ScriptedMenuKeys keys_;
  Orrin::InputSystem::QzVirtualKey* savedKeys_ = nullptr;
  RecordedSound sound_;
};

// The bits follow no simple offset from the kind: 1 marks two of them (59 and 60), 5 marks 63, but
// 8 marks 62. Kind 9 still starts and plays, marks nothing and logs that once.
TEST_F(PresentationTest, VersusKindsMarkTheirBitsAndPlayScriptThree) {
  struct Case {
    int kind;
    std::vector<int> bits;
  };
  // The full range is checked for each kind, so a bit marked by mistake fails the test just as a
  // missing one does.
  const std::vector<int> all = {57, 58, 59, 60, 61, 62, 63, 64, 65};
  for (const Case& c : {Case{1, {59, 60}}, Case{2, {57}}, Case{5, {63}}, Case{8, {62}}, Case{9, {}}}) {
    // A fresh record for each kind keeps the bits of the kinds before it out of the comparison.
    PlayRecord record;
    GameServices::getInstance().playRecord = &record;
    LogCapture log;
    CBattleMatchingAction action(c.kind);
    ASSERT_TRUE(action.Start()) << c.kind;
    EXPECT_EQ(action.GetType(), eActionType::BattleMatching);
    EXPECT_TRUE(game_.IsScriptPlaying());
    EXPECT_EQ(eval("versus[1]").value.d, c.kind);
    EXPECT_EQ(eval("versus[2]").value.b, false) << "no Wallestre among the partners";
    for (int bit : all) {
      const bool wanted = std::find(c.bits.begin(), c.bits.end(), bit) != c.bits.end();
      EXPECT_EQ(record.TestProgressBit(bit), wanted) << "kind " << c.kind << " bit " << bit;
    }
    // The service must stop pointing at the local record before the loop body ends and destroys
    // it.
    GameServices::getInstance().playRecord = &play();
    EXPECT_EQ(log.count("no progress bits"), c.kind == 9 ? 1 : 0);
    // The action was started but never run to its end, so its script is still playing. Clearing it
    // makes the next round's IsScriptPlaying check speak for that round's own Start.
    game_.ClearScript();
  }
}

// Covers the three ways in: the queue, the concurrent list and PlayScreenAnimation. The archive
// has sets 0 to 6, so 498 and -1 name none. Each refusal must log its own line with the value, and
// must leave no script or set playing.
TEST_F(PresentationTest, RefusedPresentationsLeaveNothingQueuedAndSayWhy) {
  LogCapture log;
  CActionManager* actions = CActionManager::GetInstance();
  EXPECT_EQ(actions->Add(std::make_unique<CBattleMatchingAction>(0)), ActionAdded::Refused);
  EXPECT_EQ(actions->Add(std::make_unique<CBattleMatchingAction>(-4)), ActionAdded::Refused);
  EXPECT_EQ(actions->Add(std::make_unique<CCutInAction>(-1)), ActionAdded::Refused);
  EXPECT_EQ(actions->Add(std::make_unique<CPlayAnimationAction>(498, nullptr)), ActionAdded::Refused);
  EXPECT_FALSE(actions->AddConcurrentAction(std::make_unique<CGachaAnimationAction>(std::vector<int32_t>{})));
  EXPECT_FALSE(PlayScreenAnimation(498, nullptr, true));
  EXPECT_FALSE(PlayScreenAnimation(-1, nullptr, false));
  EXPECT_EQ(actions->GetQueueSize(), 0u);
  EXPECT_EQ(actions->GetPendingConcurrentCount(), 0u);
  EXPECT_FALSE(game_.IsScriptPlaying());
  EXPECT_TRUE(game_.GetPlayingList().empty());
  EXPECT_EQ(log.count("kind 0 refused"), 1);
  EXPECT_EQ(log.count("kind -4 refused"), 1);
  EXPECT_EQ(log.count("id -1 refused"), 1);
  EXPECT_EQ(log.count("set 498 refused"), 1);
  EXPECT_EQ(log.count("empty list of ids"), 1);
  EXPECT_EQ(log.count("play_animation: screen animation 498 ignored"), 1);
  EXPECT_EQ(log.count("play_animation: screen animation -1 ignored"), 1);
  // Update reports true when nothing is left to do, so a refused action does not hold up the
  // manager.
  EXPECT_TRUE(actions->Update(kCoarseFrame)) << "the queue goes on";
}

// Whichever comes first ends the action. A confirm in frame 40 comes too late, as the limit of 30
// frames has already ended it, and a confirm in frame 30 itself changes nothing. Kind 1 without a
// confirm shows the limit cutting off a ten-second script.
TEST_F(PresentationTest, VersusEndsOnConfirmAtTheLongestOrWithItsPresentation) {
  struct Case {
    int kind;
    int confirmAt;
    int endsIn;
  };
  // 3.75 s is reached on the 30th Update, not a frame earlier. Kind 2 ends
  // with its half-second presentation on the fifth.
  for (const Case c : {Case{1, 3, 3}, Case{1, 0, 30}, Case{2, 0, 5}, Case{3, 40, 30}, Case{3, 30, 30}}) {
    CBattleMatchingAction action(c.kind);
    ASSERT_TRUE(action.Start());
    const int endedIn = Run(action, c.confirmAt);
    EXPECT_EQ(endedIn, c.endsIn) << "kind " << c.kind << ", confirm in " << c.confirmAt;
    // The exact frame count relies on 0.125 having an exact binary form: 30 * 0.125 is 3.75 with
    // no rounding. Time added a second time, for example in Begin, would show here.
    EXPECT_FLOAT_EQ(action.GetElapsed(), static_cast<float>(endedIn) * kCoarseFrame) << "each frame counted once";
    // For kinds 1 and 3 the script would have played on for up to ten seconds, so the action
    // itself has to stop it.
    EXPECT_FALSE(game_.IsScriptPlaying()) << "stopped";
  }
}

// The sound and both marks, in the play record and in the data of the run, are already there after
// Start, before the first Update.
TEST_F(PresentationTest, CutInPlaysItsSoundMarksItSeenAndEndsWithThePresentation) {
  CCutInAction action(7);
  ASSERT_TRUE(action.Start());
  EXPECT_EQ(action.GetType(), eActionType::CutIn);
  EXPECT_EQ(sound_.Plays(), (std::vector{RecordedSound::Of(CSoundManager::SoundEffect, CCmdPlayCutIn::CutInSound)}));
  EXPECT_TRUE(play().TestProgressBit(7));
  EXPECT_TRUE(CGameManager::GetInstance()->getGameData().run.TestCutInBit(7));
  EXPECT_EQ(Run(action), 5) << "half a second of cut-in";

  // A presentation that has already ended: done in the first Update.
  CCutInAction gone(8);
  ASSERT_TRUE(gone.Start());
  // Removes the presentation between Start and the first Update. The action must then finish at
  // once instead of waiting for something that no longer plays.
  game_.ClearScript();
  EXPECT_EQ(Run(gone), 1);
}

// The third argument of PlayScreenAnimation chooses between playing in the container at once and
// handing a concurrent action to the manager. CPlayAnimationAction used directly starts its set
// later than Start.
TEST_F(PresentationTest, ScreenAnimationsPlayNowOrWaitBesideTheQueue) {
  EXPECT_TRUE(PlayScreenAnimation(5, nullptr, true));
  EXPECT_TRUE(game_.IsPlaying(5));
  // Set 5 has to be off again, or the check that Start alone does not play it would find this
  // first playback.
  game_.Stop(5);

  CPlayAnimationAction action(5, nullptr);
  ASSERT_TRUE(action.Start());
  EXPECT_FALSE(game_.IsPlaying(5)) << "starts when it begins";
  // The set's half second as a wait, which ends one frame before it runs out.
  EXPECT_EQ(Run(action), 3);
  EXPECT_EQ(action.GetType(), eActionType::PlayAnimation);

  CActionManager* actions = CActionManager::GetInstance();
  ASSERT_TRUE(PlayScreenAnimation(6, nullptr, false));
  EXPECT_EQ(actions->GetQueueSize(), 0u) << "beside the queue";
  int updates = 0;
  bool done = false;
  do {
    done = actions->Update(kCoarseFrame);
    // The set is checked right after the manager's first Update and before the container's, so it
    // is the manager that began the waiting action.
    if (++updates == 1) {
      EXPECT_TRUE(game_.IsPlaying(6));
    }
    game_.Update(kCoarseFrame);
  } while (!done && updates < 100);
  // The same rule as for the half second: 7 * 0.125 s is 0.875 s, one frame short of set 6's
  // second.
  EXPECT_EQ(updates, 7) << "one second of set 6";
}

// A confirm does one of two things, depending on the script time: below 10 s it moves the script
// 10 s ahead, from 10 s on it ends the action.
TEST_F(PresentationTest, GachaGetsItsIdsAndSkipsTenSecondsOrEnds) {
  CGachaAnimationAction action({4, 17, 30});
  ASSERT_TRUE(action.Start());
  EXPECT_EQ(eval("#gacha").value.d, 3);
  // Packs the three ids into one number to check values and order together: 4 * 10000 + 17 * 100 +
  // 30 = 41730.
  EXPECT_EQ(eval("gacha[1] * 10000 + gacha[2] * 100 + gacha[3]").value.d, 41730);

  action.Begin();
  keys_.frame({});
  EXPECT_FALSE(action.Update(kCoarseFrame));
  game_.Update(kCoarseFrame);
  keys_.frame({kConfirm});
  EXPECT_FALSE(action.Update(kCoarseFrame)) << "below 10 s: jumps ahead";
  // One container update had brought the script to 0.125 s, and the jump adds 10 s to that. The
  // action stays unfinished after the jump.
  EXPECT_FLOAT_EQ(game_.GetScriptTime(), 10.125f);
  game_.Update(kCoarseFrame);
  // A frame without the key makes the second confirm a new press. The script stands at 10.25 s by
  // then, past the 10 s mark.
  keys_.frame({});
  EXPECT_FALSE(action.Update(kCoarseFrame));
  keys_.frame({kConfirm});
  EXPECT_TRUE(action.Update(kCoarseFrame)) << "from 10 s on: ends";
  EXPECT_FALSE(game_.IsScriptPlaying());

  // Left alone it ends with its presentation.
  CGachaAnimationAction quiet({1});
  ASSERT_TRUE(quiet.Start());
  // 25 s are 200 container updates, and the action sees the end one Update later. The default
  // limit of 400 frames leaves room for this.
  EXPECT_EQ(Run(quiet), 201);
}

// ---- on the floor ----

class FloorPresentationTest : public orrin::test::LifeActionTest {
 protected:
  // The map keeps a pointer to camera_, a member of this fixture, so TearDown takes it out again
  // before the base fixture cleans up the floor.
  void SetUp() override {
    LifeActionTest::SetUp();
    map.SetCamera(&camera_);
  }
  void TearDown() override {
    map.SetCamera(nullptr);
    LifeActionTest::TearDown();
  }
  // Like Run, but without keys or the animation container: the floor actions here advance by their
  // own Update. Returns the number of the Update that finished the action, or 0 when the limit is
  // reached, and then End has not been called.
  static int Finish(CAction& action, float dt = kCoarseFrame, int limit = 1000) {
    action.Begin();
    for (int n = 1; n <= limit; ++n) {
      if (action.Update(dt)) {
        action.End();
        return n;
      }
    }
    return 0;
  }

  CDungeonCamera camera_;
};

// The player starts with another facing, so the value 4 must come from the action. The missing
// "turnover" script is logged but neither refuses the action nor shortens it.
TEST_F(FloorPresentationTest, CautionStopsThePlayerAndLastsThreeSecondsWhateverTheScript) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 1;
  LogCapture log;
  CCautionAction action(2);
  action.SetMap(&map);
  ASSERT_TRUE(action.Start());
  EXPECT_EQ(player.facing_, 4) << "faces south";
  EXPECT_EQ(log.count("\"turnover\" did not start (level 2)"), 1) << "the visit has no scripts";
  // The three-second wait ends one frame before it runs out.
  EXPECT_EQ(Finish(action), 23);
  CCautionAction unseen(0);  // no viewer: the mark still shows its three seconds
  ASSERT_TRUE(unseen.Start());
  // With frames of 0.25 s the three seconds are 12 frames, and the wait ends one before that. The
  // length is thus tied to time and not to a number of frames.
  EXPECT_EQ(Finish(unseen, 0.25f), 11);
}

// The first point is where the player already stands, the second is far away. Both take the same
// time, so the length does not depend on the distance.
TEST_F(FloorPresentationTest, FocusTakesOnePointSixSecondsAndReturnsToThePlayer) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.pixelPos_ = {250, 250};
  camera_.Setup(CDungeonCamera::Follow, 1280, 720, &player);
  for (const FloatPoint point : {FloatPoint{250, 250}, FloatPoint{1200, 80}}) {
    // Both rounds have to begin with a camera that follows the player, whatever the round before
    // left behind.
    camera_.mode_ = CDungeonCamera::Follow;
    camera_.SetTarget(&player);
    CFocusAction action(point);
    action.SetMap(&map);
    ASSERT_TRUE(action.Start());
    action.Begin();
    int n = 0;
    bool done = false;
    while (!done && n < 100) {
      done = action.Update(kCoarseFrame);
      ++n;
      if (n == 6) {  // 0.75 s: holding the point
        EXPECT_EQ(camera_.mode_, CDungeonCamera::Fixed);
        EXPECT_FLOAT_EQ(camera_.centre_.x, point.x);
        EXPECT_FLOAT_EQ(camera_.centre_.y, point.y);
      }
    }
    // 12 frames make 1.5 s and 13 make 1.625 s, the first total to reach 1.6 s.
    EXPECT_EQ(n, 13) << "1.6 s for (" << point.x << ", " << point.y << ")";
    EXPECT_EQ(camera_.mode_, CDungeonCamera::Follow);
    EXPECT_EQ(camera_.followed_, &player);
  }

  LogCapture log;
  // Two kinds of point are refused and logged: one that is not a number, passed here as a plain
  // array, and one too large for a 32-bit integer (3.0e9 against about 2.1e9).
  const float bad[2] = {std::nanf(""), 0.0f};
  CFocusAction nan(bad);
  nan.SetMap(&map);
  EXPECT_FALSE(nan.Start());
  CFocusAction far(FloatPoint{3.0e9f, 0.0f});
  far.SetMap(&map);
  EXPECT_FALSE(far.Start());
  EXPECT_EQ(log.count("Focus: point"), 2);
}

// No SetMap call here, unlike the caution and the focus: the action takes its map from the actor.
// Having no killer, the death record tells this apart from the Adjudgment orb, where the victim is
// also entered as the killer.
TEST_F(FloorPresentationTest, TheJudgementsDeathIsUnconditional) {
  Place(eActorCategory::Player, 0, 0);
  CActor& thief = Place(eActorCategory::Enemy, 2, 2);
  CJudgementAction action(&thief);
  EXPECT_EQ(action.GetMap(), &map) << "taken at construction";
  ASSERT_TRUE(action.Start());
  EXPECT_TRUE(action.IsShown());
  EXPECT_EQ(action.GetType(), eActionType::Judgement);
  // Asks just that the action finishes within Finish's limit; its exact length is not fixed by
  // this test.
  EXPECT_GT(Finish(action), 0);
  EXPECT_EQ(thief.hp_, 0);
  const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].victim, &thief);
  EXPECT_EQ(deaths[0].killer, nullptr);
  EXPECT_EQ(deaths[0].attackType, 17);
  EXPECT_EQ(deaths[0].skillId, 116);
  EXPECT_EQ(deaths[0].awardsExperience, 1);
  EXPECT_EQ(deaths[0].noRevival, 1) << "no revival means saves the shoplifter";
  // Without an actor there is nobody to judge, so Start refuses.
  EXPECT_FALSE(CJudgementAction(nullptr).Start());
}

TEST_F(FloorPresentationTest, OrbInvocationRunsTheOrbsStepsAfterTheIdleAnimation) {
  CActor& wearer = Place(eActorCategory::Player, 1, 1);
  struct Call {
    CActor* actor;
    int orb;
    float delay;
    size_t stepsBefore;
  };
  std::vector<Call> calls;
  // The function runs once, inside Start, and is given the sequence being built. Storing the step
  // count at that moment shows what was queued before it: the one idle step.
  COrbInvokeAction action(&wearer, 112, [&calls](CCommandController& sequence, CActor* actor, int orb, float delay) {
    calls.push_back({actor, orb, delay, sequence.GetStepCount()});
  });
  ASSERT_TRUE(action.Start());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].actor, &wearer);
  EXPECT_EQ(calls[0].orb, 112);
  EXPECT_EQ(calls[0].delay, 0.0f);
  EXPECT_EQ(calls[0].stepsBefore, 1u) << "the idle animation first";
  // The recorder adds no steps of its own, so the idle step is all there is, and it is done in the
  // first Update.
  EXPECT_EQ(Finish(action), 1);
  EXPECT_EQ(action.GetType(), eActionType::OrbInvoke);
  // A missing step function is allowed and the action still starts; a missing actor is not.
  EXPECT_TRUE(COrbInvokeAction(&wearer, 111, nullptr).Start());
  EXPECT_FALSE(COrbInvokeAction(nullptr, 111, nullptr).Start());
}

constexpr int kBlissOrb = static_cast<int>(eOrbType::Bliss);
constexpr int kAdjudgmentOrb = static_cast<int>(eOrbType::Adjudgment);

// Runs a special orb's steps to their end, with the actions it added.
class SpecialOrbTest : public FloorPresentationTest {
 protected:
  // The texts carry placeholders, so the tests can compare whole log lines with the name and the
  // amount filled in. They have to be set before an orb writes its messages.
  void SetUp() override {
    FloorPresentationTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszHealMessage_2", "{0} eased by {1}"},
        {"const_g_pszHealMessage_6", "{0} strong again"},
        {"const_g_pszHealMessage_7", "{0} cleansed"},
        {"const_g_pszColonelSalvageMessage_0", "curses lifted"},
        {"const_g_pszSpecialOhagiMessage_2", "{0} keener"},
        {"const_g_pszLevelUpMessage_0", "{0} at level {1}"},
    }));
  }
  // The orb's steps played out; the level gain queued with the manager, or 0.
  int Invoke(CActor& actor, int orb) {
    CCommandController sequence;
    ApplySpecialOrbEffect(sequence, &actor, orb, 0.0f);
    int levels = 0;
    CActionManager* actions = CActionManager::GetInstance();
    if (actions->GetQueueSize() == 1 && actions->GetQueued(0)->GetType() == eActionType::LevelUp) {
      levels = static_cast<const CLevelUpAction*>(actions->GetQueued(0))->GetCount();
    }
    EXPECT_LE(actions->GetQueueSize(), 1u) << "at most the level gain";
    sequence.Start();
    // The cap of 1000 frames turns a sequence that never ends into a failed check instead of a
    // hanging test.
    for (int n = 0; n < 1000 && !sequence.IsFinished(); ++n) sequence.Update(kCoarseFrame);
    EXPECT_TRUE(sequence.IsFinished());
    actions->Clear();
    return levels;
  }
};

TEST_F(SpecialOrbTest, BlissRestoresTheWearerAndGrantsLevelsByKind) {
  struct Case {
    eActorCategory category;
    int level;
    int rank;
    bool levelLocked;
    int levels;
  };
  // Party members one level; a levelled enemy twenty; a ranked enemy (level
  // 0) one rank below its last; bosses and locked actors none.
  for (const Case c : {Case{eActorCategory::Player, 5, 0, false, 1}, Case{eActorCategory::Friend, 1, 0, false, 1},
                       Case{eActorCategory::Enemy, 3, 0, false, 20}, Case{eActorCategory::Enemy, 0, 0, false, 1},
                       Case{eActorCategory::Enemy, 0, 1, false, 0}, Case{eActorCategory::Boss, 7, 0, false, 0},
                       Case{eActorCategory::Player, kMaxActorLevel, 0, false, 0},
                       Case{eActorCategory::Enemy, 3, 0, true, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.category) * 1000 + c.level);
    // The log is shared by all cases, and the counts below must cover one case alone.
    MessageLog::getInstance().Clear();
    CActor& actor = Place(c.category, 1, 1 + static_cast<int>(c.category));
    actor.level_ = c.level;
    actor.rank_ = static_cast<uint8_t>(c.rank);
    // The stable states are bits numbered by their enum value; this one locks the level. The last
    // case differs from the enemy with twenty levels in this bit alone.
    if (c.levelLocked) actor.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidLevelChange);
    actor.hp_ = 40;
    actor.satiety_ = 50;
    actor.maxSatiety_ = 100;
    actor.power_ = 3;
    actor.maxPower_ = 8;
    // One bad and one good condition with the same duration, so that their different fate comes
    // from their kind.
    actor.conditions_.Add(static_cast<int>(eConditionType::Poisoning), 9, false);
    actor.conditions_.Add(static_cast<int>(eConditionType::Strong), 9, false);
    EXPECT_EQ(Invoke(actor, kBlissOrb), c.levels);
    EXPECT_EQ(actor.hp_, actor.maxHp_);
    EXPECT_EQ(actor.power_, 8);
    EXPECT_FALSE(actor.conditions_.IsActive(static_cast<int>(eConditionType::Poisoning))) << "bad ones cleared";
    EXPECT_TRUE(actor.conditions_.IsActive(static_cast<int>(eConditionType::Strong))) << "good ones kept";
    const std::vector<std::string> lines = LogLines();
    const bool player = c.category == eActorCategory::Player;
    EXPECT_EQ(actor.satiety_, player ? 100 : 50) << "the player's hunger alone";
    // The number in the message is the hunger restored: from 50 up to the maximum of 100 gives 50.
    // A friend's satiety stays untouched, so no such line appears for one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), LogNameOf(&actor) + " eased by 50"), player ? 1 : 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), LogNameOf(&actor) + " strong again"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), LogNameOf(&actor) + " cleansed"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), LogNameOf(&actor) + " keener"), 0) << "nothing worn";
    // Cases of the same category use the same cell, so the actor must leave the map before the
    // next one is placed.
    map.UnlinkGameObj(&actor);
  }
}

// The restoring messages depend on something having changed. The level is still granted, since it
// does not depend on the wearer's condition.
TEST_F(SpecialOrbTest, BlissOnARestedWearerSaysNothingMore) {
  CActor& actor = Place(eActorCategory::Player, 1, 1);
  actor.satiety_ = actor.maxSatiety_;
  actor.power_ = actor.maxPower_;
  EXPECT_EQ(Invoke(actor, kBlissOrb), 1);
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("eased"), std::string::npos) << line;
    EXPECT_EQ(line.find("strong again"), std::string::npos) << line;
    EXPECT_EQ(line.find("cleansed"), std::string::npos) << line;
  }
}

// The holder is asked for through DamageServices. A null answer leaves the wearer as the one
// judged; a holder is judged in the wearer's place, wherever it stands.
TEST_F(SpecialOrbTest, AdjudgmentStrikesTheCounterCurseHolderOrElseTheWearer) {
  Place(eActorCategory::Player, 0, 0);
  CActor& wearer = Place(eActorCategory::Enemy, 2, 2);
  CActor& holder = Place(eActorCategory::Enemy, 9, 2);  // out of the player's sight
  struct Case {
    CActor* holder;
    CActor* judged;
    uint8_t visible;
  };
  for (const Case c : {Case{nullptr, &wearer, 1}, Case{&holder, &holder, 0}}) {
    // The first case has killed the wearer and left a death in the runner, so both are reset
    // before each case.
    wearer.hp_ = holder.hp_ = 100;
    turns->GetRunner().Reset();
    // The lambda holds its own copy of the pointer, so it does not depend on the loop variable,
    // which is gone after the round.
    DamageServices::getInstance().counterCurseHolder = [judged = c.holder] { return judged; };
    // The recorded sounds add up over both cases, so the test compares the difference. The visible
    // flag of 1 or 0 is also the number of strikes expected.
    const int struckBefore = PlayCount(CSoundManager::SoundEffect, 159);
    EXPECT_EQ(Invoke(wearer, kAdjudgmentOrb), 0);
    const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].victim, c.judged);
    EXPECT_EQ(deaths[0].killer, c.judged);
    EXPECT_EQ(deaths[0].visible, c.visible);
    EXPECT_EQ(deaths[0].attackType, 17);
    EXPECT_EQ(deaths[0].skillId, 112);
    EXPECT_EQ(deaths[0].noRevival, 1);
    EXPECT_EQ(c.judged->hp_, 0);
    EXPECT_EQ(PlayCount(CSoundManager::SoundEffect, 159) - struckBefore, c.visible) << "the strike is heard when seen";
  }
}

// Covers a number of 0 and two other orb numbers: no level is queued and the lowered hp stays at
// 40. Without a wearer not even a step is added to the sequence.
TEST_F(SpecialOrbTest, OtherOrbsAndNoWearerDoNothing) {
  CActor& actor = Place(eActorCategory::Player, 1, 1);
  actor.hp_ = 40;
  for (const int orb : {0, 110, 113}) EXPECT_EQ(Invoke(actor, orb), 0);
  EXPECT_EQ(actor.hp_, 40);
  CCommandController sequence;
  ApplySpecialOrbEffect(sequence, nullptr, kBlissOrb, 0.0f);
  EXPECT_EQ(sequence.GetStepCount(), 0u);
  EXPECT_TRUE(turns->GetRunner().GetDeaths().empty());
}

}  // namespace
