// The engine renderer's 1280 x 720 canvas on GL: painter's order, the canvas
// scaled to windows of other sizes, blending, and a reference image of a
// canvas that mixes every kind of draw.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "support/engine_gl.h"
#include "support/golden_image.h"

namespace {

using Orrin::Graphics::Rect;
using orrin::test::Rgba;

// Rects here are left, top, right, bottom in canvas units, while at() reads target pixels, so each
// test converts between the two by its target's size.
class EngineCanvas : public orrin::test::EngineGLTest {};

// At a quarter of canvas size the first rect covers x 40 to 160, y 40 to 120 and the second x 100
// to 220, y 80 to 160. Pixel (130, 100) lies in the overlap, and the other two samples lie in one
// rect each.
TEST_F(EngineCanvas, OverlappingSpritesDrawInSubmissionOrder) {
  auto target = makeTarget(320, 180);
  scaleCanvasTo(320, 180);
  auto red = solidTexture({255, 0, 0, 255});
  auto blue = solidTexture({0, 0, 255, 255});
  const Rect first{160, 160, 640, 480};
  const Rect second{400, 320, 880, 640};
  // Different textures, so different states: the order still holds.
  frame(*target, [&] {
    sprites().draw(red.get(), &first, nullptr);
    sprites().draw(blue.get(), &second, nullptr);
  });
  expectNear(at(60, 60), {255, 0, 0, 255}, 0);
  expectNear(at(130, 100), {0, 0, 255, 255}, 0);
  expectNear(at(200, 140), {0, 0, 255, 255}, 0);
  // The same rects in the opposite order must turn the overlap red; this rules out a fixed order
  // by texture. Pixel (10, 10) is in neither rect and shows the cleared black.
  frame(*target, [&] {
    sprites().draw(blue.get(), &second, nullptr);
    sprites().draw(red.get(), &first, nullptr);
  });
  expectNear(at(130, 100), {255, 0, 0, 255}, 0);
  expectNear(at(200, 140), {0, 0, 255, 255}, 0);
  expectNear(at(10, 10), {0, 0, 0, 255}, 0);
}

TEST_F(EngineCanvas, TheCanvasScalesToTheWindow) {
  // Both sizes are 16:9 like the canvas, so it fills the window without bars, scaled by 1.5 and by
  // 0.5.
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{640, 360}}) {
    SCOPED_TRACE(::testing::Message() << w << " x " << h);
    auto target = makeTarget(w, h);
    scaleCanvasTo(w, h);
    const Rect topLeft{0, 0, 640, 360};
    const Rect bottomRight{640, 360, 1280, 720};
    frame(*target, [&] {
      sprites().fillRect({1, 1, 1, 1}, &topLeft);
      sprites().fillRect({0, 1, 0, 1}, &bottomRight);
    });
    // Samples sit on both sides of the centre with tolerance 0, so an edge that is off by one
    // pixel or softened fails. For 1920 wide, pixel 959 is still white and 960 is not.
    expectNear(at(0, 0), {255, 255, 255, 255}, 0);
    expectNear(at(w / 2 - 1, h / 2 - 1), {255, 255, 255, 255}, 0);
    expectNear(at(w / 2, h / 2 - 1), {0, 0, 0, 255}, 0);
    expectNear(at(w / 2, h / 2), {0, 255, 0, 255}, 0);
    expectNear(at(w - 1, h - 1), {0, 255, 0, 255}, 0);
    expectNear(at(w - 1, 0), {0, 0, 0, 255}, 0);
  }
}

TEST_F(EngineCanvas, BlendKindsMixWithWhatIsBelow) {
  auto target = makeTarget(64, 36);
  scaleCanvasTo(64, 36);
  auto white = solidTexture({255, 255, 255, 255});
  auto green = solidTexture({0, 100, 0, 255});
  const Rect left{0, 0, 640, 720};
  const Rect right{640, 0, 1280, 720};
  frame(*target, [&] {
    sprites().fillRect({100 / 255.0f, 0, 0, 1}, nullptr);
    sprites().setColor(1, 1, 1, 0.5f);
    sprites().draw(white.get(), &left, nullptr);  // alpha: halfway to white
    // Back to opaque white, so the green's 100 is added at full strength.
    sprites().setColor(1, 1, 1, 1);
    sprites().setBlendKind(3);
    sprites().draw(green.get(), &right, nullptr);  // additive
  });
  // Red is 0.5 x 255 + 0.5 x 100 = 177.5 and green 0.5 x 255 = 127.5. Alpha ends as the source's
  // own 0.5, about 128, and is not mixed with the 255 below.
  expectNear(at(10, 10), {178, 128, 128, 128}, 1);
  expectNear(at(50, 10), {100, 100, 0, 255}, 1);
}

