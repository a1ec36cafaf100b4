// Joints of the 2D physics world: the five kinds and their conversions, the
// refusals, and the order in which joints go when joints or bodies are deleted.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "support/physics_world.h"
#include "vx/physics2d/physicsjoint2d.h"

namespace {

using orrin::test::addBox;
using orrin::test::addCircle;
using orrin::test::makeBody;
using vx::PhysicsBody2D;
using vx::PhysicsBodyType2D;
using vx::PhysicsJoint2D;
using vx::PhysicsJointDesc2D;
using vx::PhysicsJointType2D;
using vx::PhysicsWorld2D;
using vx::Vector2;

// 32 pixels per metre, gravity +y; a static ground at the origin and two
// dynamic wheels 64 px to its right and left.
class PhysicsJointTest : public orrin::test::PhysicsWorldTest {
 protected:
  // The wheels need a shape to have mass. Category 0 meets nothing, so no contact disturbs the
  // motion that the joints produce.
  void SetUp() override {
    PhysicsWorldTest::SetUp();
    w = &world(32.0f, Vector2(0.0f, 10.0f));
    ground = makeBody(*w, PhysicsBodyType2D::Static, Vector2());
    right = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2(64.0f, 0.0f));
    left = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2(-64.0f, 0.0f));
    ASSERT_NE(addCircle(right, 8.0f, 0), nullptr);
    ASSERT_NE(addCircle(left, 8.0f, 0), nullptr);
  }

  // The anchor is given in body A's space. The ground sits unrotated at the origin, so the wheel's
  // world position serves directly and the wheel turns about its own centre.
  vx::HingeJointDesc2D hinge(PhysicsBody2D* body) const {
    vx::HingeJointDesc2D desc;
    desc.bodyA = ground;
    desc.bodyB = body;
    desc.anchor = body->getPosition();
    return desc;
  }

  // Counts Box2D's joints, not the wrappers: a detached wrapper still exists but is no longer
  // counted.
  int jointCount() const { return w->getBox2DWorld()->GetJointCount(); }

  // Both wheels hinged to the ground and geared together: three joints.
  bool gearedWheels(PhysicsJoint2D** first, PhysicsJoint2D** second) {
    const vx::HingeJointDesc2D hingeRight = hinge(right);
    const vx::HingeJointDesc2D hingeLeft = hinge(left);
    *first = w->createJoint(&hingeRight);
    *second = w->createJoint(&hingeLeft);
    vx::GearJointDesc2D gear;
    gear.joint1 = *first;
    gear.joint2 = *second;
    // The gear is created before the joints are counted, so success means two hinges plus the
    // gear. Callers have to assert the result, since the pointers are written even on failure.
    return w->createJoint(&gear) != nullptr && jointCount() == 3;
  }

  PhysicsWorld2D* w = nullptr;
  PhysicsBody2D* ground = nullptr;
  PhysicsBody2D* right = nullptr;
  PhysicsBody2D* left = nullptr;
};

TEST_F(PhysicsJointTest, EachKindMakesItsBox2DJointBetweenTheDescriptorBodies) {
  vx::DistanceJointDesc2D distance;
  distance.bodyA = ground;
  distance.bodyB = right;
  vx::SliderJointDesc2D slider;
  slider.bodyA = ground;
  slider.bodyB = right;
  vx::PulleyJointDesc2D pulley;
  pulley.bodyA = left;
  pulley.bodyB = right;
  pulley.groundAnchorA = Vector2(-64.0f, -64.0f);
  pulley.groundAnchorB = Vector2(64.0f, -64.0f);
  // Each wheel is at y 0 and its ground anchor at y -64, so 64 px is the real length of each side.
  pulley.lengthA = 64.0f;
  pulley.lengthB = 64.0f;
  const vx::HingeJointDesc2D hingeRight = hinge(right);
  const vx::HingeJointDesc2D hingeLeft = hinge(left);

  const struct {
    const PhysicsJointDesc2D* desc;
    b2JointType type;
  } cases[] = {{&distance, e_distanceJoint},
               {&hingeRight, e_revoluteJoint},
               {&slider, e_prismaticJoint},
               {&pulley, e_pulleyJoint}};
  for (const auto& c : cases) {
    PhysicsJoint2D* joint = w->createJoint(c.desc);
    ASSERT_NE(joint, nullptr) << static_cast<int>(c.desc->type);
    ASSERT_NE(joint->getBox2DJoint(), nullptr);
    EXPECT_EQ(joint->getBox2DJoint()->GetType(), c.type);
    EXPECT_EQ(joint->getBodyA(), c.desc->bodyA);
    EXPECT_EQ(joint->getBodyB(), c.desc->bodyB);
    EXPECT_EQ(joint->getWorld(), w);
    // Destroying each joint inside the loop lets the count after it prove that none of the four
    // kinds leaves anything behind.
    w->destroyJoint(joint);
  }
  EXPECT_EQ(jointCount(), 0);

  // A gear couples two joints through their second bodies.
  PhysicsJoint2D* first = w->createJoint(&hingeRight);
  PhysicsJoint2D* second = w->createJoint(&hingeLeft);
  vx::GearJointDesc2D gear;
  gear.joint1 = first;
  gear.joint2 = second;
  gear.ratio = 2.0f;
  gear.collideConnected = true;  // not used
  PhysicsJoint2D* coupling = w->createJoint(&gear);
  ASSERT_NE(coupling, nullptr);
  EXPECT_EQ(coupling->getBox2DJoint()->GetType(), e_gearJoint);
  // Both hinges have the ground as body A, so the gear's own bodies are the two wheels.
  EXPECT_EQ(coupling->getBodyA(), right);
  EXPECT_EQ(coupling->getBodyB(), left);
  EXPECT_FALSE(coupling->getBox2DJoint()->GetCollideConnected());
  EXPECT_EQ(static_cast<b2GearJoint*>(coupling->getBox2DJoint())->GetRatio(), 2.0f);
  EXPECT_EQ(jointCount(), 3);
}

