#pragma once
// Shared set-up for the engine-layer input tests: the framework's input
// globals with the pad-slot manager over a fake backend, an engine input
// system on top, and helpers that press keys and move pad 0 as the window
// procedure and the driver would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/inputsystem.h"
#include "platform/null/fakeinputbackend.h"
#include "input_fixture.h"
#include "vx/input/inputglobals.h"
#include "vx/input/padreader.h"
#include "vx/platform/backends.h"

namespace orrin::test {

class EngineInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    vx::backends().createInputBackend = [this]() -> std::unique_ptr<vx::InputBackend> {
      auto backend = std::make_unique<vx::null::FakeInputBackend>();
      fake_ = backend.get();
      return backend;
    };
    ASSERT_TRUE(vx::createInputGlobals());
    ASSERT_TRUE(vx::selectInputDeviceManager(u"XInput", &windowToken_));
    ASSERT_NE(fake_, nullptr);
    system_ = std::make_unique<Orrin::InputSystem::QzInputSystem>();
  }

  void TearDown() override {
    system_.reset();
    vx::destroyInputGlobals();
    vx::backends().createInputBackend = nullptr;
    InputTest::TearDown();
  }

  // One frame's input as the main loop and the game manager run it.
  void frame() {
    vx::updateInput();
    system_->update();
  }

  // A framework key code, as the window procedure reports it.
  void key(int code, bool down) {
    if (down) {
      post(std::make_shared<vx::RawKeyDown>(code));
    } else {
      post(std::make_shared<vx::RawKeyUp>(code));
    }
  }

  // The raw value that reads back as `value` (-1..1) through the dead zone.
  static int16_t rawStick(float value, int deadZone) {
    const float magnitude = static_cast<float>(deadZone) + std::fabs(value) * static_cast<float>(32768 - deadZone);
    const auto raw = static_cast<int>(std::lround(std::fmin(magnitude, 32767.0f)));
    return static_cast<int16_t>(value < 0 ? -raw - 1 : raw);
  }

  // Pad 0's state: buttons (vx::PadButton bits), sticks in -1..1 (y up), triggers 0..255.
  void pad(uint16_t buttons, float lx = 0, float ly = 0, float rx = 0, float ry = 0, uint8_t lt = 0, uint8_t rt = 0) {
    vx::PadState state;
    state.buttons = buttons;
    state.thumbLX = rawStick(lx, vx::PadReader::LeftThumbDeadZone);
    state.thumbLY = rawStick(ly, vx::PadReader::LeftThumbDeadZone);
    state.thumbRX = rawStick(rx, vx::PadReader::RightThumbDeadZone);
    state.thumbRY = rawStick(ry, vx::PadReader::RightThumbDeadZone);
    state.leftTrigger = lt;
    state.rightTrigger = rt;
    fake_->setPad(0, state);
  }

  int windowToken_ = 0;
  vx::null::FakeInputBackend* fake_ = nullptr;
  std::unique_ptr<Orrin::InputSystem::QzInputSystem> system_;
};

}  // namespace orrin::test
