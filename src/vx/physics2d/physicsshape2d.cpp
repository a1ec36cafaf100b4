/*
 * Keeps each shape wrapper and its Box2D fixture in step. attach creates the fixture and points it
 * back at the wrapper, the setters change that fixture in place, and detach, also run by the
 * destructor, removes it. Geometry setters convert pixels to metres, write into the fixture's own
 * shape and end in refresh so that the broad phase follows; boxes and polygons are tested first,
 * because Box2D can abort on bad ones. The draw methods read the geometry back and place it with
 * the body's cached pose.
 */
#include "vx/physics2d/physicsshape2d.h"

#include <algorithm>
#include <cmath>

#include "vx/physics2d/debugdraw.h"
#include "vx/physics2d/physicsbody2d.h"
#include "vx/physics2d/physicsbox2d.h"
#include "vx/physics2d/physicsworld2d.h"

namespace vx {

namespace {

// Box2D welds hull points closer than this (squared, metres).
constexpr float kWeldDistanceSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);

// The corners of Box2D's gift-wrapped hull of points that are already
// welded, as b2PolygonShape::Set finds them.
int32_t hullCorners(const b2Vec2* ps, int32_t n, b2Vec2* hull) {
  // The rightmost point, the lowest one on a tie, is surely a corner, so the walk starts and ends
  // there.
  int32_t i0 = 0;
  float x0 = ps[0].x;
  for (int32_t i = 1; i < n; ++i) {
    const float x = ps[i].x;
    if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
      i0 = i;
      x0 = x;
    }
  }
  int32_t m = 0;
  int32_t ih = i0;
  for (;;) {
    if (m == n) return 0;  // not closing: points Box2D cannot wrap
    hull[m] = ps[ih];
    // Finds the next corner: ie is the candidate, replaced by a point to the right of the edge
    // from ih to ie, so the hull runs counter-clockwise. Of points on one line the farthest wins:
    // from (1, 0), the corner (1, 1) replaces (1, 0.5), which drops out.
    int32_t ie = 0;
    for (int32_t j = 1; j < n; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      const b2Vec2 r = ps[ie] - ps[ih];
      const b2Vec2 v = ps[j] - ps[ih];
      const float c = b2Cross(r, v);
      if (c < 0.0f) ie = j;
      if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) return m;
  }
}

}  // namespace

bool isBuildablePolygon(const b2Vec2* points, int32_t count) {
  if (points == nullptr || count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 welded[b2_maxPolygonVertices];
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    // Later points are compared with the kept ones only, so three points in one spot count as one
    // and the polygon is refused.
    const bool unique = std::none_of(welded, welded + n, [&](const b2Vec2& p) {
      return b2DistanceSquared(points[i], p) < kWeldDistanceSquared;
    });
    if (unique) welded[n++] = points[i];
  }
  if (n < 3) return false;
  b2Vec2 hull[b2_maxPolygonVertices];
  const int32_t m = hullCorners(welded, n, hull);
  if (m < 3) return false;
  float twiceArea = 0.0f;
  for (int32_t i = 0; i < m; ++i) {
    const b2Vec2& a = hull[i];
    const b2Vec2& b = hull[(i + 1) % m];
    if ((b - a).LengthSquared() <= b2_epsilon * b2_epsilon) return false;
    // A fan of triangles around the first corner, positive for a counter-clockwise hull. For (0,
    // 0), (1, 0), (1, 1) it sums to 1, an area of 0.5.
    twiceArea += b2Cross(a - hull[0], b - hull[0]);
  }
  return 0.5f * twiceArea > b2_epsilon;
}

bool isBuildableBox(float halfWidth, float halfHeight) {
  // Four times the product of the half extents is the box's full area.
  return std::isfinite(halfWidth) && std::isfinite(halfHeight) && halfWidth > 0.0f && halfHeight > 0.0f &&
         4.0f * halfWidth * halfHeight > b2_epsilon;
}

PhysicsShape2D::~PhysicsShape2D() {
  PhysicsWorld2D* world = mPhysicsBody != nullptr ? mPhysicsBody->getWorld() : nullptr;
  if (world != nullptr) world->removeSensorPairs(this);
  detach();
  // Destroying the fixture may just have recorded an ended contact naming
  // this shape; no record may outlive it.
  if (world != nullptr) world->forgetShape(this);
}