TEST_F(PhysicsJointTest, RefusedDescriptorsLeaveNoJoint) {
  vx::DistanceJointDesc2D unknown;
  unknown.bodyA = ground;
  unknown.bodyB = right;
  // Only the kind is wrong here; both bodies are valid, so nothing else can cause the refusal.
  unknown.type = static_cast<PhysicsJointType2D>(5);
  vx::DistanceJointDesc2D noBody;
  // Body B stays unset.
  noBody.bodyA = ground;
  vx::HingeJointDesc2D itself = hinge(right);
  itself.bodyA = right;
  vx::PulleyJointDesc2D noRatio;
  noRatio.bodyA = left;
  noRatio.bodyB = right;
  // Box2D asserts that a pulley's ratio is not 0, so the refusal has to come before the descriptor
  // reaches it.
  noRatio.ratio = 0.0f;
  vx::DistanceJointDesc2D rod;
  rod.bodyA = ground;
  rod.bodyB = left;
  // The rod and the hinge are real joints, so the gear cases below fail for their combination and
  // not for a missing part.
  PhysicsJoint2D* rodJoint = w->createJoint(&rod);
  const vx::HingeJointDesc2D hingeRight = hinge(right);
  PhysicsJoint2D* hingeJoint = w->createJoint(&hingeRight);
  ASSERT_TRUE(rodJoint && hingeJoint);
  // Box2D's gear takes only revolute and prismatic joints, so a distance joint cannot be one of
  // its ends.
  vx::GearJointDesc2D gearOfRod;
  gearOfRod.joint1 = hingeJoint;
  gearOfRod.joint2 = rodJoint;
  vx::GearJointDesc2D gearOfNothing;
  gearOfNothing.joint1 = hingeJoint;
  vx::GearJointDesc2D gearOfOne;  // both ends on the same body
  gearOfOne.joint1 = hingeJoint;
  gearOfOne.joint2 = hingeJoint;

  const struct {
    const char* name;
    const PhysicsJointDesc2D* desc;
  } cases[] = {
      {"null descriptor", nullptr},       {"kind 5", &unknown},
      {"missing body", &noBody},          {"body joined to itself", &itself},
      {"pulley with ratio 0", &noRatio},  {"gear of a distance joint", &gearOfRod},
      {"gear of one joint", &gearOfNothing}, {"gear of the same joint twice", &gearOfOne},
  };
  for (const auto& c : cases) EXPECT_EQ(w->createJoint(c.desc), nullptr) << c.name;
  // Still just the rod and the hinge: a refusal must not leave a half-made joint in the Box2D
  // world.
  EXPECT_EQ(jointCount(), 2);
}

