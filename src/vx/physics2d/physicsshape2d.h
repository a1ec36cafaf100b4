#pragma once
// A shape of a physics body: one Box2D fixture with the framework's 32-bit
// collision filter. Box2D's own filter is 16 bits wide, so the filter lives
// here and the world's contact filter decides from it.
//
// Shapes are made by their body (createCircleShape, createBoxShape,
// createPolygonShape) and used on the calling thread between steps. Sizes and
// positions are pixels in the body's frame; the world's scale turns them into
// Box2D's metres.
#include <cstdint>
#include <memory>

#include "vx/math/vector2.h"
#include "vx/physics2d/physicscollision2d.h"
#include "vx/rendering/color.h"

class b2Fixture;
class b2Shape;

namespace vx {

class PhysicsBody2D;

// Box2D's limit on the corners of a convex polygon.
inline constexpr int32_t kMaxPolygonVertices = 8;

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
  // Drops the shape's sensor pairs unannounced and its undelivered events,
  // then detaches it.
  virtual ~PhysicsShape2D();

  // Outlines the shape through the debug drawer at the body's cached pose.
  virtual void draw(int layer, int depth) const { (void)layer, (void)depth; }

  // Creates the fixture on the body from a Box2D geometry in metres, with
  // friction and restitution clamped to [0, 1] and the filter {category, the
  // world's mask of it, group 0}. False when the body has no Box2D body or
  // Box2D refuses (inside a step).
  bool attach(const b2Shape& shape, const PhysicsShapeDesc2D& desc);
  // Destroys the fixture (its contacts first) and recomputes the body's mass;
  // the shape stays. Nothing happens inside a step.
  void detach();
  // Recomputes the fixture's broad-phase boxes from the body's pose.
  void refresh();

  // Takes the category and its current layer mask when it differs from the
  // stored one.
  void setCategory(uint32_t category);
  uint32_t getCategory() const { return mCategory; }
  bool hasCategory(uint32_t bits) const { return (bits & mCategory) != 0; }
  // Off: the shape meets nothing and is not drawn; the category stays. On:
  // the filter comes again from the category and the current layer table.
  void setCollisionEnabled(bool enabled);
  bool isCollisionEnabled() const { return mFilter.categoryBits != 0; }

  void setSensor(bool sensor);  // wakes the body when it changes
  bool isSensor() const;
  // Not clamped; contacts that exist keep the values they were made with.
  void setFriction(float friction);
  float getFriction() const;
  void setRestitution(float restitution);
  float getRestitution() const;
  // The body's mass is not recomputed.
  void setDensity(float density);
  float getDensity() const;

  // The debug-drawing colour, white by default.
  void setColor(const Color& color) { mColor = color; }
  const Color& getColor() const { return mColor; }

  // Makes the shape a one-way platform while the settings are enabled.
  void setOneWay(const OneWaySettings2D& settings);
  void clearOneWay() { mOneWay.reset(); }
  // Null for none.
  const OneWaySettings2D* getOneWay() const { return mOneWay.get(); }

  PhysicsBody2D* getBody() const { return mPhysicsBody; }
  b2Fixture* getFixture() const { return mFixture; }
  // The filter Box2D's contacts are decided by.
  const CollisionFilter2D& getFilter() const { return mFilter; }

 protected:
  // The Box2D geometry of the fixture, null when detached.
  b2Shape* box2DShape() const;
  float pixelsPerMetre() const;
  float metresPerPixel() const;

 private:
  void setFilter(const CollisionFilter2D& filter);

  PhysicsBody2D* mPhysicsBody;
  b2Fixture* mFixture = nullptr;
  std::unique_ptr<OneWaySettings2D> mOneWay;
  uint32_t mCategory = 0;
  Color mColor{1.0f, 1.0f, 1.0f, 1.0f};
  CollisionFilter2D mFilter;
};

class PhysicsCircleShape2D : public PhysicsShape2D {
 public:
  using PhysicsShape2D::PhysicsShape2D;
  // A circle of `radius` pixels around `centre`.
  void setCircle(const Vector2& centre, float radius);
  void draw(int layer, int depth) const override;
};

class PhysicsBoxShape2D : public PhysicsShape2D {
 public:
  using PhysicsShape2D::PhysicsShape2D;
  // A box of `size` pixels around `centre`, turned by `angle` radians. False,
  // and nothing changed, for a size without area.
  bool setBox(const Vector2& centre, const Vector2& size, float angle);
  void draw(int layer, int depth) const override;
};

class PhysicsPolygonShape2D : public PhysicsShape2D {
 public:
  using PhysicsShape2D::PhysicsShape2D;
  // The convex hull of 3 to 8 vertices in pixels. False, and nothing
  // changed, for another count or vertices whose hull has no area.
  bool setVertices(const Vector2* vertices, int32_t count);
  void draw(int layer, int depth) const override;
};

}  // namespace vx
