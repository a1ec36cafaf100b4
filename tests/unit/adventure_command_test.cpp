// The AdvSys library: its table, the stage registrations and their refusals,
// colours, sound (whole-second BGM fades, voices one below the script's
// numbers), questions and the calls that need a running scene; and no
// function raises a Lua error for any arguments.
#include <gtest/gtest.h>

#include <string>

#include "support/adventure_stage.h"

namespace {

using orrin::test::AdventureCommandTest;

// Each table name is looked up in AdvSys by a Lua assert, so a name that is listed but not
// registered as a function makes exec return something other than 0.
TEST_F(AdventureCommandTest, TheTableHoldsEveryFunction) {
  const char* const* names = CAdventureCommand::FunctionNames();
  for (int i = 0; i < CAdventureCommand::kFunctionCount; ++i) {
    EXPECT_EQ(exec(std::string("assert(type(AdvSys.") + names[i] + ") == 'function')"), 0) << names[i];
  }
  // Pinning the first and last names ties the count to the table: with a count one too small, the
  // last index would land on a different name.
  EXPECT_EQ(std::string(names[0]), "regist_background");
  EXPECT_EQ(std::string(names[CAdventureCommand::kFunctionCount - 1]), "wait_texture_loading");
}

// The scene is started first so that calls needing a running scene get past that condition and
// really handle the odd values. Nothing is reset between calls, so each function also meets the
// state left by those before it.
TEST_F(AdventureCommandTest, NoFunctionRaisesAnErrorForOddArguments) {
  ASSERT_NO_FATAL_FAILURE(run());
  // The lists cover no arguments, nils, negatives, numbers that do not fit an int32_t (2^31 is one
  // past its maximum), NaN as 0/0, both infinities, and values of the wrong type.
  const char* const lists[] = {"", "nil, nil, nil", "-1, -1, -1, -1, -1, -1, -1, -1",
                               "1e300, -1e300, 0/0, 1/0, -1/0, 2^31, -2^31, 2^53",
                               "'x', {}, true, false, print, 'y', 'z', 'w', 'v'", "3, 3, 3, 3, 3, 3, 3, 3, 3"};
  const char* const* names = CAdventureCommand::FunctionNames();
  for (const char* list : lists) {
    for (int i = 0; i < CAdventureCommand::kFunctionCount; ++i) {
      EXPECT_EQ(exec(std::string("AdvSys.") + names[i] + "(" + list + ")"), 0) << names[i] << "(" << list << ")";
    }
  }
}

TEST_F(AdventureCommandTest, RegistrationsReturnTheirIndexOrRefuse) {
  struct Case {
    const char* call;
    double result;
  };
  // The order of the rows matters, since each success takes the next index. The refused 230 uses
  // none up, so 229 gets 0. regist_texture continues the same numbering as regist_image and gets
  // 2. A portrait of -7 is handed back unchanged and takes no slot, so the next portrait still
  // gets 0.
  const Case cases[] = {
      {"AdvSys.regist_image(230, 0, 0, 64, 64)", -1},
      {"AdvSys.regist_image(229, 0, 0, 64, 64)", 0},
      {"AdvSys.regist_image(0, 0, 0, 64, 64, true)", 1},
      {"AdvSys.regist_texture(1, 5, 0, 0, 8, 8)", 2},
      {"AdvSys.regist_portrait(55, 0, 0)", -1},
      {"AdvSys.regist_portrait(-7, 0, 0)", -7},
      {"AdvSys.regist_portrait(0, 1, 2)", 0},
      {"AdvSys.regist_portrait(23, 6, 0)", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(evalNumber(std::string("return ") + c.call), c.result) << c.call;
  // regist_image shifts its number by 120 to reach the texture index (229 + 120 = 349), while
  // regist_texture uses its 5 as given.
  EXPECT_EQ(stage_.FindPicture(0)->GetTextureIndex(), 349);
  EXPECT_EQ(static_cast<uint16_t>(stage_.FindPicture(1)->GetPriority()), CAdvStage::Behind);
  EXPECT_EQ(stage_.FindPicture(2)->GetTextureIndex(), 5);
  EXPECT_TRUE(scene_.HasFlag(CAdventureSystem::PicturesUnsorted));
  EXPECT_EQ(stage_.GetPortrait(1)->GetPoseIndex(), 6);
  EXPECT_EQ(evalNumber("return AdvSys.portrait_getpose(1)"), 6);
  // A slot without a portrait reads as pose 0.
  EXPECT_EQ(evalNumber("return AdvSys.portrait_getpose(12)"), 0);

  // Slots 0 and 1 are already taken by the cases above, so filling starts at 2.
  for (int i = 2; i < CAdvStage::SlotCount; ++i) exec("AdvSys.regist_portrait(1, 0, 0)");
  EXPECT_EQ(evalNumber("return AdvSys.regist_portrait(2, 0, 0)"), -1) << "a full stage";
  exec("AdvSys.release_portrait(4); AdvSys.release_portrait(10)");
  // The freed slot 4 is used again.
  EXPECT_EQ(evalNumber("return AdvSys.regist_portrait(2, 0, 0)"), 4);
}

TEST_F(AdventureCommandTest, BackgroundsArePlacedAtTheCentreAndSwitchThroughTheBack) {
  // The last call is refused: 120 leaves the front picture at 12, as the next check shows.
  exec("AdvSys.regist_background(12); AdvSys.regist_background_back(78); AdvSys.regist_background(120)");
  CAdvBackground& bg = stage_.GetBackground();
  EXPECT_EQ(bg.GetTextureIndex(), 12);
  EXPECT_EQ(bg.GetX(), 640.0f);
  EXPECT_EQ(bg.GetY(), 360.0f);
  EXPECT_EQ(bg.GetRect().right, 1440.0f);
  EXPECT_TRUE(bg.IsVisible());
  EXPECT_EQ(bg.GetBackRect()[2], 1280.0f);
  // The scale is set on the back picture before the switch, and the switch must carry it to the
  // front together with texture 78.
  exec("AdvSys.bg_back_scale(2, 2); AdvSys.bg_switch_now()");
  EXPECT_EQ(bg.GetTextureIndex(), 78);
  EXPECT_EQ(bg.GetScaleY(), 2.0f);
  exec("AdvSys.regist_background(-1)");
  EXPECT_EQ(bg.GetTextureEntry(), nullptr);
}

TEST_F(AdventureCommandTest, ColoursClampOutOfRangeComponentsToFull) {
  // Components are divided by 255, so 128 gives about 0.502. Both 300 and -5 become 1: a negative
  // component goes to full, not to 0.
  exec("AdvSys.backcolor(300, -5, 0, 128)");
  const float* c = scene_.GetBackColour();
  EXPECT_FLOAT_EQ(c[0], 1.0f);
  EXPECT_FLOAT_EQ(c[1], 1.0f);
  EXPECT_FLOAT_EQ(c[2], 0.0f);
  EXPECT_NEAR(c[3], 0.502f, 0.0005f);
  EXPECT_TRUE(scene_.HasFlag(CAdventureSystem::BackColour));
  // With all four components 0 the flag is cleared as well.
  exec("AdvSys.backcolor(0, 0, 0, 0)");
  EXPECT_FALSE(scene_.HasFlag(CAdventureSystem::BackColour));

  exec("AdvSys.regist_portrait(0, 0, 0); AdvSys.portrait_color(0, 255, 51, 256)");
  const float* p = stage_.GetPortrait(0)->GetColor();
  EXPECT_FLOAT_EQ(p[1], 0.2f);
  EXPECT_FLOAT_EQ(p[2], 1.0f);
  EXPECT_FLOAT_EQ(p[3], 1.0f) << "alpha set to 1";
}

TEST_F(AdventureCommandTest, FocusDimsTheOtherPortraits) {
  // Focus halves the colour of the others and puts slot 3 at position 9 of the portrait order; -1
  // lifts the dimming again.
  exec("for i = 0, 4 do AdvSys.regist_portrait(i, 0, 0) end AdvSys.portrait_focus(3)");
  EXPECT_EQ(stage_.GetPortrait(0)->GetColor()[0], 0.5f);
  EXPECT_EQ(stage_.GetPortrait(3)->GetColor()[0], 1.0f);
  EXPECT_EQ(stage_.GetPortraitOrder()[9], 3);
  exec("AdvSys.portrait_focus(-1)");
  EXPECT_EQ(stage_.GetPortrait(0)->GetColor()[0], 1.0f);
}

TEST_F(AdventureCommandTest, PicturePriorityKeepsTheBehindBitAndAsksForASort) {
  exec("a = AdvSys.regist_image(0, 0, 0, 8, 8, true) b = AdvSys.regist_image(1, 0, 0, 8, 8)");
  // Cleared because registering pictures sets it too; otherwise the last check would pass even if
  // image_priority never asked for a sort.
  scene_.SetFlag(CAdventureSystem::PicturesUnsorted, false);
  exec("AdvSys.image_priority(a, 40000) AdvSys.image_priority(b, 12) AdvSys.image_priority(7, 1)");
  // 40000 alone would be 0x9C40. The expected 0xFFFF shows the value limited to 0x7FFF with the
  // top bit kept. Picture 7 does not exist, and its call must do no harm.
  EXPECT_EQ(static_cast<uint16_t>(stage_.FindPicture(0)->GetPriority()), 0xFFFF);
  EXPECT_EQ(stage_.FindPicture(1)->GetPriority(), 12);
  EXPECT_TRUE(scene_.HasFlag(CAdventureSystem::PicturesUnsorted));
}

TEST_F(AdventureCommandTest, SoundCallsUseWholeSecondsAndVoicesOneBelowTheScriptNumber) {
  ASSERT_NO_FATAL_FAILURE(run());
  exec("AdvSys.bgm_play(7, 99) AdvSys.bgm_stop(1.5)");
  // The fade of 1.5 seconds reaches the sound layer as 1.
  EXPECT_EQ(sound_.log, (std::vector<std::string>{"bgm 7", "stop bgm 1.000000"}));
  EXPECT_EQ(scene_.GetBgm(), CAdventureSystem::NoBgm);

  exec("AdvSys.voice_play(5, 0.5) AdvSys.se_play(3, 1) AdvSys.se_play(3, 2)");
  // Voices and effects are queued as cues rather than played at once, and the same effect may be
  // queued twice.
  ASSERT_EQ(scene_.GetSoundCues().size(), 3u);
  EXPECT_EQ(scene_.GetSoundCues().front().kind, AdvSoundCue::Voice);
  EXPECT_EQ(scene_.GetSoundCues().front().id, 4);
  sound_.log.clear();
  exec("AdvSys.se_stop(-1)");
  EXPECT_EQ(scene_.GetSoundCues().size(), 3u) << "stopping every effect leaves the queued ones";
  exec("AdvSys.se_stop(3) AdvSys.voice_stop()");
  EXPECT_EQ(scene_.GetSoundCues().size(), 2u) << "the first effect 3 goes; stopping every voice removes no cue";
  exec("AdvSys.voice_stop(5)");
  EXPECT_EQ(scene_.GetSoundCues().size(), 1u);
  // Stops reach the sound layer even when they remove no cue. Script voice 5 is 4 here, but the -1
  // for every voice is not shifted to -2.
  EXPECT_EQ(sound_.log, (std::vector<std::string>{"stop se -1", "stop se 3", "stop voice -1", "stop voice 4"}));
  sound_.bgmPlaying = true;
  EXPECT_EQ(eval("return AdvSys.bgm_playing()").tag, ScriptValue::Boolean);
  EXPECT_TRUE(eval("return AdvSys.bgm_playing()").value.b);
}

TEST_F(AdventureCommandTest, AskKeepsFourAnswersAndBracketIgnoresUnknownStyles) {
  ASSERT_NO_FATAL_FAILURE(run());
  // Seven values follow the 0, yet the window holds only four answers. Until one is chosen,
  // answer() returns 0.
  exec("AdvSys.ask('Which way?', 'Guide', 0, 'a', 'b', 5, 'c', 'd', 'e', 'f')");
  EXPECT_EQ(scene_.GetChoiceWindow().GetCount(), 4);
  EXPECT_GT(scene_.GetPagesPending(), 0);
  EXPECT_EQ(evalNumber("return AdvSys.answer()"), 0);
  exec("AdvSys.bracket(2)");
  const int32_t style = scene_.GetLayout().GetBracket();
  exec("AdvSys.bracket(4) AdvSys.bracket(-1)");
  EXPECT_EQ(scene_.GetLayout().GetBracket(), style);
}

TEST_F(AdventureCommandTest, WaitsNeedARunningScene) {
  // None of these may change the state while the scene is idle.
  exec("AdvSys.wait(2) AdvSys.waitanim() AdvSys.force_autoscroll(true)");
  EXPECT_EQ(scene_.GetState(), CAdventureSystem::Idle);
  ASSERT_NO_FATAL_FAILURE(run());
  exec("AdvSys.wait(2, true)");
  EXPECT_EQ(scene_.GetState(), CAdventureSystem::TimedWait);
  EXPECT_TRUE(scene_.HasFlag(CAdventureSystem::NoSkipWait));
}

TEST_F(AdventureCommandTest, BackgroundTrackVerbsRunAtOnceOverADurationPictureOnesWaitForTheirPlay) {
  exec("AdvSys.regist_background(12) pic = AdvSys.regist_image(0, 0, 0, 8, 8) slot = AdvSys.regist_portrait(0, 0, 0)");
  CAdvBackground& bg = stage_.GetBackground();
  CAnimImage& pic = *stage_.FindPicture(0);
  const ImageTrackList& portraitTracks = stage_.GetPortrait(0)->GetTracks();
  constexpr int kX = static_cast<int>(eImageChannel::X);
  constexpr int kAngle = static_cast<int>(eImageChannel::Angle);
  constexpr float kQuarterTurn = 1.5707963f;
  // Angles are given in degrees and stored in radians, so 90 becomes kQuarterTurn. The portrait
  // row has a null image, which skips the playing check.
  struct Case {
    const char* call;
    const ImageTrackList& tracks;
    int channel;
    float before, at;  // the channel is 0 at `before` and `want` from `at` on
    float want;
    const CAnimImage* image;  // whose track animation plays after the call, if it is an image
    bool playing;
  };
  const Case cases[] = {
      {"AdvSys.bg_slide(2, 100, 0)", bg.GetTracks(), kX, 0.0f, 2.0f, 100.0f, &bg, true},
      {"AdvSys.bg_anim(2, 1, 90, 1, 3)", bg.GetTracks(), kAngle, 1.0f, 3.0f, kQuarterTurn, &bg, true},
      {"AdvSys.image_slide(pic, 1, 3, 100, 0)", pic.GetTracks(), kX, 1.0f, 3.0f, 100.0f, &pic, false},
      {"AdvSys.image_anim(pic, 2, 1, 90, 0, 1)", pic.GetTracks(), kAngle, 0.0f, 1.0f, kQuarterTurn, &pic, false},
      {"AdvSys.portrait_anim(slot, 2, 1, 90, 0, 1)", portraitTracks, kAngle, 0.0f, 1.0f, kQuarterTurn, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Drops the tracks of the previous row, which would otherwise add to the values read here.
    exec("AdvSys.bg_animstop() AdvSys.image_animclear(pic)");
    exec(c.call);
    EXPECT_NEAR(c.tracks.ValueAt(c.channel, c.before), 0.0f, 1e-4f);
    EXPECT_NEAR(c.tracks.ValueAt(c.channel, c.at), c.want, 1e-4f);
    // Five seconds past the end the value must still hold: image_slide is 0 at 1 s, 100 at 3 s and
    // still 100 at 8 s.
    EXPECT_NEAR(c.tracks.ValueAt(c.channel, c.at + 5.0f), c.want, 1e-4f);
    if (c.image) {
      EXPECT_EQ((c.image->GetFlags() & CAnimImage::AnimPlaying) != 0, c.playing);
    }
  }
  exec("AdvSys.image_slide(pic, 0, 1, 5, 0) AdvSys.image_animplay(pic, true)");
  EXPECT_EQ(pic.GetFlags() & (CAnimImage::AnimPlaying | CAnimImage::AnimLoop),
            CAnimImage::AnimPlaying | CAnimImage::AnimLoop);

  // A shake of no duration lasts until stopped.
  exec("AdvSys.bg_animstop() AdvSys.bg_shake(0, 4, 0, 0.5)");
  EXPECT_TRUE(bg.GetTracks().HasRepeat());
  EXPECT_EQ(bg.GetTracks().GetCount(), 1u) << "no track for an amplitude of 0";
}

}  // namespace
