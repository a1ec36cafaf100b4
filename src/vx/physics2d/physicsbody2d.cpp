#include "vx/physics2d/physicsbody2d.h"

#include "vx/physics2d/physicsbox2d.h"
#include "vx/physics2d/physicsshape2d.h"
#include "vx/physics2d/physicsworld2d.h"

namespace vx {

PhysicsBody2D::~PhysicsBody2D() { destroy(); }

bool PhysicsBody2D::create(const PhysicsBodyDesc2D& desc) {
  b2World* world = mPhysicsWorld != nullptr ? mPhysicsWorld->getBox2DWorld() : nullptr;
  if (world == nullptr || mBody != nullptr) return false;
  const float scale = mPhysicsWorld->getMetresPerPixel();

  b2BodyDef def;
  def.type = static_cast<b2BodyType>(desc.type);
  def.position = toBox2D(desc.position, scale);
  def.angle = desc.angle;
  def.linearVelocity = toBox2D(desc.linearVelocity, scale);
  def.angularVelocity = desc.angularVelocity;
  def.linearDamping = desc.linearDamping;
  def.angularDamping = desc.angularDamping;
  def.allowSleep = desc.sleepMode != SleepMode2D::NeverSleep;
  def.awake = desc.sleepMode != SleepMode2D::Asleep;
  def.fixedRotation = desc.fixedRotation;
  def.bullet = desc.bullet;
  def.enabled = desc.active;
  def.gravityScale = desc.gravityScale;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);

  mBody = world->CreateBody(&def);  // null while the world is locked
  if (mBody == nullptr) return false;
  syncPose();
  return true;
}

void PhysicsBody2D::destroy() {
  if (mBody == nullptr) return;
  destroyShapes();
  b2World* world = mBody->GetWorld();
  if (!world->IsLocked()) world->DestroyBody(mBody);
  mBody = nullptr;
}

void PhysicsBody2D::destroyShapes() {
  if (mBody == nullptr) return;
  for (b2Fixture* fixture = mBody->GetFixtureList(); fixture != nullptr;) {
    b2Fixture* next = fixture->GetNext();
    delete shapeOf(fixture);
    fixture = next;
  }
}

void PhysicsBody2D::syncPose() {
  if (mBody == nullptr) return;
  mPosition = fromBox2D(mBody->GetPosition(), mPhysicsWorld->getPixelsPerMetre());
  mAngle = mBody->GetAngle();
}

Vector2 PhysicsBody2D::getLinearVelocity() const {
  if (mBody == nullptr) return Vector2();
  return fromBox2D(mBody->GetLinearVelocity(), mPhysicsWorld->getPixelsPerMetre());
}

PhysicsBodyType2D PhysicsBody2D::getType() const {
  if (mBody == nullptr) return PhysicsBodyType2D::Static;
  return static_cast<PhysicsBodyType2D>(mBody->GetType());
}

PhysicsCircleShape2D* PhysicsBody2D::createCircleShape(const PhysicsShapeDesc2D& desc, const Vector2* centre,
                                                       float radius) {
  if (mBody == nullptr) return nullptr;
  const float scale = mPhysicsWorld->getMetresPerPixel();
  b2CircleShape circle;
  circle.m_radius = radius * scale;
  if (centre != nullptr) circle.m_p = toBox2D(*centre, scale);

  auto* shape = new PhysicsCircleShape2D(this);
  if (!shape->attach(circle, desc)) {
    delete shape;
    return nullptr;
  }
  return shape;
}

PhysicsBoxShape2D* PhysicsBody2D::createBoxShape(const PhysicsShapeDesc2D& desc, const Vector2* centre,
                                                 const Vector2* size, float angle) {
  if (mBody == nullptr) return nullptr;
  const float scale = mPhysicsWorld->getMetresPerPixel();
  b2PolygonShape box;  // keeps Box2D's skin radius
  if (centre != nullptr && size != nullptr) {
    box.SetAsBox(size->x * scale * 0.5f, size->y * scale * 0.5f, toBox2D(*centre, scale), angle);
  } else {
    box.SetAsBox(1.0f, 1.0f);
  }

  auto* shape = new PhysicsBoxShape2D(this);
  if (!shape->attach(box, desc)) {
    delete shape;
    return nullptr;
  }
  return shape;
}

void PhysicsBody2D::destroyShape(PhysicsShape2D* shape) { delete shape; }

}  // namespace vx
