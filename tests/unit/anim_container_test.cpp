// The animation container over a small "animation.spk": start-up loading,
// playback of the effect sets, their timing, the scripted set and cut-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/anim/animcommand.h"
#include "game/anim/animcontainer.h"
#include "game/anim/cutin.h"
#include "game/render/renderqueue.h"
#include "game/script/scriptmanager.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/playrecord.h"
#include "support/anim_files.h"
#include "support/log_capture.h"
#include "support/recording_sprite_draw.h"

namespace {

using orrin::test::AnimFilesTest;
using orrin::test::LogCapture;

// Writes an animation archive from the Lua strings below, loads it into a container and drives
// that through play, update, pause, draw and stop. Effect files run once at loading, and each
// becomes a set addressed by its place in kEffects; script files run when PlayScript is called and
// fill one separate scripted set. Update moves time on, fires sound cues and ends sets with
// nothing left to show, so the steps passed to it decide what a test sees. The tests name effects
// and scripts by literal number, so a new entry belongs at the end of its list.
constexpr float kEndless = 3.4028235e38f;

// Shared helpers of the library sub-list.
const std::string kLibrary = R"(
  function track_image(x)
    local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0)
    AnimSys.image_position(img, x or 0, 0)
    return img
  end
  function remember(...) last_args = {...}; last_count = select('#', ...) end
  AnimSys.set_priority(1)                  -- outside a definition: nothing
  AnimSys.regist_image(4, 1, 0, 0, 1, 1, 0)
)";

// Effect files by number.
const std::vector<std::string> kEffects = {
    // 0: one second of track animation, a sound at 0.5 s.
    R"(AnimSys.regist_image(4, 2, 0, 0, 5, 5, 0)   -- top level: discarded
       function setup_effect()
         local img = track_image()
         AnimSys.image_anim(img, 0, 1, 10, 0, 1)
         AnimSys.image_animplay(img, 0, false, 0)
         AnimSys.se_play(7, 0.5)
       end)",
    // 1: no setup_effect of its own: an empty set, not effect 0 again.
    "local nothing = 0",
    // 2: a window in the future, on an image without tracks.
    R"(function setup_effect()
         AnimSys.image_animplay(track_image(), 2, false, 3)
       end)",
    // 3: started one second into a two-second slide of 100 pixels.
    R"(function setup_effect()
         local img = track_image()
         AnimSys.image_anim(img, 0, 1, 100, 0, 2)
         AnimSys.image_animplay(img, -1, false, 0)
       end)",
    // 4: a repeating track.
    R"(function setup_effect()
         local img = track_image()
         AnimSys.image_animloop(img, 1, 1, 5, 0, 0.5)
         AnimSys.image_animplay(img, 0, true, 0)
       end)",
    // 5: ten cells 0 to 9 at 0.1 s.
    R"(function setup_effect()
         local img = track_image()
         AnimSys.image_cellanim(img, 10, 10, 0, 9, 0.1)
         AnimSys.image_cellanimplay(img, 0.25, false, 0)
       end)",
    // 6: an endless shake, drawn at priority 3.
    R"(function setup_effect()
         AnimSys.set_priority(3)
         local img = track_image()
         AnimSys.image_shake(img, 0, 0, 4, 4, 0.1)
         AnimSys.image_animplay(img, 0, false, 0)
       end)",
    // 7: priorities 3, 7, 3 by position 1, 2, 3; an error after three images.
    R"(function setup_effect()
         AnimSys.image_priority(track_image(1), 3)
         AnimSys.image_priority(track_image(2), 7)
         AnimSys.image_priority(track_image(3), 3)
         error("stops here")
         track_image(4)
       end)",
    // 8: the stub of effects without content.
    "setup_effect = nil",
};

// Scripts by number.
const std::vector<std::string> kScripts = {
    R"(function setup_effect(...)
         remember(...)
         local img = track_image()
         AnimSys.image_anim(img, 0, 1, 10, 0, 1)
         AnimSys.image_animplay(img, 0, false, 0)
       end)",
    R"(function setup_effect(t)
         for i = 1, #t do track_image(t[i]) end
         AnimSys.image_animplay(0, 0, false, 2)
       end)",
};

