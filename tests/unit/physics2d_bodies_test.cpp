// Bodies and shapes of the 2D physics world: units, descriptors, filters,
// geometry, forces, with bodies made and destroyed between steps of the
// world's thread.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/physics_world.h"

namespace {

using orrin::test::addBox;
using orrin::test::addCircle;
using orrin::test::kAllCategories;
using orrin::test::makeBody;
using vx::ForceMode2D;
using vx::PhysicsBody2D;
using vx::PhysicsBodyDesc2D;
using vx::PhysicsBodyType2D;
using vx::PhysicsShape2D;
using vx::PhysicsShapeDesc2D;
using vx::PhysicsWorld2D;
using vx::QueryMode2D;
using vx::Vector2;

using orrin::test::kPi;

// Compares each axis on its own with an absolute tolerance in the unit of the vectors. Both checks
// are non-fatal, so a failure on x still reports y, and `what` tells which table row failed.
void expectNear(const Vector2& got, const Vector2& want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// A world of 32 pixels per metre without gravity unless a test sets one.
class PhysicsBodyTest : public orrin::test::PhysicsWorldTest {
 protected:
  void SetUp() override {
    PhysicsWorldTest::SetUp();
    // The fixture keeps a plain pointer to the world and never deletes it. With a zero gravity
    // vector, a body moves only when a test gives it a velocity or a force.
    w = &world(32.0f, Vector2());
  }
  PhysicsWorld2D* w = nullptr;
};

TEST_F(PhysicsBodyTest, PixelsCrossTheInterfaceAndMetresReachBox2D) {
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2(320.0f, 240.0f));
  ASSERT_NE(body, nullptr);
  // Reading the raw Box2D body skips the wrapper's conversion. A wrong scale applied both ways
  // would cancel out in getPosition(), but not here: 320 / 32 = 10 and 240 / 32 = 7.5.
  const b2Vec2 metres = body->getBox2DBody()->GetPosition();
  EXPECT_FLOAT_EQ(metres.x, 10.0f);
  EXPECT_FLOAT_EQ(metres.y, 7.5f);
  EXPECT_EQ(body->getPosition(), Vector2(320.0f, 240.0f));

  body->setLinearVelocity(Vector2(64.0f, -32.0f));
  EXPECT_FLOAT_EQ(body->getBox2DBody()->GetLinearVelocity().x, 2.0f);
  EXPECT_FLOAT_EQ(body->getBox2DBody()->GetLinearVelocity().y, -1.0f);
  expectNear(body->getLinearVelocity(), Vector2(64.0f, -32.0f), 1e-4f, "velocity read back");

  // Turned by a quarter: the body's x axis points along world +y.
  body->setPose(Vector2(320.0f, 240.0f), kPi / 2.0f);
  // The earlier (64, -32) px/s must go first, because the velocity at a point is the linear
  // velocity plus the part from the spin. Angular velocity is in radians per second and is not
  // scaled by 32.
  body->setLinearVelocity(Vector2());
  body->setAngularVelocity(2.0f);
  EXPECT_FLOAT_EQ(body->getAngularVelocity(), 2.0f);
  // Points take both the turn and the position, vectors just the turn. Local (32, 0) turns into
  // (0, 32); as a point it is then added to (320, 240), which gives (320, 272). The local rows run
  // the same sums backwards.
  const struct {
    const char* name;
    Vector2 got, want;
  } cases[] = {
      {"world point", body->getWorldPoint(Vector2(32.0f, 0.0f)), Vector2(320.0f, 272.0f)},
      {"world vector", body->getWorldVector(Vector2(32.0f, 0.0f)), Vector2(0.0f, 32.0f)},
      {"local point", body->getLocalPoint(Vector2(320.0f, 272.0f)), Vector2(32.0f, 0.0f)},
      {"local vector", body->getLocalVector(Vector2(0.0f, 32.0f)), Vector2(32.0f, 0.0f)},
      // 2 rad/s about the centre, 1 m (32 px) to its right: 2 m/s (64 px/s) along +y.
      {"velocity at a point", body->getVelocityAtPoint(Vector2(352.0f, 240.0f)), Vector2(0.0f, 64.0f)},
  };
  for (const auto& c : cases) expectNear(c.got, c.want, 1e-3f, c.name);
}

TEST_F(PhysicsBodyTest, SetPoseMovesTheBodyAndItsBroadPhaseBoxes) {
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Kinematic, Vector2());
  ASSERT_NE(addCircle(body, 8.0f, 1), nullptr);
  // No step runs between this call and the queries below, so they pass only if setPose itself
  // refreshes the broad phase. Waiting for the next step would leave the circle to be found at the
  // origin.
  body->setPose(Vector2(500.0f, 100.0f), 1.0f);
  EXPECT_EQ(body->getPosition(), Vector2(500.0f, 100.0f));
  EXPECT_FLOAT_EQ(body->getAngle(), 1.0f);
  EXPECT_FLOAT_EQ(body->getBox2DBody()->GetPosition().x, 500.0f / 32.0f);
  EXPECT_TRUE(w->queryAABB(Vector2(), Vector2(4, 4), QueryMode2D::All, kAllCategories).empty());
  EXPECT_EQ(w->queryAABB(Vector2(500, 100), Vector2(4, 4), QueryMode2D::All, kAllCategories).size(), 1u);
}

