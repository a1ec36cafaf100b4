#pragma once
// The world's Box2D callbacks: the contact listener that records each step's
// contacts and sensor overlaps and applies the one-way rule, and the contact
// filter that applies the 32-bit collision filter.
#include <vector>

#include "vx/physics2d/physicsbox2d.h"
#include "vx/physics2d/physicscollision2d.h"

namespace vx {

class PhysicsWorld2D;

// Runs on the simulation thread during a step, and on the calling thread when
// a touching fixture is destroyed between steps (an EndContact). Contacts of
// sensor fixtures are overlaps kept in the world's sensor table, not
// collisions.
class PhysicsContactListener2D : public b2ContactListener {
 public:
  explicit PhysicsContactListener2D(PhysicsWorld2D* world) : mPhysicsWorld(world) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // The one-way rule: a contact with a one-way platform is kept only for a
  // shape coming down onto the platform's local +y side or standing on it.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

 private:
  // Appends the contact, seen from fixture A, with the impulses when given.
  void record(b2Contact* contact, const b2ContactImpulse* impulse, std::vector<Collision2D>& list) const;

  PhysicsWorld2D* mPhysicsWorld;
};

// Decides from the shapes' 32-bit filters (Box2D's own filter is unused).
class PhysicsContactFilter2D : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

}  // namespace vx
