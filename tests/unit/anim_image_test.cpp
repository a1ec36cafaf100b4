// Animated images: placement of their quads, fades, stopping and baking,
// on-demand textures, shaders and the playing tests; drawn into a recording
// sprite drawer over a texture container with fake images.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "game/anim/animimage.h"
#include "game/files/filesystem.h"
#include "game/posteffect/spriteshader.h"
#include "support/fake_texture_source.h"
#include "support/recording_sprite_draw.h"

namespace {

using orrin::test::RecordingSpriteDraw;

// Passed as the last argument of SetTexture and RegistTexture. The tests read the texture or draw
// straight after the call or the start, with no wait in between, so they depend on the load being
// done by then.
constexpr uint8_t kLoadNow = 0x02;
// Left, top, right, bottom: a 64 x 32 picture. Placement is about its middle, so at (200, 100)
// with scale 1 it spans 168 to 232 across and 84 to 116 down; the expected edges below all follow
// from the half sizes 32 and 16.
const float kRect[4] = {0.0f, 0.0f, 64.0f, 32.0f};

// Gives each test a fresh container over a fake source, and a drawer that records calls instead of
// drawing. The recorded calls pile up over a test, so clear draw_.calls before any Draw whose
// calls are counted or indexed.
class AnimImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries 3 and 5, which the tests load, lie within these eight files; 99, used for the
    // missing picture, lies outside.
    source_.fileCounts[1] = 8;
    container_.setSource(&source_);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(0, FileGroup::Adventure, false, 0));
  }
  // Images are locals of the test bodies, so they are destroyed before this runs and the container
  // outlives them.
  void TearDown() override { container_.finalize(); }

  // An image at (x, y) holding container entry 0, 3 (loaded).
  std::unique_ptr<CAnimImage> image(float x, float y) {
    auto img = std::make_unique<CAnimImage>(&container_);
    img->SetTexture(0, 3, kRect, kLoadNow);
    img->SetPosition(x, y);
    img->SetVisible(true);
    return img;
  }
  // Returns -1 when the container has no such entry, so an expected 0 also proves that the entry
  // exists and is merely unheld.
  int references(int index) {
    TextureEntry* entry = container_.findEntry(0, index, 0);
    return entry ? entry->referenceCount.load() : -1;
  }

  // Declared before the container, which keeps a pointer to it, so that it is destroyed after the
  // container.
  orrin::test::FakeTextureSource source_;
  CTextureContainer container_;
  RecordingSpriteDraw draw_;
};