TEST_F(PhysicsBodyTest, SleepModeDecidesWhetherTheBodyMaySleepAndHowItStarts) {
  // Modes are raw integers so that the table can hold values outside the known ones. Mode 0
  // forbids sleep, 1 allows it and starts awake, 2 starts asleep; 7 and -1 are expected to act
  // like 1.
  const struct {
    int32_t mode;
    bool maySleep, awake;
  } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {7, true, true}, {-1, true, true}};
  for (const auto& c : cases) {
    PhysicsBodyDesc2D desc;
    desc.type = PhysicsBodyType2D::Dynamic;
    desc.sleepMode = static_cast<vx::SleepMode2D>(c.mode);
    PhysicsBody2D* body = w->createBody(desc);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getBox2DBody()->IsSleepingAllowed(), c.maySleep) << "mode " << c.mode;
    // Read before any step, so this is the state the body was created in and not the result of
    // settling.
    EXPECT_EQ(body->isAwake(), c.awake) << "mode " << c.mode;
    w->destroyBody(body);
  }
}

TEST_F(PhysicsBodyTest, DescriptorClampsFrictionAndRestitutionButSettersDoNot) {
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2());
  PhysicsShapeDesc2D desc;
  desc.friction = 1.5f;
  desc.restitution = -0.2f;
  desc.density = 2.0f;
  PhysicsShape2D* shape = body->createCircleShape(desc, nullptr, 32.0f);
  ASSERT_NE(shape, nullptr);
  // The descriptor values are pulled into 0 to 1: 1.5 becomes 1 and -0.2 becomes 0. Density 2 lies
  // outside that range and is kept as given.
  EXPECT_EQ(shape->getFriction(), 1.0f);
  EXPECT_EQ(shape->getRestitution(), 0.0f);
  EXPECT_EQ(shape->getDensity(), 2.0f);

  shape->setFriction(1.5f);
  shape->setRestitution(-0.2f);
  EXPECT_EQ(shape->getFriction(), 1.5f);
  EXPECT_EQ(shape->getRestitution(), -0.2f);

  // A one-metre circle of density 2: the mass stays when the density changes.
  const float mass = body->getMass();
  // The radius is 32 px = 1 m, so the area is pi square metres and density 2 gives about 6.283 kg.
  EXPECT_NEAR(mass, 2.0f * kPi, 1e-4f);
  // Box2D does not recompute a body's mass when a fixture's density changes; that takes a mass
  // reset or a fixture added or removed. At density 5 a fresh mass would be about 15.7 kg.
  shape->setDensity(5.0f);
  EXPECT_EQ(shape->getDensity(), 5.0f);
  EXPECT_EQ(body->getMass(), mass);

  EXPECT_FALSE(shape->isSensor());
  shape->setSensor(true);
  EXPECT_TRUE(shape->isSensor());
  EXPECT_EQ(shape->getColor(), vx::Color(1, 1, 1, 1));
  shape->setColor(vx::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(shape->getColor(), vx::Color(1, 0, 0, 0.5f));
}

