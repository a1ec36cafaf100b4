/*
 * Steps a Box2D world on its own thread and hands the results to listeners on the caller's. The
 * mutex guards only the flags mDoStep and mQuit; the event lists, sensor table and bodies have no
 * lock and belong to the simulation thread from beginStep until mDoStep goes false. During the
 * step the contact listener records contacts and sensor overlaps, and endStep then copies poses
 * and announces them. The world keeps no list of its own wrappers: bodies, joints and shapes are
 * found by walking Box2D's lists. Queries gather their results through small callback objects.
 */
#include "vx/physics2d/physicsworld2d.h"

#include <xxhash.h>

#include <cmath>
#include <new>

#include "vx/physics2d/physicsbody2d.h"
#include "vx/physics2d/physicsbox2d.h"
#include "vx/physics2d/physicscontactlistener2d.h"
#include "vx/physics2d/physicsjoint2d.h"
#include "vx/physics2d/physicsshape2d.h"

namespace vx {

namespace {

PhysicsWorld2D* gInstance = nullptr;

// Stateless, so one serves every Box2D world.
PhysicsContactFilter2D gContactFilter;

constexpr size_t kLayerBuckets = 8;
constexpr size_t kSensorBuckets = 8;
constexpr uint32_t kSensorKeySeed = 0x9E3779B1u;
// Room reserved in each event list so that ordinary steps do not allocate.
constexpr size_t kEventCapacity = 512;

bool isAll(QueryMode2D mode) { return mode != QueryMode2D::First; }

// Fails for a fixture without a wrapper. A shape whose collision is off has category bits 0, so it
// fails with every mask, and a mask of 0 matches nothing.
bool passes(b2Fixture* fixture, uint32_t mask, PhysicsShape2D*& shape) {
  shape = shapeOf(fixture);
  return shape != nullptr && (shape->getFilter().categoryBits & mask) != 0;
}

class BoxQuery final : public b2QueryCallback {
 public:
  BoxQuery(bool all, uint32_t mask) : mAll(all), mMask(mask) {}

  bool ReportFixture(b2Fixture* fixture) override {
    PhysicsShape2D* shape = nullptr;
    // A rejected fixture returns true so that the search goes on; otherwise mode First could end
    // on a fixture the mask excludes and report nothing.
    if (!passes(fixture, mMask, shape)) return true;
    shapes.push_back(shape);
    return mAll;
  }

  std::vector<PhysicsShape2D*> shapes;

 private:
  bool mAll;
  uint32_t mMask;
};

class RayQuery final : public b2RayCastCallback {
 public:
  RayQuery(bool all, uint32_t mask, float distance, float pixelsPerMetre)
      : mAll(all), mMask(mask), mDistance(distance), mPixelsPerMetre(pixelsPerMetre) {}

  // 1 carries on with the whole ray; a fraction clips the ray there.
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    PhysicsShape2D* shape = nullptr;
    if (!passes(fixture, mMask, shape)) return 1.0f;
    // Box2D's fraction runs from 0 at the start to 1 at the end of the ray, so with a distance of
    // 200 pixels a fraction of 0.25 is recorded as 50 pixels.
    hits.push_back(RaycastHit2D{fromBox2D(point, mPixelsPerMetre), Vector2(normal.x, normal.y),
                                fraction * mDistance, shape});
    return mAll ? 1.0f : fraction;
  }

  std::vector<RaycastHit2D> hits;

