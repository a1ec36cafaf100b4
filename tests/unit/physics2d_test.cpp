#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "support/physics_world.h"

namespace {

using vx::PhysicsBody2D;
using vx::PhysicsBodyDesc2D;
using vx::PhysicsBodyType2D;
using vx::PhysicsShape2D;
using vx::PhysicsShapeDesc2D;
using vx::PhysicsWorld2D;
using vx::QueryMode2D;
using vx::Vector2;

constexpr uint32_t kAll = orrin::test::kAllCategories;
using orrin::test::addBox;
using orrin::test::addCircle;
using orrin::test::makeBody;
using orrin::test::physicsThreadCountSettled;
using orrin::test::PhysicsWorldTest;
using Recorder = orrin::test::ContactRecorder;

TEST_F(PhysicsWorldTest, WorldThatIsNeverInitializedStaysIdle) {
  EXPECT_EQ(PhysicsWorld2D::getInstance(), nullptr);
  ASSERT_TRUE(PhysicsWorld2D::createInstance());
  PhysicsWorld2D* w = PhysicsWorld2D::getInstance();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(PhysicsWorld2D::createInstance());
  EXPECT_EQ(PhysicsWorld2D::getInstance(), w);

  EXPECT_EQ(physicsThreadCountSettled(0), 0);
  EXPECT_EQ(w->getBox2DWorld(), nullptr);
  EXPECT_EQ(w->getPixelsPerMetre(), 1.0f);
  EXPECT_EQ(w->getMetresPerPixel(), 1.0f);
  EXPECT_EQ(w->getGravity(), Vector2());
  w->setGravity(Vector2(0, 10));
  EXPECT_EQ(w->getGravity(), Vector2());

  EXPECT_EQ(w->createBody(PhysicsBodyDesc2D{}), nullptr);
  EXPECT_TRUE(w->queryAABB(Vector2(), Vector2(100, 100), QueryMode2D::All, kAll).empty());
  EXPECT_TRUE(w->raycast(Vector2(), Vector2(1, 0), QueryMode2D::All, 100, kAll).empty());
  w->beginStep();
  w->endStep();  // nothing pending: returns at once
  w->destroyAllBodies();
  w->destroyBody(nullptr);

  w->shutdown();
  w->shutdown();
  EXPECT_EQ(physicsThreadCountSettled(0), 0);
  PhysicsWorld2D::destroyInstance();
  EXPECT_EQ(PhysicsWorld2D::getInstance(), nullptr);
  PhysicsWorld2D::destroyInstance();
}

TEST_F(PhysicsWorldTest, InitializeStartsTheThreadAndFinalizeJoinsIt) {
  PhysicsWorld2D& w = world(32.0f, Vector2(0.0f, 9.8f));
  EXPECT_EQ(physicsThreadCountSettled(1), 1);
  EXPECT_NE(w.getBox2DWorld(), nullptr);
  EXPECT_EQ(w.getPixelsPerMetre(), 32.0f);
  EXPECT_FLOAT_EQ(w.getMetresPerPixel(), 1.0f / 32.0f);
  EXPECT_FLOAT_EQ(w.toPixels(2.0f), 64.0f);
  EXPECT_FLOAT_EQ(w.toMetres(64.0f), 2.0f);

  // Gravity goes in as metres per second squared and reads back in pixels.
  EXPECT_FLOAT_EQ(w.getGravity().x, 0.0f);
  EXPECT_FLOAT_EQ(w.getGravity().y, 313.6f);
  w.setGravity(Vector2(1.0f, -2.0f));
  EXPECT_FLOAT_EQ(w.getGravity().x, 32.0f);
  EXPECT_FLOAT_EQ(w.getGravity().y, -64.0f);

  // A second initialize would orphan the running thread and world.
  EXPECT_FALSE(w.initialize(16.0f, Vector2()));
  EXPECT_EQ(w.getPixelsPerMetre(), 32.0f);
  EXPECT_EQ(physicsThreadCountSettled(1), 1);

  w.finalize();
  EXPECT_EQ(physicsThreadCountSettled(0), 0);
  EXPECT_EQ(w.getBox2DWorld(), nullptr);
  EXPECT_EQ(w.getGravity(), Vector2());
}

TEST_F(PhysicsWorldTest, RepeatedCyclesLeaveNoThread) {
  ASSERT_TRUE(PhysicsWorld2D::createInstance());
  PhysicsWorld2D* w = PhysicsWorld2D::getInstance();
  for (int cycle = 0; cycle < 4; ++cycle) {
    ASSERT_TRUE(w->initialize(32.0f, Vector2(0.0f, 10.0f))) << "cycle " << cycle;
    EXPECT_EQ(physicsThreadCountSettled(1), 1);
    PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2());
    ASSERT_NE(body, nullptr);
    addCircle(body, 8.0f, 1);
    step(*w, 3);
    EXPECT_GT(body->getPosition().y, 0.0f);
    // Cycles alternate a stepping and an idle thread at the moment of finalize.
    if (cycle % 2 == 0) w->beginStep();
    w->finalize();  // frees the body as well
    EXPECT_EQ(physicsThreadCountSettled(0), 0) << "cycle " << cycle;
  }
  // Destroying an initialized world joins its thread too.
  ASSERT_TRUE(w->initialize(32.0f, Vector2()));
  w->beginStep();
  PhysicsWorld2D::destroyInstance();
  EXPECT_EQ(physicsThreadCountSettled(0), 0);
}