TEST_F(PhysicsBodyTest, InertiaIsAboutTheBodyOrigin) {
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2());
  PhysicsShapeDesc2D desc;
  const Vector2 centre(64.0f, 0.0f);  // 2 m off the origin
  // The offset is what makes the test tell the two inertias apart. About its own centre the circle
  // has pi / 2, about 1.571; about the body origin it has 4.5 pi, about 14.137. A centred circle
  // would give the same number for both.
  ASSERT_NE(body->createCircleShape(desc, &centre, 32.0f), nullptr);
  const float mass = kPi;  // density 1, radius 1 m
  EXPECT_NEAR(body->getMass(), mass, 1e-4f);
  // m r^2 / 2 about the centre, plus m d^2 to the origin.
  EXPECT_NEAR(body->getInertia(), mass * 0.5f + mass * 4.0f, 1e-3f);
  EXPECT_EQ(body->getType(), PhysicsBodyType2D::Dynamic);
}

TEST_F(PhysicsBodyTest, LayerTableGivesEachCategoryItsMask) {
  // One call fills both directions: 0x2 gets mask 0x4 and 0x4 gets mask 0x2. A category without an
  // entry, such as 0x8, gets mask 0 and meets nothing, while kAllCategories gets the full mask
  // without an entry.
  w->setLayerCollision(0x2u, 0x4u);
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Static, Vector2());
  const struct {
    uint32_t category;
    uint32_t mask;
  } cases[] = {{0x2u, 0x4u}, {0x4u, 0x2u}, {0x8u, 0u}, {kAllCategories, kAllCategories}, {0u, 0u}};
  for (const auto& c : cases) {
    PhysicsShape2D* shape = addCircle(body, 4.0f, c.category);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getCategory(), c.category);
    EXPECT_EQ(shape->getFilter().categoryBits, c.category);
    EXPECT_EQ(shape->getFilter().maskBits, c.mask) << std::hex << c.category;
    EXPECT_EQ(shape->getFilter().groupIndex, 0);
    // For category 0 the check passes whatever hasCategory returns, since there is no bit to
    // share.
    EXPECT_TRUE(shape->hasCategory(c.category) || c.category == 0);
    body->destroyShape(shape);
  }
}

TEST_F(PhysicsBodyTest, CollisionOffThenOnRestoresTheFilterFromTheCurrentTable) {
  w->setLayerCollision(0x2u, 0x4u);
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Static, Vector2());
  PhysicsShape2D* shape = addCircle(body, 4.0f, 0x2u);
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->isCollisionEnabled());

  // Off is expressed through the filter. Box2D needs each shape's category to be in the other's
  // mask, and category 0 is in none, so the full mask does not matter.
  shape->setCollisionEnabled(false);
  EXPECT_FALSE(shape->isCollisionEnabled());
  EXPECT_EQ(shape->getFilter().categoryBits, 0u);
  EXPECT_EQ(shape->getFilter().maskBits, kAllCategories);
  EXPECT_EQ(shape->getCategory(), 0x2u);  // kept for later
  EXPECT_TRUE(w->queryAABB(Vector2(), Vector2(8, 8), QueryMode2D::All, kAllCategories).empty());

  // Entries for one category add up: 0x4 from before and 0x10 now make 0x14. A mask saved when
  // collision went off would still be 0x4, so the check below proves that the table is read again.
  w->setLayerCollision(0x2u, 0x10u);  // the table changes meanwhile
  shape->setCollisionEnabled(true);
  EXPECT_TRUE(shape->isCollisionEnabled());
  EXPECT_EQ(shape->getFilter().categoryBits, 0x2u);
  EXPECT_EQ(shape->getFilter().maskBits, 0x14u);

  // A new category takes its mask; the same one again changes nothing.
  shape->setCategory(0x4u);
  EXPECT_EQ(shape->getFilter().maskBits, 0x2u);
  // One shared bit is enough: 0x4 & 0x6 is 0x4, while 0x4 & 0x2 is 0.
  EXPECT_TRUE(shape->hasCategory(0x6u));
  EXPECT_FALSE(shape->hasCategory(0x2u));
  // Collision goes off first so that a repeated setCategory has something to spoil: if it applied
  // the filter again, the shape would collide once more.
  shape->setCollisionEnabled(false);
  shape->setCategory(0x4u);
  EXPECT_FALSE(shape->isCollisionEnabled());
}