 private:
  bool mAll;
  uint32_t mMask;
  float mDistance;
  float mPixelsPerMetre;
};

// clear() keeps a vector's capacity, so one reservation serves every later step.
void reserveEvents(std::vector<Collision2D>& list) {
  if (list.capacity() < kEventCapacity) list.reserve(kEventCapacity);
}

// A shape destroyed since the step (by a listener, say) has been cleared out
// of the records; a record that lost either shape is not announced.
void announce(const Collision2D& collision, void (PhysicsBodyListener2D::*operation)(const Collision2D&)) {
  if (collision.shape == nullptr || collision.otherShape == nullptr) return;
  if (PhysicsBodyListener2D* listener = collision.shape->getBody()->getListener()) (listener->*operation)(collision);
}

// Records appended while the listeners run (a listener destroying a touching
// body makes an ended record) are not part of the step and are left alone.
void deliver(std::vector<Collision2D>& list, size_t count,
             void (PhysicsBodyListener2D::*operation)(const Collision2D&)) {
  for (size_t i = 0; i < count; ++i) {
    announce(list[i], operation);
    list[i].turnToOtherSide();
    announce(list[i], operation);
  }
}

// The sensor table's key of a pair: a hash of the two pointers, A's first.
uint32_t sensorKey(const PhysicsShape2D* shapeA, const PhysicsShape2D* shapeB) {
  const PhysicsShape2D* pair[2] = {shapeA, shapeB};
  // Two 8-byte pointers without padding: the hash reads the raw bytes of the array, so this builds
  // only for 64-bit targets.
  static_assert(sizeof(pair) == 16);
  return XXH32(pair, sizeof(pair), kSensorKeySeed);
}

PhysicsBodyListener2D* listenerOf(const PhysicsShape2D* shape) {
  return shape != nullptr ? shape->getBody()->getListener() : nullptr;
}

// Kind needs a constructor taking the world and a create(desc) that returns false on refusal; the
// half-made wrapper is then deleted here, so callers see either a finished joint or null.
template <class Kind>
PhysicsJoint2D* makeJoint(PhysicsWorld2D* world, const PhysicsJointDesc2D& desc) {
  auto* joint = new Kind(world);
  if (!joint->create(desc)) {
    delete joint;
    return nullptr;
  }
  return joint;
}

}  // namespace

bool PhysicsWorld2D::createInstance() {
  if (gInstance != nullptr) return true;
  try {
    gInstance = new PhysicsWorld2D();
  } catch (const std::bad_alloc&) {
    gInstance = nullptr;
  }
  return gInstance != nullptr;
}

void PhysicsWorld2D::destroyInstance() {
  // The destructor finalizes the world while gInstance still points at it, so getInstance keeps
  // returning it until the teardown is over.
  delete gInstance;
  gInstance = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::getInstance() { return gInstance; }

PhysicsWorld2D::PhysicsWorld2D() : mLayers(kLayerBuckets), mSensorPairs(kSensorBuckets) {}

PhysicsWorld2D::~PhysicsWorld2D() { finalize(); }

bool PhysicsWorld2D::initialize(float pixelsPerMetre, const Vector2& gravity) {
  if (mWorld != nullptr) return false;
  mPixelsPerMetre = pixelsPerMetre;
  // pixelsPerMetre must not be zero, since its reciprocal scales every length going into Box2D: 32
  // pixels per metre gives 0.03125 metres per pixel.
  mMetresPerPixel = 1.0f / pixelsPerMetre;

  mWorld.reset(new (std::nothrow) b2World(b2Vec2(gravity.x, gravity.y)));
  if (mWorld == nullptr) return false;
  mContactListener = std::make_unique<PhysicsContactListener2D>(this);
  mWorld->SetContactListener(mContactListener.get());
  mWorld->SetContactFilter(&gContactFilter);

  {
    std::lock_guard<std::mutex> lock(mMutex);
    // An earlier finalize leaves mQuit set and may leave a step request behind; the new thread
    // would exit at once on the first and step unasked on the second.
    mQuit = false;
    mDoStep = false;
  }
  Thread::Attributes attributes = Thread::defaultAttributes();
  attributes.name = "[vx] Physics2D";
  if (!Thread::startInto(mThread, attributes, &PhysicsWorld2D::simulationMain, this)) {
    // Without the thread no requested step would ever finish.
    mWorld.reset();
    mContactListener.reset();
    return false;
  }

  reserveEvents(mBegan);
  reserveEvents(mEnded);
  reserveEvents(mSolved);
  return true;
}

void PhysicsWorld2D::finalize() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // A step already running is finished before the join returns; one that was requested but not
    // yet picked up is dropped, because the thread tests mQuit first.
    mQuit = true;
  }
  mWake.notify_one();
  // Joining from the simulation thread itself is fatal inside joinThread.
  joinThread(mThread);

  if (mWorld != nullptr) {
    // Joints go before bodies: Box2D destroys a body's joints along with it, and their wrappers
    // could then no longer be found through the joint list. The contact listener must outlive both
    // calls, as destroying a touching body reports ended contacts to it.
    destroyAllJoints();
    destroyAllBodies();
  }
  mSensorPairs.clear();
  clearLayerCollision();
  // Destroying touching bodies recorded ended contacts; none is delivered.
  clearEvents();
  mEventsUndelivered = false;
  mContactListener.reset();
  mWorld.reset();  // Box2D frees any remaining fixtures with it
}

