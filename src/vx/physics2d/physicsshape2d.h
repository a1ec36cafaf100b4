#pragma once
// A shape of a physics body: one Box2D fixture with the framework's 32-bit
// collision filter. Box2D's own filter is 16 bits wide, so the filter lives
// here and the world's contact filter decides from it.
#include <cstdint>

class b2Fixture;
class b2Shape;

namespace vx {

class PhysicsBody2D;

struct PhysicsShapeDesc2D {
  float restitution = 0.0f;  // clamped to [0, 1] when attached
  float friction = 0.2f;     // clamped to [0, 1] when attached
  float density = 1.0f;      // kilograms per square metre
  bool sensor = false;
  uint32_t category = 1;     // the world's layer table gives its mask
};

struct CollisionFilter2D {
  uint32_t categoryBits = 0;
  uint32_t maskBits = 0;
  int32_t groupIndex = 0;
};

// Box2D's rule at 32 bits: a shared non-zero group decides by its sign;
// otherwise each mask must hold a bit of the other's category.
constexpr bool filtersMeet(const CollisionFilter2D& a, const CollisionFilter2D& b) {
  if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
  return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

class PhysicsShape2D {
 public:
  explicit PhysicsShape2D(PhysicsBody2D* body) : mPhysicsBody(body) {}
  PhysicsShape2D(const PhysicsShape2D&) = delete;
  PhysicsShape2D& operator=(const PhysicsShape2D&) = delete;
  // Detaches the shape and drops it from the world's undelivered events.
  virtual ~PhysicsShape2D();

  // Creates the fixture on the body from a Box2D geometry in metres, with the
  // filter {category, the world's mask of it, group 0}. False when the body
  // has no Box2D body or Box2D refuses (inside a step).
  bool attach(const b2Shape& shape, const PhysicsShapeDesc2D& desc);
  // Destroys the fixture (its contacts first) and recomputes the body's mass;
  // the shape stays. Nothing happens inside a step.
  void detach();

  PhysicsBody2D* getBody() const { return mPhysicsBody; }
  b2Fixture* getFixture() const { return mFixture; }
  uint32_t getCategory() const { return mCategory; }
  bool hasCategory(uint32_t bits) const { return (bits & mCategory) != 0; }
  // The filter Box2D's contacts are decided by.
  const CollisionFilter2D& getFilter() const { return mFilter; }

 private:
  PhysicsBody2D* mPhysicsBody;
  b2Fixture* mFixture = nullptr;
  uint32_t mCategory = 0;
  CollisionFilter2D mFilter;
};

class PhysicsCircleShape2D : public PhysicsShape2D {
 public:
  using PhysicsShape2D::PhysicsShape2D;
};

class PhysicsBoxShape2D : public PhysicsShape2D {
 public:
  using PhysicsShape2D::PhysicsShape2D;
};

}  // namespace vx
