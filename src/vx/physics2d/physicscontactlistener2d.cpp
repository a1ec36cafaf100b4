/*
 * Feeds the world's contact lists and sensor table from Box2D's callbacks and decides which
 * contacts push back. ShouldCollide settles whether two fixtures may collide; BeginContact and
 * EndContact sort a contact into sensor overlap or collision; PreSolve may switch a contact off
 * after judging its points; PostSolve records what was solved, with impulses. No body listener is
 * called here: collisions are only appended to the world's lists, converted from metres to pixels.
 */
#include "vx/physics2d/physicscontactlistener2d.h"

#include <cmath>

#include "vx/physics2d/physicsshape2d.h"
#include "vx/physics2d/physicsworld2d.h"

namespace vx {

namespace {

bool involvesSensor(const b2Contact* contact) {
  return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

// The fixture whose shape carries one-way settings (A first), null for none.
b2Fixture* oneWayFixture(b2Contact* contact, b2Fixture*& passenger) {
  // Carrying settings is enough to be chosen, so the callers test enabled themselves. The
  // passenger is written only on a match.
  for (int side = 0; side < 2; ++side) {
    b2Fixture* fixture = side == 0 ? contact->GetFixtureA() : contact->GetFixtureB();
    const PhysicsShape2D* shape = shapeOf(fixture);
    if (shape != nullptr && shape->getOneWay() != nullptr) {
      passenger = side == 0 ? contact->GetFixtureB() : contact->GetFixtureA();
      return fixture;
    }
  }
  return nullptr;
}

// Whether a contact point keeps the passenger on the platform (metres).
enum class PointVerdict { Keep, Pass };

// How far above the platform's centre of mass the probe ray starts, and how
// far below the top surface a point may lie and still stand on it.
constexpr float kProbeHeight = 100.0f;
constexpr float kSurfaceTolerance = 0.05f;
// Relative speeds along up beyond which the direction alone decides.
constexpr float kFallingSpeed = -1.0f;
constexpr float kRisingSpeed = 1.0f;

// Both velocities are taken at the contact point in metres per second, so riding on a moving or
// turning platform counts as rest. A passenger falling at 2 gives -2 and is kept, one rising at
// exactly 1 passes, and anything from -1 to just under 1 goes on to the surface test.
PointVerdict judgePoint(b2Fixture* platform, b2Fixture* passenger, const b2Vec2& point, const b2Vec2& up) {
  b2Body* platformBody = platform->GetBody();
  const b2Vec2 relative = passenger->GetBody()->GetLinearVelocityFromWorldPoint(point) -
                          platformBody->GetLinearVelocityFromWorldPoint(point);
  const float along = b2Dot(up, relative);
  if (along < kFallingSpeed) return PointVerdict::Keep;
  if (along >= kRisingSpeed) return PointVerdict::Pass;

  // Slow: find the platform's top surface above its centre of mass and keep
  // the passenger when the point is not below it.
  const b2Vec2 centre = platformBody->GetWorldCenter();
  // The ray runs from 100 m above the centre of mass down to it. A fraction of 0.995 puts the
  // surface 0.5 m above the centre, so a point higher than 0.45 m is kept. A ray that misses gives
  // no surface to compare with, and the contact stays.
  b2RayCastInput input;
  input.p1 = centre + kProbeHeight * up;
  input.p2 = centre;
  input.maxFraction = 1.0f;
  b2RayCastOutput output;
  if (!platform->GetShape()->RayCast(&output, input, platformBody->GetTransform(), 0)) return PointVerdict::Keep;
  const b2Vec2 surface = centre + (1.0f - output.fraction) * kProbeHeight * up;
  return b2Dot(up, point) > b2Dot(up, surface) - kSurfaceTolerance ? PointVerdict::Keep : PointVerdict::Pass;
}

}  // namespace

void PhysicsContactListener2D::BeginContact(b2Contact* contact) {
  if (involvesSensor(contact)) {
    mPhysicsWorld->beginSensorPair(shapeOf(contact->GetFixtureA()), shapeOf(contact->GetFixtureB()));
    return;
  }
  record(contact, nullptr, mPhysicsWorld->mBegan);
}

void PhysicsContactListener2D::EndContact(b2Contact* contact) {
  if (involvesSensor(contact)) {
    mPhysicsWorld->endSensorPair(shapeOf(contact->GetFixtureA()), shapeOf(contact->GetFixtureB()));
    return;
  }
  // Shapes that have parted leave an empty manifold and so a record with 0 points; a contact
  // destroyed while still touching brings its last points.
  record(contact, nullptr, mPhysicsWorld->mEnded);
}

void PhysicsContactListener2D::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
  (void)oldManifold;
  b2Fixture* passenger = nullptr;
  b2Fixture* platform = oneWayFixture(contact, passenger);
  if (platform == nullptr || !shapeOf(platform)->getOneWay()->enabled) return;

