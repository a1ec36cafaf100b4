#pragma once
// A rigid body of the 2D physics world: one Box2D body, its pose cached in
// pixels for the caller, and the shapes it owns. Made by
// PhysicsWorld2D::createBody; used between steps only.
#include <cstdint>

#include "vx/math/vector2.h"

class b2Body;
struct b2Vec2;

namespace vx {

class PhysicsBodyListener2D;
class PhysicsBoxShape2D;
class PhysicsCircleShape2D;
class PhysicsPolygonShape2D;
class PhysicsShape2D;
class PhysicsWorld2D;
struct PhysicsShapeDesc2D;

enum class PhysicsBodyType2D : int32_t { Static = 0, Kinematic = 1, Dynamic = 2 };

// Any value other than these acts as Awake.
enum class SleepMode2D : int32_t {
  NeverSleep = 0,  // may not sleep; starts awake
  Awake = 1,       // may sleep; starts awake
  Asleep = 2,      // may sleep; starts asleep
};

// How applyForce and its kin act; any other value does nothing.
enum class ForceMode2D : int32_t {
  Force = 0,    // accumulates into the next step
  Impulse = 1,  // changes the velocity at once
};

struct PhysicsBodyDesc2D {
  PhysicsBodyType2D type = PhysicsBodyType2D::Static;
  Vector2 position;        // pixels
  Vector2 linearVelocity;  // pixels per second
  float angularVelocity = 0.0f;  // radians per second
  float angle = 0.0f;            // radians
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  SleepMode2D sleepMode = SleepMode2D::Awake;
  bool fixedRotation = false;
  bool active = true;
  bool bullet = false;
  float gravityScale = 1.0f;
};

class PhysicsBody2D {
 public:
  explicit PhysicsBody2D(PhysicsWorld2D* world) : mPhysicsWorld(world) {}
  PhysicsBody2D(const PhysicsBody2D&) = delete;
  PhysicsBody2D& operator=(const PhysicsBody2D&) = delete;
  ~PhysicsBody2D();  // destroys the body when that has not been done

  // Makes the Box2D body from the descriptor and caches its pose. False when
  // the world has no Box2D world or Box2D refuses (inside a step).
  bool create(const PhysicsBodyDesc2D& desc);
  // Deletes the joints attached to the body, then its shapes, then the Box2D
  // body; afterwards the body holds none.
  void destroy();
  void destroyJoints();
  void destroyShapes();

  // Cached pose = the Box2D pose in pixels.
  void syncPose();
  const Vector2& getPosition() const { return mPosition; }  // pixels
  float getAngle() const { return mAngle; }                  // radians
  // Moves the Box2D body (not inside a step) and caches the pose in any case.
  void setPose(const Vector2& position, float angle);

  // Forces and impulses move dynamic bodies only, waking them first. Force
  // and point are in pixel units; torque is passed unconverted.
  void applyForce(const Vector2& force, ForceMode2D mode);
  void applyForceAtPoint(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode);
  void applyTorque(float torque, ForceMode2D mode);

  // Pixels per second. Static bodies ignore the setter; a non-zero value wakes.
  void setLinearVelocity(const Vector2& velocity);
  Vector2 getLinearVelocity() const;
  // Radians per second. Static bodies ignore the setter; a non-zero value wakes.
  void setAngularVelocity(float velocity);
  float getAngularVelocity() const;

  // Body frame to world and back, in pixels.
  Vector2 getWorldPoint(const Vector2& localPoint) const;
  Vector2 getWorldVector(const Vector2& localVector) const;
  Vector2 getLocalPoint(const Vector2& worldPoint) const;
  Vector2 getLocalVector(const Vector2& worldVector) const;
  // Velocity of the body at a world point, pixels per second.
  Vector2 getVelocityAtPoint(const Vector2& worldPoint) const;

  // Box2D's values, unconverted; the inertia is about the body's origin.
  float getMass() const;
  float getInertia() const;
  PhysicsBodyType2D getType() const;

  // An inactive body takes no part in the world: its contacts and
  // broad-phase entries are gone until it is active again.
  void setActive(bool active);
  bool isActive() const;
  // Putting a body to sleep zeroes its velocities and forces.
  void setAwake(bool awake);
  bool isAwake() const;

  // Null for none. The listener must outlive its registration.
  void setListener(PhysicsBodyListener2D* listener) { mListener = listener; }
  PhysicsBodyListener2D* getListener() const { return mListener; }

  // A circle of `radius` pixels around `centre` (pixels, body frame; the
  // body's origin when null). Null when the fixture could not be made.
  PhysicsCircleShape2D* createCircleShape(const PhysicsShapeDesc2D& desc, const Vector2* centre, float radius);
  // A box of `size` pixels around `centre`, turned by `angle` radians; with
  // either one null, a 2 by 2 metre box on the body's origin. Null for a size
  // without area.
  PhysicsBoxShape2D* createBoxShape(const PhysicsShapeDesc2D& desc, const Vector2* centre, const Vector2* size,
                                    float angle);
  // The convex hull of `count` vertices (pixels, body frame); with none, the
  // triangle (0, 0), (1, 0), (1, 1) in metres. Null for a count outside 3 to
  // 8 or vertices whose hull has no area.
  PhysicsPolygonShape2D* createPolygonShape(const PhysicsShapeDesc2D& desc, const Vector2* vertices, int32_t count);
  // Deletes a shape of this body; ignores null.
  void destroyShape(PhysicsShape2D* shape);

  PhysicsWorld2D* getWorld() const { return mPhysicsWorld; }
  b2Body* getBox2DBody() const { return mBody; }

 private:
  // A Box2D mapping of the body applied to a value in pixels, in pixels.
  Vector2 mapInMetres(b2Vec2 (b2Body::*map)(const b2Vec2&) const, const Vector2& pixels) const;

  PhysicsWorld2D* mPhysicsWorld;
  b2Body* mBody = nullptr;
  PhysicsBodyListener2D* mListener = nullptr;
  Vector2 mPosition;
  float mAngle = 0.0f;
};

}  // namespace vx