// The angle and the centre offset together choose the drawer call: no angle gives a plain quad
// whatever the offset, an angle alone gives drawRotated, and an angle with an offset gives
// drawSprite.
TEST_F(AnimImageTest, QuadsArePlacedFlippedRotatedOrByPivot) {
  struct Case {
    const char* what;
    // cx and cy are offsets from the picture's middle, not from its corner: 8 and 4 put the pivot
    // at (40, 20) inside the 64 x 32 picture.
    float cx, cy, angle;
    bool flip;
    const char* kind;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, false, "draw"},
      {"flipped: left and right exchanged", 0, 0, 0, true, "draw"},
      {"rotated about its centre", 0, 0, 0.5f, false, "drawRotated"},
      {"offset pivot without rotation: a plain quad", 8, 4, 0, false, "draw"},
      {"offset pivot, rotated", 8, 4, 0.5f, false, "drawSprite"},
      {"offset pivot, rotated and flipped: the pivot mirrored", 8, 4, 0.5f, true, "drawSprite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = image(200.0f, 100.0f);
    img->SetCenter(c.cx, c.cy);
    img->SetAngle(c.angle);
    img->SetFlip(c.flip);
    draw_.calls.clear();
    img->Draw(&draw_);
    ASSERT_EQ(draw_.calls.size(), 1u);
    const RecordingSpriteDraw::Call& call = draw_.calls[0];
    EXPECT_EQ(call.kind, c.kind);
    EXPECT_EQ(call.source.right, 64.0f);
    if (call.kind == std::string("drawSprite")) {
      // With drawSprite the offset goes into the pivot and leaves the position alone, which
      // arrives one less than the image's own on both axes. A flip arrives as a negative
      // horizontal scale, with the pivot still at 40.
      EXPECT_EQ(call.x, 199.0f);
      EXPECT_EQ(call.y, 99.0f);
      EXPECT_EQ(call.pivotX, 32.0f + 8.0f);
      EXPECT_EQ(call.pivotY, 16.0f + 4.0f);
      EXPECT_EQ(call.scaleX, c.flip ? -1.0f : 1.0f);
      EXPECT_EQ(call.angle, 0.5f);
    } else {
      // Here the offset is taken off the destination itself: left is 168 without one and 160 with
      // cx 8. A flip swaps the destination's edges, so left (232) is then greater than right
      // (168), and code reading these rectangles must not assume left < right. drawRotated gets
      // the unrotated rectangle.
      const float left = 200.0f - 32.0f - c.cx;
      EXPECT_EQ(call.destination.left, c.flip ? left + 64.0f : left);
      EXPECT_EQ(call.destination.right, c.flip ? left : left + 64.0f);
      EXPECT_EQ(call.destination.top, 100.0f - 16.0f - c.cy);
      EXPECT_EQ(call.destination.bottom, 100.0f + 16.0f - c.cy);
    }
    EXPECT_EQ(call.blendKind, 2);
    EXPECT_EQ(call.drawOption, 2);
  }
  // The origin moves the quad; the tracks' sums move and scale it.
  auto img = image(200.0f, 100.0f);
  // Step tracks give their full value as soon as they run, so halfway through x is 200 + 10 = 210
  // and the horizontal scale is 1 + 1 = 2. The width becomes 128 and the height stays 32; with the
  // origin added the quad runs from 151 to 279, with its top at 91.
  img->AddAnim(eImageChannel::X, eTrackCurve::Step, 10.0f, 0.0f, 1.0f);
  img->AddAnim(eImageChannel::ScaleX, eTrackCurve::Step, 1.0f, 0.0f, 1.0f);
  img->StartAnim(false);
  img->Update(0.5f);
  draw_.calls.clear();
  const ImageOrigin origin{5.0f, 7.0f};
  img->Draw(&draw_, &origin);
  ASSERT_EQ(draw_.calls.size(), 1u);
  EXPECT_EQ(draw_.calls[0].destination.left, 210.0f - 64.0f + 5.0f);
  EXPECT_EQ(draw_.calls[0].destination.right, 210.0f + 64.0f + 5.0f);
  EXPECT_EQ(draw_.calls[0].destination.top, 84.0f + 7.0f);
}