// Box2D clones the shape, so the caller's may be a temporary. A wrapper that already has a fixture
// is refused, not given a second one.
bool PhysicsShape2D::attach(const b2Shape& shape, const PhysicsShapeDesc2D& desc) {
  b2Body* body = mPhysicsBody != nullptr ? mPhysicsBody->getBox2DBody() : nullptr;
  if (body == nullptr || mFixture != nullptr || body->GetWorld()->IsLocked()) return false;

  b2FixtureDef def;
  def.shape = &shape;
  def.friction = std::clamp(desc.friction, 0.0f, 1.0f);
  def.restitution = std::clamp(desc.restitution, 0.0f, 1.0f);
  def.density = desc.density;
  def.isSensor = desc.sensor;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);

  // The filter is in place before Box2D can pair the new fixture.
  mFilter = CollisionFilter2D{desc.category, mPhysicsBody->getWorld()->getLayerMask(desc.category), 0};
  mFixture = body->CreateFixture(&def);
  if (mFixture == nullptr) {
    mFilter = CollisionFilter2D{};
    return false;
  }
  mCategory = desc.category;
  return true;
}

void PhysicsShape2D::detach() {
  if (mFixture == nullptr) return;
  b2Body* body = mFixture->GetBody();
  if (body->GetWorld()->IsLocked()) return;
  // Ends the fixture's contacts, calling EndContact for the touching ones, and recomputes the
  // body's mass. The fixture is freed, so the pointer must be cleared.
  body->DestroyFixture(mFixture);
  mFixture = nullptr;
}

void PhysicsShape2D::refresh() {
  // Needed after a geometry change: without it the broad phase would go on pairing by the old
  // boxes. The body's mass is not recomputed here.
  if (mFixture == nullptr) return;
  b2Body* body = mFixture->GetBody();
  // An inactive body's fixtures have no broad-phase entries.
  if (!body->IsEnabled() || body->GetWorld()->IsLocked()) return;
  // Setting the pose it already has makes Box2D move the body's broad-phase
  // boxes to its fixtures' current geometry.
  body->SetTransform(body->GetPosition(), body->GetAngle());
}

void PhysicsShape2D::setFilter(const CollisionFilter2D& filter) {
  mFilter = filter;
  // Box2D's filter is unused, but refiltering makes it ask our contact
  // filter again about this fixture's contacts and pairs.
  if (mFixture != nullptr) mFixture->Refilter();
}

void PhysicsShape2D::setCategory(uint32_t category) {
  if (category == mCategory) return;
  mCategory = category;
  setFilter(CollisionFilter2D{category, mPhysicsBody->getWorld()->getLayerMask(category), 0});
}

void PhysicsShape2D::setCollisionEnabled(bool enabled) {
  // mCategory survives being disabled, so enabling rebuilds the filter from it, with the layer
  // mask the world returns at that moment.
  setFilter(enabled ? CollisionFilter2D{mCategory, mPhysicsBody->getWorld()->getLayerMask(mCategory), 0}
                    : CollisionFilter2D{0, 0xFFFFFFFFu, 0});
}

void PhysicsShape2D::setSensor(bool sensor) {
  if (mFixture != nullptr) mFixture->SetSensor(sensor);
}

bool PhysicsShape2D::isSensor() const { return mFixture != nullptr && mFixture->IsSensor(); }

void PhysicsShape2D::setFriction(float friction) {
  // Box2D mixes friction when a contact is created, so contacts that already exist keep their old
  // value.
  if (mFixture != nullptr) mFixture->SetFriction(friction);
}

float PhysicsShape2D::getFriction() const { return mFixture != nullptr ? mFixture->GetFriction() : 0.0f; }

void PhysicsShape2D::setRestitution(float restitution) {
  if (mFixture != nullptr) mFixture->SetRestitution(restitution);
}

float PhysicsShape2D::getRestitution() const { return mFixture != nullptr ? mFixture->GetRestitution() : 0.0f; }

void PhysicsShape2D::setDensity(float density) {
  // The body's mass follows only at Box2D's next mass reset, for example when one of its fixtures
  // is destroyed.
  if (mFixture != nullptr) mFixture->SetDensity(density);
}

float PhysicsShape2D::getDensity() const { return mFixture != nullptr ? mFixture->GetDensity() : 0.0f; }

void PhysicsShape2D::setOneWay(const OneWaySettings2D& settings) {
  // The settings are copied into a fresh object that replaces any earlier one.
  mOneWay = std::make_unique<OneWaySettings2D>(settings);
}

