#pragma once
// Box2D glue shared by the physics sources; callers outside physics2d use the
// world, body and shape headers, which include no Box2D header.
#include <box2d/box2d.h>

#include <cstdint>

#include "vx/math/vector2.h"

namespace vx {

class PhysicsBody2D;
class PhysicsShape2D;

inline b2Vec2 toBox2D(const Vector2& v, float scale) { return b2Vec2(v.x * scale, v.y * scale); }
inline Vector2 fromBox2D(const b2Vec2& v, float scale) { return Vector2(v.x * scale, v.y * scale); }

// The wrappers a Box2D body or fixture points back at (null for none).
inline PhysicsBody2D* bodyOf(b2Body* body) {
  return reinterpret_cast<PhysicsBody2D*>(body->GetUserData().pointer);
}
inline PhysicsShape2D* shapeOf(b2Fixture* fixture) {
  return reinterpret_cast<PhysicsShape2D*>(fixture->GetUserData().pointer);
}

}  // namespace vx