TEST_F(PhysicsJointTest, DistanceJointKeepsTheAnchorsDistanceInMetres) {
  // No anchors are set, so the rod runs between the two body origins.
  vx::DistanceJointDesc2D desc;
  desc.bodyA = ground;
  desc.bodyB = right;
  PhysicsJoint2D* rod = w->createJoint(&desc);
  ASSERT_NE(rod, nullptr);
  const auto* rigid = static_cast<b2DistanceJoint*>(rod->getBox2DJoint());
  // 64 px apart at 32 px/m: 2 m, both limits there, no spring.
  EXPECT_FLOAT_EQ(rigid->GetLength(), 2.0f);
  // Equal minimum and maximum lengths are what make the rod rigid; the stiffness of 0 means no
  // spring is acting.
  EXPECT_FLOAT_EQ(rigid->GetMinLength(), 2.0f);
  EXPECT_FLOAT_EQ(rigid->GetMaxLength(), 2.0f);
  EXPECT_EQ(rigid->GetStiffness(), 0.0f);
  EXPECT_EQ(rod->getBodyA(), ground);
  EXPECT_EQ(rod->getBodyB(), right);

  // Anchors off the origins: the distance between their world points.
  vx::DistanceJointDesc2D offset;
  offset.bodyA = ground;
  offset.bodyB = left;
  offset.anchorA = Vector2(0.0f, 32.0f);
  offset.anchorB = Vector2(-32.0f, 0.0f);  // (-96, 0) in the world
  offset.frequency = 4.0f;
  offset.dampingRatio = 0.5f;
  PhysicsJoint2D* spring = w->createJoint(&offset);
  ASSERT_NE(spring, nullptr);
  const auto* soft = static_cast<b2DistanceJoint*>(spring->getBox2DJoint());
  // From (0, 32) to (-96, 0) is 96 px across and 32 px up, about 101.2 px or 3.16 m.
  EXPECT_FLOAT_EQ(soft->GetLength(), std::hypot(96.0f, 32.0f) / 32.0f);
  // Local anchors are converted too: 32 px becomes 1 m.
  EXPECT_FLOAT_EQ(soft->GetLocalAnchorA().y, 1.0f);
  EXPECT_FLOAT_EQ(soft->GetLocalAnchorB().x, -1.0f);
  // With a frequency set, the limits open up so that the spring can stretch and shrink around its
  // rest length.
  EXPECT_LT(soft->GetMinLength(), soft->GetLength());
  EXPECT_GT(soft->GetMaxLength(), 1000.0f);
  // The spring of 4 Hz and damping ratio 0.5 on the wheel's mass.
  const float mass = left->getMass();
  const float omega = 2.0f * b2_pi * 4.0f;
  EXPECT_NEAR(soft->GetStiffness(), mass * omega * omega, 1e-3f);
  EXPECT_NEAR(soft->GetDamping(), 2.0f * mass * 0.5f * omega, 1e-4f);
  w->destroyJoint(spring);

  // The rigid rod holds the swinging wheel at 64 px.
  step(*w, 60);
  // The ground is at the origin, so the length of this position is the length of the rod.
  const Vector2 p = right->getPosition();
  EXPECT_NEAR(std::hypot(p.x, p.y), 64.0f, 0.5f);
  // The wheel starts level with the ground at y 0 and gravity points to +y, so a clearly positive
  // y shows real motion and not a wheel stuck in place.
  EXPECT_GT(p.y, 20.0f);  // it swung down
}

TEST_F(PhysicsJointTest, HingeAnchorsBodyBAtTheSameWorldPointWithItsAngle) {
  PhysicsBody2D* arm = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2(100.0f, 50.0f));
  PhysicsBody2D* hand = makeBody(*w, PhysicsBodyType2D::Dynamic, Vector2(164.0f, 50.0f));
  const struct {
    float angleA, angleB;
  } cases[] = {{0.0f, 0.0f}, {0.25f, 1.0f}};
  for (const auto& c : cases) {
    // The poses are set before the joint is created, because the reference angle and body B's
    // anchor are worked out from the poses at that moment.
    arm->setPose(Vector2(100.0f, 50.0f), c.angleA);
    hand->setPose(Vector2(164.0f, 50.0f), c.angleB);
    vx::HingeJointDesc2D desc;
    desc.bodyA = arm;
    desc.bodyB = hand;
    desc.limitEnabled = true;
    desc.lowerAngle = -0.5f;
    desc.upperAngle = 0.75f;
    desc.motorEnabled = true;
    desc.motorSpeed = 3.0f;
    desc.maxMotorTorque = 12.0f;
    PhysicsJoint2D* joint = w->createJoint(&desc);
    ASSERT_NE(joint, nullptr);
    const auto* revolute = static_cast<b2RevoluteJoint*>(joint->getBox2DJoint());
    // In the second case 1.0 - 0.25 = 0.75. Box2D subtracts this reference, so the joint starts at
    // angle 0 and the limits count from the pose it was created in.
    EXPECT_FLOAT_EQ(revolute->GetReferenceAngle(), c.angleB - c.angleA);
    // The anchor at the arm's origin, seen from the hand.
    const Vector2 seen = hand->getLocalPoint(arm->getPosition());
    EXPECT_NEAR(revolute->GetLocalAnchorB().x * 32.0f, seen.x, 1e-3f);
    EXPECT_NEAR(revolute->GetLocalAnchorB().y * 32.0f, seen.y, 1e-3f);
    EXPECT_TRUE(revolute->IsLimitEnabled());
    // Angles, angular speed and torque pass through unchanged: they hold no length to convert.
    EXPECT_EQ(revolute->GetLowerLimit(), -0.5f);
    EXPECT_EQ(revolute->GetUpperLimit(), 0.75f);
    EXPECT_TRUE(revolute->IsMotorEnabled());
    EXPECT_EQ(revolute->GetMotorSpeed(), 3.0f);
    EXPECT_EQ(revolute->GetMaxMotorTorque(), 12.0f);
    w->destroyJoint(joint);
  }
  // A check worked out by hand: the arm's origin is (-64, 0) from the hand, and seen from a hand
  // turned by 1 rad its x is -64 * cos(1), about -34.6.
  EXPECT_NEAR(hand->getLocalPoint(arm->getPosition()).x, -64.0f * std::cos(1.0f), 1e-3f);
}

