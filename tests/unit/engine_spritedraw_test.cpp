// The sprite drawer on the engine renderer: how blend kinds, fills and
// grayscale choose the renderer's blend mode and shader, and the quads each
// drawing call builds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "support/engine_renderer.h"
#include "vx/graphics/texture.h"

namespace {

using Orrin::ResultFailed;
using Orrin::ResultOk;
using Orrin::Graphics::QzRenderer;
using Orrin::Graphics::QzSpriteDraw;
using Orrin::Graphics::Rect;
using Orrin::Graphics::Vertex48;

// Checks a sprite drawer through what it leaves in the renderer: the blend description and shader
// after a call, and the vertices it queues. The fixture opens a frame and begins the drawer, so a
// test starts in the begun state with a 64 by 32 texture at hand. State tests change the
// renderer's blend mode or shader behind the drawer's back and look at whether the next call puts
// its own back. Geometry tests take the newest draw from lastDrawVertices(), which flushes the
// frame, and hand it to expectCorners().
class EngineSpriteDraw : public orrin::test::EngineRendererTest {
 protected:
  void SetUp() override {
    EngineRendererTest::SetUp();
    // The expected texture coordinates below are texels divided by this 64 by 32 size, and a draw
    // without a destination takes its size from it, so a change here changes those numbers.
    texture_ = makeTexture(31, 64, 32);
    ASSERT_NE(texture_, nullptr);
    beginFrame();
    // The drawer stays begun for the test body; a test that wants begin() to succeed again has to
    // call end() first.
    ASSERT_EQ(sprites().begin(), ResultOk);
  }

  // Finds the slot by comparing shader pointers, so the result can be set against the index given
  // to setShaderByIndex(). It is -1 when the current shader is in none of the slots.
  int currentShaderIndex() {
    for (int i = 0; i < QzRenderer::ShaderCount; ++i)
      if (renderer_->getCurrentShader() == renderer_->getShader(i)) return i;
    return -1;
  }
  // Reads the colour destination factor of the first render target. That is enough to tell
  // additive blending (One) from ordinary alpha blending (InvSrcAlpha).
  vx::BlendFactor destinationFactor() {
    return vx::decode(renderer_->getBlendDescription()).targets[0].color.destination;
  }
  // The vertices of the frame's last draw as the framework received them
  // (positions through the renderer's transforms, which are identity in x and y).
  std::vector<Vertex48> lastDrawVertices() {
    const auto& drawn = flush();
    // An ASSERT cannot be used in a function that returns a value, so an empty queue is only
    // recorded here. The empty vector returned next then fails the size check in expectCorners().
    EXPECT_FALSE(drawn.empty());
    return drawn.empty() ? std::vector<Vertex48>{} : verticesOf(drawn.back());
  }
  // Both tables list the corners as top-left, bottom-left, top-right, bottom-right, the order the
  // drawer writes them in. The size is asserted first because the loop reads four elements. A
  // failed ASSERT leaves only this helper, and the calling test runs on.
  static void expectCorners(const std::vector<Vertex48>& v, const float xy[4][2], const float uv[4][2]) {
    ASSERT_EQ(v.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      // Positions get a tolerance because some come out of a rotation, where the sine and cosine
      // of a float angle are rounded.
      EXPECT_NEAR(v[i].position[0], xy[i][0], 1e-4) << "corner " << i;
      EXPECT_NEAR(v[i].position[1], xy[i][1], 1e-4) << "corner " << i;
      EXPECT_FLOAT_EQ(v[i].texcoord[0], uv[i][0]) << "corner " << i;
      EXPECT_FLOAT_EQ(v[i].texcoord[1], uv[i][1]) << "corner " << i;
    }
  }