// gtest builds a new fixture for each test, so a test may leave sets playing, paused or hidden
// without touching the next one.
class AnimContainerTest : public AnimFilesTest {
 protected:
  void SetUp() override {
    AnimFilesTest::SetUp();
    // The three lists become sub-lists 0, 1 and 2 of the archive. It has to be written before
    // load() reads it.
    writeAnimation({kLibrary}, kScripts, kEffects);
    ASSERT_TRUE(load());
  }
  // The container's own Lua state, so eval sees the library's functions and the arguments stored
  // by remember().
  lua_State* state() { return anims_.GetScriptManager()->GetState(); }
  ScriptValue eval(const std::string& code) { return LuaEvalString(state(), ("return " + code).c_str()); }
  // Turns the set pointers back into effect numbers in playing order, so that a test can compare
  // the order as plain numbers. A pointer that matches no numbered set adds nothing.
  std::vector<unsigned> playingList() {
    std::vector<unsigned> out;
    for (CAnimSet* set : anims_.GetPlayingList()) {
      for (unsigned i = 0; i < anims_.GetSetCount(); ++i)
        if (anims_.GetSet(i) == set) out.push_back(i);
    }
    return out;
  }
};

TEST_F(AnimContainerTest, LoadBuildsOneSetPerEffectFileAndKeepsScriptsApart) {
  ASSERT_EQ(anims_.GetSetCount(), kEffects.size());
  EXPECT_EQ(anims_.GetScriptCount(), kScripts.size());
  // The top level's image is gone, a file without setup_effect is empty, an
  // error keeps what was registered before it.
  const size_t images[] = {1, 0, 1, 1, 1, 1, 1, 3, 0};
  // The loop runs over kEffects, so a new effect needs its entry in images too. Effect 7 has 3
  // because the error comes before its fourth track_image call.
  for (unsigned i = 0; i < kEffects.size(); ++i) EXPECT_EQ(anims_.GetSet(i)->GetImageCount(), images[i]) << i;
  EXPECT_EQ(anims_.GetSet(0)->GetSoundCues().size(), 1u);
  EXPECT_EQ(anims_.GetSet(0)->GetPriority(), CAnimSet::DefaultPriority);
  // Neither the effects' nor the scripts' setup_effect is left in the shared globals.
  EXPECT_EQ(eval("setup_effect").tag, ScriptValue::Nil);
  // The library's functions do stay global: the scripts call track_image and remember later, when
  // they are played.
  EXPECT_EQ(eval("type(track_image)").text, "function");
  // After loading, AnimSys changes nothing.
  EXPECT_EQ(eval("AnimSys.regist_image(4, 1, 0, 0, 1, 1, 0)").value.d, -1);
  // Once loading has ended no set is being defined, so calls that would return a number give -1,
  // even for image 0, which exists in several sets.
  EXPECT_EQ(eval("AnimSys.image_add_invert_shaderanim(0, 0, 1)").value.d, -1);
  EXPECT_EQ(anims_.GetSet(0)->GetImageCount(), 1u);
  EXPECT_EQ(anims_.GetScriptedSet().GetImageCount(), 0u);
}

TEST_F(AnimContainerTest, ImagesAreOrderedByPriorityKeepingEqualOnesInOrder) {
  CAnimSet* set = anims_.GetSet(7);
  ASSERT_EQ(set->GetImageCount(), 3u);
  // The larger priority comes first: the image at x = 2 has 7, and those at 1 and 3 share 3 and
  // keep their order. The sorting takes place although the setup function stopped with an error.
  const float expected[] = {2, 1, 3};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(set->GetImage(i)->GetX(), expected[i]) << i;
}

