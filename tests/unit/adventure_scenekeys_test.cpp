// The adventure scene's states and keys, played with scripted virtual keys
// over fake time: skip mode (every 0.1 s, stopping at a choice and at
// bookmarks), auto mode and its wait for voices, the simple window's
// refusals, the early end of a scene, the backlog's reach, the choice keys,
// the waits' cutting short, the end key's refusals, and when the scene stands
// still for the player's key.
#include <gtest/gtest.h>

#include <string>

#include "support/adventure_scene.h"

namespace {

using orrin::test::AdventureSceneTest;
using orrin::test::pagesText;
using A = CAdventureSystem;

// Plays short Lua scenes through the fixture and checks how keys and time move them on. The
// scripts set globals such as passed or after behind a yield, so reading a global with number()
// tells how far the script was resumed, and an unset one reads as 0. Tests that run several scenes
// end each one before starting the next, because a scene starts only from idle. Animations,
// voices, texture loads and this movie are plain flags, so a test decides the exact frame in which
// something stops being busy.
class FakeMovie final : public IAdvMovie {
 public:
  // The frame time is ignored: the movie runs until a test clears the flag or Close is called,
  // never by its own length.
  bool Update(float) override { return playing; }
  bool IsPlaying() const override { return playing; }
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*) override {}
  void Close() override {
    playing = false;
    ++closes;
  }
  bool playing = true;
  int closes = 0;
};

TEST_F(AdventureSceneTest, HoldingSkipResumesEveryTenthOfASecondAndStopsAtTheChoice) {
  ASSERT_TRUE(start(
      "for i = 1, 10 do T.msg('line', nil, 2) coroutine.yield() count = i end "
      "T.ask('Which way?', 'Left', 'Right') coroutine.yield() picked = 1 coroutine.yield()"));
  settle();
  reveal();
  // The first page was shown in the normal way and may have sounded its voice; clearing the record
  // leaves only what the skip itself plays.
  sound_.calls.clear();
  frames(6, {A::KeySkip}, 0.035f);  // steps in the first, third and sixth frames
  EXPECT_EQ(number("count"), 3);
  EXPECT_TRUE(scene_.HasFlag(A::SkipMode));
  EXPECT_EQ(sound_.count("voice"), 0);  // skipped pages queue no voice
  // Two seconds of holding leave room for about 20 steps where only seven more are needed to bring
  // count from 3 to 10. The key is therefore still held when the question opens, and picked
  // staying 0 shows that the skip does not answer it.
  frames(40, {A::KeySkip}, 0.05f);
  EXPECT_EQ(number("count"), 10);
  EXPECT_EQ(scene_.GetState(), A::Choice);
  EXPECT_FALSE(scene_.HasFlag(A::SkipMode));
  EXPECT_EQ(number("picked"), 0);
  EXPECT_TRUE(scene_.GetMessageWindow().GetFlags() & MessageWindow::NoEnd);
}

TEST_F(AdventureSceneTest, ABookmarkStopsTheSkipUntilTheKeyIsPressedAgain) {
  for (const char* mark : {"T.bookmark()", "T.force_bookmark()"}) {
    SCOPED_TRACE(mark);
    ScriptCoroutine* co = manager_.CreateCoroutine();
    // The assignment to reached stands outside the function, so it runs with the chunk and clears
    // the value left by the previous kind of bookmark.
    ASSERT_TRUE(run(std::string("reached = 0 function marked() T.msg('one') coroutine.yield() ") + mark +
                    " T.msg('two') coroutine.yield() reached = 1 T.msg('three') coroutine.yield() end"));
    ASSERT_TRUE(scene_.StartScript(co, "marked"));
    settle();
    reveal();
    // A full second of holding would pass several pages; the bookmark between the first two keeps
    // the script at the second yield.
    frames(20, {A::KeySkip}, 0.05f);
    EXPECT_EQ(number("reached"), 0);
    EXPECT_FALSE(scene_.HasFlag(A::SkipMode));
    frame();  // let go
    frames(4, {A::KeySkip}, 0.05f);
    EXPECT_EQ(number("reached"), 1);
    scene_.End();
    manager_.DestroyCoroutine(co);
  }
}

