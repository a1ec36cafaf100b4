/*
 * Wraps a Box2D body for callers that work in pixels: positions, velocities and forces are scaled
 * to metres on the way in and back to pixels on the way out, while angles stay in radians. The
 * create call builds the Box2D body, and adding shapes needs it to exist. Joints and shapes are
 * found through the Box2D body's own lists, which destroy walks to delete the wrapper objects
 * before the body itself goes. Without a Box2D body, forces are ignored and queries return zeros
 * or defaults.
 */
#include "vx/physics2d/physicsbody2d.h"

#include "vx/physics2d/physicsbox2d.h"
#include "vx/physics2d/physicsjoint2d.h"
#include "vx/physics2d/physicsshape2d.h"
#include "vx/physics2d/physicsworld2d.h"

namespace vx {

namespace {

// Attaches a new shape of the given kind, or deletes it again.
template <class Shape>
Shape* attachNew(PhysicsBody2D* body, const b2Shape& geometry, const PhysicsShapeDesc2D& desc) {
  auto* shape = new Shape(body);
  if (!shape->attach(geometry, desc)) {
    delete shape;
    return nullptr;
  }
  return shape;
}

}  // namespace

// A body still alive here reaches its b2World through mBody, so that world must outlive it; after
// an earlier destroy this does nothing.
PhysicsBody2D::~PhysicsBody2D() { destroy(); }

// Refuses a second body on the same object, and a locked world, since Box2D cannot add bodies in
// the middle of a step.
bool PhysicsBody2D::create(const PhysicsBodyDesc2D& desc) {
  b2World* world = mPhysicsWorld != nullptr ? mPhysicsWorld->getBox2DWorld() : nullptr;
  if (world == nullptr || mBody != nullptr || world->IsLocked()) return false;
  const float scale = mPhysicsWorld->getMetresPerPixel();

  b2BodyDef def;
  // A plain cast, here and back again in getType, so the enum's values must stay equal to those of
  // b2BodyType.
  def.type = static_cast<b2BodyType>(desc.type);
  def.position = toBox2D(desc.position, scale);
  def.angle = desc.angle;
  def.linearVelocity = toBox2D(desc.linearVelocity, scale);
  def.angularVelocity = desc.angularVelocity;
  def.linearDamping = desc.linearDamping;
  def.angularDamping = desc.angularDamping;
  // NeverSleep gives a body that starts awake and stays so, Asleep one that may sleep and already
  // does; other modes start awake and may sleep later.
  def.allowSleep = desc.sleepMode != SleepMode2D::NeverSleep;
  def.awake = desc.sleepMode != SleepMode2D::Asleep;
  def.fixedRotation = desc.fixedRotation;
  def.bullet = desc.bullet;
  def.enabled = desc.active;
  def.gravityScale = desc.gravityScale;
  // Box2D keeps this raw address, so the object must stay where it is while the body lives.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);

  mBody = world->CreateBody(&def);
  if (mBody == nullptr) return false;
  syncPose();
  return true;
}

void PhysicsBody2D::destroy() {
  if (mBody == nullptr) return;
  // Joints and shapes go first, while mBody is still set: DestroyBody would free the remaining
  // b2Joints and fixtures itself, leaving their wrappers with dangling pointers.
  destroyJoints();
  destroyShapes();
  b2World* world = mBody->GetWorld();
  if (!world->IsLocked()) world->DestroyBody(mBody);
  mBody = nullptr;
}

void PhysicsBody2D::destroyJoints() {
  if (mBody == nullptr || mBody->GetWorld()->IsLocked()) return;
  // Deleting one joint may delete others of this body too (the gear joints
  // built on it), so start again from the head each time.
  while (b2JointEdge* edge = mBody->GetJointList()) {
    if (PhysicsJoint2D* joint = jointOf(edge->joint)) {
      delete joint;
    } else {
      mBody->GetWorld()->DestroyJoint(edge->joint);
    }
  }
}

void PhysicsBody2D::destroyShapes() {
  if (mBody == nullptr) return;
  for (b2Fixture* fixture = mBody->GetFixtureList(); fixture != nullptr;) {
    // Read before the delete, because the fixture may be gone once its shape is.
    b2Fixture* next = fixture->GetNext();
    delete shapeOf(fixture);
    fixture = next;
  }
}

// Copies Box2D's pose into the cached pixel position and angle, which do not follow the simulation
// until this is called.
void PhysicsBody2D::syncPose() {
  if (mBody == nullptr) return;
  mPosition = fromBox2D(mBody->GetPosition(), mPhysicsWorld->getPixelsPerMetre());
  mAngle = mBody->GetAngle();
}

// Without a Box2D body only the cached pose changes, and a later create replaces it with the
// descriptor's.
void PhysicsBody2D::setPose(const Vector2& position, float angle) {
  if (mBody != nullptr && !mBody->GetWorld()->IsLocked()) {
    mBody->SetTransform(toBox2D(position, mPhysicsWorld->getMetresPerPixel()), angle);
  }
  mPosition = position;
  mAngle = angle;
}

// A Force acts over the next step, whereas an Impulse changes the velocity at once. Both wake a
// sleeping body.
void PhysicsBody2D::applyForce(const Vector2& force, ForceMode2D mode) {
  if (mBody == nullptr || mBody->GetType() != b2_dynamicBody) return;
  const b2Vec2 f = toBox2D(force, mPhysicsWorld->getMetresPerPixel());
  switch (mode) {
    case ForceMode2D::Force:
      mBody->ApplyForceToCenter(f, true);
      break;
    case ForceMode2D::Impulse:
      mBody->ApplyLinearImpulseToCenter(f, true);
      break;
  }
}

void PhysicsBody2D::applyForceAtPoint(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode) {
  if (mBody == nullptr || mBody->GetType() != b2_dynamicBody) return;
  const float scale = mPhysicsWorld->getMetresPerPixel();
  const b2Vec2 f = toBox2D(force, scale);
  const b2Vec2 p = toBox2D(worldPoint, scale);
  switch (mode) {
    case ForceMode2D::Force:
      mBody->ApplyForce(f, p, true);
      break;
    case ForceMode2D::Impulse:
      mBody->ApplyLinearImpulse(f, p, true);
      break;
  }
}

void PhysicsBody2D::applyTorque(float torque, ForceMode2D mode) {
  if (mBody == nullptr || mBody->GetType() != b2_dynamicBody) return;
  switch (mode) {
    case ForceMode2D::Force:
      // Passed on unscaled, so torque and angular impulse are in Box2D's own units, unlike the
      // pixel-based forces above.
      mBody->ApplyTorque(torque, true);
      break;
    case ForceMode2D::Impulse:
      mBody->ApplyAngularImpulse(torque, true);
      break;
  }
}

void PhysicsBody2D::setLinearVelocity(const Vector2& velocity) {
  // Kinematic bodies pass here, though the force calls turn them away: velocity is what moves
  // them.
  if (mBody == nullptr || mBody->GetType() == b2_staticBody) return;
  mBody->SetLinearVelocity(toBox2D(velocity, mPhysicsWorld->getMetresPerPixel()));
}

Vector2 PhysicsBody2D::getLinearVelocity() const {
  if (mBody == nullptr) return Vector2();
  return fromBox2D(mBody->GetLinearVelocity(), mPhysicsWorld->getPixelsPerMetre());
}

void PhysicsBody2D::setAngularVelocity(float velocity) {
  if (mBody == nullptr || mBody->GetType() == b2_staticBody) return;
  mBody->SetAngularVelocity(velocity);
}

float PhysicsBody2D::getAngularVelocity() const { return mBody != nullptr ? mBody->GetAngularVelocity() : 0.0f; }

Vector2 PhysicsBody2D::getWorldPoint(const Vector2& localPoint) const {
  return mapInMetres(&b2Body::GetWorldPoint, localPoint);
}

Vector2 PhysicsBody2D::getWorldVector(const Vector2& localVector) const {
  return mapInMetres(&b2Body::GetWorldVector, localVector);
}

Vector2 PhysicsBody2D::getLocalPoint(const Vector2& worldPoint) const {
  return mapInMetres(&b2Body::GetLocalPoint, worldPoint);
}

Vector2 PhysicsBody2D::getLocalVector(const Vector2& worldVector) const {
  return mapInMetres(&b2Body::GetLocalVector, worldVector);
}

Vector2 PhysicsBody2D::getVelocityAtPoint(const Vector2& worldPoint) const {
  return mapInMetres(&b2Body::GetLinearVelocityFromWorldPoint, worldPoint);
}

// Runs one of b2Body's conversion methods on a pixel value: to metres, through the method, back to
// pixels. For directions the two scales cancel out; for getVelocityAtPoint a point goes in and
// pixels per second come out.
Vector2 PhysicsBody2D::mapInMetres(b2Vec2 (b2Body::*map)(const b2Vec2&) const, const Vector2& pixels) const {
  if (mBody == nullptr) return Vector2();
  return fromBox2D((mBody->*map)(toBox2D(pixels, mPhysicsWorld->getMetresPerPixel())),
                   mPhysicsWorld->getPixelsPerMetre());
}

float PhysicsBody2D::getMass() const { return mBody != nullptr ? mBody->GetMass() : 0.0f; }

float PhysicsBody2D::getInertia() const { return mBody != nullptr ? mBody->GetInertia() : 0.0f; }

PhysicsBodyType2D PhysicsBody2D::getType() const {
  if (mBody == nullptr) return PhysicsBodyType2D::Static;
  return static_cast<PhysicsBodyType2D>(mBody->GetType());
}

void PhysicsBody2D::setActive(bool active) {
  if (mBody != nullptr && !mBody->GetWorld()->IsLocked()) mBody->SetEnabled(active);
}

bool PhysicsBody2D::isActive() const { return mBody != nullptr && mBody->IsEnabled(); }

void PhysicsBody2D::setAwake(bool awake) {
  // Putting a non-static body to sleep makes Box2D clear its velocities and pending forces.
  if (mBody != nullptr) mBody->SetAwake(awake);
}

bool PhysicsBody2D::isAwake() const { return mBody != nullptr && mBody->IsAwake(); }

PhysicsCircleShape2D* PhysicsBody2D::createCircleShape(const PhysicsShapeDesc2D& desc, const Vector2* centre,
                                                       float radius) {
  if (mBody == nullptr) return nullptr;
  const float scale = mPhysicsWorld->getMetresPerPixel();
  b2CircleShape circle;
  circle.m_radius = radius * scale;
  // With no centre given, the circle stays at the body's origin.
  if (centre != nullptr) circle.m_p = toBox2D(*centre, scale);
  return attachNew<PhysicsCircleShape2D>(this, circle, desc);
}

PhysicsBoxShape2D* PhysicsBody2D::createBoxShape(const PhysicsShapeDesc2D& desc, const Vector2* centre,
                                                 const Vector2* size, float angle) {
  if (mBody == nullptr) return nullptr;
  const float scale = mPhysicsWorld->getMetresPerPixel();
  b2PolygonShape box;  // keeps Box2D's skin radius
  // Both must be given; with either one null, the other and the angle are ignored.
  if (centre != nullptr && size != nullptr) {
    // SetAsBox takes half extents: at 0.01 metres per pixel, a width of 200 pixels gives 200 *
    // 0.01 * 0.5 = 1 metre.
    const float halfWidth = size->x * scale * 0.5f;
    const float halfHeight = size->y * scale * 0.5f;
    if (!isBuildableBox(halfWidth, halfHeight)) return nullptr;
    box.SetAsBox(halfWidth, halfHeight, toBox2D(*centre, scale), angle);
  } else {
    // Half extents in metres, so the default box is 2 by 2 metres whatever the pixel scale.
    box.SetAsBox(1.0f, 1.0f);
  }
  return attachNew<PhysicsBoxShape2D>(this, box, desc);
}

PhysicsPolygonShape2D* PhysicsBody2D::createPolygonShape(const PhysicsShapeDesc2D& desc, const Vector2* vertices,
                                                         int32_t count) {
  if (mBody == nullptr) return nullptr;
  b2PolygonShape polygon;
  if (vertices != nullptr) {
    // The upper limit also keeps the loop below inside the fixed points array.
    if (count < 3 || count > kMaxPolygonVertices) return nullptr;
    const float scale = mPhysicsWorld->getMetresPerPixel();
    b2Vec2 points[kMaxPolygonVertices];
    for (int32_t i = 0; i < count; ++i) points[i] = toBox2D(vertices[i], scale);
    if (!isBuildablePolygon(points, count)) return nullptr;
    // Box2D stores the convex hull of the points, so their order and number may differ from what
    // was passed.
    polygon.Set(points, count);
  } else {
    // The default triangle is in metres and is not scaled.
    const b2Vec2 triangle[3] = {b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), b2Vec2(1.0f, 1.0f)};
    polygon.Set(triangle, 3);
  }
  return attachNew<PhysicsPolygonShape2D>(this, polygon, desc);
}

// Null is accepted and does nothing; otherwise the caller's pointer is dead afterwards.
void PhysicsBody2D::destroyShape(PhysicsShape2D* shape) { delete shape; }

}  // namespace vx