  std::shared_ptr<vx::Texture> texture_;
};

TEST_F(EngineSpriteDraw, BlendKindsChooseTheBlendModeAndShader) {
  using vx::BlendFactor;
  // The last three fields are what the renderer must show after the draw. Kinds 0 and 5 keep the
  // preset blending, and without grayscale also shader 4; with grayscale, kind 5 still selects
  // shader 5. Kind 3 expects the same factor as the preset, so there it is the shader going from 4
  // to 0 that shows the change.
  struct Case {
    int kind;
    bool grayscale;
    bool blendEnabled;
    BlendFactor destination;
    int shader;
  };
  // Each case starts from additive blending and the transition shader, set
  // by someone else, so that "unchanged" shows.
  const Case cases[] = {
      {1, false, true, BlendFactor::InvSrcAlpha, 0}, {2, false, true, BlendFactor::InvSrcAlpha, 0},
      {3, false, true, BlendFactor::One, 0},         {4, false, true, BlendFactor::InvSrcAlpha, 0},
      {0, false, true, BlendFactor::One, 4},         {5, false, true, BlendFactor::One, 4},
      {2, true, true, BlendFactor::InvSrcAlpha, 5},  {5, true, true, BlendFactor::One, 5},
  };
  // Neighbouring rows use different kinds, so each draw has a new kind to apply. With the same
  // kind twice in a row, the drawer could take its state as already applied and leave the preset
  // shader alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.grayscale ? " grayscale" : ""));
    if (c.grayscale) {
      sprites().enableGrayscale();
    } else {
      sprites().disableGrayscale();
    }
    renderer_->setBlendMode(QzRenderer::BlendAdditive);
    renderer_->setShaderByIndex(4);
    sprites().setBlendKind(c.kind);
    ASSERT_EQ(sprites().draw(texture_.get(), nullptr, nullptr), ResultOk);
    EXPECT_EQ(vx::decode(renderer_->getBlendDescription()).targets[0].enable, c.blendEnabled);
    EXPECT_EQ(destinationFactor(), c.destination);
    EXPECT_EQ(currentShaderIndex(), c.shader);
    // Kinds 0 and 5 count as applied too, although they leave the blend mode as it was.
    EXPECT_EQ(sprites().getAppliedBlendKind(), c.kind);
  }
}

TEST_F(EngineSpriteDraw, AFillForcesTheNextTexturedDrawToApplyItsStateAgain) {
  sprites().setBlendKind(3);
  sprites().draw(texture_.get(), nullptr, nullptr);
  EXPECT_EQ(destinationFactor(), vx::BlendFactor::One);

  // The fill keeps the blend mode and selects the fill shader.
  ASSERT_EQ(sprites().fillRect({0, 0, 0, 0.5f}, nullptr), ResultOk);
  EXPECT_EQ(destinationFactor(), vx::BlendFactor::One);
  EXPECT_EQ(currentShaderIndex(), 1);
  // This marker makes the next textured draw set its blend mode and shader again, even though the
  // blend kind is still 3.
  EXPECT_EQ(sprites().getAppliedBlendKind(), QzSpriteDraw::KindNotApplied);

  // Someone else's blend mode is replaced by the draw's own again.
  renderer_->setBlendMode(QzRenderer::BlendNone);
  sprites().draw(texture_.get(), nullptr, nullptr);
  EXPECT_EQ(destinationFactor(), vx::BlendFactor::One);
  EXPECT_EQ(currentShaderIndex(), 0);

  // While the kind stays applied, a shader chosen by someone else stays.
  renderer_->setShaderByIndex(8);
  sprites().draw(texture_.get(), nullptr, nullptr);
  EXPECT_EQ(currentShaderIndex(), 8);
}

// The blend kind stays the same throughout, so switching grayscale must by itself be enough to get
// the shader chosen again: 0 to 5, then back to 0.
TEST_F(EngineSpriteDraw, GrayscaleSwitchesTheTexturedShader) {
  sprites().enableGrayscale();
  sprites().draw(texture_.get(), nullptr, nullptr);
  EXPECT_EQ(currentShaderIndex(), 5);
  sprites().disableGrayscale();
  sprites().draw(texture_.get(), nullptr, nullptr);
  EXPECT_EQ(currentShaderIndex(), 0);
}