TEST_F(AdventureSceneTest, AutoModeWaitsForVoicesWhenSetAndNeverWhileBusy) {
  struct Case {
    bool waitsForVoice;
    bool voicePlaying;
    bool passedAfterASecond;
  };
  // Only a voice that is playing while the setting asks to wait for it holds the page; either one
  // alone lets it pass.
  const Case cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "waits " << c.waitsForVoice << " voice " << c.voicePlaying);
    setting_.autoWaitsForVoice = c.waitsForVoice;
    ScriptCoroutine* co = manager_.CreateCoroutine();
    ASSERT_TRUE(run("passed = 0 function spoken() T.msg('hello', 'Ann', 2) coroutine.yield() passed = 1 "
                    "T.msg('more') coroutine.yield() end"));
    ASSERT_TRUE(scene_.StartScript(co, "spoken"));
    settle();
    reveal();
    // Set by hand after the reveal, since the recording sound does not decide by itself how long a
    // voice lasts.
    sound_.voicePlaying = c.voicePlaying;
    tap(A::KeyAuto);
    ASSERT_TRUE(scene_.HasFlag(A::AutoMode));
    // At 60 frames a second, 50 frames are about 0.83 s and the 15 after them bring it to about
    // 1.08 s, so the two checks stand on either side of the one second delay.
    frames(50);
    EXPECT_EQ(number("passed"), 0);  // 1.0 s after the page is fully shown, not before
    frames(15);
    EXPECT_EQ(number("passed"), c.passedAfterASecond ? 1 : 0);
    scene_.End();
    sound_.voicePlaying = false;
    manager_.DestroyCoroutine(co);
    // The end of a scene suspends the keys until they are let go; without this reset the next case
    // could lose its key press.
    keys_.resetAllStates();
  }

  // A running animation holds the page however long it lasts.
  ASSERT_TRUE(start("T.msg('look') coroutine.yield() passed = 2 coroutine.yield()"));
  settle();
  reveal();
  tap(A::KeyAuto);
  stage_.busy = true;
  frames(180);
  // The 1 is left over from the last case above, and this script would write 2, so 1 means the
  // page was held for all three seconds.
  EXPECT_EQ(number("passed"), 1);
  stage_.busy = false;
  // One frame is enough: the delay has already run out during the animation, and only the busy
  // stage was holding the page.
  frame();
  EXPECT_EQ(number("passed"), 2);
  // Advance turns the auto mode off.
  tap(A::KeyAdvance);
  EXPECT_FALSE(scene_.HasFlag(A::AutoMode));
}

