#pragma once
// Box2D glue shared by the physics sources; callers outside physics2d use the
// world, body and shape headers, which include no Box2D header.
#include <box2d/box2d.h>

#include <cstdint>

#include "vx/math/vector2.h"

namespace vx {

class PhysicsBody2D;
class PhysicsJoint2D;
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
inline PhysicsJoint2D* jointOf(b2Joint* joint) {
  return reinterpret_cast<PhysicsJoint2D*>(joint->GetUserData().pointer);
}

// Whether Box2D can build a polygon from these points (metres) without
// failing an assertion, which the packaged library keeps and which aborts
// the process: 3 to 8 finite points whose convex hull, after Box2D welds
// points closer than half its linear slop, has 3 corners or more, edges of
// some length and an area.
bool isBuildablePolygon(const b2Vec2* points, int32_t count);
// Likewise for a box of these half extents (metres).
bool isBuildableBox(float halfWidth, float halfHeight);

}  // namespace vx
