#pragma once
// A rigid body of the 2D physics world: one Box2D body, its pose cached in
// pixels for the caller, and the shapes it owns. Made by
// PhysicsWorld2D::createBody; used between steps only.
#include <cstdint>

#include "vx/math/vector2.h"

class b2Body;

namespace vx {

class PhysicsBodyListener2D;
class PhysicsBoxShape2D;
class PhysicsCircleShape2D;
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
  // Deletes the shapes, then the Box2D body; afterwards the body holds none.
  void destroy();
  void destroyShapes();

  // Cached pose = the Box2D pose in pixels.
  void syncPose();
  const Vector2& getPosition() const { return mPosition; }  // pixels
  float getAngle() const { return mAngle; }                  // radians
  Vector2 getLinearVelocity() const;                         // pixels per second
  PhysicsBodyType2D getType() const;

  // Null for none. The listener must outlive its registration.
  void setListener(PhysicsBodyListener2D* listener) { mListener = listener; }
  PhysicsBodyListener2D* getListener() const { return mListener; }

  // A circle of `radius` pixels around `centre` (pixels, body frame; the
  // body's origin when null). Null when the fixture could not be made.
  PhysicsCircleShape2D* createCircleShape(const PhysicsShapeDesc2D& desc, const Vector2* centre, float radius);
  // A box of `size` pixels around `centre`, turned by `angle` radians; with
  // either one null, a 2 by 2 metre box on the body's origin.
  PhysicsBoxShape2D* createBoxShape(const PhysicsShapeDesc2D& desc, const Vector2* centre, const Vector2* size,
                                    float angle);
  // Deletes a shape of this body; ignores null.
  void destroyShape(PhysicsShape2D* shape);

  PhysicsWorld2D* getWorld() const { return mPhysicsWorld; }
  b2Body* getBox2DBody() const { return mBody; }

 private:
  PhysicsWorld2D* mPhysicsWorld;
  b2Body* mBody = nullptr;
  PhysicsBodyListener2D* mListener = nullptr;
  Vector2 mPosition;
  float mAngle = 0.0f;
};

}  // namespace vx
