/*
 * Builds and destroys the Box2D joints behind the wrappers. Each create reads its own descriptor,
 * converts pixels to metres, measures what depends on the bodies' current poses, and ends in
 * createJoint, which links the new joint and its wrapper to each other. detach undoes that, and
 * the destructor runs it too. A gear is built on two existing hinge or slider joints, so detaching
 * either of those removes the gear first. Neither creating nor detaching does anything while the
 * world is stepping.
 */
#include "vx/physics2d/physicsjoint2d.h"

#include <cfloat>
#include <cmath>

#include "vx/physics2d/physicsbody2d.h"
#include "vx/physics2d/physicsbox2d.h"
#include "vx/physics2d/physicsworld2d.h"

namespace vx {

namespace {

b2Body* box2DBodyOf(const PhysicsBody2D* body) { return body != nullptr ? body->getBox2DBody() : nullptr; }

// The head's two bodies, distinct (Box2D aborts on a joint of a body with
// itself); false when either is missing.
bool takeBodies(const PhysicsJointDesc2D& desc, b2JointDef& def) {
  def.bodyA = box2DBodyOf(desc.bodyA);
  def.bodyB = box2DBodyOf(desc.bodyB);
  def.collideConnected = desc.collideConnected;
  return def.bodyA != nullptr && def.bodyB != nullptr && def.bodyA != def.bodyB;
}

bool couplesIntoGear(const b2Joint* joint) {
  return joint != nullptr &&
         (joint->GetType() == e_revoluteJoint || joint->GetType() == e_prismaticJoint);
}

}  // namespace

PhysicsJoint2D::~PhysicsJoint2D() { detach(); }

float PhysicsJoint2D::metresPerPixel() const { return mPhysicsWorld->getMetresPerPixel(); }

bool PhysicsJoint2D::createJoint(b2JointDef& def) {
  b2World* world = mPhysicsWorld != nullptr ? mPhysicsWorld->getBox2DWorld() : nullptr;
  // A wrapper holds one joint at a time: a second create fails until detach has cleared mJoint.
  if (world == nullptr || mJoint != nullptr || world->IsLocked()) return false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  mJoint = world->CreateJoint(&def);
  if (mJoint == nullptr) return false;
  // Read back from the joint, not the descriptor, because a gear takes its bodies from the joints
  // it couples.
  mBodyA = bodyOf(mJoint->GetBodyA());
  mBodyB = bodyOf(mJoint->GetBodyB());
  return true;
}

void PhysicsJoint2D::detach() {
  if (mJoint == nullptr) return;
  b2World* world = mJoint->GetBodyA()->GetWorld();
  if (world->IsLocked()) return;
  // A gear joint keeps pointers to the two joints it couples and would be
  // left pointing at a freed one: it goes first, wrapper and all, as a
  // body's joints go with the body.
  if (mJoint->GetType() == e_revoluteJoint || mJoint->GetType() == e_prismaticJoint) {
    for (b2Joint* other = world->GetJointList(); other != nullptr;) {
      b2Joint* next = other->GetNext();
      if (other->GetType() == e_gearJoint) {
        auto* gear = static_cast<b2GearJoint*>(other);
        if (gear->GetJoint1() == mJoint || gear->GetJoint2() == mJoint) {
          if (PhysicsJoint2D* wrapper = jointOf(other)) {
            // The gear's destructor calls detach on the gear, which destroys the Box2D joint; a
            // gear is neither hinge nor slider, so the recursion goes no deeper.
            delete wrapper;
          } else {
            world->DestroyJoint(other);
          }
          // The list may have lost more than this entry: walk it again.
          next = world->GetJointList();
        }
      }
      other = next;
    }
  }
  world->DestroyJoint(mJoint);
  mJoint = nullptr;
}

bool DistanceJoint2D::create(const PhysicsJointDesc2D& head) {
  // The cast is unchecked, here and in the other kinds: the caller must pass the matching
  // descriptor struct.
  const auto& desc = static_cast<const DistanceJointDesc2D&>(head);
  b2DistanceJointDef def;
  if (!takeBodies(desc, def)) return false;
  const float m = metresPerPixel();
  def.localAnchorA = toBox2D(desc.anchorA, m);
  def.localAnchorB = toBox2D(desc.anchorB, m);
  const Vector2 worldA = desc.bodyA->getWorldPoint(desc.anchorA);
  const Vector2 worldB = desc.bodyB->getWorldPoint(desc.anchorB);
  // The rest length is measured, not given: anchors 30 pixels apart in x and 40 in y are 50 pixels
  // apart, which is 1 m at 0.02 m per pixel.
  def.length = std::hypot(worldB.x - worldA.x, worldB.y - worldA.y) * m;
  if (desc.frequency > 0.0f) {
    // A spring about the rest length with no limits, its stiffness and
    // damping taken from the frequency and damping ratio for the bodies'
    // masses now.
    def.minLength = 0.0f;
    def.maxLength = FLT_MAX;
    b2LinearStiffness(def.stiffness, def.damping, desc.frequency, desc.dampingRatio, def.bodyA, def.bodyB);
  } else {
    // A rigid rod: both limits at the rest length.
    def.minLength = def.length;
    def.maxLength = def.length;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
  }
  return createJoint(def);
}

bool HingeJoint2D::create(const PhysicsJointDesc2D& head) {
  const auto& desc = static_cast<const HingeJointDesc2D&>(head);
  b2RevoluteJointDef def;
  if (!takeBodies(desc, def)) return false;
  def.localAnchorA = toBox2D(desc.anchor, metresPerPixel());
  // Going through world space puts B's anchor where A's is now, so the joint starts without
  // pulling the bodies together.
  def.localAnchorB = def.bodyB->GetLocalPoint(def.bodyA->GetWorldPoint(def.localAnchorA));
  // Makes the present pose angle 0 for the limits: with A at 0.5 and B at 2.0 the reference is
  // 1.5, and an upper limit of 0.25 lets B get 1.75 ahead of A.
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.enableLimit = desc.limitEnabled;
  def.lowerAngle = desc.lowerAngle;
  def.upperAngle = desc.upperAngle;
  def.enableMotor = desc.motorEnabled;
  def.motorSpeed = desc.motorSpeed;
  def.maxMotorTorque = desc.maxMotorTorque;
  return createJoint(def);
}

bool SliderJoint2D::create(const PhysicsJointDesc2D& head) {
  const auto& desc = static_cast<const SliderJointDesc2D&>(head);
  b2PrismaticJointDef def;
  if (!takeBodies(desc, def)) return false;
  const float m = metresPerPixel();
  def.localAnchorA = toBox2D(desc.anchor, m);
  def.localAnchorB = def.bodyB->GetLocalPoint(def.bodyA->GetWorldPoint(def.localAnchorA));
  def.localAxisA = b2Vec2(std::cos(desc.axisAngle), std::sin(desc.axisAngle));
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.enableLimit = desc.limitEnabled;
  // Translation counts from the current pose, since the anchors coincide now. Limits and motor
  // speed are lengths and get scaled; the motor force is passed as given.
  def.lowerTranslation = desc.lowerLimit * m;
  def.upperTranslation = desc.upperLimit * m;
  def.enableMotor = desc.motorEnabled;
  def.motorSpeed = desc.motorSpeed * m;
  def.maxMotorForce = desc.maxMotorForce;
  return createJoint(def);
}

bool PulleyJoint2D::create(const PhysicsJointDesc2D& head) {
  const auto& desc = static_cast<const PulleyJointDesc2D&>(head);
  b2PulleyJointDef def;
  if (!takeBodies(desc, def)) return false;
  // Box2D aborts on a ratio of 0.
  if (!(desc.ratio != 0.0f)) return false;
  const float m = metresPerPixel();
  def.groundAnchorA = toBox2D(desc.groundAnchorA, m);
  def.groundAnchorB = toBox2D(desc.groundAnchorB, m);
  def.localAnchorA = toBox2D(desc.anchorA, m);
  def.localAnchorB = toBox2D(desc.anchorB, m);
  // The lengths are taken as given, not measured from the poses. With 100, 50 and a ratio of 2 the
  // kept sum is 200 pixels, so 120 on A's side leaves 40 on B's.
  def.lengthA = desc.lengthA * m;
  def.lengthB = desc.lengthB * m;
  def.ratio = desc.ratio;
  return createJoint(def);
}

bool GearJoint2D::create(const PhysicsJointDesc2D& head) {
  const auto& desc = static_cast<const GearJointDesc2D&>(head);
  if (desc.joint1 == nullptr || desc.joint2 == nullptr) return false;
  b2Joint* joint1 = desc.joint1->getBox2DJoint();
  b2Joint* joint2 = desc.joint2->getBox2DJoint();
  // Box2D aborts on any other kind.
  if (!couplesIntoGear(joint1) || !couplesIntoGear(joint2)) return false;
  b2GearJointDef def;
  // The gear acts on the second body of each coupled joint, so two joints that share that body are
  // refused below.
  def.bodyA = box2DBodyOf(desc.joint1->getBodyB());
  def.bodyB = box2DBodyOf(desc.joint2->getBodyB());
  if (def.bodyA == nullptr || def.bodyB == nullptr || def.bodyA == def.bodyB) return false;
  def.joint1 = joint1;
  def.joint2 = joint2;
  def.ratio = desc.ratio;
  def.collideConnected = false;
  return createJoint(def);
}

}  // namespace vx
