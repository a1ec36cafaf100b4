#pragma once
// Contact events of the 2D physics world and the listener a body reports them
// to. Values are in pixels.
#include <cstdint>
#include <utility>

#include "vx/math/vector2.h"

namespace vx {

class PhysicsShape2D;

inline constexpr int32_t kMaxContactPoint = 2;

struct ContactPoint2D {
  Vector2 point;             // world position, pixels
  Vector2 normal;            // unit vector from the other shape towards the receiving one
  float separation = 0.0f;   // pixels; negative while the shapes overlap
  float normalImpulse = 0.0f;   // Box2D impulse times pixels per metre; 0 in begin and end records
  float tangentImpulse = 0.0f;  // likewise
};

// One contact event, seen from `shape`, the receiving side.
struct Collision2D {
  PhysicsShape2D* shape = nullptr;
  PhysicsShape2D* otherShape = nullptr;
  // The other body's velocity minus the receiving body's, pixels per second.
  Vector2 relativeVelocity;
  int32_t contactPoints = 0;  // 0 .. kMaxContactPoint valid entries of `points`
  ContactPoint2D points[kMaxContactPoint];

  // Makes the other shape the receiving one: swaps the shapes and negates the
  // relative velocity and the normals; positions, separations and impulses stay.
  void turnToOtherSide() {
    std::swap(shape, otherShape);
    relativeVelocity = Vector2(-relativeVelocity.x, -relativeVelocity.y);
    for (int32_t i = 0; i < contactPoints && i < kMaxContactPoint; ++i) {
      points[i].normal = Vector2(-points[i].normal.x, -points[i].normal.y);
    }
  }
};

// An overlap of a sensor shape with another shape, kept by the world from the
// step it begins until its end has been announced.
struct SensorPair2D {
  static constexpr int32_t Unannounced = 0;  // began in the last step
  static constexpr int32_t Ended = -1;       // ended; announced at the next delivery
  // Unannounced, Ended, or the number of deliveries made so far.
  int32_t state = Unannounced;
  PhysicsShape2D* shapeA = nullptr;
  PhysicsShape2D* shapeB = nullptr;
};

// What makes a shape a one-way platform. "Up" is the platform body's local +y
// axis: with `enabled`, a shape moving up through the platform or in from its
// sides passes, and one coming down onto its top or standing there is held.
struct OneWaySettings2D {
  bool enabled = true;
};

// What a body's listener hears after a step, on the thread that ends the step
// and with the world's step lock held: it must not begin or end a step.
class PhysicsBodyListener2D {
 public:
  virtual ~PhysicsBodyListener2D() = default;
  virtual void onCollisionBegin(const Collision2D& collision) { (void)collision; }
  // Once for each step in which the contact was solved.
  virtual void onCollisionStay(const Collision2D& collision) { (void)collision; }
  virtual void onCollisionEnd(const Collision2D& collision) { (void)collision; }
  // Overlaps of sensor shapes; `own` is a shape of the listener's body.
  virtual void onSensorBegin(PhysicsShape2D* own, PhysicsShape2D* other) { (void)own, (void)other; }
  // After every later step while the overlap lasts.
  virtual void onSensorStay(PhysicsShape2D* own, PhysicsShape2D* other) { (void)own, (void)other; }
  virtual void onSensorEnd(PhysicsShape2D* own, PhysicsShape2D* other) { (void)own, (void)other; }
};

}  // namespace vx
