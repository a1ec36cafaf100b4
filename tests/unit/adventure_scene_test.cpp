// The adventure scene's life: starting only from idle with a Lua function
// that yields, pages of a message resuming the script only after the last,
// a question offered at its last page, the outside holds of Wait, the end of
// a scene (what it resets, what it keeps, the keys it locks), scripts that
// fail or yield where they may not, the fixed frame after a sound cue, and
// the sound manager and texture wait the game's record hands in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/adventure/adventurecommand.h"
#include "game/adventure/adventurescene.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "game/script/luacommand.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "support/adventure_scene.h"
#include "support/command_steps.h"
#include "support/fake_texture_source.h"
#include "support/log_capture.h"

namespace {

using orrin::test::AdventureSceneTest;
using orrin::test::pagesText;
using A = CAdventureSystem;

// A message of n pages (40 letters each).
TEST_F(AdventureSceneTest, StartsOnlyFromIdleWithAFunctionThatYields) {
  CAdventureSystem fresh(nullptr);
  EXPECT_EQ(fresh.GetState(), A::NotInitialized);
  EXPECT_FALSE(fresh.StartScript(co_, "scene"));

  struct Case {
    const char* what;
    const char* setup;  // Lua run before the start
    const char* name;
  };
  const Case cases[] = {
      {"no such global", "", "missing"},
      {"a global that is not a function", "notfn = 5", "notfn"},
      {"a function that returns at once", "function quick() T.msg('hi') end", "quick"},
      {"a function that fails before yielding", "function broken() error('early failure') end", "broken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orrin::test::LogCapture log;
    ScriptCoroutine* co = manager_.CreateCoroutine();
    ASSERT_TRUE(run(c.setup));
    stage_.pictures = 3;
    EXPECT_FALSE(scene_.StartScript(co, c.name));
    EXPECT_EQ(scene_.GetState(), A::Idle);
    EXPECT_EQ(scene_.GetPagesPending(), 0);
    EXPECT_FALSE(stage_.resets.empty());
    if (!stage_.resets.empty()) {
      EXPECT_EQ(stage_.resets.back(), 3);  // the pictures from before the scene stay
    }
    if (std::string(c.name) == "broken") {
      EXPECT_EQ(log.count("early failure"), 1);
    }
    manager_.DestroyCoroutine(co);
  }

  EXPECT_FALSE(scene_.StartScript(co_, nullptr));
  ASSERT_TRUE(start("T.msg('hello') coroutine.yield()"));
  EXPECT_EQ(scene_.GetState(), A::Opening);
  EXPECT_TRUE(scene_.IsRunning());
  // Another scene while this one runs is refused and changes nothing.
  ScriptCoroutine* second = manager_.CreateCoroutine();
  ASSERT_TRUE(run("function other() other_ran = 1 coroutine.yield() end"));
  EXPECT_FALSE(scene_.StartScript(second, "other"));
  EXPECT_EQ(number("other_ran"), 0);
  EXPECT_EQ(scene_.GetState(), A::Opening);
  manager_.DestroyCoroutine(second);
}

TEST_F(AdventureSceneTest, AMessageOfThreePagesResumesTheScriptAtTheThirdAdvance) {
  ASSERT_TRUE(start("T.msg('" + pagesText(3) + "') coroutine.yield() after = 1 coroutine.yield()"));
  settle();
  ASSERT_EQ(scene_.GetState(), A::Message);
  EXPECT_EQ(scene_.GetPagesPending(), 3);
  for (int advance = 1; advance <= 2; ++advance) {
    SCOPED_TRACE(advance);
    reveal();
    tap(A::KeyAdvance);
    EXPECT_EQ(number("after"), 0);
    EXPECT_EQ(scene_.GetPagesPending(), 3 - advance);
    EXPECT_EQ(scene_.GetMessageWindow().GetPage(), 2 - advance);
  }
  reveal();
  tap(A::KeyAdvance);
  EXPECT_EQ(number("after"), 1);
  EXPECT_EQ(scene_.GetPagesPending(), 0);
}

TEST_F(AdventureSceneTest, AQuestionOpensTheChoiceAtItsLastPageAndGivesTheAnswer) {
  ASSERT_TRUE(start("T.ask('" + pagesText(2) +
                    "', 'Stay', 'Go', 'Wait', 'Run', 'Hide') coroutine.yield() chosen = T.answer() coroutine.yield()"));
  EXPECT_EQ(scene_.GetChoiceWindow().GetCount(), 4);  // a fifth answer is dropped
  settle();
  reveal();
  frames(10);
  EXPECT_EQ(scene_.GetState(), A::Message);  // page 1 of 2: no choice yet
  tap(A::KeyAdvance);
  reveal();
  frame();
  ASSERT_EQ(scene_.GetState(), A::Choice);
  EXPECT_TRUE(scene_.GetChoiceWindow().HasNoCursor());
  const int usedBefore = scene_.GetLayout().GetUsed();
  frames(2, {A::KeyDown});  // no cursor: down takes the last answer
  frame({A::KeyUp});
  frame({A::KeyUp});  // then up moves one back
  EXPECT_EQ(scene_.GetChoiceWindow().GetCursor(), 2);
  tap(A::KeyDecide);
  EXPECT_EQ(sound_.count("se", A::SeChosen), 1);
  frames(20);
  EXPECT_EQ(number("chosen"), 0);  // the 0.9 s confirmation is still running
  frames(45);
  EXPECT_EQ(number("chosen"), 2);
  EXPECT_EQ(scene_.GetLayout().GetUsed(), usedBefore + 1);  // the answer joins the log
  EXPECT_EQ(scene_.GetChoiceWindow().GetCount(), 0);
}

TEST_F(AdventureSceneTest, WaitWithTheLargestFloatHoldsUntilReleased) {
  ASSERT_TRUE(start("T.msg('a') coroutine.yield() held = 1 coroutine.yield() after = 1 coroutine.yield()"));
  settle();
  reveal();
  tap(A::KeyAdvance);
  ASSERT_EQ(number("held"), 1);
  // An outside caller holds the running scene.
  scene_.Wait(A::Forever, true);
  EXPECT_EQ(scene_.GetState(), A::TimedWait);
  frames(30, {A::KeySkip});
  for (int i = 0; i < 5; ++i) tap(A::KeyAdvance);
  frames(600, {}, 1.0f);
  EXPECT_EQ(scene_.GetState(), A::TimedWait);
  EXPECT_EQ(number("after"), 0);
  scene_.Wait(0.0f, true);
  frame();
  EXPECT_EQ(number("after"), 1);
  EXPECT_EQ(scene_.GetState(), A::Message);
  // Idle scenes ignore holds.
  CAdventureSystem idle(nullptr);
  idle.Wait(A::Forever, true);
  EXPECT_EQ(idle.GetState(), A::NotInitialized);
}

TEST_F(AdventureSceneTest, TheEndResetsAllButThePicturesFromBeforeAndLocksTheKeys) {
  stage_.pictures = 2;
  ASSERT_TRUE(start("T.bgm(4) T.simple(true) T.msg('" + pagesText(1) + "', 'Ann', 3) coroutine.yield()"));
  EXPECT_EQ(scene_.GetPicturesKept(), 2);
  EXPECT_EQ(stage_.starts, 1);
  EXPECT_EQ(scene_.GetBgm(), 4);
  settle();
  reveal();
  EXPECT_EQ(runningChanges_, std::vector<bool>{true}) << "told once that the scene runs";
  frame({A::KeyAdvance});
  EXPECT_EQ(scene_.GetState(), A::Idle);
  EXPECT_EQ(runningChanges_, (std::vector<bool>{true, false})) << "and once that it ended";
  EXPECT_TRUE(keys_.isSuspended());  // until every key is let go
  EXPECT_EQ(stage_.resets, std::vector<int32_t>{2});
  EXPECT_EQ(scene_.GetFlags(), 0);
  EXPECT_EQ(scene_.GetBgm(), A::NoBgm);
  EXPECT_EQ(scene_.GetPagesPending(), 0);
  EXPECT_TRUE(scene_.GetSoundCues().empty());
  EXPECT_EQ(globalFade_.GetState(), ScreenFade::Off);
  // The next scene starts from a clean state.
  ScriptCoroutine* next = manager_.CreateCoroutine();
  ASSERT_TRUE(run("function again() coroutine.yield() end"));
  EXPECT_TRUE(scene_.StartScript(next, "again"));
  scene_.End();
  scene_.End();  // an idle scene's end tells nothing
  EXPECT_EQ(runningChanges_, (std::vector<bool>{true, false, true, false}));
  manager_.DestroyCoroutine(next);
}

TEST_F(AdventureSceneTest, TheEndFadesBackInOverTheRecordedFadeOutTime) {
  ASSERT_TRUE(start("T.fadeout(0.5) coroutine.yield()"));
  frames(40);
  ASSERT_EQ(globalFade_.GetState(), ScreenFade::Covered);
  scene_.Resume();  // the function returns with the screen covered
  EXPECT_EQ(scene_.GetState(), A::Idle);
  EXPECT_EQ(globalFade_.GetState(), ScreenFade::FadingIn);
  EXPECT_FLOAT_EQ(globalFade_.GetDuration(), 0.5f);
}

TEST_F(AdventureSceneTest, AScriptThatFailsOrYieldsWhereItMayNotEndsTheSceneWithTheErrorLogged) {
  struct Case {
    const char* what;
    const char* after;  // what the scene does after its first page
    const char* logged;
  };
  const Case cases[] = {
      {"a run-time error", "error('broken scene')", "broken scene"},
      {"a yield across a native call", "table.sort({2, 1}, function(a, b) coroutine.yield() return a < b end)",
       "yield across"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orrin::test::LogCapture log;
    ScriptCoroutine* co = manager_.CreateCoroutine();
    ASSERT_TRUE(run(std::string("function failing() T.msg('a') coroutine.yield() ") + c.after + " ran_on = 1 end"));
    ASSERT_TRUE(scene_.StartScript(co, "failing"));
    settle();
    reveal();
    tap(A::KeyAdvance);
    EXPECT_EQ(scene_.GetState(), A::Idle);
    EXPECT_EQ(number("ran_on"), 0);
    EXPECT_EQ(log.count(c.logged), 1) << log.text();
    manager_.DestroyCoroutine(co);
    keys_.resetAllStates();
  }
}

TEST_F(AdventureSceneTest, TheFrameAfterADelayedSoundStartsRunsWithTheFixedFrameTime) {
  ASSERT_TRUE(start("T.voice(3, 0.5) T.wait(10) coroutine.yield()"));
  ASSERT_EQ(scene_.GetState(), A::TimedWait);
  frame({}, 0.25f);
  EXPECT_EQ(sound_.count("voice"), 0);
  frame({}, 0.25f);  // the cue starts
  EXPECT_EQ(sound_.count("voice", 2), 1);
  EXPECT_TRUE(scene_.HasFlag(A::FixedFrame));
  frame({}, 0.25f);
  EXPECT_FLOAT_EQ(scene_.GetWaitElapsed(), 0.5f + A::FixedFrameSeconds);
  frame({}, 0.25f);
  EXPECT_FLOAT_EQ(scene_.GetWaitElapsed(), 0.75f + A::FixedFrameSeconds);
}

TEST_F(AdventureSceneTest, RegisterEnumsPublishesTheEffectTexturesAndVoices) {
  CAdventureSystem::RegisterEnums(L);
  ASSERT_TRUE(run("max_effect = eEffectTex.MaxEffectTexture voice_kind = type(voice) group_kind = type(eVoiceGroup)"));
  EXPECT_EQ(number("max_effect"), 932);
  lua_getglobal(L, "voice_kind");
  EXPECT_STREQ(lua_tostring(L, -1), "table");
  lua_getglobal(L, "group_kind");
  EXPECT_STREQ(lua_tostring(L, -1), "table");
  lua_pop(L, 2);
}

TEST_F(AdventureSceneTest, InitializeFailsWithoutFonts) {
  orrin::test::LogCapture log;
  CAdventureSystem scene(nullptr);
  EXPECT_FALSE(scene.Initialize(&manager_, nullptr));
  EXPECT_EQ(scene.GetState(), A::NotInitialized);
  EXPECT_EQ(log.count("message log cannot be set up"), 1);
}

// A module handed to a refused Initialize goes with the refusal (the leak
// check of the test run sees one that stays).
TEST_F(AdventureSceneTest, InitializeRefusalsDropTheModuleTheyWereGiven) {
  orrin::test::LogCapture log;
  CAdventureSystem noFonts(nullptr);
  EXPECT_FALSE(noFonts.Initialize(&manager_, new CAdventureCommand(&noFonts)));

  ScriptManager full;
  while (full.GetCommandCount() < ScriptManager::kMaxCommands) ASSERT_TRUE(full.AddCommand(new LuaCommand()));
  CAdventureSystem refused(nullptr);
  EXPECT_FALSE(refused.Initialize(&full, new CAdventureCommand(&refused), fonts_.fonts,
                                   orrin::test::RichTextFonts::kCount));
  EXPECT_EQ(log.count("refused the AdvSys module"), 1);
  EXPECT_EQ(full.GetCommandCount(), ScriptManager::kMaxCommands);
}

TEST_F(AdventureSceneTest, DrawsTheLayersOfItsState) {
  scene_.Draw();  // idle: nothing
  EXPECT_TRUE(sprites_.fills.empty());
  EXPECT_EQ(stage_.draws, 0);

  ASSERT_TRUE(start("T.msg('" + pagesText(1) + "') coroutine.yield() coroutine.yield()"));
  settle();
  reveal();
  scene_.SetBackColour(1.0f, 0.0f, 0.0f, 0.5f);
  sprites_.fills.clear();
  scene_.Draw();
  EXPECT_EQ(stage_.draws, 1);
  ASSERT_FALSE(sprites_.fills.empty());
  EXPECT_FLOAT_EQ(sprites_.fills[0].color.r, 1.0f);
  EXPECT_FLOAT_EQ(sprites_.fills[0].color.a, 0.5f);

  scene_.SetBackColour(0.0f, 0.0f, 0.0f, 0.0f);
  tap(A::KeyBacklog);
  ASSERT_EQ(scene_.GetState(), A::Backlog);
  sprites_.fills.clear();
  scene_.Draw();
  ASSERT_EQ(sprites_.fills.size(), 1u);  // the backlog's shade; no back colour
  EXPECT_FLOAT_EQ(sprites_.fills[0].color.a, 0.5f);
  tap(A::KeyCancel);

  texturesLoading_ = true;
  scene_.SetBackColour(0.0f, 0.0f, 1.0f, 0.0f);
  scene_.WaitTextureLoading();
  sprites_.fills.clear();
  scene_.Draw();
  ASSERT_FALSE(sprites_.fills.empty());  // the stage stays covered while textures load
  EXPECT_FLOAT_EQ(sprites_.fills.back().color.b, 1.0f);
  EXPECT_FLOAT_EQ(sprites_.fills.back().color.a, 1.0f);
}

// The game's record gives the scene its sound manager, played through when
// no other sound is handed in, and the wait for its texture container's
// loads; a record without them gives none, and the scene plays and waits for
// nothing rather than reach the game's own.
TEST(AdventureServicesOfTest, TheSceneSoundsAndWaitsThroughTheRecordsOwn) {
  using orrin::test::RecordedSound;
  constexpr int32_t kGroup = 1;
  constexpr int kSound = 7;
  constexpr float kFrame = 1.0f / 60.0f;
  RecordedSound processWide;  // the sound manager any code could reach
  orrin::test::FakeTextureSource source;
  source.fileCounts = {{13, 1}};
  CTextureContainer textures;
  textures.setSource(&source);
  ASSERT_TRUE(textures.initialize());
  ASSERT_TRUE(textures.addGroup(kGroup, FileGroup::StatusEffects, false, 0));
  auto output = std::make_shared<orrin::test::RecordingSoundOutput>();
  CSoundManager sounds(output);
  GameServices game;
  game.sounds = &sounds;
  game.textures = &textures;

  CAdventureSystem scene(nullptr);
  scene.SetServices(AdventureServicesOf(game));
  scene.GetSound().PlaySe(kSound);
  sounds.update(kFrame);
  EXPECT_EQ(output->plays, (std::vector{RecordedSound::Of(CSoundManager::SoundEffect, kSound)}));

  const AdventureServices services = AdventureServicesOf(game);
  ASSERT_TRUE(services.texturesLoading);
  EXPECT_FALSE(services.texturesLoading()) << "an idle container holds nothing";
  source.gate({13, 0, -1});
  TextureEntry* entry = textures.getTexture(kGroup, 0, 0x00);
  ASSERT_TRUE(source.waitForGatedLoad());
  EXPECT_TRUE(services.texturesLoading()) << "a load in flight holds the scene";
  textures.releaseTexture(entry);
  source.open({13, 0, -1});
  textures.finalize();

  const AdventureServices none = AdventureServicesOf(GameServices{});
  EXPECT_EQ(none.sounds, nullptr);
  EXPECT_FALSE(none.texturesLoading);
  CAdventureSystem silent(nullptr);
  silent.SetServices(none);
  silent.GetSound().PlaySe(kSound);
  EXPECT_FALSE(silent.GetSound().IsVoicePlaying());
  processWide.NextFrame();
  EXPECT_TRUE(processWide.Plays().empty()) << "a scene handed no sound plays nothing, not through the process-wide manager";
}

}  // namespace
