// The AnimSys library: what each kind of call records into the set being
// defined, and how it reads its arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/anim/animcommand.h"
#include "game/anim/animset.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptmanager.h"

namespace {

// Runs short Lua chunks against AnimSys and then reads back the images, tracks, play windows,
// shaders and cues they left in one CAnimSet. SetUp adds the command object to the script manager,
// initializes the manager and then points the command at the set. Chunks and number() share one
// Lua state, so a global assigned in a chunk can be checked afterwards, while a local is gone when
// its chunk ends. Arguments are mostly chosen so that a wrong order or a missing conversion shows
// in the result.
class AnimCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    command_ = new CAnimCommand();
    // ASSERT_TRUE returns from SetUp when a step fails; gtest then skips the test body, so no test
    // runs with a half-made manager.
    ASSERT_TRUE(manager_.AddCommand(command_));
    ASSERT_TRUE(manager_.Initialize());
    command_->SetCurrentSet(&set_);
  }
  // Runs code while the set is being defined.
  void define(const std::string& code) { ASSERT_TRUE(manager_.RunChunk(code.data(), code.size(), "=test")); }
  // Reads the number field without looking at the tag, so the expression must yield a number.
  double number(const std::string& expression) {
    return LuaEvalString(manager_.GetState(), ("return " + expression).c_str()).value.d;
  }

  ScriptManager manager_;
  CAnimCommand* command_ = nullptr;  // owned by the manager
  CTextureContainer textures_;
  // Declared after textures_, whose address it takes: members are destroyed in reverse order, so
  // the set goes before the container.
  CAnimSet set_{&textures_};
};

TEST_F(AnimCommandTest, PublishesThirtyThreeFunctions) {
  // The functions sit under string keys, which the # operator does not count, so pairs walks the
  // table.
  EXPECT_EQ(number("(function() local n = 0; for _ in pairs(AnimSys) do n = n + 1 end; return n end)()"), 33);
  EXPECT_EQ(LuaEvalString(manager_.GetState(), "return type(AnimCommand)").text, "userdata");
}

TEST_F(AnimCommandTest, ImagesAreNumberedInRegistrationOrderAndAddressedByThatNumber) {
  define(R"(
    a = AnimSys.regist_image(4, 223, 0, 0, 50, 3, 0x21)
    b = AnimSys.regist_packimage(0, 2, 1, 10, 20, 30, 40, 0)
    c = AnimSys.regist_image(4, 1, 0, 0, 100, 50, 0)
    AnimSys.image_position(b, 11, 12)
    AnimSys.image_center(c, 10, 10)
    AnimSys.image_scale(a, 2, 3)
    AnimSys.image_flip(a, 1)
    AnimSys.image_visible(c, nil)
    AnimSys.image_blend(a, 3)
    AnimSys.image_angle(b, 180)
    AnimSys.image_position(3, 99, 99)   -- no such image
  )");
  // Numbers start at 0, so a = 0, b = 1 and c = 2 give 0 + 10 + 2 = 12. Image 3 does not exist,
  // and the call that names it neither fails nor stops the chunk.
  EXPECT_EQ(number("a * 100 + b * 10 + c"), 12);
  ASSERT_EQ(set_.GetImageCount(), 3u);
  const CAnimSetImage* a = set_.GetImage(0);
  const CAnimSetImage* b = set_.GetImage(1);
  const CAnimSetImage* c = set_.GetImage(2);
  EXPECT_EQ(a->GetTextureGroup(), 4);
  EXPECT_EQ(a->GetTextureIndex(), 223);
  EXPECT_TRUE(a->GetFlags() & CAnimImage::OnDemand);
  EXPECT_EQ(a->GetRect().right, 50.0f);
  EXPECT_EQ(b->GetRect().top, 20.0f);
  EXPECT_EQ(b->GetX(), 11.0f);
  EXPECT_EQ(b->GetY(), 12.0f);
  // Scripts give 180 degrees; the image keeps radians.
  EXPECT_NEAR(b->GetAngle(), 3.14159265f, 1e-5f);
  EXPECT_EQ(a->GetScaleX(), 2.0f);
  EXPECT_EQ(a->GetScaleY(), 3.0f);
  EXPECT_TRUE(a->IsFlipped());
  EXPECT_FALSE(c->IsVisible());
  // Pivot at source pixel (10, 10) of a 100 x 50 picture.
  EXPECT_EQ(c->GetCenterX(), -40.0f);
  // The centre is kept relative to the middle of the picture: 10 - 100/2 = -40 across, 10 - 50/2 =
  // -15 down.
  EXPECT_EQ(c->GetCenterY(), -15.0f);
  // This call stores the offset as given, with no half size taken off.
  define("AnimSys.image_centeroffset(0, 5, 6)");
  EXPECT_EQ(a->GetCenterX(), 5.0f);
  EXPECT_EQ(a->GetCenterY(), 6.0f);
}