  const int32 count = contact->GetManifold()->pointCount;
  // One kept point holds the whole contact; it is switched off only when every point passes or
  // there is none.
  if (count > 0) {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    const float angle = platform->GetBody()->GetAngle();
    // The platform's local +y axis in world space: angle 0 gives (0, 1), a quarter turn gives (-1,
    // 0).
    const b2Vec2 up(-std::sin(angle), std::cos(angle));
    for (int32 i = 0; i < count && i < b2_maxManifoldPoints; ++i) {
      if (judgePoint(platform, passenger, world.points[i], up) == PointVerdict::Keep) return;
    }
  }
  // Box2D enables the contact again at its next update, so the decision has to be made afresh in
  // each step.
  contact->SetEnabled(false);
}

void PhysicsContactListener2D::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  record(contact, impulse, mPhysicsWorld->mSolved);
  b2Fixture* passenger = nullptr;
  if (b2Fixture* platform = oneWayFixture(contact, passenger)) {
    if (shapeOf(platform)->getOneWay()->enabled) contact->SetEnabled(true);
  }
}

void PhysicsContactListener2D::record(b2Contact* contact, const b2ContactImpulse* impulse,
                                      std::vector<Collision2D>& list) const {
  b2Fixture* fixtureA = contact->GetFixtureA();
  b2Fixture* fixtureB = contact->GetFixtureB();
  const float scale = mPhysicsWorld->getPixelsPerMetre();

  Collision2D collision;
  collision.shape = shapeOf(fixtureA);
  collision.otherShape = shapeOf(fixtureB);
  // These are velocities of the centres of mass, so spin adds nothing here, unlike in judgePoint.
  collision.relativeVelocity =
      fromBox2D(fixtureB->GetBody()->GetLinearVelocity() - fixtureA->GetBody()->GetLinearVelocity(), scale);

  const b2Manifold* manifold = contact->GetManifold();
  const int32_t count = manifold->pointCount < kMaxContactPoint ? manifold->pointCount : kMaxContactPoint;
  collision.contactPoints = count;
  if (count > 0) {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    for (int32_t i = 0; i < count; ++i) {
      ContactPoint2D& point = collision.points[i];
      point.point = fromBox2D(world.points[i], scale);
      // Box2D's normal points from A to B; the record's points towards A.
      point.normal = Vector2(-world.normal.x, -world.normal.y);
      point.separation = world.separations[i] * scale;
      if (impulse != nullptr && i < impulse->count) {
        point.normalImpulse = impulse->normalImpulses[i] * scale;
        point.tangentImpulse = impulse->tangentImpulses[i] * scale;
      }
    }
  }
  list.push_back(collision);
}

bool PhysicsContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const PhysicsShape2D* a = shapeOf(fixtureA);
  const PhysicsShape2D* b = shapeOf(fixtureB);
  // A fixture without a wrapper has no 32-bit filter to ask, so the pair falls back to Box2D's own
  // rule.
  if (a == nullptr || b == nullptr) return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
  return filtersMeet(a->getFilter(), b->getFilter());
}

}  // namespace vx