TEST_F(AdventureSceneTest, TheSimpleWindowRefusesAutoSkipHideBacklogAndEnd) {
  ASSERT_TRUE(start("T.simple(true) T.msg('plain') coroutine.yield() passed = 1 coroutine.yield()"));
  settle();
  reveal();
  tap(A::KeyAuto);
  EXPECT_FALSE(scene_.HasFlag(A::AutoMode));
  // Half a second of holding would make several skip steps in the normal window.
  frames(10, {A::KeySkip}, 0.05f);
  frame();
  EXPECT_FALSE(scene_.HasFlag(A::SkipMode));
  EXPECT_EQ(number("passed"), 0);
  for (int key : {int(A::KeyHide), int(A::KeyBacklog), int(A::KeySettings), int(A::KeyEnd)}) {
    SCOPED_TRACE(key);
    tap(key);
    EXPECT_EQ(scene_.GetState(), A::Message);
    EXPECT_TRUE(scene_.GetMessageWindow().IsIdle());
  }
  // Advance is the one key tried here that the simple window still obeys.
  tap(A::KeyAdvance);
  EXPECT_EQ(number("passed"), 1);
  scene_.End();

  // In forced scroll the hide and end keys still work.
  keys_.resetAllStates();
  stage_.busy = true;  // holds the page: forced scroll would pass it after a second
  ScriptCoroutine* co = manager_.CreateCoroutine();
  ASSERT_TRUE(run("function scrolled() T.simple(true) T.force_autoscroll(true) T.msg('rolling') coroutine.yield() end"));
  ASSERT_TRUE(scene_.StartScript(co, "scrolled"));
  settle();
  ASSERT_EQ(scene_.GetState(), A::ForcedScroll);
  frames(10, {A::KeySkip});
  EXPECT_FALSE(scene_.HasFlag(A::SkipMode));
  tap(A::KeyHide);
  // A quarter of a second lets the window finish moving; hidden, it does not count as idle, and
  // the second press brings it back.
  frames(15);
  EXPECT_FALSE(scene_.GetMessageWindow().IsIdle());
  tap(A::KeyHide);
  frames(15);
  EXPECT_TRUE(scene_.GetMessageWindow().IsIdle());
  tap(A::KeyEnd);
  EXPECT_EQ(scene_.GetState(), A::EndConfirmation);
  // The confirmation remembers the state it was opened from, so that cancelling returns to the
  // forced scroll and not to an ordinary message.
  EXPECT_EQ(scene_.GetSavedState(), A::ForcedScroll);
  tap(A::KeyCancel);
  EXPECT_EQ(scene_.GetState(), A::ForcedScroll);
  EXPECT_EQ(sound_.count("se", A::SeClose), 1);
  scene_.End();
  manager_.DestroyCoroutine(co);
}

TEST_F(AdventureSceneTest, EndingEarlyFadesOutRunsTheScriptSilentlyAndRestartsTheBgm) {
  ASSERT_TRUE(start(
      "T.bgm(7) T.msg('one') coroutine.yield() T.se(5) T.voice(4, 0) T.wait(5) coroutine.yield() "
      "T.msg('two', 'Ann', 3) coroutine.yield() last = 1"));
  settle();
  reveal();
  // T.bgm(7) has already played once at the start; clearing the record makes the single call
  // counted below the restart at the end.
  sound_.calls.clear();
  tap(A::KeyEnd);
  ASSERT_EQ(scene_.GetState(), A::EndConfirmation);
  EXPECT_TRUE(scene_.GetConfirmPanel().IsShown());
  tap(A::KeyDecide);
  ASSERT_EQ(scene_.GetState(), A::Skipping);
  EXPECT_EQ(globalFade_.GetState(), ScreenFade::FadingOut);
  EXPECT_FLOAT_EQ(globalFade_.GetDuration(), A::EndFadeSeconds);
  frames(15);  // 0.25 s: still fading, the script waits
  EXPECT_EQ(number("last"), 0);
  // The loop stops on the very frame the scene turns idle. Further frames with no key held would
  // lift the key lock that is checked below. The five second T.wait does not hold the script here,
  // as ten frames are far shorter.
  for (int i = 0; i < 10 && scene_.GetState() != A::Idle; ++i) frame();
  EXPECT_EQ(number("last"), 1);
  EXPECT_EQ(scene_.GetState(), A::Idle);
  EXPECT_EQ(sound_.count("bgm", 7), 1);
  EXPECT_EQ(sound_.count("se", 5), 0);
  EXPECT_EQ(sound_.count("voice"), 0);
  EXPECT_EQ(sound_.count("se", A::SeOpen), 2);  // the panel opened, then confirmed
  EXPECT_TRUE(keys_.isSuspended());
  EXPECT_EQ(globalFade_.GetState(), ScreenFade::Off);
}