TEST_F(AnimImageTest, QuadsOffTheScreenAreNotSubmitted) {
  struct Case {
    const char* what;
    float x, y, cx, angle;
    bool drawn;
  };
  // The screen is 1280 x 720 and a quad that only touches an edge from outside counts as off it:
  // at x 1312 the left edge is 1312 - 32 = 1280, and at y -16 the bottom is exactly 0, and neither
  // is drawn. At x -31 one pixel column remains inside, so that quad is. The last two rows have
  // both an offset and an angle, which takes them through the drawSprite path.
  const Case cases[] = {
      {"past the left edge", -33.0f, 100.0f, 0, 0, false},
      {"touching the left edge from inside", -31.0f, 100.0f, 0, 0, true},
      {"past the right edge", 1312.0f, 100.0f, 0, 0, false},
      {"above the top", 100.0f, -16.0f, 0, 0, false},
      {"below the bottom", 100.0f, 736.0f, 0, 0, false},
      {"pivoted, far off", -200.0f, 100.0f, 8, 0.5f, false},
      {"pivoted, reaching in", -30.0f, 100.0f, 8, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = image(c.x, c.y);
    img->SetCenter(c.cx, 0.0f);
    img->SetAngle(c.angle);
    draw_.calls.clear();
    img->Draw(&draw_);
    EXPECT_EQ(draw_.calls.size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(AnimImageTest, FadesOnOpaqueAndTransparentImages) {
  auto img = image(100, 100);
  img->FadeIn(0.0f, 1.0f);
  img->StartAnim(false);
  img->Update(0.001f);
  // Tracks hold changes that are added to the image's own alpha, so a fade-in starts from a sum of
  // -1 and ends at 0. The tolerance is wide because the curve has already risen by about 0.002
  // after a millisecond.
  EXPECT_NEAR(1.0f + img->GetTracks().GetSum(eImageChannel::Alpha), 0.0f, 0.01f);
  draw_.calls.clear();
  img->Update(0.499f);
  img->Draw(&draw_);
  ASSERT_EQ(draw_.calls.size(), 1u);
  // Halfway, the ease-out is at 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(draw_.calls[0].color.a, 0.75f, 1e-4f);  // ease-out at half
  img->Update(0.5f);
  EXPECT_NEAR(1.0f + img->GetTracks().GetSum(eImageChannel::Alpha), 1.0f, 1e-5f);

  // Fading out what is already transparent adds nothing; from opaque it reaches 0 at the end.
  auto clear = image(100, 100);
  clear->SetColor(1, 1, 1, 0);
  clear->FadeOut(0.0f, 1.0f);
  EXPECT_TRUE(clear->GetTracks().IsEmpty());
  draw_.calls.clear();
  clear->Draw(&draw_);
  EXPECT_TRUE(draw_.calls.empty());  // alpha 0 draws nothing
  auto opaque = image(100, 100);
  // The two numbers are the start and end times, not a start and a length: the fade is complete at
  // clock 1.0, not 1.5.
  opaque->FadeOut(0.5f, 1.0f);
  opaque->StartAnim(false);
  opaque->Update(1.0f);
  EXPECT_NEAR(1.0f + opaque->GetTracks().GetSum(eImageChannel::Alpha), 0.0f, 1e-6f);
}

TEST_F(AnimImageTest, CoversTheScreenOnlyWhenItsDrawHidesEveryPixel) {
  // The 64 x 32 picture scaled to 1280 x 800 about the screen's centre spans
  // the screen; each case changes one thing.
  struct Case {
    const char* what;
    std::function<void(CAnimImage&)> change;
    bool covers;
  };
  // At scale 20 x 25 the picture is 1280 x 800 and runs from -40 to 760 down. The limits are
  // inclusive: a vertical scale of 22.5 gives exactly 0 to 720 and still covers. Centred at 319
  // the bottom is 719, and a horizontal scale of 19.9 gives a width of 1273.6, so both fall short.
  const Case cases[] = {
      {"as it stands", [](CAnimImage&) {}, true},
      {"flipped", [](CAnimImage& i) { i.SetFlip(true); }, true},
      {"edges exactly on the screen's", [](CAnimImage& i) { i.SetScale(20.0f, 22.5f); }, true},
      {"a pixel short at the bottom", [](CAnimImage& i) { i.SetPosition(640.0f, 319.0f); }, false},
      {"narrower than the screen", [](CAnimImage& i) { i.SetScale(19.9f, 25.0f); }, false},
      {"moved off by a track",
       [](CAnimImage& i) {
         // The track ends at 0.1 and the clock is at 0.2, so its full +10 applies and leaves the
         // left edge at 10.
         i.AddAnim(eImageChannel::X, eTrackCurve::Linear, 10.0f, 0.0f, 0.1f);
         i.StartAnim(false);
         i.Update(0.2f);
       },
       false},
      {"a cell smaller than the picture",
       [](CAnimImage& i) {
         // The cell's size replaces the picture's: 32 x 16 at this scale is only 640 x 400.
         i.AddCellAnim(32, 16, 0, 1, 1.0f);
         i.StartCellAnim(true);
       },
       false},
      {"colour alpha below 1", [](CAnimImage& i) { i.SetColor(1, 1, 1, 0.99f); }, false},
      {"fading in", [](CAnimImage& i) { i.FadeIn(0.0f, 1.0f), i.StartAnim(false), i.Update(0.5f); }, false},
      {"turned", [](CAnimImage& i) { i.SetAngle(0.01f); }, false},
      {"with a shader", [](CAnimImage& i) { i.SetShader(std::make_unique<CInvertShader>()); }, false},
      {"added, not alpha blended", [](CAnimImage& i) { i.SetBlendMode(1); }, false},
      {"hidden", [](CAnimImage& i) { i.SetVisible(false); }, false},
  };
  // A flipped quad has left and right exchanged, hence the min and max.
  const auto screenSpanned = [](const Orrin::Graphics::Rect& r) {
    return std::min(r.left, r.right) <= 0.0f && std::max(r.left, r.right) >= 1280.0f &&
           std::min(r.top, r.bottom) <= 0.0f && std::max(r.top, r.bottom) >= 720.0f;
  };
  TextureEntry* entry = container_.findEntry(0, 3, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = image(640.0f, 360.0f);
    img->SetScale(20.0f, 25.0f);
    ASSERT_NE(entry, nullptr);
    // Read only after image() has loaded the entry. Opacity is a property of the texture, not of
    // the image, and has to be set in each pass because the end of the pass clears it.
    vx::Texture* texture = entry->texture.load();
    ASSERT_NE(texture, nullptr);
    texture->setOpaque(true);
    c.change(*img);
    EXPECT_EQ(img->CoversScreen(), c.covers);
    // It agrees with what Draw does.
    draw_.calls.clear();
    img->Draw(&draw_);
    const bool drawnOver = draw_.calls.size() == 1 && draw_.calls[0].kind == "draw" &&
                           screenSpanned(draw_.calls[0].destination) && draw_.calls[0].color.a == 1.0f;
    // Checked in one direction only: a quad can span the screen and still let what lies behind
    // show through, as with added blending, so a drawn-over screen does not require CoversScreen
    // to be true.
    if (c.covers) {
      EXPECT_TRUE(drawnOver);
    }
    // The same picture with clear texels hides nothing.
    texture->setOpaque(false);
    EXPECT_FALSE(img->CoversScreen());
  }
}

TEST_F(AnimImageTest, StoppingBakesTheEndStateAndHidesWhatEndedOffTheScreen) {
  auto img = image(100, 100);
  img->AddAnim(eImageChannel::X, eTrackCurve::Linear, 50.0f, 0.0f, 1.0f);
  img->AddAnim(eImageChannel::Alpha, eTrackCurve::Linear, -0.5f, 0.0f, 1.0f);
  img->AddAnim(eImageChannel::ShiftX, eTrackCurve::Linear, 16.0f, 0.0f, 1.0f);
  img->StartAnim(false);
  img->Update(0.25f);
  // Stopping applies the tracks' end values, not those of the moment: x becomes 100 + 50 = 150,
  // although at clock 0.25 it had only reached 112.5. The shift is baked into the source
  // rectangle.
  img->StopAnim();
  EXPECT_FLOAT_EQ(img->GetX(), 150.0f);
  EXPECT_FLOAT_EQ(img->GetColor()[3], 0.5f);
  EXPECT_FLOAT_EQ(img->GetRect().left, 16.0f);
  EXPECT_TRUE(img->IsVisible());
  EXPECT_FALSE(img->GetFlags() & CAnimImage::AnimPlaying);
  EXPECT_FALSE(img->GetTracks().HasStarted());

  auto gone = image(100, 100);
  gone->AddAnim(eImageChannel::X, eTrackCurve::Linear, -2000.0f, 0.0f, 1.0f);
  gone->AddAnim(eImageChannel::Alpha, eTrackCurve::Linear, -0.5f, 0.0f, 1.0f);
  gone->StartAnim(false);
  gone->StopAnim();
  EXPECT_FALSE(gone->IsVisible());
  // x would end at -1900, off the screen, so the image is hidden and its alpha stays 1 instead of
  // taking the baked 0.5.
  EXPECT_EQ(gone->GetColor()[3], 1.0f);
  // Faded out to nothing: hidden, alpha back to 1.
  auto faded = image(100, 100);
  faded->FadeOut(0.0f, 1.0f);
  faded->StartAnim(false);
  faded->StopAnim();
  EXPECT_FALSE(faded->IsVisible());
  EXPECT_EQ(faded->GetColor()[3], 1.0f);
}

TEST_F(AnimImageTest, AMissingTextureOrNoContainerDrawsNothing) {
  struct Case {
    const char* what;
    CTextureContainer* container;
    uint16_t index;
  };
  const Case cases[] = {
      {"a picture the container does not have", &container_, 99},
      {"an image without a container", nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw_.calls.clear();
    CAnimImage img(c.container);
    img.SetTexture(0, c.index, kRect, kLoadNow);
    // A failed SetTexture leaves the image without a group and with an empty rectangle, not with
    // the values it was asked for.
    EXPECT_EQ(img.GetTextureGroup(), CAnimImage::NoTexture);
    EXPECT_EQ(img.GetRect().right, 0.0f);
    img.SetVisible(true);
    img.Draw(&draw_);
    // Registering does not fetch, so here the lookup can fail only when the cell animation starts;
    // that path must also end with nothing drawn.
    img.RegistTexture(0, c.index, kRect, kLoadNow);
    img.AddCellAnim(32, 32, 0, 1, 0.1f);
    img.StartCellAnim(false);
    img.Draw(&draw_);
    EXPECT_TRUE(draw_.calls.empty());
  }
  EXPECT_EQ(references(3), 0) << "nothing taken from the container by the image without one";
}

TEST_F(AnimImageTest, OnDemandTexturesAreHeldOnlyWhilePlaying) {
  CAnimImage img(&container_);
  img.RegistTexture(0, 5, kRect, kLoadNow);
  img.AddAnim(eImageChannel::Y, eTrackCurve::Linear, 10.0f, 0.0f, 1.0f);
  img.AddCellAnim(32, 32, 0, 1, 0.5f);
  EXPECT_EQ(references(5), 0);
  img.StartAnim(false);
  img.StartCellAnim(false);
  // Two starts take one reference between them, not one each.
  EXPECT_EQ(references(5), 1);
  EXPECT_TRUE(img.IsVisible());
  img.Update(0.25f);
  img.Draw(&draw_);
  ASSERT_EQ(draw_.calls.size(), 1u);
  EXPECT_EQ(draw_.calls[0].destination.right - draw_.calls[0].destination.left, 32.0f);  // the cell's size
  img.StopAnim();  // the cells still play: still held, tracks rewound, nothing baked
  EXPECT_EQ(references(5), 1);
  EXPECT_EQ(img.GetY(), 0.0f);
  // The last playing component has stopped, so the reference is given back and the image is hidden
  // along with it.
  img.StopCellAnim();
  EXPECT_EQ(references(5), 0);
  EXPECT_FALSE(img.IsVisible());
  // Started again, fetched again; ClearAnim lets go once nothing plays.
  img.StartAnim(false);
  EXPECT_EQ(references(5), 1);
  img.ClearAnim();
  EXPECT_EQ(references(5), 0);
  // A texture set outright is held until Reset.
  img.SetTexture(0, 5, kRect, kLoadNow);
  EXPECT_EQ(references(5), 1);
  // Playing neither adds to nor releases the reference taken by SetTexture, unlike that of a
  // registered texture.
  img.StartAnim(false);
  img.StopAnim();
  EXPECT_EQ(references(5), 1);
  img.Reset();
  EXPECT_EQ(references(5), 0);
}

TEST_F(AnimImageTest, TheFirstActiveShaderAnimationSuppliesTheShader) {
  auto img = image(100, 100);
  auto own = std::make_unique<CInvertShader>();
  // Kept before the move, since the image owns the shader afterwards and the checks below compare
  // addresses.
  CShader* ownShader = own.get();
  img->SetShader(std::move(own));
  // Returns the new animation's index, or -1 when the kind is refused; the refused one takes no
  // index, so the next is 0.
  EXPECT_EQ(img->AddShaderAnim(7, 0, 1), -1);
  EXPECT_EQ(img->AddShaderAnim(0, 1.0f, 2.0f), 0);
  EXPECT_EQ(img->AddShaderAnim(1, 0.5f, 3.0f), 1);
  CShader* first = &img->GetShaderAnim(0)->GetShader();
  CShader* second = &img->GetShaderAnim(1)->GetShader();
  EXPECT_EQ(img->GetDrawShader(), ownShader);  // not playing yet
  img->StartShaderAnim(false);
  struct Step {
    float dt;
    CShader* want;
  };
  // The clock reads 0.25, 0.75, 1.25, 2.25 and 3.25. The animations run from 1 to 2 and from 0.5
  // to 3, so at 1.25 both are active and the lower index wins, although the other began earlier.
  // With none active the image's own shader is used again.
  const Step steps[] = {{0.25f, ownShader}, {0.5f, second}, {0.5f, first}, {1.0f, second}, {1.0f, ownShader}};
  for (const Step& s : steps) {
    img->Update(s.dt);
    EXPECT_EQ(img->GetDrawShader(), s.want) << "clock " << img->GetShaderAnim(0)->GetElapsed();
  }
  // Drawn through a shader: blend None and mode value 0; then the state is reset.
  draw_.calls.clear();
  img->Draw(&draw_);
  ASSERT_EQ(draw_.calls.size(), 1u);
  EXPECT_EQ(draw_.calls[0].blendKind, 0);
  EXPECT_EQ(draw_.calls[0].drawOption, 0);
  EXPECT_EQ(draw_.getBlendKind(), 2);
  // A stopped image that owns its texture loses its shader animations.
  img->StopShaderAnim();
  EXPECT_EQ(img->GetShaderAnim(0), nullptr);
}

TEST_F(AnimImageTest, PlayingFiniteAndLoopingComponents) {
  auto img = image(100, 100);
  EXPECT_FALSE(img->IsPlaying());
  img->AddAnim(eImageChannel::X, eTrackCurve::Linear, 1.0f, 0.0f, 1.0f);
  img->StartAnim(false);
  EXPECT_TRUE(img->IsPlaying());
  EXPECT_TRUE(img->IsPlayingFinite());
  EXPECT_FALSE(img->IsLooping());
  img->Finish();  // no repeating track: stopped and baked
  EXPECT_FALSE(img->IsPlaying());
  // Finish bakes the end value, 100 + 1, although Update never ran.
  EXPECT_FLOAT_EQ(img->GetX(), 101.0f);

  auto looping = image(100, 100);
  looping->AddAnimLoop(static_cast<int>(eImageChannel::Hue), 1, 1.0f, 0.0f, 2.0f);
  looping->StartAnim(false);
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_FALSE(looping->IsPlayingFinite());
  EXPECT_TRUE(looping->IsLooping());
  looping->Finish();  // a repeating track: keeps playing
  EXPECT_TRUE(looping->IsPlaying());

  auto cells = image(100, 100);
  cells->AddCellAnim(0, 32, 0, 3, 0.1f);  // refused
  EXPECT_TRUE(cells->GetCells().IsEmpty());
  cells->AddCellAnim(16, 32, 0, 3, 0.1f);
  // Started as a loop, the cells have no end: they count as looping, not as finite, and still play
  // after ten seconds.
  cells->StartCellAnim(true);
  EXPECT_TRUE(cells->IsLooping());
  EXPECT_FALSE(cells->IsPlayingFinite());
  cells->Update(10.0f);
  EXPECT_TRUE(cells->IsPlaying());
}

TEST_F(AnimImageTest, HueSaturationValueChannelsTintTheColour) {
  struct Case {
    const char* what;
    float h, s, v;
    float r, g, b;
  };
  // Hue is measured in turns: 1 + 2/3 wraps to 2/3, which is blue. The last row shows that
  // channels adding up to 0 still tint: value 0 gives black, not the untouched colour.
  const Case cases[] = {
      {"hue 0: red", 0, 1, 1, 1, 0, 0},
      {"a third: green", 1.0f / 3.0f, 1, 1, 0, 1, 0},
      {"hue wraps by whole turns", 1.0f + 2.0f / 3.0f, 1, 1, 0, 0, 1},
      {"no saturation: grey at the value", 0.4f, 0, 0.5f, 0.5f, 0.5f, 0.5f},
      {"all three at 0: black", 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = image(100, 100);
    const float values[3] = {c.h, c.s, c.v};
    // Relies on saturation and value directly following Hue in eImageChannel; reordering the enum
    // would break this. Curve 0 gives the full value at half time, so the sums equal the table's
    // numbers.
    for (int i = 0; i < 3; ++i) img->AddAnim(static_cast<int>(eImageChannel::Hue) + i, 0, values[i], 0.0f, 1.0f);
    EXPECT_TRUE(img->GetFlags() & CAnimImage::HsvColor);
    img->StartAnim(false);
    img->Update(0.5f);
    draw_.calls.clear();
    img->Draw(&draw_);
    ASSERT_EQ(draw_.calls.size(), 1u);
    EXPECT_NEAR(draw_.calls[0].color.r, c.r, 1e-4f);
    EXPECT_NEAR(draw_.calls[0].color.g, c.g, 1e-4f);
    EXPECT_NEAR(draw_.calls[0].color.b, c.b, 1e-4f);
  }
}

TEST_F(AnimImageTest, ResetAnimStateAndReset) {
  auto img = image(100, 100);
  img->SetShader(std::make_unique<CMonotoneShader>());
  img->AddAnim(eImageChannel::X, eTrackCurve::Linear, 1.0f, 0.0f, 1.0f);
  img->StartAnim(true);
  img->Update(0.5f);
  // The position goes to 0, not back to the 100 given by image(), and the image's own shader is
  // dropped as well. Reset below goes further: it also empties the tracks and lets go of the
  // texture.
  img->ResetAnimState();
  EXPECT_EQ(img->GetX(), 0.0f);
  EXPECT_EQ(img->GetShader(), nullptr);
  EXPECT_EQ(img->GetFlags(), 0);
  EXPECT_FALSE(img->GetTracks().HasStarted());
  img->Reset();
  EXPECT_EQ(img->GetTextureEntry(), nullptr);
  EXPECT_TRUE(img->GetTracks().IsEmpty());
  EXPECT_EQ(img->GetTextureGroup(), CAnimImage::NoTexture);
}

}  // namespace