TEST_F(PhysicsWorldTest, StepRunsBetweenBeginAndEnd) {
  PhysicsWorld2D& w = world(32.0f, Vector2(0.0f, 10.0f));
  PhysicsBody2D* body = makeBody(w, PhysicsBodyType2D::Dynamic, Vector2(64.0f, -32.0f));
  ASSERT_NE(body, nullptr);
  ASSERT_NE(addCircle(body, 8.0f, 1), nullptr);
  EXPECT_EQ(body->getPosition(), Vector2(64.0f, -32.0f));

  w.beginStep();
  // The cached pose belongs to the caller: it changes only in endStep.
  EXPECT_EQ(body->getPosition(), Vector2(64.0f, -32.0f));
  w.endStep();
  const Vector2 afterOne = body->getPosition();
  // One step of 1/60 s: v = g dt, y += v dt (metres), times 32.
  EXPECT_NEAR(afterOne.y, -32.0f + 10.0f / 3600.0f * 32.0f, 1e-4f);
  EXPECT_FLOAT_EQ(afterOne.x, 64.0f);

  // No step pending: endStep does not wait and nothing moves.
  w.endStep();
  EXPECT_EQ(body->getPosition(), afterOne);
}

TEST_F(PhysicsWorldTest, FallingBodyIsReportedInPixels) {
  struct Case {
    float pixelsPerMetre;
  } cases[] = {{1.0f}, {32.0f}, {100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelsPerMetre);
    PhysicsWorld2D w;
    ASSERT_TRUE(w.initialize(c.pixelsPerMetre, Vector2(0.0f, 10.0f)));
    const Vector2 start(3.0f * c.pixelsPerMetre, -1.0f * c.pixelsPerMetre);
    PhysicsBody2D* body = makeBody(w, PhysicsBodyType2D::Dynamic, start);
    PhysicsBody2D* ground = makeBody(w, PhysicsBodyType2D::Static, Vector2(0.0f, 50.0f * c.pixelsPerMetre));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(ground, nullptr);
    addCircle(body, 0.25f * c.pixelsPerMetre, 1);
    EXPECT_EQ(body->getType(), PhysicsBodyType2D::Dynamic);

    step(w, 60);
    // Box2D's integration over 60 steps of 1/60 s: y = g dt^2 n (n + 1) / 2.
    const float fallenMetres = 10.0f / 3600.0f * 60.0f * 61.0f / 2.0f;
    EXPECT_NEAR(body->getPosition().x, start.x, 1e-3f * c.pixelsPerMetre);
    EXPECT_NEAR(body->getPosition().y, start.y + fallenMetres * c.pixelsPerMetre, 1e-3f * c.pixelsPerMetre);
    EXPECT_NEAR(body->getLinearVelocity().y, 10.0f * c.pixelsPerMetre, 1e-3f * c.pixelsPerMetre);
    EXPECT_EQ(ground->getPosition(), Vector2(0.0f, 50.0f * c.pixelsPerMetre));
  }
  EXPECT_EQ(physicsThreadCountSettled(0), 0);
}