TEST_F(AnimContainerTest, PlayRestartsASetAndMovesItToTheEndOfThePlayingList) {
  anims_.Play(0, 1, 2);
  anims_.Play(3, 0, 0);
  anims_.Update(0.25f);
  anims_.Play(0, 5, 6);
  // Effect 0 was first in the list; playing it again moves it behind 3 instead of listing it
  // twice.
  EXPECT_EQ(playingList(), (std::vector<unsigned>{3, 0}));
  const CAnimSet* set = anims_.GetSet(0);
  // The 0.25 s that had already run are dropped by the second Play.
  EXPECT_EQ(set->GetElapsed(), 0.0f);
  EXPECT_EQ(set->GetX(), 5.0f);
  EXPECT_EQ(set->GetY(), 6.0f);
  anims_.SetPosition(0, 7, 8);
  EXPECT_EQ(set->GetX(), 7.0f);
  EXPECT_EQ(set->GetElapsed(), 0.0f);
}

TEST_F(AnimContainerTest, StartTimesAtZeroBelowZeroAndInTheFuture) {
  anims_.Play(0, 0, 0);
  // No update has run yet: Play itself opens a window that starts at 0.
  EXPECT_TRUE(anims_.GetSet(0)->GetImage(0)->GetFlags() & CAnimImage::AnimPlaying);
  // Started already one second into its two-second slide.
  anims_.Play(3, 0, 0);
  // A start of -1 means one second has passed at the moment of Play: 100 pixels * 1 s / 2 s = 50.
  EXPECT_NEAR(anims_.GetSet(3)->GetImage(0)->GetTracks().GetSum(eImageChannel::X), 50.0f, 1e-3f);
  // Nothing shows before the window opens, yet the set plays.
  anims_.Play(2, 0, 0);
  // The window runs from 2 to 3. The updates below bring the time to 1.0, before it, then 2.5,
  // inside it, and 3.1, past its end. The image has no tracks, so the window alone keeps the set
  // playing until then.
  CAnimSetImage* future = anims_.GetSet(2)->GetImage(0);
  EXPECT_FALSE(future->IsVisible());
  anims_.Update(1.0f);
  EXPECT_TRUE(anims_.IsPlaying(2));
  EXPECT_FALSE(future->IsVisible());
  anims_.Update(1.5f);
  EXPECT_TRUE(future->IsVisible());
  EXPECT_TRUE(anims_.IsPlaying(2));
  anims_.Update(0.6f);
  EXPECT_FALSE(anims_.IsPlaying(2));
}

TEST_F(AnimContainerTest, ASetStopsOnceNoImageIsActiveAndCuesPlayOncePerPlay) {
  anims_.Play(0, 0, 0);
  anims_.Update(0.4f);
  EXPECT_TRUE(cues_.empty());
  // The time goes from 0.4 to 0.6 and passes the cue at 0.5. The next step, to 0.8, must not fire
  // it again.
  anims_.Update(0.2f);
  anims_.Update(0.2f);
  EXPECT_EQ(cues_, (std::vector<Cue>{{AnimSoundCue::SoundEffect, 7}}));
  EXPECT_TRUE(anims_.IsPlaying(0));
  // At 1.1 s the one-second track is over and no image is active, so the set leaves the playing
  // list.
  anims_.Update(0.3f);
  EXPECT_FALSE(anims_.IsPlaying(0));
  EXPECT_TRUE(playingList().empty());
  // A restart plays every cue again; a restart before a cue's time plays it once.
  anims_.Play(0, 0, 0);
  // One cue is already recorded. This run passes 0.5 and adds the second; the restarted run
  // reaches 0.3, then 0.6, and adds the third.
  anims_.Update(0.6f);
  anims_.Play(0, 0, 0);
  anims_.Update(0.3f);
  anims_.Update(0.3f);
  EXPECT_EQ(cues_.size(), 3u);
  // An empty set stops at its first update.
  anims_.Play(1, 0, 0);
  // Play marks even a set without images as playing; it is the update that finds nothing active
  // and ends it.
  EXPECT_TRUE(anims_.IsPlaying(1));
  anims_.Update(0.01f);
  EXPECT_FALSE(anims_.IsPlaying(1));
}