TEST_F(PhysicsBodyTest, CollisionOffLetsBodiesPassAndOnStopsThemAgain) {
  w->setGravity(Vector2(0.0f, 10.0f));
  w->setLayerCollision(0x1u, 0x1u);
  PhysicsBody2D* floor = makeBody(*w, PhysicsBodyType2D::Static, Vector2(0.0f, 200.0f));
  PhysicsShape2D* floorShape = addBox(floor, Vector2(400.0f, 20.0f), 0x1u);
  PhysicsBody2D* box = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2(0.0f, 150.0f));
  ASSERT_NE(addBox(box, Vector2(20.0f, 20.0f), 0x1u), nullptr);
  // Gravity points along +y, so larger y is lower. The floor's top is at 200 - 10 = 190 and the
  // box is 10 px from centre to edge, so it rests near 180. The 30 px drop takes under half of
  // these 60 steps.
  step(*w, 60);
  EXPECT_NEAR(box->getPosition().y, 180.0f, 1.5f);

  floorShape->setCollisionEnabled(false);
  // Ten steps of free fall from rest cover about 4.9 px, enough to pass 182 from a start near 180.
  step(*w, 10);
  EXPECT_GT(box->getPosition().y, 182.0f);  // falling through
  // The box is lifted clear and stopped before the floor turns solid again. It then repeats the
  // first drop and has to end at the same height, instead of starting inside the floor with its
  // old speed.
  box->setPose(Vector2(0.0f, 150.0f), 0.0f);
  box->setLinearVelocity(Vector2());
  floorShape->setCollisionEnabled(true);
  step(*w, 60);
  EXPECT_NEAR(box->getPosition().y, 180.0f, 1.5f);
}