TEST_F(PhysicsJointTest, SliderConvertsLengthsAndSpeedButNotTheForce) {
  vx::SliderJointDesc2D desc;
  desc.bodyA = ground;
  desc.bodyB = right;
  desc.axisAngle = 0.0f;
  desc.limitEnabled = true;
  // At 32 px per metre the limits become -1 m and 3 m, and the motor's 64 px/s below becomes 2
  // m/s.
  desc.lowerLimit = -32.0f;
  desc.upperLimit = 96.0f;
  desc.motorEnabled = true;
  desc.motorSpeed = 64.0f;
  desc.maxMotorForce = 500.0f;
  PhysicsJoint2D* joint = w->createJoint(&desc);
  ASSERT_NE(joint, nullptr);
  const auto* prismatic = static_cast<b2PrismaticJoint*>(joint->getBox2DJoint());
  EXPECT_FLOAT_EQ(prismatic->GetLocalAxisA().x, 1.0f);
  EXPECT_FLOAT_EQ(prismatic->GetLocalAxisA().y, 0.0f);
  EXPECT_FLOAT_EQ(prismatic->GetMotorSpeed(), 2.0f);
  EXPECT_EQ(prismatic->GetMaxMotorForce(), 500.0f);
  EXPECT_FLOAT_EQ(prismatic->GetLowerLimit(), -1.0f);
  EXPECT_FLOAT_EQ(prismatic->GetUpperLimit(), 3.0f);
  EXPECT_EQ(prismatic->GetReferenceAngle(), 0.0f);
  // The anchor is the ground's origin seen from the wheel: -64 px or -2 m. Both anchors therefore
  // coincide at creation, and the slider's travel starts at 0.
  EXPECT_FLOAT_EQ(prismatic->GetLocalAnchorB().x, -2.0f);

  // The motor drives the wheel along the ground's x axis; gravity cannot
  // pull it off the axis.
  step(*w, 30);
  // 30 steps of 1/60 s at 64 px/s move the wheel 32 px.
  EXPECT_NEAR(right->getPosition().x, 64.0f + 32.0f, 2.0f);
  EXPECT_NEAR(right->getPosition().y, 0.0f, 0.1f);
  EXPECT_NEAR(right->getLinearVelocity().x, 64.0f, 1.0f);
  // Stopped at the upper limit, 96 px along the axis from the anchor.
  step(*w, 90);
  // Without the limit, another 1.5 s would carry it 96 px further, to x 192. It stops at 64 + 96 =
  // 160.
  EXPECT_NEAR(right->getPosition().x, 64.0f + 96.0f, 0.5f);
}