TEST_F(AnimContainerTest, HiddenSetsKeepTimeAndSoundPausedOnesFreeze) {
  orrin::test::RecordingSpriteDraw draw;
  anims_.Play(0, 0, 0);
  anims_.SetVisible(0, false);
  EXPECT_FALSE(anims_.IsVisible(0));
  anims_.Update(0.6f);
  EXPECT_EQ(cues_.size(), 1u);
  EXPECT_NEAR(anims_.GetSet(0)->GetElapsed(), 0.6f, 1e-6f);
  // Draws the set directly, without the queue, so the empty record shows that the set itself
  // leaves out its images while hidden.
  anims_.GetSet(0)->Draw(&draw);
  EXPECT_TRUE(draw.calls.empty());

  anims_.PauseAll(true);
  // Five seconds would have ended this one-second effect, yet it stays in the list with its time
  // unchanged.
  anims_.Update(5.0f);
  EXPECT_NEAR(anims_.GetSet(0)->GetElapsed(), 0.6f, 1e-6f);
  EXPECT_EQ(playingList(), (std::vector<unsigned>{0}));
  // Play clears both bits; Stop keeps the hidden one.
  anims_.Play(0, 0, 0);
  // Comparing the whole state, not one bit, shows that neither the hidden nor the paused bit is
  // left.
  EXPECT_EQ(anims_.GetSet(0)->GetState(), CAnimSet::Playing);
  anims_.SetVisible(0, false);
  anims_.PauseAll(true);
  anims_.Stop(0);
  // Stop drops the playing and paused bits together, so a stopped set does not stay paused.
  EXPECT_EQ(anims_.GetSet(0)->GetState(), CAnimSet::Hidden);
  EXPECT_TRUE(playingList().empty());
}

TEST_F(AnimContainerTest, StopAllAndPauseAllLeaveTheScriptedSetAlone) {
  anims_.Play(0, 0, 0);
  anims_.Play(3, 0, 0);
  anims_.PlayScript(CAnimContainer::CutIn, 4, 0, 0);
  anims_.PauseAll(true);
  EXPECT_TRUE(anims_.GetSet(3)->IsPaused());
  // PauseAll and StopAll reach the numbered sets; a running script has to be ended by ClearScript
  // or by running out.
  EXPECT_FALSE(anims_.GetScriptedSet().IsPaused());
  anims_.StopAll();
  EXPECT_FALSE(anims_.IsPlaying(0));
  EXPECT_FALSE(anims_.IsPlaying(3));
  EXPECT_TRUE(playingList().empty());
  EXPECT_TRUE(anims_.IsScriptPlaying());
}

TEST_F(AnimContainerTest, EachPlayingSetPushesOneCommandAtItsPriorityThenTheScriptedSet) {
  Orrin::Graphics::QzRenderQueue queue;
  anims_.Draw(queue, nullptr);
  EXPECT_TRUE(queue.IsEmpty());
  anims_.Play(6, 0, 0);
  anims_.Play(0, 0, 0);
  anims_.PlayScript(CAnimContainer::CutIn, 1, 0, 0);
  anims_.Draw(queue, nullptr);
  ASSERT_EQ(queue.GetCount(), 3u);
  // Read before sorting, so this is the order of pushing: effect 6 with the priority 3 it set
  // itself, effect 0, then the scripted set.
  const uint32_t priorities[] = {3, CAnimSet::DefaultPriority, CAnimSet::DefaultPriority};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(queue.GetPriority(i), priorities[i]) << i;
  queue.Sort();
  queue.Draw();  // the callbacks reach the sets (no textures here: nothing to submit)
  // Without clearing, the three earlier commands would be counted again below, where the scripted
  // set alone is expected.
  queue.Clear();
  anims_.StopAll();
  anims_.Draw(queue, nullptr);
  EXPECT_EQ(queue.GetCount(), 1u);
}