TEST_F(AnimCommandTest, ColoursOutsideTheByteRangeAreFullIntensity) {
  const struct {
    double in;
    float out;
  } cases[] = {{128, 128.0f / 255.0f}, {300, 1.0f}, {-1, 1.0f}, {0, 0.0f}, {255, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CAnimCommand::ColorComponent(c.in), c.out) << c.in;
  // The inner call returns the new image's number, 0, which becomes the first argument of
  // image_color.
  define("AnimSys.image_color(AnimSys.regist_image(4, 1, 0, 0, 1, 1, 0), 300, -1, 128, 'x')");
  const float* color = set_.GetImage(0)->GetColor();
  EXPECT_FLOAT_EQ(color[0], 1.0f);
  EXPECT_FLOAT_EQ(color[1], 1.0f);
  EXPECT_FLOAT_EQ(color[2], 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(color[3], 0.0f);  // not a number: 0
}

TEST_F(AnimCommandTest, TheAngleChannelTakesDegrees) {
  define(R"(
    local img = AnimSys.regist_image(4, 1, 0, 0, 1, 1, 0)
    AnimSys.image_anim(img, 2, 1, 90, 0, 1)
    AnimSys.image_anim(img, 0, 1, 90, 0, 1)
  )");
  const ImageTrackList& tracks = set_.GetImage(0)->GetTracks();
  // Both tracks reach 90 at time 1. On the angle channel that is 90 * pi / 180 = 1.5708, while the
  // X channel keeps 90 as it is.
  EXPECT_NEAR(tracks.ValueAt(static_cast<int>(eImageChannel::Angle), 1.0f), 1.5707963f, 1e-5f);
  EXPECT_NEAR(tracks.ValueAt(static_cast<int>(eImageChannel::X), 1.0f), 90.0f, 1e-4f);
}

TEST_F(AnimCommandTest, SoundCuesAndTheSetPriority) {
  define(R"(
    AnimSys.se_play(12, 0.5)
    AnimSys.jingle_play(3, 1)
    AnimSys.voice_play(1, 2)
    AnimSys.set_priority(3)
  )");
  ASSERT_EQ(set_.GetSoundCues().size(), 3u);
  const struct {
    uint8_t kind;
    uint16_t id;
    // Voices count from 1 in scripts and are stored one lower, so voice 1 becomes id 0; effects
    // and jingles keep their numbers.
    float time;
  } expected[] = {{AnimSoundCue::SoundEffect, 12, 0.5f}, {AnimSoundCue::Jingle, 3, 1.0f}, {AnimSoundCue::Voice, 0, 2.0f}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(set_.GetSoundCues()[i].kind, expected[i].kind) << i;
    EXPECT_EQ(set_.GetSoundCues()[i].id, expected[i].id) << i;
    EXPECT_EQ(set_.GetSoundCues()[i].time, expected[i].time) << i;
  }
  EXPECT_EQ(set_.GetPriority(), 3);
}

// Found by the fuzz target: a voice number below the smallest integer (NaN
// reads as one) overflowed when made an id.
// Found by the fuzz target: a picture wider than any int made the cell
// animation's column count overflow.
TEST_F(AnimCommandTest, CellsOfAPictureWiderThanAnyIntStillPlay) {
  define(R"(
    local wide = AnimSys.regist_image(4, 1, -2147483648, 0, 2147483647, 10, 0)
    AnimSys.image_cellanim(wide, 1, 1, 0, 3, 0.1)
    AnimSys.image_cellanimplay(wide, 0, false, 0)
  )");
  CAnimSetImage* wide = set_.GetImage(0);
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(wide->GetCells().GetCurrent(), nullptr);
  // From -2147483648 to 2147483647 the picture spans 4294967295 pixels. With cells one pixel wide
  // the column count comes out as 0xFFFF, the largest 16-bit value.
  EXPECT_EQ(wide->GetCells().GetCurrent()->columns, 0xFFFF);
  // Cells 0 to 3 are four pictures but three steps of 0.1 s; the last cell adds no time.
  EXPECT_FLOAT_EQ(set_.GetDuration(), 0.3f);
}

TEST_F(AnimCommandTest, VoiceNumbersOutOfRangeWrapToSixteenBits) {
  define(R"(
    AnimSys.voice_play(0/0, 0)
    AnimSys.voice_play(-2147483648, 0)
    AnimSys.voice_play(0, 0)
  )");
  ASSERT_EQ(set_.GetSoundCues().size(), 3u);
  // One is taken off before the value is cut to 16 bits: 0 gives -1, and -2147483648 gives a
  // number ending in 0xFFFF as well.
  for (const AnimSoundCue& cue : set_.GetSoundCues()) EXPECT_EQ(cue.id, 0xFFFF);
}

TEST_F(AnimCommandTest, PlayWindowsNeedSomethingToPlay) {
  define(R"(
    local bare = AnimSys.regist_image(4, 1, 0, 0, 1, 1, 0)
    AnimSys.image_animplay(bare, 2, false, 1)        -- no tracks and start >= end: ignored
    AnimSys.image_cellanimplay(bare, 0, true, 0)      -- no cells: ignored
    AnimSys.image_play_shaderanim(bare, 0, true, 0)   -- no shader animations: ignored
    local shown = AnimSys.regist_image(4, 1, 0, 0, 1, 1, 0)
    AnimSys.image_animplay(shown, 1, true, 2)
    AnimSys.image_cellanim(shown, 10, 10, 0, 3, 0.1)
    AnimSys.image_cellanimplay(shown, 0.5, false, 0)
    shader = AnimSys.image_add_transition_shaderanim(shown, 0, 1, 1, 350, 0.2, 0)
    AnimSys.image_shaderanim(shown, shader, 0, 1, 1, 0, 1)
    AnimSys.image_play_shaderanim(shown, 0, false, 1)
    missing = AnimSys.image_add_monotone_shaderanim(7, 0, 1, 255, 0, 0, 1)
  )");
  EXPECT_EQ(set_.GetImage(0)->schedule, 0u);
  const CAnimSetImage* shown = set_.GetImage(1);
  // This image has no tracks when animplay is called either, but its window from 1 to 2 has a
  // length, and that is enough. Cells and shader animations must be added before their play calls,
  // as they are here.
  EXPECT_EQ(shown->schedule, CAnimSetImage::AnimScheduled | CAnimSetImage::AnimRepeat | CAnimSetImage::CellScheduled |
                                 CAnimSetImage::ShaderScheduled);
  EXPECT_EQ(shown->animStart, 1.0f);
  EXPECT_EQ(shown->animEnd, 2.0f);
  EXPECT_EQ(shown->cellStart, 0.5f);
  EXPECT_EQ(shown->shaderEnd, 1.0f);
  EXPECT_EQ(number("shader"), 0);
  // Shader animations are numbered from 0 within their image; image 7 does not exist, which gives
  // -1.
  EXPECT_EQ(number("missing"), -1);
  EXPECT_EQ(const_cast<CAnimSetImage*>(shown)->GetShaderAnimCount(), 1u);
}

TEST_F(AnimCommandTest, OwnShadersReplaceOneAnother) {
  define(R"(
    local img = AnimSys.regist_image(4, 1, 0, 0, 1, 1, 0)
    AnimSys.image_monotone_shader(img, 255, 128, 0, 0.5)
    AnimSys.image_invert_shader(img)
  )");
  // The cast gives null for another shader type, so this shows that the invert shader took the
  // place of the monotone one.
  EXPECT_NE(dynamic_cast<CInvertShader*>(set_.GetImage(0)->GetShader()), nullptr);
  define("AnimSys.image_transition_shader(0, 1, 350, 0.1, 0.5)");
  EXPECT_NE(dynamic_cast<CTransitionShader*>(set_.GetImage(0)->GetShader()), nullptr);
}

TEST_F(AnimCommandTest, NothingChangesWhileNoSetIsDefined) {
  command_->SetCurrentSet(nullptr);
  define(R"(
    r = AnimSys.regist_image(4, 1, 0, 0, 1, 1, 0)
    p = AnimSys.regist_packimage(0, 0, 1, 0, 0, 1, 1, 0)
    s = AnimSys.image_add_invert_shaderanim(0, 0, 1)
    AnimSys.set_priority(1)
    AnimSys.se_play(1, 0)
  )");
  // The three calls that return a number each give -1 here, and the chunk still runs to its end.
  EXPECT_EQ(number("r + p + s"), -3);
  EXPECT_EQ(set_.GetImageCount(), 0u);
  EXPECT_TRUE(set_.GetSoundCues().empty());
  EXPECT_EQ(set_.GetPriority(), CAnimSet::DefaultPriority);
}

}  // namespace