TEST_F(EngineSpriteDraw, BeginResetsTheStateAndFailsWhenBegun) {
  // SetUp has already begun the drawer, so this second begin() is refused.
  EXPECT_EQ(sprites().begin(), ResultFailed);
  // These three values all differ from the defaults, so the checks after the next begin() can see
  // the reset. No draw follows, which is why kind 2 remains the last one applied.
  sprites().setBlendKind(3);
  sprites().setDrawOption(7);
  sprites().setColor(0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(sprites().end(), ResultOk);
  renderer_->setShaderByIndex(8);
  ASSERT_EQ(sprites().begin(), ResultOk);
  EXPECT_EQ(sprites().getBlendKind(), 2);
  EXPECT_EQ(sprites().getDrawOption(), 2);
  EXPECT_EQ(sprites().getColor(), (vx::Color{1, 1, 1, 1}));
  // Applied at once, even though kind 2 was the kind last applied.
  EXPECT_EQ(currentShaderIndex(), 0);
  EXPECT_EQ(destinationFactor(), vx::BlendFactor::InvSrcAlpha);
}

TEST_F(EngineSpriteDraw, TexturedCallsWithoutATextureFailAndDrawNothing) {
  // Vertices, indices and rectangle are all supplied, so the null texture is what each call has to
  // refuse.
  Vertex48 v[4] = {};
  uint16_t i[6] = {};
  const Rect r{0, 0, 8, 8};
  const std::vector<std::function<Orrin::QzResult()>> calls = {
      [&] { return sprites().draw(nullptr, &r, nullptr); },
      [&] { return sprites().drawRotated(nullptr, &r, nullptr, 1.0f); },
      [&] { return sprites().drawSprite(nullptr, 0, 0, 0, 0, 8, 8, 0, 0, 1, 1, 0); },
      [&] { return sprites().drawSpriteUV(nullptr, 0, 0, 0, 0, 1, 1, 8, 8, 0, 0, 1, 1, 0); },
      [&] { return sprites().drawFlipped(nullptr, &r, nullptr, true, false, false); },
      [&] { return sprites().drawIndexed(nullptr, v, 4, i, 2); },
      [&] { return sprites().buildQuad(v, i, 0, nullptr, &r, nullptr); },
  };
  // EXPECT lets the loop go on after a failure, and the index in the message tells which call it
  // was.
  for (size_t n = 0; n < calls.size(); ++n) EXPECT_EQ(calls[n](), ResultFailed) << "call " << n;
  EXPECT_EQ(framework_.getQueue().getCount(), 0u);
}

TEST_F(EngineSpriteDraw, DrawCoversTheDestinationWithTheSourceAndTheColour) {
  sprites().setColor(0.5f, 0.25f, 1.0f, 0.75f);
  // Rectangles hold left, top, right and bottom, not a width and height: this one is 100 wide and
  // 50 high. The source below becomes 16/64 = 0.25 to 48/64 = 0.75 across and 8/32 = 0.25 to 24/32
  // = 0.75 down.
  const Rect destination{10, 20, 110, 70};
  const Rect source{16, 8, 48, 24};
  sprites().draw(texture_.get(), &destination, &source);
  const std::vector<Vertex48> v = lastDrawVertices();
  const float xy[4][2] = {{10, 20}, {10, 70}, {110, 20}, {110, 70}};
  const float uv[4][2] = {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.25f}, {0.75f, 0.75f}};
  expectCorners(v, xy, uv);
  for (const Vertex48& vertex : v) {
    EXPECT_EQ(std::vector<float>(vertex.color, vertex.color + 4), (std::vector<float>{0.5f, 0.25f, 1.0f, 0.75f}));
  }
  // Null rectangles: the texture's size at (0, 0), the whole texture.
  sprites().draw(texture_.get(), nullptr, nullptr);
  const float whole[4][2] = {{0, 0}, {0, 32}, {64, 0}, {64, 32}};
  const float all[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  expectCorners(lastDrawVertices(), whole, all);
}

TEST_F(EngineSpriteDraw, FillsCoverTheirRectangleWithTheirOwnColours) {
  sprites().setColor(0, 0, 0, 0);  // not used by fills
  sprites().fillRect({1, 0, 0, 1}, nullptr);
  std::vector<Vertex48> v = lastDrawVertices();
  // Without a rectangle, a fill spans 0 to 2000 both ways.
  const float everything[4][2] = {{0, 0}, {0, 2000}, {2000, 0}, {2000, 2000}};
  const float zero[4][2] = {};
  expectCorners(v, everything, zero);
  // The drawer's own colour was set to all zeros, so a 1 in either channel can only come from the
  // fill's argument.
  EXPECT_EQ(v[0].color[0], 1.0f);
  EXPECT_EQ(v[3].color[3], 1.0f);

  const Rect r{5, 6, 7, 8};
  // The colours are given clockwise from the top-left: red top-left, green top-right, blue
  // bottom-right, white bottom-left. The vertices go column by column, so the fourth argument ends
  // up in v[1].
  sprites().fillRectGradient(&r, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1});
  v = lastDrawVertices();
  // Corners in drawing order: top-left, bottom-left, top-right, bottom-right.
  EXPECT_EQ(std::vector<float>(v[0].color, v[0].color + 3), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(std::vector<float>(v[1].color, v[1].color + 3), (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(std::vector<float>(v[2].color, v[2].color + 3), (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(std::vector<float>(v[3].color, v[3].color + 3), (std::vector<float>{0, 0, 1}));
}

TEST_F(EngineSpriteDraw, SpritesPutThePivotOnThePixelCentreScaleTurnAndMirror) {
  struct Case {
    const char* what;
    float source[4];  // left, top, right, bottom
    float pivot[2], scale[2], angle;
    float xy[4][2];
    float uv[4][2];
  };
  // The pivot lands on the position plus half a pixel, (100.5, 50.5). With pivot (16, 8) and scale
  // (2, 0.5), the left edge is 100.5 - 16 * 2 = 68.5 and the top 50.5 - 8 * 0.5 = 46.5. The
  // quarter turn takes the bottom-left offset (0, 16) to (-16, 0), hence (84.5, 50.5). A
  // right-to-left source keeps a positive size and swaps only the texture coordinates.
  const Case cases[] = {
      {"plain", {0, 0, 32, 16}, {0, 0}, {1, 1}, 0,
       {{100.5f, 50.5f}, {100.5f, 66.5f}, {132.5f, 50.5f}, {132.5f, 66.5f}},
       {{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}}},
      {"pivot and scale", {0, 0, 32, 16}, {16, 8}, {2, 0.5f}, 0,
       {{68.5f, 46.5f}, {68.5f, 54.5f}, {132.5f, 46.5f}, {132.5f, 54.5f}},
       {{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}}},
      {"below the rotation threshold", {0, 0, 32, 16}, {0, 0}, {1, 1}, 0.0000005f,
       {{100.5f, 50.5f}, {100.5f, 66.5f}, {132.5f, 50.5f}, {132.5f, 66.5f}},
       {{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}}},
      {"a quarter turn about the pivot", {0, 0, 32, 16}, {0, 0}, {1, 1}, std::numbers::pi_v<float> / 2,
       {{100.5f, 50.5f}, {84.5f, 50.5f}, {100.5f, 82.5f}, {84.5f, 82.5f}},
       {{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}}},
      {"mirrored by a right-to-left source", {32, 0, 0, 16}, {0, 0}, {1, 1}, 0,
       {{100.5f, 50.5f}, {100.5f, 66.5f}, {132.5f, 50.5f}, {132.5f, 66.5f}},
       {{0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(sprites().drawSprite(texture_.get(), 100, 50, c.source[0], c.source[1], c.source[2], c.source[3],
                                   c.pivot[0], c.pivot[1], c.scale[0], c.scale[1], c.angle),
              ResultOk);
    expectCorners(lastDrawVertices(), c.xy, c.uv);
  }

  // The same sprite with its texture coordinates given directly.
  sprites().drawSpriteUV(texture_.get(), 100, 50, 0.1f, 0.2f, 0.3f, 0.4f, 32, 16, 0, 0, 1, 1, 0);
  // Same corners as the plain case. The size comes from the 32 and 16 passed in, since texture
  // coordinates alone do not give it here.
  const float xy[4][2] = {{100.5f, 50.5f}, {100.5f, 66.5f}, {132.5f, 50.5f}, {132.5f, 66.5f}};
  const float uv[4][2] = {{0.1f, 0.2f}, {0.1f, 0.4f}, {0.3f, 0.2f}, {0.3f, 0.4f}};
  expectCorners(lastDrawVertices(), xy, uv);
}

TEST_F(EngineSpriteDraw, RotatedDrawsTurnAboutTheDestinationCentre) {
  const Rect destination{0, 0, 20, 10};
  sprites().drawRotated(texture_.get(), &destination, nullptr, std::numbers::pi_v<float>);
  // Half a turn about the centre (10, 5) sends the top-left corner (0, 0) to (20, 10). Unlike
  // drawSprite(), no half pixel is added.
  const float xy[4][2] = {{20, 10}, {20, 0}, {0, 10}, {0, 0}};
  const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  expectCorners(lastDrawVertices(), xy, uv);
}

TEST_F(EngineSpriteDraw, FlippedDrawsTransposeFirstThenMirror) {
  // Texture coordinates of the corners top-left, bottom-left, top-right, bottom-right.
  const float TL[2] = {0, 0}, BL[2] = {0, 1}, TR[2] = {1, 0}, BR[2] = {1, 1};
  struct Case {
    bool h, v, t;
    const float* uv[4];
  };
  // Each row names the texture corner seen at each quad corner. Transposing gives TL, TR, BL, BR;
  // mirroring that horizontally swaps the left and right pairs into BL, BR, TL, TR. Mirroring
  // first would give TR, TL, BR, BL instead, so the fifth row fixes the order.
  const Case cases[] = {
      {false, false, false, {TL, BL, TR, BR}}, {true, false, false, {TR, BR, TL, BL}},
      {false, true, false, {BL, TL, BR, TR}},  {false, false, true, {TL, TR, BL, BR}},
      // Transpose with one flip: a quarter turn.
      {true, false, true, {BL, BR, TL, TR}},   {true, true, true, {BR, BL, TR, TL}},
  };
  const Rect destination{0, 0, 16, 16};
  const float xy[4][2] = {{0, 0}, {0, 16}, {16, 0}, {16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "h " << c.h << " v " << c.v << " transpose " << c.t);
    sprites().drawFlipped(texture_.get(), &destination, nullptr, c.h, c.v, c.t);
    // The table holds pointers to corners, while expectCorners() needs one contiguous array of
    // pairs.
    float uv[4][2];
    for (int i = 0; i < 4; ++i) {
      uv[i][0] = c.uv[i][0];
      uv[i][1] = c.uv[i][1];
    }
    expectCorners(lastDrawVertices(), xy, uv);
  }
}

TEST_F(EngineSpriteDraw, BuildQuadWritesTheQuadAndItsIndicesWithoutDrawing) {
  Vertex48 v[4];
  uint16_t indices[6];
  const Rect destination{1, 2, 3, 4};
  ASSERT_EQ(sprites().buildQuad(v, indices, 8, texture_.get(), &destination, nullptr), ResultOk);
  // The base 8 is added to each index. Taken off again, the triangles are 0, 3, 2 and 0, 1, 3:
  // top-left, bottom-right, top-right, then top-left, bottom-left, bottom-right.
  EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), (std::vector<uint16_t>{8, 11, 10, 8, 9, 11}));
  EXPECT_EQ(v[1].position[0], 1.0f);
  EXPECT_EQ(v[1].position[1], 4.0f);
  EXPECT_EQ(v[2].texcoord[0], 1.0f);
  EXPECT_EQ(v[3].position[3], 1.0f);
  EXPECT_EQ(framework_.getQueue().getCount(), 0u);

  // Built geometry drawn through drawIndexed keeps its vertices as they are.
  const uint16_t local[6] = {0, 3, 2, 0, 1, 3};
  ASSERT_EQ(sprites().drawIndexed(texture_.get(), v, 4, local, 2), ResultOk);
  const std::vector<Vertex48> drawn = lastDrawVertices();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[1].position[1], 4.0f);
}

}  // namespace
