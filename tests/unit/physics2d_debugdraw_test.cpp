// Debug drawing: the commands queued on the renderer and the line geometry
// their callbacks write at the flush, for the primitives and for the shapes
// of a world.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/null/nullgraphicscontext.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/physics_world.h"
#include "vx/graphics/states.h"
#include "vx/physics2d/debugdraw.h"
#include "vx/rendering/linearallocator.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/text/encoding.h"

namespace {

using orrin::test::addBox;
using orrin::test::makeBody;
using vx::Color;
using vx::DebugDraw;
using vx::PhysicsBodyType2D;
using vx::Renderer;
using vx::RenderSortKey;
using vx::Vector2;

using orrin::test::kPi;

// The callbacks' output bytes are cast straight to this struct, so the field order has to match
// what they write: position, texture coordinates, then colour.
struct Vertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  Color color() const { return Color(r, g, b, a); }
};
// Nine floats of 4 bytes make 36. Padding or an extra field would shift every vertex after the
// first when geometry() casts the bytes.
static_assert(sizeof(Vertex) == 36);

// What one command's callback wrote.
struct Geometry {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  uint32_t returned = 0;
};

// The global renderer on the recording device, with room for `commandBytes`
// of commands per frame.
class DebugDrawTest : public orrin::test::PhysicsWorldTest {
 protected:
  // The device is initialized before start() hands its address to the renderer. The 1 MiB of
  // command space keeps the ordinary tests well away from the full-buffer case.
  void SetUp() override {
    PhysicsWorldTest::SetUp();
    ASSERT_TRUE(device.initialize());
    start(1 << 20);
  }
  // The renderer goes first, while the device and context it was given still exist as members of
  // the fixture.
  void TearDown() override {
    Renderer::destroyInstance();
    PhysicsWorldTest::TearDown();
  }

  // May be called again within a test: the running renderer is destroyed first, so the new buffer
  // sizes take effect. AFullCommandBufferDropsThePrimitive uses this to shrink the command space
  // that SetUp chose.
  void start(uint32_t commandBytes) {
    Renderer::destroyInstance();
    Renderer* renderer = Renderer::createInstance();
    renderer->setGraphicsDevice(&device);
    renderer->setGraphicsContext(&context);
    vx::ApplicationSettings settings;
    settings.transientCommandBufferSize = commandBytes;
    settings.dynamicVertexBufferSize = 1 << 16;
    settings.dynamicIndexBufferSize = 1 << 14;
    ASSERT_TRUE(renderer->initialize(settings));
  }

  static vx::RenderCommandQueue& queue() { return Renderer::getInstance()->getQueue(); }
  static uint32_t count() { return queue().getCount(); }
  // Goes from index to sort key to command, so i must be below count(). The tests here read index
  // i as the i-th primitive queued.
  static vx::RenderCommand* command(uint32_t i) {
    return static_cast<vx::RenderCommand*>(queue().getCommand(queue().getKey(i)));
  }

  // Runs command i's callback into fresh scratch areas, the first vertex
  // numbered `first`.
  static Geometry geometry(uint32_t i, uint32_t first = 0, size_t vertexRoom = 1 << 16) {
    vx::LinearAllocator vertices;
    vx::LinearAllocator indices;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(vertices.initialize(vertexRoom, 64));
    EXPECT_TRUE(indices.initialize(1 << 14, 64));
    Geometry g;
    vx::RenderCommand* c = command(i);
    // The callback is run directly, not through a flush, so the command stays queued and the test
    // can still flush it afterwards.
    g.returned = c->geometryCallback(c->userData, vertices, indices, first);
    const auto* v = reinterpret_cast<const Vertex*>(vertices.begin());
    // The vertex count comes from the bytes used: 792 bytes / 36 = 22 vertices. The data is copied
    // because the scratch areas end with this function.
    g.vertices.assign(v, v + vertices.used() / sizeof(Vertex));
    const auto* n = reinterpret_cast<const uint32_t*>(indices.begin());
    g.indices.assign(n, n + indices.used() / 4);
    return g;
  }

  vx::null::NullGraphicsDevice device;
  vx::null::NullGraphicsContext context;
};

