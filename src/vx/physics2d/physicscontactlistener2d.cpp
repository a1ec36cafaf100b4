#include "vx/physics2d/physicscontactlistener2d.h"

#include "vx/physics2d/physicsshape2d.h"
#include "vx/physics2d/physicsworld2d.h"

namespace vx {

namespace {

bool involvesSensor(const b2Contact* contact) {
  return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

}  // namespace

void PhysicsContactListener2D::BeginContact(b2Contact* contact) {
  if (involvesSensor(contact)) return;
  record(contact, nullptr, mPhysicsWorld->mBegan);
}

void PhysicsContactListener2D::EndContact(b2Contact* contact) {
  if (involvesSensor(contact)) return;
  record(contact, nullptr, mPhysicsWorld->mEnded);
}

void PhysicsContactListener2D::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  record(contact, impulse, mPhysicsWorld->mSolved);
}

void PhysicsContactListener2D::record(b2Contact* contact, const b2ContactImpulse* impulse,
                                      std::vector<Collision2D>& list) const {
  b2Fixture* fixtureA = contact->GetFixtureA();
  b2Fixture* fixtureB = contact->GetFixtureB();
  const float scale = mPhysicsWorld->getPixelsPerMetre();

  Collision2D collision;
  collision.shape = shapeOf(fixtureA);
  collision.otherShape = shapeOf(fixtureB);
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
  if (a == nullptr || b == nullptr) return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
  return filtersMeet(a->getFilter(), b->getFilter());
}

}  // namespace vx