TEST_F(PhysicsWorldTest, LayerTableMakesSingleBitCategoriesSymmetric) {
  PhysicsWorld2D w;  // the table works without initialize
  w.setLayerCollision(2, 5);
  EXPECT_EQ(w.getLayerMask(2), 5u);
  EXPECT_EQ(w.getLayerMask(1), 2u);
  EXPECT_EQ(w.getLayerMask(4), 2u);
  w.setLayerCollision(2, 8);
  EXPECT_EQ(w.getLayerMask(2), 13u);
  EXPECT_EQ(w.getLayerMask(8), 2u);
  EXPECT_EQ(w.getLayerMask(1), 2u);

  // Categories beyond 16 bits.
  w.setLayerCollision(0x80000000u, 0x00010000u);
  EXPECT_EQ(w.getLayerMask(0x80000000u), 0x00010000u);
  EXPECT_EQ(w.getLayerMask(0x00010000u), 0x80000000u);
  // A multi-bit category is entered as given; its bits get no entries.
  w.setLayerCollision(0x00300000u, 0x1u);
  EXPECT_EQ(w.getLayerMask(0x00300000u), 0x1u);
  EXPECT_EQ(w.getLayerMask(0x1u), 0x00300002u);
  EXPECT_EQ(w.getLayerMask(0x00100000u), 0u);

  // Fixed answers whatever the table holds; unknown categories meet nothing.
  w.setLayerCollision(0, 0xFF);
  w.setLayerCollision(kAll, 0x1);
  EXPECT_EQ(w.getLayerMask(0), 0u);
  EXPECT_EQ(w.getLayerMask(kAll), kAll);
  EXPECT_EQ(w.getLayerMask(0x40u), 0u);

  w.clearLayerCollision();
  EXPECT_EQ(w.getLayerMask(2), 0u);
  EXPECT_EQ(w.getLayerMask(0x80000000u), 0u);
  EXPECT_EQ(w.getLayerMask(kAll), kAll);
  w.setLayerCollision(2, 1);
  EXPECT_EQ(w.getLayerMask(2), 1u);
}

TEST(PhysicsFilter, ThirtyTwoBitRule) {
  using F = vx::CollisionFilter2D;
  const struct {
    F a, b;
    bool meet;
  } cases[] = {
      {{0x00010000u, 0x80000000u, 0}, {0x80000000u, 0x00010000u, 0}, true},
      {{0x00010000u, 0x80000000u, 0}, {0x80000000u, 0x00000000u, 0}, false},  // one-sided
      {{0x00010000u, 0x00000001u, 0}, {0x80000000u, 0x00010000u, 0}, false},
      {{0x1u, 0x1u, 0}, {0x1u, 0x1u, 0}, true},
      {{0x1u, 0x1u, -3}, {0x1u, 0x1u, -3}, false},  // shared negative group never meets
      {{0x1u, 0x0u, 3}, {0x2u, 0x0u, 3}, true},     // shared positive group always meets
      {{0x1u, 0x2u, 3}, {0x2u, 0x1u, -3}, true},    // different groups: the masks decide
      {{0x0u, kAll, 0}, {kAll, kAll, 0}, false},    // category 0 meets nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::filtersMeet(c.a, c.b), c.meet) << std::hex << c.a.categoryBits << " " << c.b.categoryBits;
    EXPECT_EQ(vx::filtersMeet(c.b, c.a), c.meet);
  }
}


// A static floor whose top is at y = 190 px and boxes dropped onto it, at 32
// pixels per metre with gravity pointing to +y.
class PhysicsFloorTest : public PhysicsWorldTest {
 protected:
  static constexpr uint32_t kFloor = 0x00010000u;
  static constexpr uint32_t kLands = 0x80000000u;
  static constexpr uint32_t kPasses = 0x00020000u;