TEST_F(AdventureSceneTest, EndingEarlyStopsAtTheNextChoiceAndFadesBack) {
  ASSERT_TRUE(start(
      "T.msg('one') coroutine.yield() T.bgm(9) T.msg('two') coroutine.yield() "
      "T.ask('Which?', 'This', 'That') coroutine.yield() done = 1"));
  settle();
  reveal();
  tap(A::KeyEnd);
  tap(A::KeyDecide);
  // A third of a second covers the fade out and the silent run through the second message up to
  // the question.
  frames(20);
  EXPECT_EQ(scene_.GetState(), A::Choice);
  EXPECT_EQ(number("done"), 0);
  EXPECT_EQ(sound_.count("bgm", 9), 1);  // restarted once, not played while skipping
  EXPECT_EQ(globalFade_.GetState(), ScreenFade::FadingIn);
  EXPECT_FLOAT_EQ(globalFade_.GetDuration(), A::EndFadeSeconds);
  EXPECT_FALSE(scene_.IsSkippingToEnd());
  EXPECT_TRUE(scene_.GetChoiceWindow().HasNoCursor());
}

TEST_F(AdventureSceneTest, TheBacklogNeverShowsPagesNotYetShown) {
  ASSERT_TRUE(start("T.msg('old line', 'Ann', 5) coroutine.yield() T.msg('" + pagesText(3) + "') coroutine.yield()"));
  settle();
  reveal();
  tap(A::KeyAdvance);
  reveal();
  tap(A::KeyAdvance);  // page 2 of 3 is shown
  // The pending pages include the one on screen: pages 2 and 3 of three.
  ASSERT_EQ(scene_.GetPagesPending(), 2);
  tap(A::KeyBacklog);
  ASSERT_EQ(scene_.GetState(), A::Backlog);
  EXPECT_EQ(sound_.count("se", A::SeOpen), 1);
  const BacklogView& backlog = scene_.GetBacklog();
  // Entries count back from the newest: 0 is page 3, 1 is page 2, 2 is page 1 and 3 is the old
  // line. With two pages pending, the newest entry allowed is 1.
  EXPECT_EQ(backlog.GetCursor(), 1);
  frames(2, {A::KeyDown});
  EXPECT_EQ(backlog.GetCursor(), 1);  // page 3 stays out of reach
  frames(2, {A::KeyLeft});
  EXPECT_EQ(backlog.GetCursor(), 3);  // the oldest entry, "old line"
  sound_.calls.clear();
  tap(A::KeyDecide);
  // The script's voice 5 reaches the sound as 4, since scripts count voices from one. The running
  // voice is stopped first, so the replay does not overlap it.
  EXPECT_EQ(sound_.calls, (std::vector<orrin::test::RecordingAdvSound::Call>{{"stopvoice", -1}, {"voice", 4}}));
  tap(A::KeyCancel);
  EXPECT_EQ(scene_.GetState(), A::Message);
  EXPECT_EQ(sound_.count("se", A::SeClose), 1);
}

TEST_F(AdventureSceneTest, ChoiceKeysDecideWithoutACursorPlaysTheRefusalAndTheBacklogReturnsToTheChoice) {
  // The answer is a zero-based index, and an unset global also reads as 0; adding 1 keeps the
  // first answer apart from no answer.
  ASSERT_TRUE(start("T.ask('Pick', 'One', 'Two', 'Three') coroutine.yield() picked = T.answer() + 1 coroutine.yield()"));
  settle();
  reveal();
  frame();
  ASSERT_EQ(scene_.GetState(), A::Choice);
  tap(A::KeyDecide);
  EXPECT_EQ(sound_.count("se", A::SeRefused), 1);
  EXPECT_FALSE(scene_.GetChoiceWindow().IsDecided());
  struct Case {
    int key;
    int cursor;
  };
  for (const Case& c : {Case{A::KeyUp, 0}, Case{A::KeyDown, 2}}) {
    // Each key has to start without a cursor: up then takes the first answer and down the last,
    // where otherwise they would move from the previous case's place.
    scene_.GetChoiceWindow().ClearCursor();
    frames(2, {c.key});
    frame();
    EXPECT_EQ(scene_.GetChoiceWindow().GetCursor(), c.cursor);
  }
  EXPECT_EQ(sound_.count("se", A::SeCursor), 2);
  // The backlog from a choice opens at the newest page and returns to state 3,
  // which offers the choice again.
  tap(A::KeyBacklog);
  EXPECT_EQ(scene_.GetState(), A::Backlog);
  EXPECT_EQ(scene_.GetBacklog().GetCursor(), 0);
  tap(A::KeyCancel);
  EXPECT_EQ(scene_.GetState(), A::Message);
  frames(15);
  EXPECT_EQ(scene_.GetState(), A::Choice);
  frames(2, {A::KeyDown});
  tap(A::KeyDecide);
  // One second outlasts the 0.9 s confirmation. The third answer has index 2, so picked becomes 3.
  frames(60);
  EXPECT_EQ(number("picked"), 3);
}

