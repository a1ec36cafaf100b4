// One frame of the physics debug view drawn on the software GL of SDL's
// offscreen driver: a grid, a box outline and a circle, read back pixel by
// pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/gl_system.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/math/matrix.h"
#include "vx/physics2d/debugdraw.h"
#include "vx/physics2d/physicsbody2d.h"
#include "vx/physics2d/physicsshape2d.h"
#include "vx/physics2d/physicsworld2d.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"

namespace {

using namespace vx;
using orrin::test::pixelAt;
using orrin::test::readPixels;
using orrin::test::Rgba;

// Queues a grid and the outlines of two physics shapes on one view of the shared Renderer, flushes
// once and probes single pixels of the result. SetUp creates that renderer and sets the view up so
// that one world unit is one pixel, which lets the test derive the probe positions from the shape
// sizes. The world is never stepped, so the bodies stay where they were created.
constexpr int kDebugSize = 128;
constexpr uint8_t kDebugView = 2;

class PhysicsDebugFrameTest : public orrin::test::GLSystemTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(initResult_, 0) << "no GL device";
    GraphicsSystem* system = GraphicsSystem::getInstance();
    system->getGraphicsContext(0)->clearState();
    // The debug drawing calls take a view but no renderer, so the test sets up the shared instance
    // and not one of its own.
    Renderer* renderer = Renderer::createInstance();
    ApplicationSettings settings;
    settings.transientCommandBufferSize = 1 << 20;
    settings.dynamicVertexBufferSize = 1 << 20;
    settings.dynamicIndexBufferSize = 1 << 18;
    ASSERT_TRUE(renderer->initialize(settings));
    target_ = system->getGraphicsDevice()->createRenderTarget(1, kDebugSize, kDebugSize, PixelFormat::R8G8B8A8_UNORM);
    ASSERT_NE(target_, nullptr);
    RenderTarget* t = target_.get();
    // Pixels, y down.
    renderer->setRenderTargets(kDebugView, 1, &t, nullptr);
    // Left 0, right 128, bottom 128, top 0: giving the larger value as the bottom turns y
    // downwards, to match the rows read back.
    renderer->setMatrices(kDebugView, Matrix::identity(),
                          Matrix::orthographicOffCenter(0, kDebugSize, kDebugSize, 0, -1, 1));
    renderer->setViewport(kDebugView, {0, 0, kDebugSize, kDebugSize});
    renderer->setScissor(kDebugView, {0, 0, kDebugSize, kDebugSize});
  }
  void TearDown() override {
    // The target is released while the renderer still exists; the shared instance is then
    // destroyed so that the next test starts with a new one.
    target_.reset();
    Renderer::destroyInstance();
  }

  std::shared_ptr<RenderTarget> target_;
};

TEST_F(PhysicsDebugFrameTest, ShapesAndGridAppearInTheirColours) {
  PhysicsWorld2D world;
  ASSERT_TRUE(world.initialize(32.0f, Vector2()));
  // Lines on pixel centres, so that each covers one row or column.
  PhysicsBodyDesc2D desc;
  // With a side of 40 the box reaches from 44.5 to 84.5 on both axes, so its outline falls on rows
  // and columns 44 and 84.
  desc.position = Vector2(64.5f, 64.5f);
  PhysicsBody2D* crate = world.createBody(desc);
  // A radius of 10 puts the circle's rightmost point at 40.5, in column 40.
  desc.position = Vector2(30.5f, 100.5f);
  PhysicsBody2D* ball = world.createBody(desc);
  ASSERT_TRUE(crate && ball);
  PhysicsShapeDesc2D shape;
  const Vector2 origin;
  const Vector2 size(40.0f, 40.0f);
  PhysicsShape2D* box = crate->createBoxShape(shape, &origin, &size, 0.0f);
  PhysicsShape2D* circle = ball->createCircleShape(shape, &origin, 10.0f);
  ASSERT_TRUE(box && circle);
  box->setColor(Color(0, 1, 0, 1));
  circle->setColor(Color(1, 0, 0, 1));

  Renderer* renderer = Renderer::getInstance();
  // Opaque black, so a probe beside the lines must read 0 in each colour channel.
  renderer->clear(kDebugView, 0, Color(0, 0, 0, 1));
  // A 100 by 20 grid of 10 by 2 cells with its top-left corner at (14.5, 4.5).
  DebugDraw::drawGrid(kDebugView, 1, Vector2(64.5f, 14.5f), Vector2(100.0f, 20.0f), Vector2(10.0f, 2.0f), Color());
  // The grid ends at y = 24.5 and the box starts at 44.5, so grid and shapes do not overlap and no
  // probe depends on which is drawn on top.
  world.debugDraw(kDebugView, 0);
  renderer->flush();
  const std::vector<uint8_t> pixels = readPixels(GraphicsSystem::getInstance()->getGraphicsContext(0), *target_);
  ASSERT_EQ(pixels.size(), size_t{kDebugSize} * kDebugSize * 4);

  // The expected grid colours are white for the border, grey for inner lines and yellow for the
  // two middle lines.
  const Rgba black{0, 0, 0, 255}, green{0, 255, 0, 255}, red{255, 0, 0, 255};
  const Rgba yellow{255, 235, 4, 255}, white{255, 255, 255, 255}, grey{160, 160, 160, 255};
  // Grid columns are 100 / 10 = 10 apart: 14, 24 and so on, with 64 in the middle. Its rows are 4,
  // 14 and 24, so probes at y = 8 meet column lines only. The circle is probed at row 99 because
  // the radius line runs along row 100 and could hide a missing outline.
  const struct {
    const char* name;
    int x, y;
    Rgba want;
  } probes[] = {
      {"box left edge", 44, 64, green},   {"box top edge", 64, 44, green},
      {"box right edge", 84, 70, green},  {"inside the box", 64, 64, black},
      {"outside the box", 90, 64, black}, {"circle's right", 40, 99, red},
      {"radius line", 35, 100, red},      {"inside the circle", 30, 95, black},
      {"grid edge column", 14, 8, white}, {"grid column 1", 24, 8, grey},
      {"grid middle column", 64, 8, yellow}, {"grid middle row", 40, 14, yellow},
      {"grid top row", 40, 4, white},     {"between grid lines", 20, 8, black},
  };
  for (const auto& p : probes) {
    const Rgba got = pixelAt(pixels, kDebugSize, p.x, p.y);
    // Only the three colour channels are compared, with room for rounding; alpha is left out. The
    // name tells which probe failed.
    EXPECT_NEAR(got.r, p.want.r, 2) << p.name;
    EXPECT_NEAR(got.g, p.want.g, 2) << p.name;
    EXPECT_NEAR(got.b, p.want.b, 2) << p.name;
  }
}

}  // namespace
