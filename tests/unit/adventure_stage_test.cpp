// The adventure stage: background switches (cross-fade, rule wipe, the back
// picture behind a moving background), portrait slots, placement, slides and
// fades, focus and order, and the pictures' priority with the behind bit;
// drawn into a recording sprite drawer.
#include <gtest/gtest.h>

#include <optional>

#include "support/adventure_stage.h"
#include "vx/graphics/texture.h"

namespace {

using orrin::test::AdventureStageTest;
using Call = orrin::test::RecordingSpriteDraw::Call;

// Width and height of the canvas that the portrait bodies in these tests are drawn on, in the same
// units as the 1280 x 720 screen. A body is therefore wider and more than twice as tall as the
// screen, so its edges often land at negative coordinates.
constexpr float kBody = 1400.0f;
constexpr float kBodyH = 1650.0f;

TEST_F(AdventureStageTest, BackgroundRectanglesAreLargerThanTheCanvasButOne) {
  struct Case {
    int32_t id;
    float right, bottom;
  };
  // Ids 77 and 119 stand around 78 to show that the screen-sized rectangle belongs to that one id
  // and is not the start of a range. The others measure 1440 x 810, which leaves 80 units spare
  // left and right and 45 above and below when centred.
  for (const Case& c : {Case{0, 1440, 810}, Case{77, 1440, 810}, Case{78, 1280, 720}, Case{119, 1440, 810}}) {
    float rect[4];
    CAdvBackground::BackgroundRect(c.id, rect);
    EXPECT_EQ(rect[2], c.right) << c.id;
    EXPECT_EQ(rect[3], c.bottom) << c.id;
  }
}

// Starts each test with background 3 shown and background 78 waiting as the back picture, both
// centred on the screen and with no switch running. The two differ in size and opacity, so a test
// can tell which one is drawn or asked.
class BackgroundSwitch : public AdventureStageTest {
 protected:
  void SetUp() override {
    // A fatal assertion inside a helper only leaves that helper. The wrapper ends this SetUp as
    // well, so nothing below runs on a half-built stage.
    ASSERT_NO_FATAL_FAILURE(AdventureStageTest::SetUp());
    float rect[4];
    CAdvBackground::BackgroundRect(3, rect);
    bg().SetTexture(CAdvBackground::TextureGroup, 3, rect, CAdvBackground::LoadMode);
    bg().SetVisible(true);
    bg().SetPosition(640, 360);
    bg().SetBackTexture(78);
    bg().SetBackPosition(640, 360);
    ASSERT_NO_FATAL_FAILURE(loaded());
  }
  CAdvBackground& bg() { return stage_.GetBackground(); }
};

TEST_F(BackgroundSwitch, CrossFadeDrawsTheNewPictureOverTheOldThenReplacesIt) {
  bg().SetBackScale(2.0f, 2.0f);
  // The switch lasts one second, so the half-second update below puts the new picture at alpha 0.5
  // / 1.0 = 0.5 while the old one is still drawn beneath it.
  bg().StartFadeSwitch(1.0f);
  EXPECT_TRUE(stage_.IsBusy());
  stage_.Update(0.5f);
  draw();
  ASSERT_EQ(sprites_.calls.size(), 2u);
  EXPECT_EQ(sprites_.calls[0].texture, texture(3));
  EXPECT_EQ(sprites_.calls[1].texture, texture(78));
  EXPECT_FLOAT_EQ(sprites_.calls[1].color.a, 0.5f);
  // Background 78 is 1280 x 720, drawn at scale 2 about (640, 360).
  EXPECT_FLOAT_EQ(sprites_.calls[1].destination.left, 640.0f - 1280.0f);
  // At scale 2 the picture measures 2560 x 1440. Half of that on each side of the centre gives
  // left 640 - 1280 = -640 and bottom 360 + 720 = 1080.
  EXPECT_FLOAT_EQ(sprites_.calls[1].destination.bottom, 360.0f + 720.0f);

  // The second half brings the switch to its full time, and the same update completes it. The back
  // picture's texture and scale become the background's own.
  stage_.Update(0.5f);
  EXPECT_EQ(bg().GetSwitchMode(), CAdvBackground::NoSwitch);
  EXPECT_FALSE(bg().HasBack());
  EXPECT_EQ(bg().GetTextureIndex(), 78);
  EXPECT_EQ(bg().GetScaleX(), 2.0f);
  // The back slot returns to its defaults, scale 1 and position 0, after handing over its values.
  // The next back picture must be placed again, or it is drawn about the screen's corner.
  EXPECT_EQ(bg().GetBackScaleX(), 1.0f);
  EXPECT_EQ(bg().GetBackX(), 0.0f);
  EXPECT_FALSE(stage_.IsBusy());
  draw();
  ASSERT_EQ(sprites_.calls.size(), 1u);
  EXPECT_EQ(sprites_.calls[0].texture, texture(78));
}

TEST_F(BackgroundSwitch, AnOpaqueBackgroundHidesTheScreenAlsoUnderACrossFade) {
  // Background 3 (1440 x 810 about the centre) spans the screen.
  texture(3)->setOpaque(true);
  EXPECT_TRUE(bg().CoversScreen());
  // The next picture fades in over the shown one, which still hides what lies under both.
  bg().StartFadeSwitch(1.0f);
  stage_.Update(0.5f);
  EXPECT_TRUE(bg().CoversScreen());
  // Once it is shown it is the one asked: background 78 has clear texels here.
  stage_.Update(0.5f);
  ASSERT_EQ(bg().GetTextureIndex(), 78);
  EXPECT_FALSE(bg().CoversScreen());
  texture(78)->setOpaque(true);
  EXPECT_TRUE(bg().CoversScreen());
  // Half the size shows the edges of the screen.
  bg().SetScale(0.5f, 0.5f);
  // Background 78 at half size covers 640 x 360 about the centre, from 320 to 960 across and 180
  // to 540 down. Being opaque is not enough; the scaled rectangle must reach all the screen's
  // edges.
  EXPECT_FALSE(bg().CoversScreen());
}

TEST_F(BackgroundSwitch, RuleWipeWithoutTheShaderIsACrossFadeOfTheSameTime) {
  // The test only means something while the shader is not ready, since that is what makes
  // StartRuleSwitch fall back. The fallback keeps the wipe's 2.0 seconds, so a script that waits
  // for the switch takes equally long either way.
  ASSERT_FALSE(bg().IsTransblendReady());
  bg().StartRuleSwitch(40, 0.1f, 2.0f, 0.0f, -1.0f);  // the rule is not even checked then
  EXPECT_EQ(bg().GetSwitchMode(), CAdvBackground::CrossFade);
  EXPECT_EQ(bg().GetSwitchTime(), 2.0f);
}

// Both ways of starting a switch need a back picture to switch to. Without one they leave the mode
// at NoSwitch, so the stage is not kept waiting.
TEST_F(BackgroundSwitch, NoSwitchStartsWithoutABackPicture) {
  bg().SetBackTexture(-1);
  bg().StartFadeSwitch(1.0f);
  bg().StartRuleSwitch(0, 0.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(bg().GetSwitchMode(), CAdvBackground::NoSwitch);
  // Completing with no switch running must change nothing. If it copied the empty back slot over
  // the background, texture 3 would be lost.
  bg().CompleteSwitch();
  EXPECT_EQ(bg().GetTextureIndex(), 3);
}

// A switch cannot outlive the picture it leads to. Taking the back picture away has to clear the
// mode too, as IsBusy would otherwise go on reporting a switch that has nothing left to show.
TEST_F(BackgroundSwitch, DroppingTheBackPictureEndsARunningSwitch) {
  bg().StartFadeSwitch(1.0f);
  bg().SetBackTexture(-1);
  EXPECT_EQ(bg().GetSwitchMode(), CAdvBackground::NoSwitch);
  EXPECT_FALSE(stage_.IsBusy());
}

TEST_F(BackgroundSwitch, TheBackPictureShowsBehindAFadingBackgroundFromItsFirstFrame) {
  draw();
  ASSERT_EQ(sprites_.calls.size(), 1u) << "still: the back picture waits unseen";
  bg().FadeOut(0.0f, 1.0f);
  // FadeOut sets up the fade and StartAnim sets it going. The draw that follows comes before any
  // Update, so it proves that the back picture is there from the very first frame and not one
  // frame late.
  bg().StartAnim(false);
  draw();
  ASSERT_EQ(sprites_.calls.size(), 2u);
  EXPECT_EQ(sprites_.calls[0].texture, texture(78));
  EXPECT_EQ(sprites_.calls[1].texture, texture(3));
  stage_.Update(0.5f);
  draw();
  ASSERT_EQ(sprites_.calls.size(), 2u);
  EXPECT_EQ(sprites_.calls[0].texture, texture(78));
  stage_.FinishAnims();
  EXPECT_TRUE(bg().IsBackShown()) << "once shown it stays so until the switch";
}

// The background's own texture decides whether this part of the stage draws at all. Background 78
// is still set as the back picture and a running fade would normally reveal it, yet the draw stays
// empty.
TEST_F(BackgroundSwitch, WithoutItsOwnTextureNothingIsDrawnNotEvenTheBack) {
  const float none[4] = {0, 0, 0, 0};
  bg().SetTexture(CAnimImage::NoTexture, CAnimImage::NoTexture, none, 1);
  bg().FadeOut(0.0f, 1.0f);
  bg().StartAnim(false);
  draw();
  EXPECT_TRUE(sprites_.calls.empty());
}

TEST_F(AdventureStageTest, PortraitSlotsFillInOrderAndRefuseWhenFullOrUnknown) {
  // Character 55 is the first unknown one, as 54 is accepted below, and answers -1. A negative
  // character is handed back unchanged, so a caller may see -3 and must test for any negative
  // result.
  EXPECT_EQ(stage_.RegistPortrait(55, 0, 0), -1);
  EXPECT_EQ(stage_.RegistPortrait(-3, 0, 0), -3);
  // The modulo reuses characters 0 to 2, which shows that one character may stand in several slots
  // at once.
  for (int32_t slot = 0; slot < CAdvStage::SlotCount; ++slot) EXPECT_EQ(stage_.RegistPortrait(slot % 3, 0, 0), slot);
  EXPECT_EQ(stage_.RegistPortrait(0, 0, 0), -1) << "a full stage";
  stage_.GetPortrait(4)->Reset();
  EXPECT_EQ(stage_.RegistPortrait(54, 0, 0), 4) << "the first free slot";
  EXPECT_EQ(stage_.GetPortrait(10), nullptr);
  EXPECT_EQ(stage_.GetPortrait(-1), nullptr);
}

// Registration and later changes treat a bad index differently. Registering with pose 9 gives pose
// 0, while SetPose and SetFace with an index past the end leave the current pose and face as they
// are.
TEST_F(AdventureStageTest, PortraitPosesAndFacesFallBackToZero) {
  const int32_t slot = stage_.RegistPortrait(0, 9, 6);  // character 0 has 5 poses
  AdvPortrait& p = *stage_.GetPortrait(slot);
  EXPECT_EQ(p.GetPoseCount(), 5);
  EXPECT_EQ(p.GetPoseIndex(), 0);
  EXPECT_EQ(p.GetFace(), 6);
  p.SetPose(3);
  EXPECT_EQ(p.GetPoseIndex(), 3);
  EXPECT_EQ(p.GetFace(), 6) << "the new pose has face 6 too";
  // With 5 poses, 0 to 4 are valid and 5 is the first one refused.
  p.SetPose(5);
  p.SetFace(9);
  EXPECT_EQ(p.GetPoseIndex(), 3);
  EXPECT_EQ(p.GetFace(), 6);
}

TEST_F(AdventureStageTest, APortraitStandsOnTheBottomEdgeWithItsFaceOnTheBody) {
  AdvPortrait& p = *stage_.GetPortrait(stage_.RegistPortrait(0, 0, 4));
  // The position is the middle of the body's bottom edge, with y 0 on the screen's bottom edge.
  // For x 640 the body spans -60 to 1340 across and -930 to 720 down.
  p.SetPosition(640, 0);
  p.SetVisible(true);
  ASSERT_NO_FATAL_FAILURE(loaded());
  draw();
  ASSERT_EQ(sprites_.calls.size(), 2u);
  const Call& body = sprites_.calls[0];
  EXPECT_EQ(body.texture, texture(380));
  EXPECT_FLOAT_EQ(body.destination.left, 640.0f - kBody / 2);
  EXPECT_FLOAT_EQ(body.destination.right, 640.0f + kBody / 2);
  EXPECT_FLOAT_EQ(body.destination.bottom, 720.0f);
  EXPECT_FLOAT_EQ(body.destination.top, 720.0f - kBodyH);
  const Call& face = sprites_.calls[1];
  EXPECT_EQ(face.texture, texture(381));
  // The face's offset of (533, 515) is measured from the body's top left corner, so the face lands
  // at 473 across and -415 down and follows the body wherever it goes.
  EXPECT_FLOAT_EQ(face.destination.left, body.destination.left + 533.0f);
  EXPECT_FLOAT_EQ(face.destination.top, body.destination.top + 515.0f);
  EXPECT_FLOAT_EQ(face.source.left, 341.0f) << "face 4: the middle cell of the sheet";
  EXPECT_FLOAT_EQ(face.source.top, 341.0f);

  p.SetFlip(true);
  draw();
  // A flipped quad has its left and right swapped, so its left is the larger number, 1340. The
  // face offset is then taken from that edge inwards: 1340 - 533 = 807.
  EXPECT_FLOAT_EQ(sprites_.calls[0].destination.left, 640.0f + kBody / 2);
  EXPECT_FLOAT_EQ(sprites_.calls[1].destination.left, 640.0f + kBody / 2 - 533.0f);
}

TEST_F(AdventureStageTest, APortraitBodyIsClippedToItsVisibleTexelsWithAMargin) {
  AdvPortrait& p = *stage_.GetPortrait(stage_.RegistPortrait(0, 0, 4));
  p.SetPosition(640, 0);
  p.SetVisible(true);
  ASSERT_NO_FATAL_FAILURE(loaded());
  vx::Texture* body = texture(380);
  // The clip numbers below are worked out for a 64 x 32 texture, so another size has to stop the
  // test here.
  ASSERT_EQ(body->getDesc().width, 64);
  ASSERT_EQ(body->getDesc().height, 32);
  // The body's 64 x 32 texels reported at the pose's size, as the game's
  // pictures are at half their texels.
  body->setSize(int32_t(kBody), int32_t(kBodyH));
  const float left = 640.0f - kBody / 2;
  const float top = 720.0f - kBodyH;
  struct Case {
    const char* what;
    vx::TexelRect visible;
    std::optional<vx::TexelRect> clip;  // the texels clipped to, margin included
    bool mirrored;
  };
  // The margin is two texels on each side, held within the texture: bottom 31 + 2 = 33 becomes 32.
  // In the last case left 1 - 2 becomes 0, the clip would be the whole picture, and none is set.
  const Case cases[] = {
      {"inside: two texels kept around", {16, 8, 48, 31}, vx::TexelRect{14, 6, 50, 32}, false},
      {"mirrored: the clip mirrors too", {16, 8, 48, 31}, vx::TexelRect{14, 6, 50, 32}, true},
      {"at the edges: no clip", {1, 0, 64, 32}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body->setVisibleTexels(c.visible);
    p.SetFlip(c.mirrored);
    draw();
    ASSERT_EQ(sprites_.calls.size(), 2u);
    const Call& drawn = sprites_.calls[0];
    // The quad itself is the whole picture, as without a clip.
    EXPECT_FLOAT_EQ(drawn.source.right, kBody);
    EXPECT_FLOAT_EQ(drawn.destination.left, c.mirrored ? left + kBody : left);
    EXPECT_FLOAT_EQ(drawn.destination.top, top);
    ASSERT_EQ(drawn.clip.has_value(), c.clip.has_value());
    if (c.clip) {
      // Texels become canvas units by the ratio of sizes: left 14 * 1400 / 64 = 306.25. Flipped,
      // it is measured from the right edge, 1340 - 306.25 = 1033.75, so the clip's left and right
      // swap just as the quad's do.
      const float l = float(c.clip->left) * kBody / 64;
      const float r = float(c.clip->right) * kBody / 64;
      EXPECT_FLOAT_EQ(drawn.clip->left, c.mirrored ? left + kBody - l : left + l);
      EXPECT_FLOAT_EQ(drawn.clip->right, c.mirrored ? left + kBody - r : left + r);
      EXPECT_FLOAT_EQ(drawn.clip->top, top + float(c.clip->top) * kBodyH / 32);
      EXPECT_FLOAT_EQ(drawn.clip->bottom, top + float(c.clip->bottom) * kBodyH / 32);
    }
    EXPECT_FALSE(sprites_.calls[1].clip) << "the face is drawn unclipped";
    // The clip is state held by the drawer. It has to be gone after the draw, or it would cut
    // whatever is drawn next.
    EXPECT_FALSE(sprites_.clip());
  }

  // A wholly clear body draws nothing; its face still shows.
  body->setVisibleTexels(vx::TexelRect{});
  draw();
  ASSERT_EQ(sprites_.calls.size(), 1u);
  EXPECT_EQ(sprites_.calls[0].texture, texture(381));
}

// A body stored without its clear border: its 64 x 32 texels, two to a unit,
// sit on the 1400 x 1650 canvas at the texture's canvas offset, and the quad
// is the part of the canvas they cover (the rest is clear).
TEST_F(AdventureStageTest, ABodyStoredWithoutItsClearBorderIsDrawnWhereItSatOnTheCanvas) {
  AdvPortrait& p = *stage_.GetPortrait(stage_.RegistPortrait(0, 0, 4));
  p.SetPosition(640, 0);
  p.SetVisible(true);
  ASSERT_NO_FATAL_FAILURE(loaded());
  vx::Texture* body = texture(380);
  ASSERT_EQ(body->getDesc().width, 64);
  // 64 x 32 texels reported as 32 x 16 units makes two texels to a unit. Canvas offsets are given
  // in texels, so {40, 60} means 20 units across and 30 down.
  body->setSize(32, 16);
  // What shows of it is not looked at: the stored texels are what shows.
  body->setVisibleTexels(vx::TexelRect{8, 4, 20, 10});
  const float left = 640.0f - kBody / 2;
  const float top = 720.0f - kBodyH;
  struct Case {
    const char* what;
    vx::TexelOffset offset;
    bool mirrored;
    Orrin::Graphics::Rect canvas;  // the part drawn, in canvas units
    Orrin::Graphics::Rect source;  // in the texture's units
  };
  // In the last case the offset 2780 is 1390 units, so the quad would end at 1422. It is cut at
  // the canvas width of 1400, and the source shrinks to the same 10 units so that the picture is
  // not squeezed.
  const Case cases[] = {
      {"inside", {40, 60}, false, {20, 30, 52, 46}, {0, 0, 32, 16}},
      {"mirrored", {40, 60}, true, {20, 30, 52, 46}, {0, 0, 32, 16}},
      {"past the canvas's right edge: cut there", {2780, 0}, false, {1390, 0, 1400, 16}, {0, 0, 10, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body->setCanvasOffset(c.offset);
    p.SetFlip(c.mirrored);
    draw();
    ASSERT_EQ(sprites_.calls.size(), 2u);
    const Call& drawn = sprites_.calls[0];
    EXPECT_EQ(drawn.texture, body);
    EXPECT_FALSE(drawn.clip);
    EXPECT_FLOAT_EQ(drawn.destination.left, c.mirrored ? left + kBody - c.canvas.left : left + c.canvas.left);
    EXPECT_FLOAT_EQ(drawn.destination.right, c.mirrored ? left + kBody - c.canvas.right : left + c.canvas.right);
    EXPECT_FLOAT_EQ(drawn.destination.top, top + c.canvas.top);
    EXPECT_FLOAT_EQ(drawn.destination.bottom, top + c.canvas.bottom);
    EXPECT_FLOAT_EQ(drawn.source.left, c.source.left);
    EXPECT_FLOAT_EQ(drawn.source.right, c.source.right);
    EXPECT_FLOAT_EQ(drawn.source.bottom, c.source.bottom);
    EXPECT_FLOAT_EQ(sprites_.calls[1].destination.left, c.mirrored ? left + kBody - 533.0f : left + 533.0f)
        << "the face keeps its place on the canvas";
  }

  // Turned, it pivots where the whole canvas did: the pivot moves by where the texels start.
  body->setCanvasOffset({40, 60});
  p.SetFlip(false);
  p.SetAngle(0.5f);
  draw();
  ASSERT_EQ(sprites_.calls.size(), 2u);
  EXPECT_EQ(sprites_.calls[0].kind, "drawSprite");
  EXPECT_FLOAT_EQ(sprites_.calls[0].source.right, 32.0f);
  // The whole canvas pivots at its bottom middle, (700, 1650). Relative to the stored part that is
  // 700 - 20 = 680 and 1650 - 30 = 1620, and relative to the face 700 - 533 = 167 across.
  EXPECT_FLOAT_EQ(sprites_.calls[0].pivotX, kBody / 2 - 20.0f);
  EXPECT_FLOAT_EQ(sprites_.calls[0].pivotY, kBodyH - 30.0f);
  EXPECT_FLOAT_EQ(sprites_.calls[1].pivotX, kBody / 2 - 533.0f);

  // Stored wholly off the canvas, it draws nothing; its face still shows.
  p.SetAngle(0.0f);
  // 2800 texels are 1400 units, exactly the canvas width, so this is the first offset at which no
  // column is left to draw.
  body->setCanvasOffset({2800, 0});
  draw();
  ASSERT_EQ(sprites_.calls.size(), 1u);
  EXPECT_EQ(sprites_.calls[0].texture, texture(381));
}

TEST_F(AdventureStageTest, PortraitSlidesInFromTheRightAndFadesOutAndBackIn) {
  AdvPortrait& p = *stage_.GetPortrait(stage_.RegistPortrait(1, 0, 0));
  p.SlideIn(1.0f, 900.0f, false);
  // The slide starts with the body's centre at 700 + 1280 = 1980, which puts its left edge on the
  // screen's right edge. It can be made visible at once without a part of it popping into view.
  EXPECT_EQ(p.GetX(), kBody / 2 + 1280.0f);
  EXPECT_TRUE(p.IsVisible());
  EXPECT_TRUE(stage_.IsAnimating({AdvWaitTarget::Portrait, 0}));
  p.Update(0.5f);
  // The track holds an offset from the start position, not the position itself. Ease-out at half
  // time gives 1 - 0.5 * 0.5 = 0.75, so the offset is -1080 * 0.75 = -810. FinishAnim then leaves
  // the end point in the position.
  EXPECT_FLOAT_EQ(p.GetTracks().GetSum(eImageChannel::X), (900.0f - 1980.0f) * 0.75f) << "ease-out";
  p.Update(0.5f);
  p.FinishAnim(false);
  EXPECT_FLOAT_EQ(p.GetX(), 900.0f);

  p.FadeOut(0.5f);
  // No time has passed since FadeOut, so finishing jumps to the end of the fade. The end includes
  // hiding the portrait, which is why FadeIn has to make it visible again before its first update.
  p.FinishAnim(false);
  EXPECT_EQ(p.GetColor()[3], 0.0f);
  EXPECT_FALSE(p.IsVisible());
  p.FadeIn(0.5f);
  EXPECT_TRUE(p.IsVisible());
  p.Update(0.5f);
  p.FinishAnim(false);
  EXPECT_EQ(p.GetColor()[3], 1.0f);
}

TEST_F(AdventureStageTest, FocusDimsTheOthersAndBringsTheSlotToTheFront) {
  // Only four slots are filled, yet the loop below runs over all of them: the dimming also reaches
  // free slots.
  for (int i = 0; i < 4; ++i) stage_.RegistPortrait(i, 0, 0);
  stage_.FocusPortrait(3);
  for (int32_t slot = 0; slot < CAdvStage::SlotCount; ++slot) {
    const float* c = stage_.GetPortrait(slot)->GetColor();
    const float expected = slot == 3 ? 1.0f : 0.5f;
    EXPECT_EQ(c[0], expected) << slot;
    EXPECT_EQ(c[2], expected) << slot;
    EXPECT_EQ(c[3], 1.0f) << "alpha is never changed";
  }
  const uint8_t* order = stage_.GetPortraitOrder();
  // The order runs from back to front, so the last entry is drawn on top. Moving slot 3 there
  // closes the gap it left, and slot 4 drops to place 3.
  EXPECT_EQ(order[9], 3);
  EXPECT_EQ(order[3], 4) << "the entries after it moved down";
  stage_.FocusPortrait(-1);
  EXPECT_EQ(stage_.GetPortrait(0)->GetColor()[1], 1.0f);
  EXPECT_EQ(stage_.GetPortraitOrder()[9], 3) << "a negative slot changes no order";
  // Despite its name this dims every portrait, slot 3 too. The call that brings them all to full
  // brightness is FocusPortrait(-1).
  stage_.UnfocusPortraits();
  EXPECT_EQ(stage_.GetPortrait(3)->GetColor()[0], 0.5f);

  stage_.PortraitToBack(3);
  EXPECT_EQ(stage_.GetPortraitOrder()[0], 3);
  EXPECT_EQ(stage_.GetPortraitOrder()[1], 0);
  stage_.OnSceneStart();
  for (int i = 0; i < CAdvStage::SlotCount; ++i) EXPECT_EQ(stage_.GetPortraitOrder()[i], i);
}

TEST_F(AdventureStageTest, PicturesDrawByPriorityWithTheBehindOnesBehindThePortraits) {
  const float rect[4] = {0, 0, 64, 64};
  const int32_t front = stage_.RegistPicture(1, -1, 120, rect, false);
  const int32_t back = stage_.RegistPicture(1, -1, 121, rect, false);
  const int32_t behind = stage_.RegistPicture(1, -1, 122, rect, true);
  EXPECT_EQ(front, 0);
  EXPECT_EQ(behind, 2);
  stage_.SetPicturePriority(front, 5);
  stage_.SetPicturePriority(back, 10);
  stage_.SetPicturePriority(behind, 0);
  // The behind flag is the top bit of a 16-bit priority. Read as signed the value is negative,
  // hence the cast before comparing. With priority 0 just the bit remains.
  EXPECT_EQ(static_cast<uint16_t>(stage_.FindPicture(behind)->GetPriority()), CAdvStage::Behind);
  stage_.SortPictures();
  // Higher priorities are drawn earlier and so end up further back: 10 before 5. The behind bit
  // puts its picture ahead of both, although its own priority is 0.
  EXPECT_EQ(stage_.GetDrawOrder(), (std::vector<int32_t>{behind, back, front}));

  AdvPortrait& p = *stage_.GetPortrait(stage_.RegistPortrait(0, 0, 0));
  p.SetVisible(true);
  for (int32_t i = 0; i < 3; ++i) {
    stage_.FindPicture(i)->SetVisible(true);
    stage_.FindPicture(i)->SetPosition(100, 100);
  }
  ASSERT_NO_FATAL_FAILURE(loaded());
  draw();
  std::vector<vx::Texture*> order;
  for (const Call& c : sprites_.calls) order.push_back(c.texture);
  EXPECT_EQ(order, (std::vector<vx::Texture*>{texture(122), texture(380), texture(381), texture(121), texture(120)}));

  // Out-of-range priorities become the largest, keeping the behind bit.
  stage_.SetPicturePriority(behind, 0x9000);
  // 0x9000 does not fit below the behind bit, so it becomes 0x7FFF, and with the bit added 0xFFFF.
  // Storing it unchecked would mix the number with the bit.
  EXPECT_EQ(static_cast<uint16_t>(stage_.FindPicture(behind)->GetPriority()), 0xFFFF);
  stage_.SetPicturePriority(front, -1);
  EXPECT_EQ(stage_.FindPicture(front)->GetPriority(), 0x7FFF);
  EXPECT_EQ(stage_.FindPicture(3), nullptr);
}

TEST_F(AdventureStageTest, TheEndOfASceneKeepsOnlyTheOlderPictures) {
  const float rect[4] = {0, 0, 64, 64};
  stage_.RegistPicture(1, -1, 120, rect, false);
  // The returned value is the number of pictures present when the scene starts. Handing it to
  // Reset keeps that many from the front of the list, so picture 121 goes and 120 stays, put back
  // to position 0.
  const int32_t kept = stage_.OnSceneStart();
  stage_.RegistPicture(1, -1, 121, rect, false);
  stage_.FindPicture(0)->SetPosition(50, 50);
  stage_.RegistPortrait(0, 0, 0);
  stage_.Reset(kept);
  EXPECT_EQ(stage_.GetPictureCount(), 1);
  EXPECT_EQ(stage_.FindPicture(0)->GetX(), 0.0f) << "rewound";
  EXPECT_EQ(stage_.GetDrawOrder(), std::vector<int32_t>{0});
  EXPECT_TRUE(stage_.GetPortrait(0)->IsFree());
}

}  // namespace