TEST_F(AdventureSceneTest, AwaitsKeyOnlyWhileAWholeMessageOrAnOpenQuestionStandsStill) {
  ASSERT_TRUE(start("T.msg('" + pagesText(2) +
                    "') coroutine.yield() T.ask('Which way?', 'Left', 'Right') coroutine.yield() "
                    "T.wait(5) coroutine.yield()"));
  EXPECT_FALSE(scene_.AwaitsKey());  // opening
  settle();
  ASSERT_EQ(scene_.GetState(), A::Message);
  ASSERT_TRUE(scene_.GetMessageWindow().IsRevealing());
  EXPECT_FALSE(scene_.AwaitsKey());
  reveal();
  EXPECT_TRUE(scene_.AwaitsKey());
  // Whatever moves, or turns the page by itself, is not a wait for the key.
  stage_.busy = true;
  EXPECT_FALSE(scene_.AwaitsKey());
  stage_.busy = false;
  tap(A::KeyAuto);
  ASSERT_TRUE(scene_.HasFlag(A::AutoMode));
  EXPECT_FALSE(scene_.AwaitsKey());
  // The same key switches the auto mode off again, so the next check sees only the hidden window.
  tap(A::KeyAuto);
  ASSERT_FALSE(scene_.HasFlag(A::AutoMode));
  tap(A::KeyHide);
  EXPECT_FALSE(scene_.AwaitsKey());
  tap(A::KeyHide);
  settle();
  EXPECT_TRUE(scene_.AwaitsKey());
  // The second page is the message's last: the question follows it.
  tap(A::KeyAdvance);
  reveal();
  EXPECT_TRUE(scene_.AwaitsKey());
  tap(A::KeyAdvance);
  reveal();
  frame();
  ASSERT_EQ(scene_.GetState(), A::Choice);
  EXPECT_TRUE(scene_.AwaitsKey());
  frames(2, {A::KeyDown});
  EXPECT_TRUE(scene_.AwaitsKey());  // a cursor moved is still a question asked
  tap(A::KeyDecide);
  ASSERT_TRUE(scene_.GetChoiceWindow().IsDecided());
  EXPECT_FALSE(scene_.AwaitsKey());  // the answer's animation
  // The confirmation is over after 0.9 s, and the script then stands in its five second wait,
  // where no key is being asked for.
  frames(60);
  ASSERT_EQ(scene_.GetState(), A::TimedWait);
  EXPECT_FALSE(scene_.AwaitsKey());
}