// This is the fixture's own clone, so the geometry setters edit what Box2D simulates.
b2Shape* PhysicsShape2D::box2DShape() const { return mFixture != nullptr ? mFixture->GetShape() : nullptr; }

float PhysicsShape2D::pixelsPerMetre() const { return mPhysicsBody->getWorld()->getPixelsPerMetre(); }

float PhysicsShape2D::metresPerPixel() const { return mPhysicsBody->getWorld()->getMetresPerPixel(); }

void PhysicsCircleShape2D::setCircle(const Vector2& centre, float radius) {
  auto* circle = static_cast<b2CircleShape*>(box2DShape());
  if (circle == nullptr) return;
  circle->m_p = toBox2D(centre, metresPerPixel());
  circle->m_radius = radius * metresPerPixel();
  refresh();
}

bool PhysicsBoxShape2D::setBox(const Vector2& centre, const Vector2& size, float angle) {
  auto* box = static_cast<b2PolygonShape*>(box2DShape());
  const float scale = metresPerPixel();
  const float halfWidth = size.x * scale * 0.5f;
  const float halfHeight = size.y * scale * 0.5f;
  // Checked before anything is written, so a refused size leaves the old box in place. At 1/32 m
  // per pixel, 64 by 32 pixels gives half extents of 1 and 0.5.
  if (box == nullptr || !isBuildableBox(halfWidth, halfHeight)) return false;
  box->SetAsBox(halfWidth, halfHeight, toBox2D(centre, scale), angle);
  refresh();
  return true;
}

bool PhysicsPolygonShape2D::setVertices(const Vector2* vertices, int32_t count) {
  auto* polygon = static_cast<b2PolygonShape*>(box2DShape());
  if (polygon == nullptr || vertices == nullptr || count < 3 || count > kMaxPolygonVertices) return false;
  const float scale = metresPerPixel();
  b2Vec2 points[kMaxPolygonVertices];
  for (int32_t i = 0; i < count; ++i) points[i] = toBox2D(vertices[i], scale);
  if (!isBuildablePolygon(points, count)) return false;
  // Set builds its own hull, so the vertices may come in any order and inner ones vanish. It
  // asserts on points it cannot use, hence the check above, which leaves the old polygon on
  // failure.
  polygon->Set(points, count);
  refresh();
  return true;
}

void PhysicsCircleShape2D::draw(int layer, int depth) const {
  const auto* circle = static_cast<const b2CircleShape*>(box2DShape());
  if (circle == nullptr) return;
  const PhysicsBody2D& body = *getBody();
  const float s = pixelsPerMetre();
  const float c = std::cos(body.getAngle());
  const float n = std::sin(body.getAngle());
  const Vector2 local(circle->m_p.x * s, circle->m_p.y * s);
  // The local centre is turned by the body's angle, then moved: a body at (100, 50) turned a
  // quarter, with a local centre of (10, 0), gives (100, 60).
  const Vector2 centre(body.getPosition().x + c * local.x - n * local.y,
                       body.getPosition().y + n * local.x + c * local.y);
  DebugDraw::drawCircle(layer, depth, centre, body.getAngle(), circle->m_radius * s, getColor());
}

namespace {

void drawPolygonShape(const PhysicsShape2D& shape, const b2PolygonShape* polygon, float s, int layer, int depth) {
  if (polygon == nullptr) return;
  // Unlike the circle's centre, the vertices stay in the body's frame and the pose is passed
  // alongside. A box is a b2PolygonShape too, so both kinds share this.
  Vector2 vertices[b2_maxPolygonVertices];
  for (int32_t i = 0; i < polygon->m_count; ++i) {
    vertices[i] = Vector2(polygon->m_vertices[i].x * s, polygon->m_vertices[i].y * s);
  }
  const PhysicsBody2D& body = *shape.getBody();
  DebugDraw::drawPolygon(layer, depth, body.getPosition(), body.getAngle(), vertices, polygon->m_count,
                         shape.getColor());
}

}  // namespace

void PhysicsBoxShape2D::draw(int layer, int depth) const {
  drawPolygonShape(*this, static_cast<const b2PolygonShape*>(box2DShape()), pixelsPerMetre(), layer, depth);
}

void PhysicsPolygonShape2D::draw(int layer, int depth) const {
  drawPolygonShape(*this, static_cast<const b2PolygonShape*>(box2DShape()), pixelsPerMetre(), layer, depth);
}

}  // namespace vx