TEST_F(AnimContainerTest, AnIndexBeyondTheSetsDoesNothing) {
  // The count is the first number without a set, so it catches a bound that is off by one.
  const unsigned beyond = static_cast<unsigned>(kEffects.size());
  anims_.Play(beyond, 0, 0);
  anims_.Stop(beyond);
  anims_.SetPosition(beyond, 1, 1);
  anims_.SetVisible(beyond, false);
  EXPECT_TRUE(playingList().empty());
  EXPECT_FALSE(anims_.IsPlaying(beyond));
  EXPECT_FALSE(anims_.IsVisible(beyond));
  // 0 is also the duration of a set without images, so the value alone does not tell a missing set
  // from an empty one.
  EXPECT_EQ(anims_.GetDuration(beyond), 0.0f);
  EXPECT_EQ(anims_.GetDuration(0xFFFFFFFFu), 0.0f);
}

TEST_F(AnimContainerTest, EachEntryPointNamesAnIndexBeyondTheSetsOnceAfterEachLoad) {
  const unsigned beyond = static_cast<unsigned>(kEffects.size());
  struct Case {
    const char* what;
    void (*call)(CAnimContainer&, unsigned);
  };
  const Case cases[] = {
      {"play", [](CAnimContainer& a, unsigned i) { a.Play(i, 0, 0); }},
      {"stop", [](CAnimContainer& a, unsigned i) { a.Stop(i); }},
      {"move", [](CAnimContainer& a, unsigned i) { a.SetPosition(i, 1, 1); }},
      {"hide", [](CAnimContainer& a, unsigned i) { a.SetVisible(i, false); }},
      {"visible?", [](CAnimContainer& a, unsigned i) { (void)a.IsVisible(i); }},
      {"duration", [](CAnimContainer& a, unsigned i) { (void)a.GetDuration(i); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The message appears once per load, so each entry point needs a load of its own; otherwise
    // the first case would use it up for the rest. The log capture starts afterwards and leaves
    // out what loading writes.
    ASSERT_TRUE(anims_.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
    LogCapture log;
    c.call(anims_, beyond);
    c.call(anims_, beyond);
    // A call with a valid number must add no message, so the count stays at 1 after three calls.
    c.call(anims_, 0);
    EXPECT_EQ(log.count("is missing from the animations"), 1) << log.text();
    EXPECT_EQ(log.count(" " + std::to_string(beyond) + " ("), 1) << log.text();
  }
}

TEST_F(AnimContainerTest, DurationCountsFromTheStart) {
  const struct {
    unsigned set;
    float seconds;
  } cases[] = {
      {0, 1.0f},       // the track's own length
      {1, 0.0f},       // no images
      {2, 3.0f},       // the window's end
      {3, 1.0f},       // start -1 plus the two-second track
      {4, kEndless},   // repeats
      {5, 1.15f},      // cells 0 to 9 at 0.1 s count 0.9 s, from 0.25 s
      {6, kEndless},   // shakes without end
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(anims_.GetDuration(c.set), c.seconds) << c.set;
  // Unchanged while the set plays.
  anims_.Play(0, 0, 0);
  anims_.Update(0.5f);
  // Half the effect has run, but the result is still the full 1.0 s, not the 0.5 s that remain.
  EXPECT_FLOAT_EQ(anims_.GetDuration(0), 1.0f);
}

TEST_F(AnimContainerTest, PlayScriptPassesItsArgumentsInThreeForms) {
  // CutIn runs the first entry of kScripts, which hands its arguments to remember(). A vector of
  // int arrives as a single table, so the count is 1; 3 * 10 + 4 = 34 checks the values and their
  // order together.
  anims_.PlayScript(CAnimContainer::CutIn, std::vector<int>{3, 4}, 0, 0);
  EXPECT_EQ(eval("last_count").value.d, 1);
  EXPECT_EQ(eval("type(last_args[1])").text, "table");
  EXPECT_EQ(eval("last_args[1][1] * 10 + last_args[1][2]").value.d, 34);
  EXPECT_EQ(eval("#last_args[1]").value.d, 2);

  anims_.PlayScript(CAnimContainer::CutIn,
                    std::vector<ScriptValue>{ScriptValue::FromNil(), ScriptValue::FromBool(true),
                                             ScriptValue::FromNumber(2.5), ScriptValue::FromString("x"),
                                             ScriptValue::FromInt(7)},
                    0, 0);
  // A vector of ScriptValue is spread into separate arguments. The library counts with select('#',
  // ...), which includes the leading nil.
  EXPECT_EQ(eval("last_count").value.d, 5);
  // Lua cannot join nil or a boolean with .., so those two go through tostring; numbers and
  // strings join directly.
  EXPECT_EQ(eval("tostring(last_args[1]) .. tostring(last_args[2]) .. last_args[3] .. last_args[4] .. last_args[5]")
                .text,
            "niltrue2.5x7");

  anims_.PlayScript(CAnimContainer::CutIn, 9, 10, 20);
  EXPECT_EQ(eval("last_count").value.d, 1);
  EXPECT_EQ(eval("last_args[1]").value.d, 9);
  EXPECT_TRUE(anims_.IsScriptPlaying());
  // The position goes to the set, not to the script, which received the single number 9.
  EXPECT_EQ(anims_.GetScriptedSet().GetX(), 10.0f);
  EXPECT_EQ(anims_.GetScriptedSet().GetY(), 20.0f);
}

TEST_F(AnimContainerTest, TheScriptedSetIsReplacedRunsOutAndClears) {
  // Script 1 makes one image per table entry and gives image 0 a window up to 2 s, so the set is
  // still playing when the next script replaces it.
  anims_.PlayScript(1, std::vector<int>{1, 2, 3}, 0, 0);
  EXPECT_EQ(anims_.GetScriptedSet().GetImageCount(), 3u);
  anims_.Update(0.5f);
  EXPECT_NEAR(anims_.GetScriptTime(), 0.5f, 1e-6f);
  anims_.PlayScript(CAnimContainer::CutIn, 1, 0, 0);
  EXPECT_EQ(anims_.GetScriptedSet().GetImageCount(), 1u);
  EXPECT_EQ(anims_.GetScriptTime(), 0.0f);
  EXPECT_TRUE(playingList().empty());  // never on the playing list
  // Together the two steps reach 1.2 s, past the one-second track. A scripted set drops its images
  // when it ends, whereas a numbered set keeps them for its next Play.
  anims_.Update(0.6f);
  anims_.Update(0.6f);
  EXPECT_FALSE(anims_.IsScriptPlaying());
  EXPECT_EQ(anims_.GetScriptedSet().GetImageCount(), 0u);

  // A number beyond the scripts does nothing; ClearScript ends one early.
  anims_.PlayScript(static_cast<unsigned>(kScripts.size()), 1, 0, 0);
  EXPECT_FALSE(anims_.IsScriptPlaying());
  anims_.PlayScript(CAnimContainer::CutIn, 1, 0, 0);
  anims_.ClearScript();
  EXPECT_FALSE(anims_.IsScriptPlaying());
  EXPECT_EQ(anims_.GetScriptedSet().GetImageCount(), 0u);
}

TEST_F(AnimContainerTest, ACutInPlaysEveryTimeAndIsRecordedOnce) {
  PlayRecord play;
  DungeonRunRecord run;
  std::vector<int> trophies;
  play.SetTrophySink([&trophies](int trophy) { trophies.push_back(trophy); });
  PlayCutIn(12, anims_, play, run);
  EXPECT_TRUE(anims_.IsScriptPlaying());
  EXPECT_EQ(eval("last_args[1]").value.d, 12);
  // The cut-in number reaches the script as a plain number, not wrapped in a table.
  EXPECT_EQ(eval("type(last_args[1])").text, "number");
  EXPECT_TRUE(play.TestProgressBit(12));
  EXPECT_TRUE(run.TestCutInBit(12));
  // Kept to compare the whole mask after the second showing, so that a change to another bit would
  // show as well.
  const uint64_t seenAfterFirst = run.floorState.cutInsShown;

  // Two seconds outlast the one-second script, so the second cut-in starts from an idle scripted
  // set and not over a running one.
  anims_.Update(2.0f);
  EXPECT_FALSE(anims_.IsScriptPlaying());
  PlayCutIn(12, anims_, play, run);
  EXPECT_TRUE(anims_.IsScriptPlaying());
  EXPECT_TRUE(play.TestProgressBit(12));
  EXPECT_EQ(run.floorState.cutInsShown, seenAfterFirst);
  EXPECT_TRUE(trophies.empty());  // one cut-in is far from the trophy's count
}

// Start-up faults: a file that cannot be opened or does not compile fails
// its step with the file named; empty sub-lists are fine.
class AnimLoadFailureTest : public AnimFilesTest {};

TEST_F(AnimLoadFailureTest, AFileThatCannotBeReadOrCompiledFailsItsStep) {
  // The argument list is never closed, so the chunk fails to compile and none of it runs.
  const std::string broken = "function setup_effect( oops";
  const struct {
    const char* what;
    std::vector<std::string> library, scripts, effects;
    // Whether a script manager exists after the failed load. A fault in the library leaves none;
    // effects and scripts are read after it has been made.
    bool managerMade;
    // How many sets remain. An effect that cannot be read adds none, so one good effect before it
    // leaves 1; an effect that does not compile already has its set, which makes 2. Script files
    // come after the effects, so the effect's set is there when a script fails.
    size_t sets;
    // Compile errors name sub-list, file and line, as in s2_1.lua:1:, while unreadable files are
    // named as archive[sub-list/file].
    const char* named;
  } cases[] = {
      {"library does not compile", {broken}, {}, {}, false, 0, "s0_0.lua:1:"},
      {"library missing", {kAbsentFile}, {}, {}, false, 0, "animation.spk[0/0]"},
      {"effect does not compile", {}, {}, {"setup_effect = nil", broken}, true, 2, "s2_1.lua:1:"},
      {"effect missing", {}, {}, {"setup_effect = nil", kAbsentFile}, true, 1, "animation.spk[2/1]"},
      {"script does not compile", {}, {"x = 1", broken}, {"setup_effect = nil"}, true, 1, "s1_1.lua:1:"},
      {"script missing", {}, {kAbsentFile}, {}, true, 0, "animation.spk[1/0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    writeAnimation(c.library, c.scripts, c.effects);
    EXPECT_FALSE(load());
    EXPECT_EQ(anims_.GetScriptManager() != nullptr, c.managerMade);
    EXPECT_EQ(anims_.GetSetCount(), c.sets);
    EXPECT_NE(log.text().find(c.named), std::string::npos) << log.text();
    // All cases share one container and one file system, so both are closed before the next case
    // writes and loads its own archive.
    anims_.Finalize();
    FileSystem::Instance().finalize();
  }
}

TEST_F(AnimLoadFailureTest, EmptySubListsLoad) {
  writeAnimation({}, {}, {});
  ASSERT_TRUE(load());
  EXPECT_EQ(anims_.GetSetCount(), 0u);
  EXPECT_EQ(anims_.GetScriptCount(), 0u);
  // With no sets and no scripts even number 0 is out of range, and both play calls do nothing.
  anims_.Play(0, 0, 0);
  anims_.PlayScript(0, 1, 0, 0);
  anims_.Update(0.1f);
  EXPECT_FALSE(anims_.IsScriptPlaying());
  // Without a script manager nothing loads.
  CAnimContainer fresh{&textures_};
  // The archive loaded a moment ago, so the failure here comes from the new container's missing
  // script manager.
  EXPECT_FALSE(fresh.Load(FileGroup::Animation, 2, 1));
}

}  // namespace