TEST_F(PhysicsBodyTest, PolygonsNeedThreeToEightVerticesWithAnArea) {
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2());
  PhysicsShapeDesc2D desc;
  // Nine points on a circle of 1 m radius, 40 degrees apart. The cases take the first few of them,
  // and such a run of three or more is always convex and has an area, so the count alone decides.
  std::vector<Vector2> ring;
  for (int i = 0; i < 9; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 9.0f;
    ring.emplace_back(32.0f * std::cos(a), 32.0f * std::sin(a));
  }
  const float nan = std::nanf("");
  const Vector2 line[3] = {{0, 0}, {32, 0}, {64, 0}};
  // Four vertices pass a check of the count, but they lie within 0.01 px, about 0.0003 m. Box2D
  // merges points that close, which leaves fewer than the three a polygon needs.
  const Vector2 same[4] = {{5, 5}, {5, 5}, {5, 5}, {5.01f, 5}};
  // Comparisons with NaN are false, so a test for "area too small" alone would let this triangle
  // through.
  const Vector2 notNumbers[3] = {{0, 0}, {nan, 0}, {0, 32}};
  const struct {
    const char* name;
    const Vector2* vertices;
    int32_t count;
    bool made;
  } cases[] = {
      {"two", ring.data(), 2, false},
      {"three", ring.data(), 3, true},
      {"eight", ring.data(), 8, true},
      {"nine", ring.data(), 9, false},
      {"negative count", ring.data(), -1, false},
      {"on one line", line, 3, false},
      {"all at one point", same, 4, false},
      {"not numbers", notNumbers, 3, false},
  };
  for (const auto& c : cases) {
    PhysicsShape2D* shape = body->createPolygonShape(desc, c.vertices, c.count);
    EXPECT_EQ(shape != nullptr, c.made) << c.name;
    if (shape != nullptr) body->destroyShape(shape);
  }
  // Refused shapes must leave no fixture behind, and the accepted ones were destroyed in the loop.
  EXPECT_EQ(body->getBox2DBody()->GetFixtureList(), nullptr);

  // No vertices: the unit triangle in metres, 32 pixels a side here.
  vx::PhysicsPolygonShape2D* triangle = body->createPolygonShape(desc, nullptr, 0);
  ASSERT_NE(triangle, nullptr);
  // The fixture owns this geometry. The pointer is read again after each setVertices below, so the
  // test relies on the polygon being changed in place.
  const auto* polygon = static_cast<const b2PolygonShape*>(triangle->getFixture()->GetShape());
  ASSERT_EQ(polygon->m_count, 3);
  EXPECT_NEAR(body->getMass(), 0.5f, 1e-5f);

  // Changing the vertices keeps the rules; a refused change keeps the shape.
  EXPECT_FALSE(triangle->setVertices(ring.data(), 9));
  EXPECT_FALSE(triangle->setVertices(line, 3));
  EXPECT_EQ(polygon->m_count, 3);
  // These six points enclose about 1.78 square metres, so a recomputed mass would clearly differ
  // from the 0.5 kg of the triangle.
  EXPECT_TRUE(triangle->setVertices(ring.data(), 6));
  EXPECT_EQ(polygon->m_count, 6);
  EXPECT_EQ(body->getMass(), 0.5f);  // not recomputed
}

TEST_F(PhysicsBodyTest, BoxesAndCirclesTakeTheirSizesInPixels) {
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2());
  PhysicsShapeDesc2D desc;
  const Vector2 centre(32.0f, 0.0f);
  const Vector2 size(64.0f, 32.0f);
  const Vector2 flat(64.0f, 0.0f);
  // Centre and size count only as a pair. With either one null the box falls back to 2 by 2
  // metres, so the third row gets 4 kg although its size alone would give 2 m by 1 m, or 2 kg.
  const struct {
    const char* name;
    const Vector2* centre;
    const Vector2* size;
    bool made;
    float mass;  // density 1
  } cases[] = {
      {"centre and size", &centre, &size, true, 2.0f * 1.0f},
      {"no size: 2 by 2 metres", &centre, nullptr, true, 4.0f},
      {"no centre: 2 by 2 metres", nullptr, &size, true, 4.0f},
      {"no area", &centre, &flat, false, 0.0f},
  };
  for (const auto& c : cases) {
    PhysicsShape2D* shape = body->createBoxShape(desc, c.centre, c.size, 0.3f);
    EXPECT_EQ(shape != nullptr, c.made) << c.name;
    if (shape == nullptr) continue;
    EXPECT_NEAR(body->getMass(), c.mass, 1e-4f) << c.name;
    // The mass checked above belongs to the whole body, so each box has to go before the next is
    // made.
    body->destroyShape(shape);
  }

  // Growing an attached box or circle moves its broad-phase box at once.
  auto* box = static_cast<vx::PhysicsBoxShape2D*>(addBox(body, Vector2(10.0f, 10.0f), 1));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(w->queryAABB(Vector2(100, 0), Vector2(2, 2), QueryMode2D::All, kAllCategories).empty());
  // Width 10 reaches x = 5, width 220 reaches x = 110, so the query at x = 100 changes from
  // nothing to one hit without a step in between.
  EXPECT_TRUE(box->setBox(Vector2(), Vector2(220.0f, 10.0f), 0.0f));
  EXPECT_EQ(w->queryAABB(Vector2(100, 0), Vector2(2, 2), QueryMode2D::All, kAllCategories).size(), 1u);
  EXPECT_FALSE(box->setBox(Vector2(), Vector2(-5.0f, 10.0f), 0.0f));

  // Category 2 lets the query below ask for the circle alone, apart from the box of category 1.
  auto* circle = static_cast<vx::PhysicsCircleShape2D*>(addCircle(body, 4.0f, 2));
  ASSERT_NE(circle, nullptr);
  circle->setCircle(Vector2(0.0f, -100.0f), 8.0f);
  EXPECT_EQ(w->queryAABB(Vector2(0, -100), Vector2(2, 2), QueryMode2D::All, 2).size(), 1u);
  const auto* geometry = static_cast<const b2CircleShape*>(circle->getFixture()->GetShape());
  EXPECT_FLOAT_EQ(geometry->m_radius, 0.25f);
}

