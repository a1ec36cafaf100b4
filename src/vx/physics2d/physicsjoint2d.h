#pragma once
// Joints of the 2D physics world: each wraps one Box2D joint between two
// bodies. PhysicsWorld2D::createJoint picks the kind from the descriptor,
// whose values are in pixels and relative to the bodies' current poses.
// Joints are made and deleted on the calling thread between steps; deleting
// a body, or the world's finalize, deletes the joints on it.
#include <cstdint>

#include "vx/math/vector2.h"

class b2Joint;
struct b2JointDef;

namespace vx {

class PhysicsBody2D;
class PhysicsJoint2D;
class PhysicsWorld2D;

enum class PhysicsJointType2D : int32_t { Distance = 0, Hinge = 1, Slider = 2, Pulley = 3, Gear = 4 };

// The head of every joint descriptor.
struct PhysicsJointDesc2D {
  PhysicsJointType2D type = PhysicsJointType2D::Distance;
  PhysicsBody2D* bodyA = nullptr;
  PhysicsBody2D* bodyB = nullptr;
  bool collideConnected = false;  // whether the two bodies still collide
};

// Keeps the current distance between the anchors: rigid with a frequency of
// 0, else a spring of that frequency and damping ratio.
struct DistanceJointDesc2D : PhysicsJointDesc2D {
  DistanceJointDesc2D() { type = PhysicsJointType2D::Distance; }
  Vector2 anchorA;  // pixels, body A's frame
  Vector2 anchorB;  // pixels, body B's frame
  float dampingRatio = 0.0f;
  float frequency = 0.0f;  // hertz
};

// Body B turns about the anchor on body A.
struct HingeJointDesc2D : PhysicsJointDesc2D {
  HingeJointDesc2D() { type = PhysicsJointType2D::Hinge; }
  Vector2 anchor;  // pixels, body A's frame
  bool limitEnabled = false;
  float lowerAngle = 0.0f;  // radians
  float upperAngle = 0.0f;
  bool motorEnabled = false;
  float motorSpeed = 0.0f;  // radians per second
  float maxMotorTorque = 0.0f;
};

// Body B slides along an axis of body A through the anchor.
struct SliderJointDesc2D : PhysicsJointDesc2D {
  SliderJointDesc2D() { type = PhysicsJointType2D::Slider; }
  Vector2 anchor;          // pixels, body A's frame
  float axisAngle = 0.0f;  // radians, body A's frame
  bool limitEnabled = false;
  float lowerLimit = 0.0f;  // pixels along the axis
  float upperLimit = 0.0f;
  bool motorEnabled = false;
  float motorSpeed = 0.0f;  // pixels per second
  float maxMotorForce = 0.0f;
};

// Two bodies hung from two fixed points: length A + ratio x length B stays.
struct PulleyJointDesc2D : PhysicsJointDesc2D {
  PulleyJointDesc2D() { type = PhysicsJointType2D::Pulley; }
  Vector2 anchorA;        // pixels, body A's frame
  Vector2 anchorB;        // pixels, body B's frame
  Vector2 groundAnchorA;  // world pixels
  Vector2 groundAnchorB;
  float lengthA = 0.0f;  // pixels
  float lengthB = 0.0f;
  float ratio = 1.0f;
};

// Couples two hinge or slider joints through their second bodies; the head's
// bodies and collide flag are not used.
struct GearJointDesc2D : PhysicsJointDesc2D {
  GearJointDesc2D() { type = PhysicsJointType2D::Gear; }
  PhysicsJoint2D* joint1 = nullptr;
  PhysicsJoint2D* joint2 = nullptr;
  float ratio = 1.0f;
};

class PhysicsJoint2D {
 public:
  explicit PhysicsJoint2D(PhysicsWorld2D* world) : mPhysicsWorld(world) {}
  PhysicsJoint2D(const PhysicsJoint2D&) = delete;
  PhysicsJoint2D& operator=(const PhysicsJoint2D&) = delete;
  // Detaches the joint.
  virtual ~PhysicsJoint2D();

  // Makes the Box2D joint from a descriptor of this kind. False when a body
  // is missing, the world is inside a step or Box2D refuses.
  virtual bool create(const PhysicsJointDesc2D& desc) = 0;
  // Destroys the Box2D joint, and first every gear joint coupling it (Box2D
  // would keep pointing at it); the wrapper stays. Nothing happens inside a
  // step or when the Box2D joint is already gone.
  void detach();

  PhysicsWorld2D* getWorld() const { return mPhysicsWorld; }
  b2Joint* getBox2DJoint() const { return mJoint; }
  PhysicsBody2D* getBodyA() const { return mBodyA; }
  PhysicsBody2D* getBodyB() const { return mBodyB; }

 protected:
  // Finishes the definition the kind filled (type, bodies, collide flag) and
  // creates the joint.
  bool createJoint(b2JointDef& def);
  float metresPerPixel() const;

 private:
  PhysicsWorld2D* mPhysicsWorld;
  b2Joint* mJoint = nullptr;
  PhysicsBody2D* mBodyA = nullptr;
  PhysicsBody2D* mBodyB = nullptr;
};

class DistanceJoint2D : public PhysicsJoint2D {
 public:
  using PhysicsJoint2D::PhysicsJoint2D;
  bool create(const PhysicsJointDesc2D& desc) override;
};

class HingeJoint2D : public PhysicsJoint2D {
 public:
  using PhysicsJoint2D::PhysicsJoint2D;
  bool create(const PhysicsJointDesc2D& desc) override;
};

class SliderJoint2D : public PhysicsJoint2D {
 public:
  using PhysicsJoint2D::PhysicsJoint2D;
  bool create(const PhysicsJointDesc2D& desc) override;
};

class PulleyJoint2D : public PhysicsJoint2D {
 public:
  using PhysicsJoint2D::PhysicsJoint2D;
  bool create(const PhysicsJointDesc2D& desc) override;
};

class GearJoint2D : public PhysicsJoint2D {
 public:
  using PhysicsJoint2D::PhysicsJoint2D;
  bool create(const PhysicsJointDesc2D& desc) override;
};

}  // namespace vx