TEST_F(PhysicsJointTest, PulleyConvertsItsAnchorsAndLengths) {
  vx::PulleyJointDesc2D desc;
  desc.bodyA = left;
  desc.bodyB = right;
  desc.anchorA = Vector2(0.0f, -8.0f);
  desc.anchorB = Vector2(0.0f, -8.0f);
  desc.groundAnchorA = Vector2(-64.0f, -72.0f);
  desc.groundAnchorB = Vector2(64.0f, -72.0f);
  desc.lengthA = 64.0f;
  desc.lengthB = 64.0f;
  desc.ratio = 1.5f;
  PhysicsJoint2D* joint = w->createJoint(&desc);
  ASSERT_NE(joint, nullptr);
  const auto* pulley = static_cast<b2PulleyJoint*>(joint->getBox2DJoint());
  // The ground anchors are world points: -64 px is -2 m and -72 px is -2.25 m.
  EXPECT_FLOAT_EQ(pulley->GetGroundAnchorA().x, -2.0f);
  EXPECT_FLOAT_EQ(pulley->GetGroundAnchorB().y, -2.25f);
  // GetAnchorA answers in world space; the wheel is at y 0, so its local -8 px reads as -0.25 m.
  EXPECT_FLOAT_EQ(pulley->GetAnchorA().y, -0.25f);
  EXPECT_FLOAT_EQ(pulley->GetLengthA(), 2.0f);
  EXPECT_FLOAT_EQ(pulley->GetLengthB(), 2.0f);
  EXPECT_EQ(pulley->GetRatio(), 1.5f);
}

TEST_F(PhysicsJointTest, DeletingAJointFirstDeletesTheGearBuiltOnIt) {
  PhysicsJoint2D* first = nullptr;
  PhysicsJoint2D* second = nullptr;
  ASSERT_TRUE(gearedWheels(&first, &second));

  // The gear would point at the freed hinge: it goes with it.
  w->destroyJoint(first);
  // Three joints become one: the first hinge and the gear are gone, the second hinge stays.
  EXPECT_EQ(jointCount(), 1);
  // Only the right wheel is spun. A surviving gear would pass the spin on to the left wheel, whose
  // hinge is at its centre, so gravity cannot turn it either.
  right->applyTorque(5.0f, vx::ForceMode2D::Impulse);
  step(*w, 5);  // the world steps with what is left
  EXPECT_EQ(left->getAngularVelocity(), 0.0f);

  // A joint whose Box2D joint is gone is deleted without touching Box2D.
  second->detach();
  // The wrapper outlives its Box2D joint and has to be destroyed separately, which the next
  // destroyJoint does.
  EXPECT_EQ(second->getBox2DJoint(), nullptr);
  EXPECT_EQ(jointCount(), 0);
  w->destroyJoint(second);
  // A null joint is accepted and changes nothing.
  w->destroyJoint(nullptr);
  EXPECT_EQ(jointCount(), 0);
}

TEST_F(PhysicsJointTest, DestroyingABodyOrTheWorldDeletesItsJoints) {
  PhysicsJoint2D* first = nullptr;
  PhysicsJoint2D* second = nullptr;
  ASSERT_TRUE(gearedWheels(&first, &second));
  vx::DistanceJointDesc2D rod;
  rod.bodyA = left;
  rod.bodyB = right;
  // This fourth joint links the two wheels and does not touch the ground, so it should outlast the
  // ground's destruction.
  ASSERT_NE(w->createJoint(&rod), nullptr);
  ASSERT_EQ(jointCount(), 4);

  // The ground holds both hinges, and with them the gear.
  w->destroyBody(ground);
  // Four joints minus the two hinges and the gear leave the rod.
  EXPECT_EQ(jointCount(), 1);
  // Stepping now would reach any joint still tied to the freed ground.
  step(*w, 3);

  // The rod goes with the world (the leak checker sees every wrapper freed).
  w->finalize();
  EXPECT_EQ(w->getBox2DWorld(), nullptr);
}

TEST_F(PhysicsJointTest, JointsComeAndGoBetweenSteps) {
  ASSERT_NE(addBox(ground, Vector2(400.0f, 20.0f), 0), nullptr);
  vx::DistanceJointDesc2D rod;
  rod.bodyA = ground;
  rod.bodyB = right;
  const vx::HingeJointDesc2D hingeLeft = hinge(left);
  PhysicsJoint2D* a = nullptr;
  PhysicsJoint2D* b = nullptr;
  for (int frame = 0; frame < 40; ++frame) {
    // The step runs between these two calls, so joints are created and destroyed only after
    // endStep, with none pending.
    w->beginStep();
    w->endStep();
    // Even frames create and odd frames destroy. The last frame, 39, is odd, so the loop ends with
    // no joints and both pointers are spent.
    if (frame % 2 == 0) {
      a = w->createJoint(&rod);
      b = w->createJoint(&hingeLeft);
      ASSERT_TRUE(a && b);
    } else {
      w->destroyJoint(a);
      w->destroyJoint(b);
    }
  }
  EXPECT_EQ(jointCount(), 0);
  // Called with no joints left, so the empty case is covered as well; the bodies go after the
  // joints.
  w->destroyAllJoints();
  w->destroyAllBodies();
  EXPECT_EQ(w->getBox2DWorld()->GetBodyCount(), 0);
}

}  // namespace