// Positions get a tolerance because they pass through float sines and cosines; depth and texture
// coordinates must be exactly 0.
void expectAt(const Vertex& v, float x, float y, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-3f) << what;
  EXPECT_NEAR(v.y, y, 1e-3f) << what;
  EXPECT_EQ(v.z, 0.0f) << what;
  EXPECT_EQ(v.u, 0.0f) << what;
  EXPECT_EQ(v.v, 0.0f) << what;
}

TEST_F(DebugDrawTest, ACircleIsTwentyOneSegmentsRoundAndARadius) {
  const Color red(1, 0, 0, 1);
  DebugDraw::drawCircle(3, 7, Vector2(100.0f, 50.0f), 0.0f, 10.0f, red);
  ASSERT_EQ(count(), 1u);

  vx::RenderCommand* c = command(0);
  EXPECT_EQ(c->topology, static_cast<int32_t>(vx::PrimitiveTopology::LineList));
  EXPECT_EQ(c->state.depthStencil.value, 0x7007C0u);
  const uint32_t stateId = vx::makeStringId(vx::WStringView(u"DebugDraw_state"));
  EXPECT_EQ(c->stateHash, stateId);
  const RenderSortKey key = RenderSortKey::unpack(queue().getKey(0));
  EXPECT_EQ(key.layer, 3);
  EXPECT_EQ(key.flag, 1);
  EXPECT_EQ(key.depth, 7);
  // The command holds the whole state id, the sort key only its low 16 bits.
  EXPECT_EQ(key.stateHash, stateId & 0xFFFFu);

  // Numbering from 5 instead of 0 shows that the indices are offset by the first vertex given to
  // the callback.
  const Geometry g = geometry(0, 5);
  ASSERT_EQ(g.returned, 22u);
  ASSERT_EQ(g.vertices.size(), 22u);
  // The step is pi/10, so k = 5 gives (100, 60) and k = 20 comes back to the place of k = 0. That
  // repeated point closes the ring.
  for (int k = 0; k <= 20; ++k) {
    const float a = static_cast<float>(k) * kPi / 10.0f;
    expectAt(g.vertices[k], 100.0f + 10.0f * std::cos(a), 50.0f + 10.0f * std::sin(a), "on the circle");
  }
  expectAt(g.vertices[21], 100.0f, 50.0f, "centre");
  for (const Vertex& v : g.vertices) EXPECT_EQ(v.color(), red);
  ASSERT_EQ(g.indices.size(), 42u);
  // Each segment runs from one vertex to the next. The last one, k = 20, joins index 25 to 26:
  // from the repeated start point to the centre, which is the radius line.
  for (uint32_t k = 0; k < 21; ++k) {
    EXPECT_EQ(g.indices[2 * k], 5 + k);
    EXPECT_EQ(g.indices[2 * k + 1], 5 + k + 1);
  }
}

TEST_F(DebugDrawTest, CrossesAndPolygonsTurnAboutTheirPosition) {
  DebugDraw::drawCross(0, 0, Vector2(10.0f, 20.0f), kPi / 2.0f, 4.0f, Color(0, 1, 0, 1));
  const Vector2 square[4] = {{0, 0}, {8, 0}, {8, 4}, {0, 4}};
  DebugDraw::drawPolygon(0, 0, Vector2(100.0f, 100.0f), kPi / 2.0f, square, 4, Color(0, 0, 1, 1));
  DebugDraw::drawPolygon(0, 0, Vector2(), 0.0f, square, 1, Color());  // not an outline
  // Two commands from three calls: the one-point polygon queued nothing.
  ASSERT_EQ(count(), 2u);

  const Geometry cross = geometry(0, 2);
  ASSERT_EQ(cross.returned, 4u);
  // A quarter turn: the horizontal bar stands up.
  expectAt(cross.vertices[0], 10.0f, 16.0f, "(-1, 0)");
  // A quarter turn maps (x, y) to (-y, x). The arm end (1, 0) scaled by 4 is (4, 0), turns into
  // (0, 4) and lands at (10, 24).
  expectAt(cross.vertices[1], 10.0f, 24.0f, "(1, 0)");
  expectAt(cross.vertices[2], 14.0f, 20.0f, "(0, -1)");
  expectAt(cross.vertices[3], 6.0f, 20.0f, "(0, 1)");
  EXPECT_EQ(cross.indices, (std::vector<uint32_t>{2, 3, 4, 5}));

  const Geometry loop = geometry(1);
  ASSERT_EQ(loop.returned, 4u);
  // (8, 0) turns into (0, 8) and (8, 4) into (-4, 8), each then moved by (100, 100).
  expectAt(loop.vertices[1], 100.0f, 108.0f, "(8, 0) turned");
  expectAt(loop.vertices[2], 96.0f, 108.0f, "(8, 4) turned");
  // The last pair, 3 to 0, closes the outline without repeating a vertex.
  EXPECT_EQ(loop.indices, (std::vector<uint32_t>{0, 1, 1, 2, 2, 3, 3, 0}));
  EXPECT_EQ(loop.vertices[0].color(), Color(0, 0, 1, 1));
}

