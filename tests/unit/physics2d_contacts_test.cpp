// Contact events after each step: sensor overlaps, one-way platforms, records
// without points, bodies without listeners, and bodies destroyed between
// steps, all through the world's thread.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/physics_world.h"
#include "vx/physics2d/physicscontactlistener2d.h"

namespace {

using orrin::test::addBox;
using orrin::test::ContactRecorder;
using orrin::test::makeBody;
using vx::PhysicsBody2D;
using vx::PhysicsBodyDesc2D;
using vx::PhysicsBodyType2D;
using vx::PhysicsShape2D;
using vx::PhysicsWorld2D;
using vx::Vector2;

constexpr uint32_t kSolid = 0x1u;

// 32 pixels per metre; every shape of category kSolid meets every other.
class PhysicsContactTest : public orrin::test::PhysicsWorldTest {
 protected:
  void start(Vector2 gravity) {
    w = &world(32.0f, gravity);
    w->setLayerCollision(kSolid, kSolid);
  }

  // A dynamic body with a box, moving at `velocity` px/s, falling with `gravityScale`.
  PhysicsBody2D* mover(Vector2 position, Vector2 velocity, float gravityScale, PhysicsShape2D** shape) {
    PhysicsBodyDesc2D desc;
    desc.type = PhysicsBodyType2D::Dynamic;
    desc.position = position;
    desc.linearVelocity = velocity;
    desc.gravityScale = gravityScale;
    desc.sleepMode = vx::SleepMode2D::NeverSleep;
    desc.fixedRotation = true;
    PhysicsBody2D* body = w->createBody(desc);
    *shape = addBox(body, Vector2(16.0f, 16.0f), kSolid);
    return body;
  }