  void SetUp() override {
    PhysicsWorldTest::SetUp();
    w = &world(32.0f, Vector2(0.0f, 10.0f));
    w->setLayerCollision(kLands, kFloor);  // before the shapes: they read it when attached
    floor = makeBody(*w, PhysicsBodyType2D::Static, Vector2(0.0f, 200.0f));
    floorShape = addBox(floor, Vector2(400.0f, 20.0f), kFloor);
    ASSERT_NE(floorShape, nullptr);
  }

  PhysicsShape2D* drop(float x, uint32_t category, PhysicsBody2D** body) {
    *body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2(x, 150.0f));
    return addBox(*body, Vector2(20.0f, 20.0f), category);
  }

  PhysicsWorld2D* w = nullptr;
  PhysicsBody2D* floor = nullptr;
  PhysicsShape2D* floorShape = nullptr;
};

TEST_F(PhysicsFloorTest, LayerTableDecidesWhichCategoriesMeet) {
  PhysicsBody2D* lands = nullptr;
  PhysicsBody2D* passes = nullptr;
  ASSERT_NE(drop(-100.0f, kLands, &lands), nullptr);
  ASSERT_NE(drop(100.0f, kPasses, &passes), nullptr);
  EXPECT_EQ(floorShape->getFilter().maskBits, kLands);

  step(*w, 90);
  // Resting on the floor's top (box half-height 10 px plus Box2D's skins).
  EXPECT_NEAR(lands->getPosition().y, 180.0f, 1.5f);
  EXPECT_GT(passes->getPosition().y, 250.0f);
}

