#pragma once
// The world's Box2D callbacks: the contact listener that records each step's
// contacts, and the contact filter that applies the 32-bit collision filter.
#include <vector>

#include "vx/physics2d/physicsbox2d.h"
#include "vx/physics2d/physicscollision2d.h"

namespace vx {

class PhysicsWorld2D;

// Runs on the simulation thread during a step, and on the calling thread when
// a touching fixture is destroyed between steps (an EndContact). Contacts of
// sensor fixtures are overlaps, not collisions, and are not recorded.
class PhysicsContactListener2D : public b2ContactListener {
 public:
  explicit PhysicsContactListener2D(PhysicsWorld2D* world) : mPhysicsWorld(world) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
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