TEST_F(PhysicsBodyTest, ForcesMoveOnlyDynamicBodies) {
  const struct {
    PhysicsBodyType2D type;
    int32_t mode;
    Vector2 velocity;  // px/s after one step, for a 1 kg body at 32 px/m
  } cases[] = {
      {PhysicsBodyType2D::Static, 0, {0, 0}},
      {PhysicsBodyType2D::Static, 1, {0, 0}},
      {PhysicsBodyType2D::Kinematic, 0, {0, 0}},
      {PhysicsBodyType2D::Kinematic, 1, {0, 0}},
      // 32 px of force = 1 N on 1 kg for 1/60 s; 32 px of impulse = 1 m/s.
      {PhysicsBodyType2D::Dynamic, 0, {32.0f / 60.0f, 0}},
      {PhysicsBodyType2D::Dynamic, 1, {32.0f, 0}},
      {PhysicsBodyType2D::Dynamic, 5, {0, 0}},  // no such mode
  };
  for (const auto& c : cases) {
    PhysicsBodyDesc2D desc;
    desc.type = c.type;
    // Starting asleep makes the dynamic rows prove that a force or an impulse also wakes the body;
    // one still asleep would not move in the step.
    desc.sleepMode = vx::SleepMode2D::Asleep;
    PhysicsBody2D* body = w->createBody(desc);
    PhysicsShapeDesc2D shapeDesc;
    shapeDesc.density = 0.25f;  // a 2 by 2 metre box: 1 kg
    ASSERT_NE(body->createBoxShape(shapeDesc, nullptr, nullptr, 0.0f), nullptr);
    body->applyForce(Vector2(32.0f, 0.0f), static_cast<ForceMode2D>(c.mode));
    body->applyTorque(1.0f, static_cast<ForceMode2D>(c.mode));
    // One step turns 1 N on 1 kg into 1/60 m/s, or 32 / 60 = 0.533 px/s. The impulse gives its
    // full 1 m/s, or 32 px/s, whatever the step length.
    step(*w, 1);
    const std::string what = "type " + std::to_string(static_cast<int>(c.type)) + " mode " + std::to_string(c.mode);
    expectNear(body->getLinearVelocity(), c.velocity, 1e-3f, what.c_str());
    // Rows that expect no velocity must also show no spin and no shift, compared exactly. For the
    // moving rows the sign of the spin is enough.
    if (c.velocity.x == 0.0f) {
      EXPECT_EQ(body->getAngularVelocity(), 0.0f) << what;
      EXPECT_EQ(body->getPosition(), Vector2()) << what;
    } else {
      EXPECT_GT(body->getAngularVelocity(), 0.0f) << what;
    }
    w->destroyBody(body);
  }
}

