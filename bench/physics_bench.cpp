// One step of 1,000 boxes falling onto a floor: the framework's world (step on
// its thread, 32-bit filter, contact records delivered to every box's
// listener) beside a bare Box2D world of the same bodies stepped directly.
// Both run the same fixed number of steps from the same start, so each
// reports the mean over the same stretch of the fall and the pile-up. The CPU
// column is the whole process's (both of the framework's threads), which a
// busy machine skews far less than the wall-clock column.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vx/physics2d/physicsbody2d.h"
#include "vx/physics2d/physicscollision2d.h"
#include "vx/physics2d/physicsshape2d.h"
#include "vx/physics2d/physicsworld2d.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;             // 1,000 boxes
constexpr float kBox = 0.5f;          // metres a side
constexpr float kSpacing = 0.6f;      // metres between box centres
constexpr float kPixelsPerMetre = 32.0f;
constexpr float kGravity = 10.0f;     // metres per second squared, +y
constexpr float kFloorY = 20.0f;      // metres; the boxes start above it
constexpr int kSteps = 300;           // five seconds of simulation

float columnX(int column) { return (static_cast<float>(column) - kColumns / 2.0f) * kSpacing; }
float rowY(int row) { return kFloorY - 1.0f - static_cast<float>(row) * kSpacing; }

struct CountingListener : vx::PhysicsBodyListener2D {
  uint64_t events = 0;
  void onCollisionBegin(const vx::Collision2D&) override { ++events; }
  void onCollisionStay(const vx::Collision2D&) override { ++events; }
  void onCollisionEnd(const vx::Collision2D&) override { ++events; }
};

void frameworkStep(benchmark::State& state) {
  vx::PhysicsWorld2D world;
  if (!world.initialize(kPixelsPerMetre, vx::Vector2(0.0f, kGravity))) {
    state.SkipWithError("the physics world did not start");
    return;
  }
  world.setLayerCollision(0x1u, 0x1u);
  vx::PhysicsShapeDesc2D shape;
  shape.category = 0x1u;

  vx::PhysicsBodyDesc2D floorDesc;
  floorDesc.position = vx::Vector2(0.0f, kFloorY * kPixelsPerMetre);
  vx::PhysicsBody2D* floor = world.createBody(floorDesc);
  const vx::Vector2 origin;
  const vx::Vector2 floorSize(kColumns * kSpacing * 2.0f * kPixelsPerMetre, kPixelsPerMetre);
  floor->createBoxShape(shape, &origin, &floorSize, 0.0f);

  CountingListener listener;
  floor->setListener(&listener);
  const vx::Vector2 boxSize(kBox * kPixelsPerMetre, kBox * kPixelsPerMetre);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      vx::PhysicsBodyDesc2D desc;
      desc.type = vx::PhysicsBodyType2D::Dynamic;
      desc.position = vx::Vector2(columnX(column) * kPixelsPerMetre, rowY(row) * kPixelsPerMetre);
      vx::PhysicsBody2D* body = world.createBody(desc);
      body->createBoxShape(shape, &origin, &boxSize, 0.0f);
      body->setListener(&listener);
    }
  }

  for (auto _ : state) {
    world.beginStep();
    world.endStep();
  }
  state.counters["events"] = static_cast<double>(listener.events);
}

void bareBox2DStep(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, kGravity));
  b2BodyDef floorDef;
  floorDef.position.Set(0.0f, kFloorY);
  b2PolygonShape floorShape;
  floorShape.SetAsBox(kColumns * kSpacing, 0.5f);
  world.CreateBody(&floorDef)->CreateFixture(&floorShape, 1.0f);

  b2PolygonShape box;
  box.SetAsBox(kBox / 2.0f, kBox / 2.0f);
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.density = 1.0f;
  fixture.friction = 0.2f;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(columnX(column), rowY(row));
      world.CreateBody(&def)->CreateFixture(&fixture);
    }
  }

  for (auto _ : state) world.Step(1.0f / 60.0f, 8, 3);
  state.counters["contacts"] = world.GetContactCount();
}

}  // namespace

BENCHMARK(frameworkStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(bareBox2DStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