void PhysicsWorld2D::simulationMain() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mMutex);
      mWake.wait(lock, [this] { return mQuit || mDoStep; });
      if (mQuit) return;
    }
    // Stepping happens without the lock, so beginStep can look at mDoStep meanwhile instead of
    // blocking for the whole step. The flag stays true until the step is over and so means both
    // requested and running.
    mWorld->Step(mTimeStep, mVelocityIterations, mPositionIterations);
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mDoStep = false;
    }
    mDone.notify_all();
  }
}

void PhysicsWorld2D::beginStep() {
  if (!mThread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mDoStep) return;  // the thread is stepping and writing the lists
  }
  // Also drops the events of a step that was never followed by endStep, and ended records made by
  // destroying bodies since the last step. Sensor pairs are kept, as they last across steps.
  clearEvents();
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mDoStep = true;
  }
  mEventsUndelivered = true;
  mWake.notify_one();
}

void PhysicsWorld2D::endStep() {
  std::unique_lock<std::mutex> lock(mMutex);
  // mQuit is part of the condition because a thread told to quit may leave mDoStep set for good.
  mDone.wait(lock, [this] { return mQuit || !mDoStep; });
  syncBodies();
  // A second endStep without a new beginStep copies the poses again but announces nothing.
  if (mEventsUndelivered) {
    mEventsUndelivered = false;
    deliverEvents();
  }
}

void PhysicsWorld2D::syncBodies() {
  if (mWorld == nullptr) return;
  for (b2Body* body = mWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    if (body->GetType() == b2_staticBody) continue;
    if (PhysicsBody2D* wrapper = bodyOf(body)) wrapper->syncPose();
  }
}

void PhysicsWorld2D::clearEvents() {
  mBegan.clear();
  mEnded.clear();
  mSolved.clear();
}

void PhysicsWorld2D::deliverEvents() {
  // All three counts are taken before the first listener runs. If mEnded holds 2 records and an
  // onCollisionBegin listener destroys a touching body, the list grows to 3, but still only 2 are
  // delivered.
  const size_t began = mBegan.size();
  const size_t solved = mSolved.size();
  const size_t ended = mEnded.size();
  deliver(mBegan, began, &PhysicsBodyListener2D::onCollisionBegin);
  deliver(mSolved, solved, &PhysicsBodyListener2D::onCollisionStay);
  deliver(mEnded, ended, &PhysicsBodyListener2D::onCollisionEnd);
  deliverSensorEvents();
}

void PhysicsWorld2D::deliverSensorEvents() {
  mDeliveringSensors = true;
  for (auto& [key, pair] : mSensorPairs) {
    using Operation = void (PhysicsBodyListener2D::*)(PhysicsShape2D*, PhysicsShape2D*);
    // Chosen once per pair, before either listener runs, so both sides hear the same event even if
    // the first listener ends the pair. Ended is tested first: a pair that began and ended before
    // its first delivery gets only onSensorEnd.
    const Operation operation = pair.state == SensorPair2D::Ended         ? &PhysicsBodyListener2D::onSensorEnd
                                : pair.state == SensorPair2D::Unannounced ? &PhysicsBodyListener2D::onSensorBegin
                                                                          : &PhysicsBodyListener2D::onSensorStay;
    // The first listener may destroy either shape: look again before the second.
    if (PhysicsBodyListener2D* listener = pair.shapeA != nullptr ? listenerOf(pair.shapeA) : nullptr) {
      if (pair.shapeB != nullptr) (listener->*operation)(pair.shapeA, pair.shapeB);
    }
    if (PhysicsBodyListener2D* listener = pair.shapeB != nullptr ? listenerOf(pair.shapeB) : nullptr) {
      if (pair.shapeA != nullptr) (listener->*operation)(pair.shapeB, pair.shapeA);
    }
    if (operation == &PhysicsBodyListener2D::onSensorEnd) {
      pair.shapeA = pair.shapeB = nullptr;  // announced: erased below
    } else if (pair.state != SensorPair2D::Ended) {  // a listener may have ended it just now
      // Moves a new pair off Unannounced, so its begin is not announced again at the next
      // delivery.
      ++pair.state;
    }
  }
  mDeliveringSensors = false;
  // Pairs that a listener ended meanwhile (by deactivating a body, say) keep
  // their shapes and are announced at the next delivery.
  std::erase_if(mSensorPairs, [](const auto& entry) {
    return entry.second.shapeA == nullptr || entry.second.shapeB == nullptr;
  });
}