TEST_F(AdventureSceneTest, SkipCutsShortASkippableWaitButNotForcedScroll) {
  struct Case {
    const char* wait;
    bool cut;
  };
  for (const Case& c : {Case{"T.wait(5)", true}, Case{"T.wait(5, true)", false}, Case{"T.waitanim()", true},
                        Case{"T.waitanim(true)", false}}) {
    SCOPED_TRACE(c.wait);
    // The animation never finishes by itself, so a T.waitanim that ends within the three frames
    // can only have been cut.
    stage_.busy = true;
    ScriptCoroutine* co = manager_.CreateCoroutine();
    ASSERT_TRUE(run(std::string("after = 0 function waiting() ") + c.wait + " coroutine.yield() after = 1 end"));
    ASSERT_TRUE(scene_.StartScript(co, "waiting"));
    // Three frames are about 0.05 s, far short of the five seconds, so only the key can have
    // brought the script past the wait.
    frames(3, {A::KeySkip});
    EXPECT_EQ(number("after"), c.cut ? 1 : 0);
    scene_.End();
    manager_.DestroyCoroutine(co);
    keys_.resetAllStates();
  }
  // A busy stage would hold the forced scroll's page too, and the last check would never be met.
  stage_.busy = false;

  ASSERT_TRUE(start("T.force_autoscroll(true) T.msg('rolling') coroutine.yield() after = 2 coroutine.yield()"));
  settle();
  reveal();
  frames(20, {A::KeySkip});
  // The 0 comes from the last case above, whose wait was not cut; a case that ends with after at 1
  // in that place would break this check.
  EXPECT_EQ(number("after"), 0);
  tap(A::KeyAdvance);
  EXPECT_EQ(number("after"), 0);  // advance turns no pages here
  // Together with the frames before, this passes the one second after which forced scroll turns
  // the page by itself.
  frames(60);
  EXPECT_EQ(number("after"), 2);
}

TEST_F(AdventureSceneTest, TheEndKeyIsRefusedInANonSkippableMovieAndWhenDisabled) {
  FakeMovie movie;
  // The scene keeps using this pointer to a local object, so it is taken back with a null before
  // the movie goes out of scope.
  scene_.SetMovie(&movie);
  ASSERT_TRUE(start("T.msg('a') coroutine.yield() after = 1 coroutine.yield()"));
  settle();
  scene_.StartMovie(true);
  ASSERT_EQ(scene_.GetState(), A::Movie);
  tap(A::KeyEnd);
  EXPECT_EQ(scene_.GetState(), A::Movie);
  // Starting the movie again with false makes it skippable, and the same key now opens the
  // confirmation.
  scene_.StartMovie(false);
  tap(A::KeyEnd);
  EXPECT_EQ(scene_.GetState(), A::EndConfirmation);
  EXPECT_EQ(scene_.GetSavedState(), A::Movie);
  tap(A::KeyCancel);
  EXPECT_EQ(scene_.GetState(), A::Movie);
  movie.playing = false;  // the movie ends: the script goes on and the keys lock
  frame();
  EXPECT_EQ(number("after"), 1);
  EXPECT_TRUE(keys_.isSuspended());
  EXPECT_GT(skippedDraws_, 0);
  scene_.End();
  scene_.SetMovie(nullptr);
  keys_.resetAllStates();

  ScriptCoroutine* co = manager_.CreateCoroutine();
  ASSERT_TRUE(run("function locked() T.skipend_disable(true) T.msg('stay') coroutine.yield() end"));
  ASSERT_TRUE(scene_.StartScript(co, "locked"));
  settle();
  tap(A::KeyEnd);
  EXPECT_EQ(scene_.GetState(), A::Message);
  manager_.DestroyCoroutine(co);
}

TEST_F(AdventureSceneTest, TheTextureWaitHoldsUntilNothingLoads) {
  ASSERT_TRUE(start("T.msg('a') coroutine.yield() after = 1 coroutine.yield()"));
  settle();
  texturesLoading_ = true;
  scene_.WaitTextureLoading();
  ASSERT_EQ(scene_.GetState(), A::TextureWait);
  // The wait has no time limit of its own here; it is released by the first frame that finds
  // nothing loading, and that frame also resumes the script without a key.
  frames(10);
  EXPECT_EQ(scene_.GetState(), A::TextureWait);
  texturesLoading_ = false;
  frame();
  EXPECT_EQ(number("after"), 1);
  EXPECT_EQ(scene_.GetState(), A::Message);
}

}  // namespace