TEST_F(PhysicsBodyTest, AnImpulseOffTheCentreAlsoTurnsTheBody) {
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2());
  PhysicsShapeDesc2D desc;
  desc.density = 0.25f;  // 1 kg, inertia 2/3 kg m^2 about the centre
  ASSERT_NE(body->createBoxShape(desc, nullptr, nullptr, 0.0f), nullptr);
  body->setAwake(false);
  // 1 N s along +y, 1 m to the right of the centre.
  body->applyForceAtPoint(Vector2(0.0f, 32.0f), Vector2(32.0f, 0.0f), ForceMode2D::Impulse);
  // The impulse acts at once: no step runs in this test, yet the body is awake and its velocities
  // are already set.
  EXPECT_TRUE(body->isAwake());
  expectNear(body->getLinearVelocity(), Vector2(0.0f, 32.0f), 1e-3f, "linear");
  // 1 N s at an arm of 1 m is an angular impulse of 1, and divided by an inertia of 2/3 it gives
  // 1.5 rad/s.
  EXPECT_NEAR(body->getAngularVelocity(), 1.5f, 1e-4f);

  body->setAwake(false);  // sleeping zeroes the velocities
  EXPECT_EQ(body->getLinearVelocity(), Vector2());
  EXPECT_EQ(body->getAngularVelocity(), 0.0f);
}

TEST_F(PhysicsBodyTest, AnInactiveBodyLeavesTheWorldUntilActiveAgain) {
  PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2());
  ASSERT_NE(addCircle(body, 8.0f, 1), nullptr);
  EXPECT_TRUE(body->isActive());
  // The circle stays attached while the body is inactive. It drops out of queries at once and is
  // found again after setActive(true) without being added anew.
  body->setActive(false);
  EXPECT_FALSE(body->isActive());
  EXPECT_TRUE(w->queryAABB(Vector2(), Vector2(4, 4), QueryMode2D::All, kAllCategories).empty());
  body->setActive(true);
  EXPECT_EQ(w->queryAABB(Vector2(), Vector2(4, 4), QueryMode2D::All, kAllCategories).size(), 1u);
}

TEST_F(PhysicsBodyTest, BodiesComeAndGoBetweenStepsWhileOthersFall) {
  w->setGravity(Vector2(0.0f, 10.0f));
  w->setLayerCollision(0x1u, 0x1u);
  PhysicsBody2D* floor = makeBody(*w, PhysicsBodyType2D::Static, Vector2(0.0f, 300.0f));
  ASSERT_NE(addBox(floor, Vector2(2000.0f, 20.0f), 0x1u), nullptr);
  std::vector<PhysicsBody2D*> bodies;
  for (int frame = 0; frame < 120; ++frame) {
    // Bodies are made and destroyed only after endStep has returned and before the next beginStep,
    // so the world is not stepping while its body list changes.
    w->beginStep();
    w->endStep();
    // Drop a few each frame and take away the oldest, so that bodies with
    // live contacts are destroyed between steps.
    for (int k = 0; k < 3; ++k) {
      // The three bodies of a frame stand 40 px apart, and each frame starts 1 px further right.
      // Being 16 px wide, they overlap those of the frames before, which keeps contacts alive when
      // the oldest are removed.
      PhysicsBody2D* body = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2(-300.0f + 40.0f * k + frame, 250.0f));
      ASSERT_NE(body, nullptr);
      ASSERT_NE(k % 2 ? addCircle(body, 8.0f, 0x1u) : addBox(body, Vector2(16, 16), 0x1u), nullptr);
      bodies.push_back(body);
    }
    while (bodies.size() > 30) {
      // Destroyed before the erase, because the vector holds the pointer needed for the call.
      // Thirty bodies are ten frames' worth.
      w->destroyBody(bodies.front());
      bodies.erase(bodies.begin());
    }
  }
  EXPECT_EQ(bodies.size(), 30u);
  // y = 300 is the middle of the floor, so a body at or past it would have sunk through. 360
  // bodies were made and 330 destroyed by now.
  for (PhysicsBody2D* body : bodies) EXPECT_LT(body->getPosition().y, 300.0f);
  // The pointers left in `bodies` and `floor` must not be used after this call. The count of 0
  // includes the floor, which was never in the vector.
  w->destroyAllBodies();
  EXPECT_EQ(w->getBox2DWorld()->GetBodyCount(), 0);
}

}  // namespace