void PhysicsWorld2D::beginSensorPair(PhysicsShape2D* shapeA, PhysicsShape2D* shapeB) {
  // try_emplace leaves an entry already under this key as it is, state included.
  mSensorPairs.try_emplace(sensorKey(shapeA, shapeB), SensorPair2D{SensorPair2D::Unannounced, shapeA, shapeB});
}

void PhysicsWorld2D::endSensorPair(PhysicsShape2D* shapeA, PhysicsShape2D* shapeB) {
  const auto entry = mSensorPairs.find(sensorKey(shapeA, shapeB));
  // The entry is only marked, because its shapes are still needed to announce the end;
  // deliverSensorEvents erases it afterwards. A pair no longer in the table is ignored.
  if (entry != mSensorPairs.end()) entry->second.state = SensorPair2D::Ended;
}

// Scans the whole table, since a key can only be computed from both shapes. During a delivery
// erasing would invalidate the iterator of the running loop, so pairs are emptied instead and that
// loop's final sweep removes them.
void PhysicsWorld2D::removeSensorPairs(const PhysicsShape2D* shape) {
  if (mDeliveringSensors) {
    for (auto& [key, pair] : mSensorPairs) {
      if (pair.shapeA == shape || pair.shapeB == shape) pair.shapeA = pair.shapeB = nullptr;
    }
    return;
  }
  std::erase_if(mSensorPairs, [shape](const auto& entry) {
    return entry.second.shapeA == shape || entry.second.shapeB == shape;
  });
}

// Records are blanked rather than erased, so the indexes and counts of a delivery in progress
// still hold; announce skips a record with a null side.
void PhysicsWorld2D::forgetShape(const PhysicsShape2D* shape) {
  for (std::vector<Collision2D>* list : {&mBegan, &mEnded, &mSolved}) {
    for (Collision2D& collision : *list) {
      if (collision.shape == shape) collision.shape = nullptr;
      if (collision.otherShape == shape) collision.otherShape = nullptr;
    }
  }
}

PhysicsBody2D* PhysicsWorld2D::createBody(const PhysicsBodyDesc2D& desc) {
  if (mWorld == nullptr) return nullptr;
  auto* body = new PhysicsBody2D(this);
  if (!body->create(desc)) {
    delete body;
    return nullptr;
  }
  return body;
}

void PhysicsWorld2D::destroyBody(PhysicsBody2D* body) {
  if (body == nullptr) return;
  body->destroy();
  delete body;
}

void PhysicsWorld2D::destroyAllBodies() {
  if (mWorld == nullptr) return;
  for (b2Body* body = mWorld->GetBodyList(); body != nullptr;) {
    // The successor is read first because destroying the body frees the node. A Box2D body without
    // a wrapper yields null, which destroyBody ignores, and goes when the Box2D world is deleted.
    b2Body* next = body->GetNext();
    destroyBody(bodyOf(body));
    body = next;
  }
}

PhysicsJoint2D* PhysicsWorld2D::createJoint(const PhysicsJointDesc2D* desc) {
  if (desc == nullptr || mWorld == nullptr) return nullptr;
  switch (desc->type) {
    case PhysicsJointType2D::Distance:
      return makeJoint<DistanceJoint2D>(this, *desc);
    case PhysicsJointType2D::Hinge:
      return makeJoint<HingeJoint2D>(this, *desc);
    case PhysicsJointType2D::Slider:
      return makeJoint<SliderJoint2D>(this, *desc);
    case PhysicsJointType2D::Pulley:
      return makeJoint<PulleyJoint2D>(this, *desc);
    case PhysicsJointType2D::Gear:
      return makeJoint<GearJoint2D>(this, *desc);
  }
  return nullptr;
}

void PhysicsWorld2D::destroyJoint(PhysicsJoint2D* joint) { delete joint; }

void PhysicsWorld2D::destroyAllJoints() {
  // Box2D destroys no joints while it is stepping, so without the lock test the loop below would
  // keep meeting the same joint.
  if (mWorld == nullptr || mWorld->IsLocked()) return;
  // Takes the head of the list anew each time, so it ends only if deleting a wrapper also removes
  // its Box2D joint from the list.
  while (b2Joint* joint = mWorld->GetJointList()) {
    if (PhysicsJoint2D* wrapper = jointOf(joint)) {
      delete wrapper;
    } else {
      mWorld->DestroyJoint(joint);
    }
  }
}