// Every kind of draw on one canvas: gradient, textured, rotated, pivoted,
// mirrored, flipped, grayscale, additive, translucent fill, indexed geometry.
void drawMixedCanvas(Orrin::Graphics::IOrrinSpriteDraw& s, vx::Texture* checker, vx::Texture* mask) {
  const Rect all{0, 0, 1280, 720};
  s.fillRectGradient(&all, {0.1f, 0.1f, 0.3f, 1}, {0.3f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.1f, 1}, {0, 0, 0, 1});
  const Rect a{40, 40, 360, 360};
  s.draw(checker, &a, nullptr);
  // The top left 4 x 4 texels of the 8 x 8 checker, which hold only its first two colours.
  const Rect quarter{0, 0, 4, 4};
  const Rect b{400, 40, 560, 200};
  s.drawRotated(checker, &b, &quarter, std::numbers::pi_v<float> / 6);
  s.drawSprite(checker, 700, 120, 8, 0, 0, 8, 4, 4, 12, 8, 0.4f);  // mirrored, pivoted, scaled, turned
  const Rect c{860, 40, 1020, 200};
  s.drawFlipped(checker, &c, nullptr, true, false, true);
  s.enableGrayscale();
  const Rect d{1060, 40, 1240, 220};
  s.draw(checker, &d, nullptr);
  s.disableGrayscale();
  s.setBlendKind(3);
  s.setColor(0.6f, 0.6f, 0.6f, 1);
  const Rect e{200, 240, 600, 500};
  s.draw(mask, &e, nullptr);
  // Blend kind and colour go back before the fill, which would otherwise follow the additive
  // draw's settings.
  s.setBlendKind(2);
  s.setColor(1, 1, 1, 1);
  const Rect f{500, 400, 1000, 680};
  s.fillRect({1, 1, 0, 0.4f}, &f);
  Orrin::Graphics::Vertex48 v[4];
  uint16_t indices[6];
  const Rect g{1040, 420, 1240, 680};
  // buildQuad fills four vertices and six indices counted from vertex 0; drawIndexed then takes
  // the 4 vertices and 2 triangles.
  s.buildQuad(v, indices, 0, checker, &g, &quarter);
  s.drawIndexed(checker, v, 4, indices, 2);
  s.drawSpriteUV(checker, 100, 560, 0, 0, 0.5f, 1, 200, 100, 0, 0, 1, 1, 0);
}

TEST_F(EngineCanvas, AMixedCanvasMatchesItsReferenceImage) {
  constexpr int kW = 320, kH = 180;
  auto target = makeTarget(kW, kH);
  scaleCanvasTo(kW, kH);
  // An 8 x 8 checker of four colours, and a red ramp.
  std::vector<Rgba> checkerTexels;
  const Rgba colours[4] = {{230, 60, 60, 255}, {60, 200, 80, 255}, {70, 90, 230, 255}, {240, 220, 60, 160}};
  // Squares are 2 x 2 texels, with colours 0 and 1 in the upper half and 2 and 3 in the lower.
  // Texel (2, 4) gives (1 + 2) % 2 + 2 = 3, the translucent one.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) checkerTexels.push_back(colours[(x / 2 + y / 2) % 2 + 2 * (y / 4)]);
  auto checker = makeTexture(8, 8, checkerTexels);
  std::vector<Rgba> ramp;
  // Red grows to the right and green downwards, from 0 to 224 in steps of 32, so a mirrored or
  // turned picture would look different.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ramp.push_back({x * 32, y * 32, 128, 255});
  auto mask = makeTexture(8, 8, ramp);
  frame(*target, [&] { drawMixedCanvas(sprites(), checker.get(), mask.get()); });
  // 320 x 180 x 4 = 230400 bytes; a short read-back stops the test before the comparison uses it.
  ASSERT_EQ(pixels_.size(), size_t{kW} * kH * 4);

  orrin::test::ExpectMatchesGolden(pixels_, kW, kH, "engine_mixed_canvas.png");
}

}  // namespace