TEST_F(PhysicsFloorTest, ContactEventsReachBothListenersOncePerStep) {
  PhysicsBody2D* box = nullptr;
  PhysicsShape2D* boxShape = drop(0.0f, kLands, &box);
  ASSERT_NE(boxShape, nullptr);
  Recorder boxHears, floorHears;
  box->setListener(&boxHears);
  floor->setListener(&floorHears);

  int steps = 0;
  while (boxHears.began.empty() && steps < 120) {
    step(*w, 1);
    ++steps;
  }
  ASSERT_EQ(boxHears.began.size(), 1u);
  ASSERT_EQ(floorHears.began.size(), 1u);
  const vx::Collision2D& own = boxHears.began[0];
  const vx::Collision2D& other = floorHears.began[0];
  EXPECT_EQ(own.shape, boxShape);
  EXPECT_EQ(own.otherShape, floorShape);
  EXPECT_EQ(other.shape, floorShape);
  EXPECT_EQ(other.otherShape, boxShape);
  // The box falls (+y), so the floor moves up (-y) relative to it.
  EXPECT_LT(own.relativeVelocity.y, -50.0f);
  EXPECT_FLOAT_EQ(other.relativeVelocity.y, -own.relativeVelocity.y);
  ASSERT_GT(own.contactPoints, 0);
  for (int i = 0; i < own.contactPoints; ++i) {
    EXPECT_NEAR(own.points[i].normal.y, -1.0f, 1e-4f);  // from the floor towards the box
    EXPECT_NEAR(other.points[i].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(own.points[i].point.y, 190.0f, 2.0f);
    EXPECT_EQ(own.points[i].normalImpulse, 0.0f);
  }

  // endStep again without a new step delivers nothing twice.
  const size_t stayedBefore = boxHears.stayed.size();
  w->endStep();
  EXPECT_EQ(boxHears.began.size(), 1u);
  EXPECT_EQ(boxHears.stayed.size(), stayedBefore);

  // Resting: a solved contact every step, with the impulse in pixel units.
  step(*w, 30);
  EXPECT_EQ(boxHears.began.size(), 1u);
  ASSERT_GE(boxHears.stayed.size(), 30u);
  EXPECT_EQ(floorHears.stayed.size(), boxHears.stayed.size());
  const vx::Collision2D& resting = boxHears.stayed.back();
  float impulse = 0.0f;
  for (int i = 0; i < resting.contactPoints; ++i) impulse += resting.points[i].normalImpulse;
  // Holding the box up for one step: m g dt, times 32 (density 1, 20 px = 0.625 m).
  EXPECT_NEAR(impulse, 0.625f * 0.625f * 10.0f / 60.0f * 32.0f, 0.5f);
  EXPECT_TRUE(boxHears.ended.empty());
}

// Destroys another body when the collision reaches it.
struct Destroyer : vx::PhysicsBodyListener2D {
  PhysicsWorld2D* world = nullptr;
  PhysicsBody2D* victim = nullptr;
  int began = 0, stayed = 0, ended = 0;
  void onCollisionBegin(const vx::Collision2D&) override {
    ++began;
    world->destroyBody(victim);
    victim = nullptr;
  }
  void onCollisionStay(const vx::Collision2D&) override { ++stayed; }
  void onCollisionEnd(const vx::Collision2D&) override { ++ended; }
};

TEST_F(PhysicsFloorTest, ListenerMayDestroyTheOtherBody) {
  PhysicsBody2D* box = nullptr;
  ASSERT_NE(drop(0.0f, kLands, &box), nullptr);
  Recorder floorHears;
  floor->setListener(&floorHears);
  Destroyer destroyer;
  destroyer.world = w;
  destroyer.victim = floor;
  box->setListener(&destroyer);

  for (int i = 0; i < 120 && destroyer.victim != nullptr; ++i) step(*w, 1);
  ASSERT_EQ(destroyer.victim, nullptr);
  EXPECT_EQ(destroyer.began, 1);
  // The step's solved record and the ended contact that the destruction made
  // name the freed floor: neither is announced to anyone.
  EXPECT_EQ(destroyer.stayed, 0);
  EXPECT_EQ(destroyer.ended, 0);
  EXPECT_TRUE(floorHears.stayed.empty());
  EXPECT_TRUE(floorHears.ended.empty());

  step(*w, 30);
  EXPECT_GT(box->getPosition().y, 200.0f);  // nothing holds it now
  EXPECT_EQ(destroyer.began, 1);
  EXPECT_EQ(destroyer.stayed + destroyer.ended, 0);
}

// Three static shapes on the x axis at 32 pixels per metre.
class PhysicsQueryTest : public PhysicsWorldTest {
 protected:
  void SetUp() override {
    PhysicsWorldTest::SetUp();
    w = &world(32.0f, Vector2());
    circle = addCircle(makeBody(*w, PhysicsBodyType2D::Static, Vector2(0.0f, 0.0f)), 32.0f, 0x1u);
    box = addBox(makeBody(*w, PhysicsBodyType2D::Static, Vector2(200.0f, 0.0f)), Vector2(40.0f, 40.0f), 0x2u);
    high = addCircle(makeBody(*w, PhysicsBodyType2D::Static, Vector2(400.0f, 0.0f)), 16.0f, 0x00010000u);
    ASSERT_TRUE(circle && box && high);
  }

  PhysicsWorld2D* w = nullptr;
  PhysicsShape2D* circle = nullptr;
  PhysicsShape2D* box = nullptr;
  PhysicsShape2D* high = nullptr;
};

TEST_F(PhysicsQueryTest, BoxQueryFindsBroadPhaseOverlapsThatPassTheMask) {
  using Set = std::set<PhysicsShape2D*>;
  auto asSet = [](const std::vector<PhysicsShape2D*>& v) { return Set(v.begin(), v.end()); };
  const struct {
    const char* name;
    Vector2 centre, half;
    uint32_t mask;
    Set expected;
  } cases[] = {
      {"centre of the circle", {0, 0}, {4, 4}, kAll, {circle}},
      // Inside the circle's box but outside its outline.
      {"corner of the circle's box", {29, 29}, {1, 1}, kAll, {circle}},
      {"between the shapes", {300, 0}, {20, 20}, kAll, {}},
      {"everything", {200, 0}, {500, 100}, kAll, {circle, box, high}},
      {"category above 16 bits", {200, 0}, {500, 100}, 0x00010000u, {high}},
      {"two categories", {200, 0}, {500, 100}, 0x3u, {circle, box}},
      {"no category matches", {200, 0}, {500, 100}, 0x4u, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asSet(w->queryAABB(c.centre, c.half, QueryMode2D::All, c.mask)), c.expected) << c.name;
    const std::vector<PhysicsShape2D*> first = w->queryAABB(c.centre, c.half, QueryMode2D::First, c.mask);
    EXPECT_EQ(first.size(), std::min<size_t>(1, c.expected.size())) << c.name;
    if (!first.empty()) {
      EXPECT_TRUE(c.expected.count(first[0])) << c.name;
    }
  }
  // Any mode other than First acts as All.
  EXPECT_EQ(w->queryAABB({200, 0}, {500, 100}, static_cast<QueryMode2D>(7), kAll).size(), 3u);
}

TEST_F(PhysicsQueryTest, RayCastFindsHitsInPixels) {
  // From the left of everything along +x: the circle's edge at -32, the box's
  // face at 180, the small circle's edge at 384.
  const Vector2 origin(-100.0f, 0.0f);
  std::vector<vx::RaycastHit2D> hits = w->raycast(origin, Vector2(1, 0), QueryMode2D::All, 1000.0f, kAll);
  ASSERT_EQ(hits.size(), 3u);
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  const struct {
    PhysicsShape2D* shape;
    float x;
  } expected[] = {{circle, -32.0f}, {box, 180.0f}, {high, 384.0f}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].shape, expected[i].shape);
    EXPECT_NEAR(hits[i].point.x, expected[i].x, 0.01f);
    EXPECT_NEAR(hits[i].point.y, 0.0f, 0.01f);
    EXPECT_NEAR(hits[i].distance, expected[i].x - origin.x, 0.01f);
    EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-5f);
  }

  // First: each record nearer than the one before; the last is the nearest.
  hits = w->raycast(origin, Vector2(1, 0), QueryMode2D::First, 1000.0f, kAll);
  ASSERT_FALSE(hits.empty());
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i].distance, hits[i - 1].distance);
  EXPECT_EQ(hits.back().shape, circle);
  EXPECT_NEAR(hits.back().distance, 68.0f, 0.01f);

  // The mask skips shapes without the ray stopping at them.
  hits = w->raycast(origin, Vector2(1, 0), QueryMode2D::First, 1000.0f, 0x00010000u);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].shape, high);
}