  PhysicsWorld2D* w = nullptr;
};

TEST_F(PhysicsContactTest, SensorOverlapIsAnnouncedAsBeginStayAndEndToBothSides) {
  start(Vector2());
  PhysicsBody2D* gate = makeBody(*w, PhysicsBodyType2D::Static, Vector2());
  PhysicsShape2D* gateShape = addBox(gate, Vector2(64.0f, 64.0f), kSolid, true);
  PhysicsShape2D* runnerShape = nullptr;
  // 240 px/s, 4 px a step: through the 64 px gate in about 20 steps.
  PhysicsBody2D* runner = mover(Vector2(-60.0f, 0.0f), Vector2(240.0f, 0.0f), 0.0f, &runnerShape);
  ASSERT_TRUE(gateShape && runnerShape);
  ContactRecorder gateHears, runnerHears;
  gate->setListener(&gateHears);
  runner->setListener(&runnerHears);

  // What each step delivered to the runner: 'b'egin, 's'tay, 'e'nd, '-' nothing.
  std::string log;
  for (int i = 0; i < 45; ++i) {
    const ContactRecorder before = runnerHears;
    step(*w, 1);
    const bool b = runnerHears.sensorBegan.size() > before.sensorBegan.size();
    const bool s = runnerHears.sensorStayed.size() > before.sensorStayed.size();
    const bool e = runnerHears.sensorEnded.size() > before.sensorEnded.size();
    ASSERT_LE(b + s + e, 1) << "step " << i;
    log += b ? 'b' : s ? 's' : e ? 'e' : '-';
  }
  const size_t first = log.find('b');
  ASSERT_NE(first, std::string::npos) << log;
  const size_t end = log.find('e');
  ASSERT_NE(end, std::string::npos) << log;
  EXPECT_GT(end, first + 10) << log;
  EXPECT_EQ(log.substr(first + 1, end - first - 1), std::string(end - first - 1, 's')) << log;
  EXPECT_EQ(log.find_first_not_of('-', end + 1), std::string::npos) << log;
  EXPECT_EQ(log.find_first_not_of('-'), first) << log;

  // The gate heard the same, each side naming its own shape first.
  EXPECT_EQ(gateHears.sensorBegan.size(), 1u);
  EXPECT_EQ(gateHears.sensorStayed.size(), runnerHears.sensorStayed.size());
  ASSERT_EQ(gateHears.sensorEnded.size(), 1u);
  EXPECT_EQ(gateHears.sensorBegan[0].own, gateShape);
  EXPECT_EQ(gateHears.sensorBegan[0].other, runnerShape);
  EXPECT_EQ(runnerHears.sensorEnded[0].own, runnerShape);
  EXPECT_EQ(runnerHears.sensorEnded[0].other, gateShape);
  // Overlaps are not collisions, and do not slow the runner.
  EXPECT_EQ(gateHears.collisions() + runnerHears.collisions(), 0u);
  EXPECT_NEAR(runner->getLinearVelocity().x, 240.0f, 1e-3f);
}

// Destroys a body the first time it hears a sensor stay.
struct SensorDestroyer : ContactRecorder {
  PhysicsWorld2D* world = nullptr;
  PhysicsBody2D* victim = nullptr;
  void onSensorStay(PhysicsShape2D* own, PhysicsShape2D* other) override {
    ContactRecorder::onSensorStay(own, other);
    if (victim == nullptr) return;
    world->destroyBody(victim);
    victim = nullptr;
  }
};

TEST_F(PhysicsContactTest, DestroyedSensorShapesAreForgottenWithoutAnEnd) {
  start(Vector2());
  const struct {
    const char* name;
    bool byListener;  // destroyed during delivery rather than between steps
  } cases[] = {{"between steps", false}, {"by a listener", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsBody2D* gate = makeBody(*w, PhysicsBodyType2D::Static, Vector2());
    ASSERT_NE(addBox(gate, Vector2(64.0f, 64.0f), kSolid, true), nullptr);
    PhysicsShape2D* shape = nullptr;
    PhysicsBody2D* sitter = mover(Vector2(), Vector2(), 0.0f, &shape);
    SensorDestroyer gateHears;
    ContactRecorder sitterHears;
    gate->setListener(&gateHears);
    sitter->setListener(&sitterHears);
    step(*w, 2);
    ASSERT_EQ(sitterHears.sensorBegan.size(), 1u);

    if (c.byListener) {
      gateHears.world = w;
      gateHears.victim = sitter;
      step(*w, 1);
      EXPECT_EQ(gateHears.victim, nullptr);
    } else {
      w->destroyBody(sitter);
    }
    const size_t stays = gateHears.sensorStayed.size();
    step(*w, 3);
    EXPECT_TRUE(gateHears.sensorEnded.empty());
    EXPECT_EQ(gateHears.sensorStayed.size(), stays);
    EXPECT_TRUE(sitterHears.sensorEnded.empty());
    w->destroyBody(gate);
  }
}

// Deactivates its own body when its sensor overlap begins.
struct SelfDeactivator : ContactRecorder {
  PhysicsBody2D* body = nullptr;
  void onSensorBegin(PhysicsShape2D* own, PhysicsShape2D* other) override {
    ContactRecorder::onSensorBegin(own, other);
    body->setActive(false);
  }
};

TEST_F(PhysicsContactTest, AnOverlapEndedByAListenerIsAnnouncedAfterTheNextStep) {
  start(Vector2());
  PhysicsBody2D* gate = makeBody(*w, PhysicsBodyType2D::Static, Vector2());
  PhysicsShape2D* gateShape = addBox(gate, Vector2(64.0f, 64.0f), kSolid, true);
  PhysicsShape2D* shape = nullptr;
  PhysicsBody2D* sitter = mover(Vector2(), Vector2(), 0.0f, &shape);
  ASSERT_TRUE(gateShape && shape);
  SelfDeactivator sitterHears;
  sitterHears.body = sitter;
  ContactRecorder gateHears;
  gate->setListener(&gateHears);
  sitter->setListener(&sitterHears);

  step(*w, 1);
  ASSERT_EQ(sitterHears.sensorBegan.size(), 1u);
  EXPECT_FALSE(sitter->isActive());
  step(*w, 1);
  ASSERT_EQ(gateHears.sensorEnded.size(), 1u);
  EXPECT_EQ(gateHears.sensorEnded[0].other, shape);
  EXPECT_EQ(sitterHears.sensorEnded.size(), 1u);
  EXPECT_TRUE(gateHears.sensorStayed.empty());
  EXPECT_EQ(gateHears.sensorBegan.size(), 1u);
  step(*w, 2);
  EXPECT_EQ(gateHears.overlaps(), 2u);
}

// A static one-way platform of 200 by 10 px at the origin; gravity -y, so the
// platform's local +y is up.
class PhysicsOneWayTest : public PhysicsContactTest {
 protected:
  void SetUp() override {
    PhysicsContactTest::SetUp();
    start(Vector2(0.0f, -10.0f));
    platform = makeBody(*w, PhysicsBodyType2D::Static, Vector2());
    platformShape = addBox(platform, Vector2(200.0f, 10.0f), kSolid);
    ASSERT_NE(platformShape, nullptr);
    platformShape->setOneWay(vx::OneWaySettings2D{true});
  }

  PhysicsBody2D* platform = nullptr;
  PhysicsShape2D* platformShape = nullptr;
};

TEST_F(PhysicsOneWayTest, PassengersPassFromBelowAndTheSidesAndLandFromAbove) {
  // Resting on top: the platform's top at 5 px plus the box's half height.
  constexpr float kOnTop = 5.0f + 8.0f;
  const struct {
    const char* name;
    Vector2 start, velocity;
    float gravityScale;
    bool enabled;
    float lowest, highest;  // y always within, after the first step
    float finalX, finalY;   // roughly, after three seconds
  } cases[] = {
      // 10 m/s up from below: through the platform, up 5 m, and down onto it.
      {"rising through, then landing", {0, -40}, {0, 320}, 1.0f, true, -40.0f, 200.0f, 0.0f, kOnTop},
      // Dropped from 60 px: about 5 m/s down on arrival.
      {"falling onto it", {0, 60}, {0, 0}, 1.0f, true, kOnTop - 1.5f, 60.0f, 0.0f, kOnTop},
      // Level with the platform, flying at it from the left: its contact
      // points lie below the platform's top.
      {"through the side", {-140, -8}, {160, 0}, 0.0f, true, -9.0f, -7.0f, 340.0f, -8.0f},
      // With the settings off it is an ordinary box: stopped under it.
      {"settings off", {0, -40}, {0, 320}, 1.0f, false, -1e9f, -5.0f - 8.0f + 1.5f, 0.0f, -10000.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platformShape->setOneWay(vx::OneWaySettings2D{c.enabled});
    PhysicsShape2D* shape = nullptr;
    PhysicsBody2D* passenger = mover(c.start, c.velocity, c.gravityScale, &shape);
    ASSERT_NE(shape, nullptr);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 180; ++i) {
      step(*w, 1);
      lowest = std::min(lowest, passenger->getPosition().y);
      highest = std::max(highest, passenger->getPosition().y);
    }
    EXPECT_GE(lowest, c.lowest);
    EXPECT_LE(highest, c.highest);
    EXPECT_NEAR(passenger->getPosition().x, c.finalX, 2.0f);
    if (c.finalY > -1000.0f) {
      EXPECT_NEAR(passenger->getPosition().y, c.finalY, 1.5f);
    }
    w->destroyBody(passenger);
  }

  // Without settings the platform is solid from below as well.
  platformShape->clearOneWay();
  EXPECT_EQ(platformShape->getOneWay(), nullptr);
  PhysicsShape2D* shape = nullptr;
  PhysicsBody2D* passenger = mover(Vector2(0, -40), Vector2(0, 320), 1.0f, &shape);
  step(*w, 60);
  EXPECT_LT(passenger->getPosition().y, -12.0f);
}

TEST_F(PhysicsOneWayTest, AContactWithoutPointsIsRecordedEmptyAndDisabledAtAPlatform) {
  PhysicsShape2D* shape = nullptr;
  PhysicsBody2D* passenger = mover(Vector2(0.0f, 14.0f), Vector2(), 1.0f, &shape);
  step(*w, 30);  // resting on the platform
  b2Contact* contact = w->getBox2DWorld()->GetContactList();
  ASSERT_NE(contact, nullptr);
  ASSERT_TRUE(contact->IsTouching());
  ASSERT_GT(contact->GetManifold()->pointCount, 0);

  ContactRecorder passengerHears, platformHears;
  passenger->setListener(&passengerHears);
  platform->setListener(&platformHears);
  vx::PhysicsContactListener2D listener(w);
  contact->GetManifold()->pointCount = 0;
  contact->SetEnabled(true);
  listener.PreSolve(contact, contact->GetManifold());
  EXPECT_FALSE(contact->IsEnabled());

  w->clearEvents();
  listener.BeginContact(contact);
  w->deliverEvents();
  ASSERT_EQ(passengerHears.began.size(), 1u);
  ASSERT_EQ(platformHears.began.size(), 1u);
  EXPECT_EQ(passengerHears.began[0].contactPoints, 0);
  EXPECT_EQ(platformHears.began[0].contactPoints, 0);
  w->clearEvents();

  // The next step computes the points again and the passenger stays put.
  step(*w, 10);
  EXPECT_NEAR(passenger->getPosition().y, 13.0f, 1.5f);
}

TEST_F(PhysicsContactTest, OnlyBodiesWithListenersHear) {
  start(Vector2(0.0f, 10.0f));
  const struct {
    const char* name;
    bool floorListens, boxListens;
  } cases[] = {{"floor only", true, false}, {"box only", false, true}, {"neither", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsBody2D* floor = makeBody(*w, PhysicsBodyType2D::Static, Vector2(0.0f, 100.0f));
    ASSERT_NE(addBox(floor, Vector2(200.0f, 20.0f), kSolid), nullptr);
    PhysicsShape2D* shape = nullptr;
    PhysicsBody2D* box = mover(Vector2(0.0f, 70.0f), Vector2(), 1.0f, &shape);
    ContactRecorder floorHears, boxHears;
    if (c.floorListens) floor->setListener(&floorHears);
    if (c.boxListens) box->setListener(&boxHears);
    step(*w, 40);
    EXPECT_EQ(floorHears.began.size(), c.floorListens ? 1u : 0u);
    EXPECT_EQ(boxHears.began.size(), c.boxListens ? 1u : 0u);
    EXPECT_EQ(floorHears.stayed.empty(), !c.floorListens);
    EXPECT_EQ(boxHears.stayed.empty(), !c.boxListens);
    if (c.boxListens) {
      EXPECT_EQ(boxHears.began[0].shape, shape);
    }
    w->destroyBody(box);
    w->destroyBody(floor);
  }
}

TEST_F(PhysicsContactTest, EndsAreAnnouncedWhenBodiesPartButNotWhenOneIsDestroyed) {
  start(Vector2(0.0f, 10.0f));
  PhysicsBody2D* floor = makeBody(*w, PhysicsBodyType2D::Static, Vector2(0.0f, 100.0f));
  ASSERT_NE(addBox(floor, Vector2(400.0f, 20.0f), kSolid), nullptr);
  ContactRecorder floorHears;
  floor->setListener(&floorHears);

  PhysicsShape2D* leaverShape = nullptr;
  PhysicsBody2D* leaver = mover(Vector2(-100.0f, 80.0f), Vector2(), 1.0f, &leaverShape);
  PhysicsShape2D* doomedShape = nullptr;
  PhysicsBody2D* doomed = mover(Vector2(100.0f, 80.0f), Vector2(), 1.0f, &doomedShape);
  ContactRecorder leaverHears;
  leaver->setListener(&leaverHears);
  step(*w, 20);
  EXPECT_EQ(floorHears.began.size(), 2u);

  // Lifted away: the contact ends at the next step, heard by both.
  leaver->setPose(Vector2(-100.0f, -500.0f), 0.0f);
  // Destroyed: its ended contact is recorded now and dropped by the next step.
  w->destroyBody(doomed);
  const size_t stays = floorHears.stayed.size();
  step(*w, 2);
  ASSERT_EQ(leaverHears.ended.size(), 1u);
  ASSERT_EQ(floorHears.ended.size(), 1u);
  EXPECT_EQ(leaverHears.ended[0].shape, leaverShape);
  EXPECT_EQ(floorHears.ended[0].otherShape, leaverShape);
  EXPECT_EQ(floorHears.began.size(), 2u);
  EXPECT_EQ(floorHears.stayed.size(), stays);  // nothing touches the floor now
}

}  // namespace
