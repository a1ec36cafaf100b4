#pragma once
// The framework's 2D rigid-body world over Box2D.
//
// Callers speak pixels (and pixels per second), Box2D speaks metres; angles
// are radians throughout. One world exists per process (createInstance). It
// stays idle, with no Box2D world and no thread, until `initialize`; from
// then on each step runs on the thread "[vx] Physics2D":
//
//   world->beginStep();   // the thread steps; the caller may do other work
//   ...                   // but must not touch bodies, shapes or queries
//   world->endStep();     // waits, copies body poses, delivers contact events
//
// Everything except the step itself runs on the calling thread.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "vx/math/vector2.h"
#include "vx/physics2d/physicscollision2d.h"
#include "vx/platform/thread.h"

class b2World;

namespace vx {

class PhysicsBody2D;
class PhysicsContactListener2D;
class PhysicsJoint2D;
class PhysicsShape2D;
struct PhysicsBodyDesc2D;
struct PhysicsJointDesc2D;

// Any value other than First acts as All.
enum class QueryMode2D : int32_t { First = 0, All = 1 };

struct RaycastHit2D {
  Vector2 point;   // pixels
  Vector2 normal;  // unit surface normal as Box2D reports it
  float distance = 0.0f;  // pixels along the ray
  PhysicsShape2D* shape = nullptr;
};

class PhysicsWorld2D {
 public:
  // The process-wide world. createInstance is true at once when it exists,
  // else it constructs one with the defaults and reports whether that worked.
  static bool createInstance();
  // Destroys the world (finalizing it first); the pointer becomes null.
  static void destroyInstance();
  static PhysicsWorld2D* getInstance();

  // Idle: scale 1 pixel per metre, no Box2D world, no thread.
  PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;
  ~PhysicsWorld2D();  // finalizes

  // Creates the Box2D world with `gravity` in metres per second squared, the
  // contact listener and the simulation thread. False when the Box2D world or
  // the thread cannot be made (nothing is then left set up), and when the
  // world is already initialized.
  bool initialize(float pixelsPerMetre, const Vector2& gravity);
  // Stops and joins the thread, deletes every joint, destroys every body and
  // the Box2D world, and empties the layer and sensor tables. Safe on an idle world and when repeated; the
  // world may be initialized again afterwards. Must not run on the
  // simulation thread.
  void finalize();
  // The name the run function stops the world by at exit: finalize.
  void shutdown() { finalize(); }

  // Asks the thread for one step of 1/60 s. Ignored before initialize and
  // while a step is pending.
  void beginStep();
  // Waits for the pending step (not at all when none is), copies the poses of
  // the bodies that are not static and hands the step's contact events to the
  // bodies' listeners, once per step.
  void endStep();
  // Copies the body poses as endStep does, without waiting.
  void syncBodies();
  // Empties the three event lists.
  void clearEvents();
  // Hands the recorded events to the listeners of both bodies of each record,
  // turning the record to the second side in between: began, solved, ended;
  // then announces each sensor pair's begin, stay or end to both sides.
  void deliverEvents();
  // Forgets every sensor pair of the shape without announcing it.
  void removeSensorPairs(const PhysicsShape2D* shape);

  // Null before initialize, or when Box2D refuses.
  PhysicsBody2D* createBody(const PhysicsBodyDesc2D& desc);
  // Destroys and frees the body; ignores null.
  void destroyBody(PhysicsBody2D* body);
  void destroyAllBodies();

  // Makes the joint of the descriptor's kind. Null for a null descriptor, an
  // unknown kind, before initialize or when the kind refuses; no wrapper is
  // then left.
  PhysicsJoint2D* createJoint(const PhysicsJointDesc2D* desc);
  // Deletes the joint; ignores null.
  void destroyJoint(PhysicsJoint2D* joint);
  void destroyAllJoints();

  // Outlines every shape of every active body whose collision is on, through
  // the debug drawer with this layer and depth. Between steps only.
  void debugDraw(int layer, int depth) const;

  // Metres per second squared, unconverted; no effect before initialize.
  void setGravity(const Vector2& gravity);
  // Pixels per second squared; the zero vector before initialize.
  Vector2 getGravity() const;

  // Lets `category` meet `mask`, and each single-bit category of `mask` meet
  // `category`. Shapes read the table when attached.
  void setLayerCollision(uint32_t category, uint32_t mask);
  // 0 for category 0, all bits for 0xFFFFFFFF, else the entry (0 if none).
  uint32_t getLayerMask(uint32_t category) const;
  void clearLayerCollision();

  // Shapes whose broad-phase box overlaps the box (pixels) and whose category
  // has a bit of `mask`, in Box2D's order; at most one in mode First.
  std::vector<PhysicsShape2D*> queryAABB(const Vector2& centre, const Vector2& halfExtents, QueryMode2D mode,
                                         uint32_t mask) const;
  // Hits along `distance` pixels from `origin`; `direction` is normalized
  // unless its squared length is within 0.001 of 1. Mode All gives every
  // accepted hit unsorted; mode First clips the ray at each hit, so the last
  // record is the nearest.
  std::vector<RaycastHit2D> raycast(const Vector2& origin, const Vector2& direction, QueryMode2D mode,
                                    float distance, uint32_t mask) const;

  float toPixels(float metres) const { return metres * mPixelsPerMetre; }
  float toMetres(float pixels) const { return pixels * mMetresPerPixel; }
  float getPixelsPerMetre() const { return mPixelsPerMetre; }
  float getMetresPerPixel() const { return mMetresPerPixel; }
  // Null before initialize.
  b2World* getBox2DWorld() const { return mWorld.get(); }

 private:
  friend class PhysicsContactListener2D;
  friend class PhysicsShape2D;

  void simulationMain();
  // Sensor overlaps as the contact listener sees them begin and end.
  void beginSensorPair(PhysicsShape2D* shapeA, PhysicsShape2D* shapeB);
  void endSensorPair(PhysicsShape2D* shapeA, PhysicsShape2D* shapeB);
  void deliverSensorEvents();
  // Clears the shape out of the undelivered event records.
  void forgetShape(const PhysicsShape2D* shape);

  std::unique_ptr<b2World> mWorld;
  std::unique_ptr<PhysicsContactListener2D> mContactListener;
  float mPixelsPerMetre = 1.0f;
  float mMetresPerPixel = 1.0f;
  float mTimeStep = 1.0f / 60.0f;
  int32_t mVelocityIterations = 8;
  int32_t mPositionIterations = 3;
  bool mQuit = false;
  bool mDoStep = false;
  // Set by beginStep, cleared when endStep delivers: a step's events go out once.
  bool mEventsUndelivered = false;
  Thread mThread;
  std::mutex mMutex;
  std::condition_variable mWake;
  std::condition_variable mDone;
  std::unordered_map<uint32_t, uint32_t> mLayers;
  std::vector<Collision2D> mBegan;
  std::vector<Collision2D> mEnded;
  std::vector<Collision2D> mSolved;
  // Keyed by a hash of the two shape pointers, fixture A's first.
  std::unordered_map<uint32_t, SensorPair2D> mSensorPairs;
  // While sensor events go out, removed pairs are only marked (null shapes)
  // and erased afterwards, so that listeners may destroy shapes.
  bool mDeliveringSensors = false;
};

}  // namespace vx