void PhysicsWorld2D::debugDraw(int layer, int depth) const {
  if (mWorld == nullptr) return;
  for (b2Body* body = mWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
      const PhysicsShape2D* shape = shapeOf(fixture);
      if (shape != nullptr && shape->isCollisionEnabled()) shape->draw(layer, depth);
    }
  }
}

void PhysicsWorld2D::setGravity(const Vector2& gravity) {
  if (mWorld != nullptr) mWorld->SetGravity(b2Vec2(gravity.x, gravity.y));
}

Vector2 PhysicsWorld2D::getGravity() const {
  if (mWorld == nullptr) return Vector2();
  // Scaled, unlike the value setGravity takes: at 32 pixels per metre a gravity set as (0, 10)
  // reads back as (0, 320), so the result must not be passed straight back.
  return fromBox2D(mWorld->GetGravity(), mPixelsPerMetre);
}

// Only adds permissions; clearLayerCollision is the way to withdraw them. Category 1 with mask 6
// stores 6 under key 1 and adds 1 to the entries of keys 2 and 4, because filtersMeet needs both
// sides to agree.
void PhysicsWorld2D::setLayerCollision(uint32_t category, uint32_t mask) {
  mLayers[category] |= mask;
  for (uint32_t bit = 0; bit < 32; ++bit) {
    if ((mask >> bit) & 1u) mLayers[1u << bit] |= category;
  }
}

uint32_t PhysicsWorld2D::getLayerMask(uint32_t category) const {
  if (category == 0) return 0;
  if (category == 0xFFFFFFFFu) return 0xFFFFFFFFu;
  // The category is looked up as a whole value, so an entry made for category 3 is not found for 1
  // or 2. find is used because operator[] would insert an entry.
  const auto entry = mLayers.find(category);
  return entry != mLayers.end() ? entry->second : 0;
}

void PhysicsWorld2D::clearLayerCollision() {
  // Swapping with a fresh map also releases the grown bucket array, which clear() would keep.
  std::unordered_map<uint32_t, uint32_t> empty(kLayerBuckets);
  mLayers.swap(empty);
}

std::vector<PhysicsShape2D*> PhysicsWorld2D::queryAABB(const Vector2& centre, const Vector2& halfExtents,
                                                       QueryMode2D mode, uint32_t mask) const {
  if (mWorld == nullptr) return {};
  b2AABB box;
  // Half extents must not be negative, or the lower bound would pass the upper. At 0.03125 metres
  // per pixel, centre 100 and half extent 20 give 2.5 to 3.75 metres.
  box.lowerBound = b2Vec2((centre.x - halfExtents.x) * mMetresPerPixel, (centre.y - halfExtents.y) * mMetresPerPixel);
  box.upperBound = b2Vec2((centre.x + halfExtents.x) * mMetresPerPixel, (centre.y + halfExtents.y) * mMetresPerPixel);
  BoxQuery query(isAll(mode), mask);
  mWorld->QueryAABB(&query, box);
  // The vector is a member of a local object, so without std::move it would be copied.
  return std::move(query.shapes);
}

std::vector<RaycastHit2D> PhysicsWorld2D::raycast(const Vector2& origin, const Vector2& direction, QueryMode2D mode,
                                                  float distance, uint32_t mask) const {
  if (mWorld == nullptr) return {};
  Vector2 unit = direction;
  const float lengthSquared = direction.x * direction.x + direction.y * direction.y;
  // A direction of (3, 4) has squared length 25 and becomes (0.6, 0.8). One shorter than 0.001
  // becomes the zero vector, which makes start and end equal and is turned away below. The negated
  // comparison there also rejects NaN.
  if (std::fabs(lengthSquared - 1.0f) > 0.001f) {
    const float length = std::sqrt(lengthSquared);
    unit = length < 0.001f ? Vector2() : Vector2(direction.x / length, direction.y / length);
  }
  const b2Vec2 start = toBox2D(origin, mMetresPerPixel);
  const b2Vec2 end((origin.x + unit.x * distance) * mMetresPerPixel, (origin.y + unit.y * distance) * mMetresPerPixel);
  // A ray of no length meets nothing, and Box2D's tree cannot cast one.
  if (!((end - start).LengthSquared() > 0.0f)) return {};

  RayQuery query(isAll(mode), mask, distance, mPixelsPerMetre);
  mWorld->RayCast(&query, start, end);
  return std::move(query.hits);
}

}  // namespace vx
