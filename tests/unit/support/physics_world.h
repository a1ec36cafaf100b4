#pragma once
// For the 2D physics tests: the global world initialized for a test and
// checked afterwards for a leftover simulation thread or a fatal log line,
// and small helpers that make bodies and shapes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "float_constants.h"
#include "vx/physics2d/physicsbody2d.h"
#include "vx/physics2d/physicscollision2d.h"
#include "vx/physics2d/physicsshape2d.h"
#include "vx/physics2d/physicsworld2d.h"
#include "vx/system/logging.h"

namespace orrin::test {

inline constexpr uint32_t kAllCategories = 0xFFFFFFFFu;

// Threads of this process named as the simulation thread.
inline int physicsThreadCount() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name == "[vx] Physics2D") ++count;
  }
  return count;
}

// A joined thread's task can stay listed for a moment after the join returns
// (the kernel wakes the joiner before it takes the task away), and a started
// one may not be listed yet: wait up to two seconds for the count to reach
// the expected one, and answer the last count read.
inline int physicsThreadCountSettled(int expected) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int count = physicsThreadCount();
  while (count != expected && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    count = physicsThreadCount();
  }
  return count;
}

class PhysicsWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fatalLines().clear();
    vx::Logging::setFatalHook([](const std::string& line) { fatalLines().push_back(line); });
  }
  void TearDown() override {
    vx::PhysicsWorld2D::destroyInstance();
    EXPECT_EQ(physicsThreadCountSettled(0), 0);
    EXPECT_TRUE(fatalLines().empty()) << fatalLines().front();
    vx::Logging::setFatalHook(nullptr);
  }

  // The global world, initialized.
  vx::PhysicsWorld2D& world(float pixelsPerMetre, vx::Vector2 gravity) {
    EXPECT_TRUE(vx::PhysicsWorld2D::createInstance());
    vx::PhysicsWorld2D* w = vx::PhysicsWorld2D::getInstance();
    EXPECT_TRUE(w->initialize(pixelsPerMetre, gravity));
    return *w;
  }

  // Steps through the world's thread.
  static void step(vx::PhysicsWorld2D& w, int steps) {
    for (int i = 0; i < steps; ++i) {
      w.beginStep();
      w.endStep();
    }
  }

 private:
  static std::vector<std::string>& fatalLines() {
    static std::vector<std::string> lines;
    return lines;
  }
};

inline vx::PhysicsBody2D* makeBody(vx::PhysicsWorld2D& w, vx::PhysicsBodyType2D type, vx::Vector2 position,
                                   float angle = 0.0f) {
  vx::PhysicsBodyDesc2D desc;
  desc.type = type;
  desc.position = position;
  desc.angle = angle;
  desc.sleepMode = vx::SleepMode2D::NeverSleep;
  return w.createBody(desc);
}

inline vx::PhysicsShape2D* addBox(vx::PhysicsBody2D* body, vx::Vector2 size, uint32_t category,
                                  bool sensor = false) {
  vx::PhysicsShapeDesc2D desc;
  desc.category = category;
  desc.sensor = sensor;
  const vx::Vector2 centre;
  return body->createBoxShape(desc, &centre, &size, 0.0f);
}

inline vx::PhysicsShape2D* addCircle(vx::PhysicsBody2D* body, float radius, uint32_t category) {
  vx::PhysicsShapeDesc2D desc;
  desc.category = category;
  return body->createCircleShape(desc, nullptr, radius);
}

// Records what a body's listener hears.
struct ContactRecorder : vx::PhysicsBodyListener2D {
  struct Overlap {
    vx::PhysicsShape2D* own;
    vx::PhysicsShape2D* other;
  };
  std::vector<vx::Collision2D> began, stayed, ended;
  std::vector<Overlap> sensorBegan, sensorStayed, sensorEnded;

  void onCollisionBegin(const vx::Collision2D& c) override { began.push_back(c); }
  void onCollisionStay(const vx::Collision2D& c) override { stayed.push_back(c); }
  void onCollisionEnd(const vx::Collision2D& c) override { ended.push_back(c); }
  void onSensorBegin(vx::PhysicsShape2D* own, vx::PhysicsShape2D* other) override {
    sensorBegan.push_back({own, other});
  }
  void onSensorStay(vx::PhysicsShape2D* own, vx::PhysicsShape2D* other) override {
    sensorStayed.push_back({own, other});
  }
  void onSensorEnd(vx::PhysicsShape2D* own, vx::PhysicsShape2D* other) override {
    sensorEnded.push_back({own, other});
  }
  size_t collisions() const { return began.size() + stayed.size() + ended.size(); }
  size_t overlaps() const { return sensorBegan.size() + sensorStayed.size() + sensorEnded.size(); }
};

}  // namespace orrin::test