TEST_F(DebugDrawTest, GridLinesTakeTheirColourFromTheirPlace) {
  DebugDraw::drawGrid(1, 0, Vector2(50.0f, 25.0f), Vector2(100.0f, 50.0f), Vector2(10.0f, 5.0f), Color(1, 0, 0, 1));
  ASSERT_EQ(count(), 1u);
  const Geometry g = geometry(0);
  // 11 vertical and 6 horizontal lines with two vertices each: 17 * 2 = 34.
  ASSERT_EQ(g.returned, 34u);
  ASSERT_EQ(g.vertices.size(), 34u);
  ASSERT_EQ(g.indices.size(), 34u);
  // Eleven vertical lines from y 0 to 50, then six horizontal from x 0 to 100.
  for (int i = 0; i <= 10; ++i) {
    const Vertex& top = g.vertices[2 * i];
    const Vertex& bottom = g.vertices[2 * i + 1];
    expectAt(top, 10.0f * i, 0.0f, "vertical top");
    expectAt(bottom, 10.0f * i, 50.0f, "vertical bottom");
    const Color want = i == 5 ? DebugDraw::GridMiddle : i % 5 == 0 ? DebugDraw::GridFifth : DebugDraw::GridOther;
    EXPECT_EQ(top.color(), want) << "x " << 10 * i;
    EXPECT_EQ(bottom.color(), want);
  }
  for (int j = 0; j <= 5; ++j) {
    // The horizontal lines start after the 11 * 2 = 22 vertices of the vertical ones.
    const Vertex& from = g.vertices[22 + 2 * j];
    expectAt(from, 0.0f, 10.0f * j, "horizontal start");
    expectAt(g.vertices[23 + 2 * j], 100.0f, 10.0f * j, "horizontal end");
    // No row lies at 25: the middle is yellow only where a line falls on it.
    EXPECT_EQ(from.color(), j % 5 == 0 ? DebugDraw::GridFifth : DebugDraw::GridOther) << "y " << 10 * j;
  }
  for (uint32_t k = 0; k < 34; ++k) EXPECT_EQ(g.indices[k], k);
  EXPECT_EQ(DebugDraw::GridMiddle, Color(1.0f, 0.9215687f, 0.0156863f, 1.0f));
  EXPECT_EQ(DebugDraw::GridOther, Color(0.627451f, 0.627451f, 0.627451f, 1.0f));
}

TEST_F(DebugDrawTest, AbsurdGridsAndFullScratchAreasDrawNothing) {
  // A negative, a huge and a NaN count. NaN makes every ordered comparison false, so a plain "less
  // than zero" test would let it through.
  const Vector2 cells[] = {{-1.0f, 5.0f}, {10.0f, 1e9f}, {std::nanf(""), 2.0f}};
  for (const Vector2& c : cells) DebugDraw::drawGrid(0, 0, Vector2(), Vector2(100, 100), c, Color());
  EXPECT_EQ(count(), 0u);
  // A grid of less than one cell is one line each way.
  DebugDraw::drawGrid(0, 0, Vector2(), Vector2(100, 100), Vector2(0.5f, 0.5f), Color());
  ASSERT_EQ(count(), 1u);
  EXPECT_EQ(geometry(0).returned, 4u);

  DebugDraw::drawCircle(0, 0, Vector2(), 0.0f, 5.0f, Color());
  ASSERT_EQ(count(), 2u);
  // Room for 21 vertices, not 22: the circle is skipped whole.
  const Geometry g = geometry(1, 0, 21 * sizeof(Vertex));
  // The circle needs 22 * 36 = 792 bytes and gets 756. No vertices or indices may remain, since a
  // partial write would leave geometry that the returned 0 does not account for.
  EXPECT_EQ(g.returned, 0u);
  EXPECT_TRUE(g.vertices.empty());
  EXPECT_TRUE(g.indices.empty());
}

