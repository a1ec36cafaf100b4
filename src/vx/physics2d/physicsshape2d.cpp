#include "vx/physics2d/physicsshape2d.h"

#include <algorithm>

#include "vx/physics2d/physicsbody2d.h"
#include "vx/physics2d/physicsbox2d.h"
#include "vx/physics2d/physicsworld2d.h"

namespace vx {

PhysicsShape2D::~PhysicsShape2D() {
  detach();
  // Destroying the fixture may just have recorded an ended contact naming
  // this shape; no record may outlive it.
  if (mPhysicsBody != nullptr && mPhysicsBody->getWorld() != nullptr) mPhysicsBody->getWorld()->forgetShape(this);
}

bool PhysicsShape2D::attach(const b2Shape& shape, const PhysicsShapeDesc2D& desc) {
  b2Body* body = mPhysicsBody != nullptr ? mPhysicsBody->getBox2DBody() : nullptr;
  if (body == nullptr || mFixture != nullptr) return false;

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
  body->DestroyFixture(mFixture);
  mFixture = nullptr;
}

}  // namespace vx