TEST_F(PhysicsQueryTest, RayDirectionIsNormalizedUnlessNearlyUnit) {
  const struct {
    const char* name;
    Vector2 origin, direction;
    float distance;
    size_t hits;
    float nearest;  // distance of the nearest hit
  } cases[] = {
      {"unit", {-100, 0}, {1, 0}, 1000, 3, 68.0f},
      {"long direction is normalized", {-100, 0}, {2, 0}, 1000, 3, 68.0f},
      // Squared length 1.0008: left as it is, so the ray is 0.04 % longer.
      {"nearly unit is kept", {-100, 0}, {1.0004f, 0}, 1000, 3, 68.0f / 1.0004f},
      {"just outside the tolerance", {-100, 0}, {1.002f, 0}, 1000, 3, 68.0f},
      // (3, 4) becomes (0.6, 0.8): from (-60, -80) it reaches the centre at 100 px.
      {"diagonal", {-60, -80}, {3, 4}, 200, 1, 68.0f},
      {"short of everything", {-100, 0}, {1, 0}, 50, 0, 0.0f},
      {"zero direction", {0, 0}, {0, 0}, 1000, 0, 0.0f},
      {"tiny direction", {0, 0}, {0.0005f, 0}, 1000, 0, 0.0f},
      {"zero distance", {0, 0}, {1, 0}, 0, 0, 0.0f},
  };
  for (const auto& c : cases) {
    const std::vector<vx::RaycastHit2D> hits = w->raycast(c.origin, c.direction, QueryMode2D::All, c.distance, kAll);
    ASSERT_EQ(hits.size(), c.hits) << c.name;
    if (hits.empty()) continue;
    float nearest = hits[0].distance;
    for (const auto& h : hits) nearest = std::min(nearest, h.distance);
    EXPECT_NEAR(nearest, c.nearest, 0.01f) << c.name;
  }
}

}  // namespace