TEST_F(DebugDrawTest, AFullCommandBufferDropsThePrimitive) {
  start(4096);
  int drawn = 0;
  for (int i = 0; i < 100; ++i) {
    // A dropped circle shows only as a count that did not move.
    const uint32_t before = count();
    DebugDraw::drawCircle(0, 0, Vector2(), 0.0f, 5.0f, Color(1, 1, 1, 1));
    if (count() > before) ++drawn;
  }
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 100);
  EXPECT_EQ(count(), static_cast<uint32_t>(drawn));
  // What was queued is whole, and the frame still flushes.
  EXPECT_EQ(geometry(count() - 1).returned, 22u);
  Renderer::getInstance()->flush();
  EXPECT_EQ(count(), 0u);
}

TEST_F(DebugDrawTest, ShapesDrawAtTheBodyPoseAndTheWorldSkipsHiddenOnes) {
  vx::PhysicsWorld2D& w = world(32.0f, Vector2());
  vx::PhysicsBody2D* body = makeBody(w, PhysicsBodyType2D::Dynamic, Vector2(200.0f, 100.0f), kPi / 2.0f);
  vx::PhysicsShape2D* box = addBox(body, Vector2(40.0f, 20.0f), 1);
  vx::PhysicsShapeDesc2D desc;
  const Vector2 offset(16.0f, 0.0f);
  vx::PhysicsShape2D* circle = body->createCircleShape(desc, &offset, 8.0f);
  ASSERT_TRUE(box && circle);
  box->setColor(Color(0, 1, 1, 1));

  w.debugDraw(4, 2);
  ASSERT_EQ(count(), 2u);
  // Box2D lists the newest fixture first.
  const Geometry ring = geometry(0);
  ASSERT_EQ(ring.returned, 22u);
  // 16 px along the body's x axis, which points along world +y.
  expectAt(ring.vertices[21], 200.0f, 116.0f, "circle centre");
  // The first ring point is (8, 0) from the circle's centre in body space; the quarter turn makes
  // it (0, 8), so y = 116 + 8.
  expectAt(ring.vertices[0], 200.0f, 124.0f, "radius line at the body's angle");
  EXPECT_EQ(ring.vertices[0].color(), Color(1, 1, 1, 1));

  const Geometry outline = geometry(1);
  ASSERT_EQ(outline.returned, 4u);
  // Absolute distances from the body make the check independent of the order of the corners.
  for (const Vertex& v : outline.vertices) {
    // A 40 by 20 box turned a quarter: 20 wide and 40 high about the body.
    EXPECT_NEAR(std::fabs(v.x - 200.0f), 10.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(v.y - 100.0f), 20.0f, 1e-3f);
    EXPECT_EQ(v.color(), Color(0, 1, 1, 1));
  }
  EXPECT_EQ(RenderSortKey::unpack(queue().getKey(1)).layer, 4);
  EXPECT_EQ(RenderSortKey::unpack(queue().getKey(1)).depth, 2);
  // The flush empties the queue, so the next count covers only the next debugDraw.
  Renderer::getInstance()->flush();

  // Collision off, or an inactive body: not drawn.
  circle->setCollisionEnabled(false);
  w.debugDraw(4, 2);
  // Only the box is left; deactivating the body below hides that too.
  EXPECT_EQ(count(), 1u);
  Renderer::getInstance()->flush();
  body->setActive(false);
  w.debugDraw(4, 2);
  EXPECT_EQ(count(), 0u);
}

}  // namespace
